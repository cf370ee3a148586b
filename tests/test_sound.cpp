// Competition areas and horns on the console: each area command loads its pair and leaves one
// check mark, Custom asks for two files, a horn file that cannot be loaded is reported once
// with its name, and the choice is stored in the settings.

#include "Fixture.h"

#include "platform/IniFile.h"
#include "platform/MediaPlayer.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>

#include <vector>

using namespace pelmar;
using pelmar::test::ConsoleTest;

namespace {

struct Area {
    QAction *TPelmarform::*item;
    int choice;
    const char *horn1;
    const char *horn2;
};

const std::vector<Area> Areas{
    {&TPelmarform::ZADU4D1, 3, "Duda/Duda1/D4a.wav", "Duda/Duda2/D4b.wav"},
    {&TPelmarform::ZADU2B1, 1, "Duda/Duda1/D2a.wav", "Duda/Duda2/D2b.wav"},
    {&TPelmarform::ZADU6F1, 5, "Duda/Duda1/D6a.wav", "Duda/Duda2/D6b.wav"},
    {&TPelmarform::ZADU3C1, 2, "Duda/Duda1/D3a.wav", "Duda/Duda2/D3b.wav"},
    {&TPelmarform::ZADU1A1, 0, "Duda/Duda1/D1a.wav", "Duda/Duda2/D1b.wav"},
    {&TPelmarform::ZADU5E1, 4, "Duda/Duda1/D5a.wav", "Duda/Duda2/D5b.wav"},
};

// Answers every modal window as it opens: the "Wav-1" and "Wav-2" dialogs from a script of
// picks (an empty pick cancels), message boxes with OK. Records what it saw, in order.
struct ModalScript {
    QStringList picks;
    QStringList seen; // dialog titles, and "box: <text>" for message boxes
    QTimer timer;

    explicit ModalScript(QStringList script) : picks(std::move(script))
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                seen << QStringLiteral("box: ") + box->text();
                box->button(QMessageBox::Ok)->click();
            } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                // Not again for the same dialog while this answer waits for it below.
                timer.stop();
                const auto resume = qScopeGuard([this] { timer.start(); });
                seen << dialog->windowTitle();
                const QString pick = picks.isEmpty() ? QString() : picks.takeFirst();
                if (pick.isEmpty()) {
                    dialog->reject();
                } else {
                    // Typed into the file name box, then Open, as a user would. The dialog
                    // may still be listing its folder and move its selection: type again
                    // until the dialog holds the pick.
                    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                    ASSERT_NE(name, nullptr);
                    QElapsedTimer settle;
                    settle.start();
                    do {
                        name->setText(pick);
                        QApplication::processEvents(QEventLoop::AllEvents, 20);
                    } while (dialog->selectedFiles() != QStringList(pick) && settle.elapsed() < 2000);
                    static_cast<QDialog *>(dialog)->accept();
                }
            }
        });
        timer.start();
    }
};

class SoundTest : public ConsoleTest {
protected:
    // The one checked item of the Kuzdoter menu (null when none or several are checked).
    QAction *checkedItem() const
    {
        QAction *checked = nullptr;
        for (QAction *a : f->Kuzdoter->actions()) {
            if (a->isChecked()) {
                if (checked)
                    return nullptr;
                checked = a;
            }
        }
        return checked;
    }

    int storedSoundType() const
    {
        EXPECT_TRUE(f->WriteSettings());
        return TIniFile(f->SettingsPath).readInteger(QStringLiteral("Sound"), QStringLiteral("Type"), -1);
    }

    static QString horn(const char *relative)
    {
        return QDir::current().absoluteFilePath(QLatin1String(relative));
    }
};

} // namespace

