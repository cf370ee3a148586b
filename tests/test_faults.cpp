// Files that are not what they should be: each is named in a notice in the console's language,
// and nothing on screen or on the disk is lost or left hanging.

#include "Fixture.h"

#include "lang/Texts.h"
#include "platform/IniFile.h"
#include "journal/StoryFiles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

#include <unistd.h>

using namespace pelmar;
using pelmar::test::MessageBoxRecorder;
using pelmar::test::readBytes;
using pelmar::test::writeBytes;

namespace {

bool runningAsRoot() { return ::geteuid() == 0; }

class FaultTest : public pelmar::test::ConsoleTest {};

} // namespace

TEST_F(FaultTest, AStoryFileThatIsNoStoryIsRefusedAndNothingChanges)
{
    struct Case {
        const char *name;
        std::function<QString(const QString &)> make; // makes it beside the given base name
        const lang::Tri &reason;
    };
    const Case cases[] = {
        {"a folder",
         [](const QString &base) {
             QDir().mkpath(base);
             return base;
         },
         lang::msg::IsAFolder},
        {"50 MB",
         [](const QString &base) {
             QFile file(base);
             if (file.open(QIODevice::WriteOnly)) {
                 file.write("03:00 Start\r\n");
                 file.resize(50LL * 1024 * 1024); // sparse: no 50 MB of disk for the test
             }
             return base;
         },
         lang::msg::TooLarge},
        {"binary",
         [](const QString &base) {
             writeBytes(base, QByteArray("PK\x03\x04\x00\x00\x08\x00", 8) + QByteArray(200, '\xfe'));
             return base;
         },
         lang::msg::NotText},
    };
    pelmar::test::chooseLanguage(f, lang::German);
    f->Memo1->setPlainText(QStringLiteral("03:00 -> Start\n02:41 -> SHIRO +1p"));
    const QString story = f->Memo1->toPlainText();
    const QString name = f->StoryFileName, caption = f->windowTitle();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.make(dir.filePath(QString::fromLatin1(c.name).replace(u' ', u'-')));
        MessageBoxRecorder boxes;
        EXPECT_FALSE(OpenStoryFile(*f, path));
        pelmar::test::deliverPostedEvents();
        ASSERT_EQ(boxes.texts.size(), 1);
        QString why = lang::say(c.reason, lang::German);
        if (why.contains(QLatin1String("%1")))
            why = why.arg(16); // the largest story read, in MB
        const QString expected =
            lang::say(lang::msg::CannotRead, lang::German).arg(QDir::toNativeSeparators(path), why);
        EXPECT_EQ(boxes.texts[0], expected);
        EXPECT_EQ(f->Memo1->toPlainText(), story);
        EXPECT_EQ(f->StoryFileName, name);
        EXPECT_EQ(f->windowTitle(), caption);
    }
}