TEST_F(SoundTest, EachAreaOpensItsPairLeavesOneCheckMarkAndIsStored)
{
    pelmar::test::MessageBoxRecorder boxes;
    for (const Area &area : Areas) {
        QAction *item = f->*area.item;
        SCOPED_TRACE(item->objectName().toStdString());
        item->trigger(); // as the menu does
        EXPECT_EQ(f->Duda->fileName(), QLatin1String(area.horn1));
        EXPECT_EQ(f->Duda2->fileName(), QLatin1String(area.horn2));
        EXPECT_TRUE(f->Duda->isOpen() && f->Duda2->isOpen());
        EXPECT_EQ(f->Duda->openedPath(), horn(area.horn1));
        EXPECT_EQ(f->Duda2->openedPath(), horn(area.horn2));
        EXPECT_EQ(checkedItem(), item);
        EXPECT_EQ(f->SoundChoice, area.choice);
        EXPECT_EQ(f->CBS->currentIndex(), area.choice);
        EXPECT_EQ(storedSoundType(), area.choice);
    }
    pelmar::test::deliverPostedEvents();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(SoundTest, CustomAsksForTwoFilesAndFallsBackToTheFirstArea)
{
    struct Case {
        const char *name;
        QAction *TPelmarform::*before;
        QStringList picks; // "Wav-1", "Wav-2"; empty = cancelled
        QStringList dialogs;
        QString horn1, horn2;
        QAction *TPelmarform::*after;
        int choice;
    };
    const QString d5a = horn("Duda/Duda1/D5a.wav"), d6b = horn("Duda/Duda2/D6b.wav");
    const QString d2a = horn("Duda/Duda1/D2a.wav"), d4b = horn("Duda/Duda2/D4b.wav");
    const QStringList both{QStringLiteral("Wav-1"), QStringLiteral("Wav-2")};
    const std::vector<Case> cases{
        {"both picked", &TPelmarform::ZADU2B1, {d5a, d6b}, both, d5a, d6b, &TPelmarform::CustomSound, 6},
        {"Wav-2 cancelled keeps horn 2", &TPelmarform::ZADU4D1, {d2a, QString()}, both, d2a, d4b,
         &TPelmarform::CustomSound, 6},
        {"Wav-1 cancelled ends on ZADU 1-A", &TPelmarform::ZADU3C1, {QString()}, {QStringLiteral("Wav-1")},
         horn("Duda/Duda1/D1a.wav"), horn("Duda/Duda2/D1b.wav"), &TPelmarform::ZADU1A1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        (f->*c.before)->trigger();
        ModalScript script(c.picks);
        f->CustomSound->trigger();
        EXPECT_EQ(script.seen, c.dialogs);
        EXPECT_EQ(f->Duda->openedPath(), c.horn1);
        EXPECT_EQ(f->Duda2->openedPath(), c.horn2);
        EXPECT_EQ(checkedItem(), f->*c.after);
        EXPECT_EQ(f->SoundChoice, c.choice);
        EXPECT_EQ(f->CBS->currentIndex(), c.choice);
        EXPECT_EQ(storedSoundType(), c.choice);
    }
}

TEST_F(SoundTest, UnloadableHornIsNamedOnceAndTheBoutGoesOn)
{
    // A file that is no recording, picked for horn 1; and every area file missing, as when
    // the program runs where its horns are not.
    const QString notWav = dir.filePath(QStringLiteral("notes.wav"));
    {
        QFile file(notWav);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("SHIRO 1,0 : AKA 0,5\n");
    }
    const QString d3b = horn("Duda/Duda2/D3b.wav");
    QTemporaryDir empty;
    const QString home = QDir::currentPath();

    ModalScript customScript({notWav, d3b});
    f->CustomSound->trigger();
    ASSERT_EQ(customScript.seen.size(), 3) << customScript.seen.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(customScript.seen[0], QStringLiteral("Wav-1"));
    EXPECT_TRUE(customScript.seen[1].startsWith(QStringLiteral("box: ")) && customScript.seen[1].contains(notWav))
        << customScript.seen[1].toStdString();
    EXPECT_EQ(customScript.seen[2], QStringLiteral("Wav-2"));
    EXPECT_FALSE(f->Duda->isOpen());
    EXPECT_EQ(f->Duda2->openedPath(), d3b);
    customScript.timer.stop();

    ASSERT_TRUE(QDir::setCurrent(empty.path()));
    ModalScript areaScript({});
    f->ZADU2B1->trigger();
    QDir::setCurrent(home);
    ASSERT_EQ(areaScript.seen.size(), 2);
    EXPECT_TRUE(areaScript.seen[0].contains(QStringLiteral("Duda/Duda1/D2a.wav"))) << qPrintable(areaScript.seen[0]);
    EXPECT_TRUE(areaScript.seen[1].contains(QStringLiteral("Duda/Duda2/D2b.wav"))) << qPrintable(areaScript.seen[1]);
    EXPECT_FALSE(f->Duda->isOpen() || f->Duda2->isOpen());
    EXPECT_EQ(checkedItem(), f->ZADU2B1);
    EXPECT_EQ(f->SoundChoice, 1);

    // The silent horns neither complain again nor hold up the handlers that sound them.
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 3; ++i) {
        f->BitBtn2->click();
        f->BitBtn3->click();
    }
    pelmar::test::deliverPostedEvents();
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(areaScript.seen.size(), 2);
    // The next choice that finds its files brings the horns back.
    f->ZADU1A1->trigger();
    EXPECT_TRUE(f->Duda->isOpen() && f->Duda2->isOpen());
    EXPECT_EQ(areaScript.seen.size(), 2);
}