TEST_F(FaultTest, AnUnusableSettingsFileIsNamedAndTheConsoleStartsWithItsUsualChoices)
{
    struct Case {
        const char *name;
        std::function<QString()> make;
        const lang::Tri *reason; // null: the system's own reason
        bool keptAside;
    };
    const QString folder = dir.filePath(QStringLiteral("folder.ini"));
    const QString binary = dir.filePath(QStringLiteral("binary.ini"));
    const QByteArray binaryBytes("[Language]\r\nType=0\r\n\x00\x01\x02\xff[Sound]\r\nType=3\r\n", 33);
    // Root reads any ordinary file; a write-only file of the kernel's refuses even root.
    const QString unreadable = runningAsRoot() ? QStringLiteral("/proc/self/clear_refs") : dir.filePath("locked.ini");
    const Case cases[] = {
        {"a folder",
         [&] {
             QDir().mkpath(folder);
             return folder;
         },
         &lang::msg::IsAFolder, false},
        {"binary",
         [&] {
             writeBytes(binary, binaryBytes);
             return binary;
         },
         &lang::msg::NotText, true},
        {"unreadable",
         [&] {
             if (!runningAsRoot()) {
                 writeBytes(unreadable, "[Language]\r\nType=0\r\n");
                 QFile::setPermissions(unreadable, QFileDevice::WriteOwner);
             }
             return unreadable;
         },
         nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        f->SettingsPath = c.make();
        f->ReadSettings();
        MessageBoxRecorder boxes;
        f->TSettingsTimer();
        pelmar::test::deliverPostedEvents();
        ASSERT_EQ(boxes.texts.size(), 1);
        const QString text = boxes.texts[0];
        const QString shown = QDir::toNativeSeparators(f->SettingsPath);
        EXPECT_TRUE(text.contains(shown)) << text.toStdString();
        EXPECT_EQ(f->LanguageIndex, lang::English);
        EXPECT_EQ(f->SoundChoice, 0);
        EXPECT_EQ(f->DisplaySizeMode, 1);
        if (c.reason)
            EXPECT_TRUE(text.contains(lang::say(*c.reason, lang::English))) << text.toStdString();
        const QString prefix = lang::say(c.keptAside ? lang::msg::SettingsDamaged : lang::msg::SettingsUnreadable,
                                         lang::English)
                                   .section(u'(', 0, 0);
        EXPECT_TRUE(text.startsWith(prefix)) << text.toStdString();
        if (c.keptAside) {
            // The damage is kept as it was, and the choices go into a file of their own.
            EXPECT_EQ(readBytes(binary + QStringLiteral(".bad")), binaryBytes);
            EXPECT_TRUE(text.contains(QDir::toNativeSeparators(binary + QStringLiteral(".bad"))));
            EXPECT_TRUE(f->WriteSettings());
            const TIniFile written(binary);
            EXPECT_EQ(written.readProblem(), TIniFile::ReadProblem::None);
            EXPECT_EQ(written.readInteger(QStringLiteral("Language"), QStringLiteral("Type"), -1), lang::English);
        }
        // Told once: a later start-up step of the same run is silent.
        MessageBoxRecorder again;
        f->TSettingsTimer();
        pelmar::test::deliverPostedEvents();
        EXPECT_TRUE(again.texts.isEmpty());
        // Never the test's own settings written into the kernel's file at the end.
        f->SettingsPath = dir.filePath(QStringLiteral("Settings.ini"));
    }
}

TEST_F(FaultTest, MissingHornFilesAtStartAreNamedOnceEachNotOncePerSecond)
{
    // The start-up step, fired by its timer, chooses the stored horn area; its files are missing
    // where the program now runs. Each notice is answered only after a few seconds, as an
    // operator away from the table would: the timer, still running for the display modes, must
    // not begin the step again underneath.
    QTemporaryDir empty;
    const QString home = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(empty.path()));
    f->SoundChoice = 2;
    QStringList texts;
    QTimer slowOperator;
    QElapsedTimer shownFor;
    QWidget *current = nullptr;
    slowOperator.setInterval(10);
    QObject::connect(&slowOperator, &QTimer::timeout, &slowOperator, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (box != current) {
            current = box;
            texts << box->text();
            shownFor.start();
        } else if (shownFor.elapsed() > 2500) {
            current = nullptr;
            box->button(QMessageBox::Ok)->click();
        }
    });
    slowOperator.start();
    f->TSettings->start();
    QElapsedTimer waited;
    waited.start();
    while ((f->TSettings->isActive() || QApplication::activeModalWidget()) && waited.elapsed() < 15000)
        processEvents(10);
    QDir::setCurrent(home);
    EXPECT_FALSE(f->TSettings->isActive());
    ASSERT_EQ(texts.size(), 2) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Duda/Duda1/D3a.wav"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].contains(QStringLiteral("Duda/Duda2/D3b.wav"))) << texts[1].toStdString();
}
