/*
 * Tests the console's service panel, about box, manual and printed key table. The window tests
 * work on the form `f` of ConsoleTest: they trigger its actions and buttons and read the widgets
 * that should have changed. What would reach the desktop is caught on the way, links by
 * UrlRecorder and the manual by a script that HelpTest puts on the PATH as xdg-open. The last two
 * tests compare the README and the built PDF with the key table in the code, so they need those
 * files at the paths compiled in.
 */
#include "Fixture.h"

#include "aids/Aboutus.h"
#include "aids/KeyTable.h"
#include "aids/Undonf.h"
#include "lang/Texts.h"
#include "match/Ido.h"
#include "platform/Controls.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QUrl>

using pelmar::test::ConsoleTest;

namespace pelmar {

// Takes what the program asks the desktop to open, instead of starting a browser.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Qt finds the handler by its name, so open() must stay a slot that takes a QUrl.
    explicit UrlRecorder(const QStringList &schemes) : m_schemes(schemes)
    {
        for (const QString &s : m_schemes)
            QDesktopServices::setUrlHandler(s, this, "open");
    }
    // URL handlers hold for the whole process, so the schemes are given back for the tests that
    // follow.
    ~UrlRecorder() override
    {
        for (const QString &s : m_schemes)
            QDesktopServices::unsetUrlHandler(s);
    }
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }

private:
    QStringList m_schemes;
};

namespace {

// Empty lines are kept, and an empty memo gives one empty line, not an empty list.
QStringList lines(const QPlainTextEdit *memo) { return memo->toPlainText().split(u'\n'); }

// A null point stands for the widget's centre, so the corner (0, 0) itself cannot be asked for.
// The events go straight to the widget without a hit test, and its handlers have run when this
// returns.
void click(QWidget *w, QPoint at = {})
{
    if (at.isNull())
        at = w->rect().center();
    const QPointF global = w->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

TEST_F(ConsoleTest, ServiceButtonIsRevealedByTheMaintenanceKeyAndOpensThePanel)
{
    EXPECT_EQ(f->Szerviz->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    // isVisibleTo() asks whether the button would show if the form did, so the result does not
    // depend on the form being on screen.
    EXPECT_FALSE(f->BBtnService->isVisibleTo(f));
    f->Szerviz->trigger();
    ASSERT_TRUE(f->BBtnService->isVisibleTo(f));

    f->BBtnService->click();
    EXPECT_TRUE(Service->isVisible());
    EXPECT_FALSE(Service->isModal());
    EXPECT_TRUE(f->BitBtn2->isVisibleTo(f));
    EXPECT_TRUE(f->BitBtn3->isVisibleTo(f));
    EXPECT_EQ(Service->windowTitle(), QStringLiteral("Szerviz panel"));
    EXPECT_TRUE(Service->ServiceTimer->isActive());
    Service->close();
    EXPECT_FALSE(Service->ServiceTimer->isActive());
}

TEST_F(ConsoleTest, ServicePanelShowsTheUndoArrays)
{
    // The buttons and memos are not paired by number: Button1 fills Memo2 with the undo array,
    // Button2 fills Memo1 with SHIRO's and Button3 fills Memo3 with AKA's.
    const auto views = [] {
        Service->Button1->click();
        Service->Button2->click();
        Service->Button3->click();
        return std::array{lines(Service->Memo2), lines(Service->Memo1), lines(Service->Memo3)};
    };
    pelmar::test::resetBout(f);
    for (const QStringList &view : views())
        EXPECT_EQ(view, QStringList(UndoCapacity, QStringLiteral("0")));

    // A "3 pont" bout, so that neither award ends it: SHIRO 0,5, then AKA 1,0.
    f->rgTipus->setItemIndex(1);
    f->BBtnStart->click();
    ASSERT_TRUE(f->BBtnAO1->isEnabled()) << "the bout did not start";
    f->BBtnAO1->click();
    f->BBtnAKA2->click();
    // Both sides share one count of steps: the first award fills slot 0 of SHIRO's array and the
    // second slot 1 of AKA's, each leaving 0 in the other's. That gives 0,5 / 0 / 0 against 0 / 1
    // / 0.
    const auto [undo, shiro, aka] = views();
    EXPECT_EQ(undo, QStringList(UndoCapacity, QStringLiteral("0")));
    ASSERT_EQ(shiro.size(), UndoCapacity);
    ASSERT_EQ(aka.size(), UndoCapacity);
    EXPECT_EQ(shiro.mid(0, 3), (QStringList{"0,5", "0", "0"}));
    EXPECT_EQ(aka.mid(0, 3), (QStringList{"0", "1", "0"}));
}

TEST_F(ConsoleTest, ServicePanelRefreshShowsTheExtensionFlagAndTheTimes)
{
    // 02:00 and an extension of 01:30 as the clock holds them (1 and 60, 1 and 30); the
    // warning time as typed.
    FIdo->MEMIdo->setText(QStringLiteral("02:00"));
    FIdo->MEF->setText(QStringLiteral("00:45"));
    FIdo->MEH->setText(QStringLiteral("01:30"));
    FIdo->BBtnOkClick();
    // Seven seconds on the clock should show as 0 in EFm and 7 in EFs.
    f->Model->setClock(7 * pelmar::SecondMs);

    Service->show();
    EXPECT_EQ(Service->Edit2->text(), QStringLiteral("False"));
    f->Model->setExtensionGranted(true);
    // The open panel follows the model only at its timer's tick, so the test waits one interval
    // and 100 ms more before it reads the new flag.
    ConsoleTest::processEvents(Service->ServiceTimer->interval() + 100);
    EXPECT_EQ(Service->Edit2->text(), QStringLiteral("True"));

    const std::pair<QLineEdit *, const char *> expected[] = {
        {Service->Em, "1"}, {Service->Es, "60"}, {Service->Ec, "0"},  {Service->Ev, "45"},
        {Service->Eb, "1"}, {Service->En, "30"}, {Service->EFm, "0"}, {Service->EFs, "7"},
    };
    for (auto [edit, text] : expected)
        EXPECT_EQ(edit->text(), QLatin1String(text)) << edit->objectName().toStdString();
    for (QLineEdit *e : {Service->Edit1, Service->Edit3})
        EXPECT_EQ(e->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(ConsoleTest, AboutBoxSitsAThirdDownAndOnlyTheLinksKeepItOpen)
{
    UrlRecorder opened({QStringLiteral("https"), QStringLiteral("mailto")});
    f->Nevjegy->trigger();
    ASSERT_TRUE(FAboutUs->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The box is 300 by 160, centred across, with a third of the free height above it. On an 800
    // by 600 screen at the origin that is x = 500 / 2 = 250 and y = 440 / 3 = 146, rounded down.
    EXPECT_EQ(FAboutUs->frameGeometry(),
              QRect(screen.x() + (screen.width() - 300) / 2, screen.y() + (screen.height() - 160) / 3, 300, 160));
    EXPECT_TRUE(FAboutUs->windowFlags() & Qt::WindowStaysOnTopHint);
    // The four-part file version of the program.
    const QString version = FAboutUs->Label7->text();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(version).hasMatch()) << version.toStdString();
    EXPECT_TRUE(version.startsWith(QStringLiteral(PELMAR_VERSION))) << version.toStdString();
    // Moved away, it comes back to its place as soon as it is active again.
    FAboutUs->move(3, 3);
    // Sent by hand, so the check does not wait for a window system to activate the box.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(FAboutUs, &activate);
    EXPECT_EQ(FAboutUs->frameGeometry().topLeft(),
              QPoint(screen.x() + (screen.width() - 300) / 2, screen.y() + (screen.height() - 160) / 3));

    click(FAboutUs->SnxWebLabel1);
    click(FAboutUs->SnxWebLabel2);
    EXPECT_EQ(opened.urls, (QList<QUrl>{QUrl(QStringLiteral("https://www.pelmar.example")),
                                        QUrl(QStringLiteral("mailto:info@pelmar.example"))}));
    EXPECT_TRUE(FAboutUs->isVisible());

    // A click on any of these closes the box, so each round opens it again first.
    for (QWidget *w : std::initializer_list<QWidget *>{FAboutUs->Label1, FAboutUs->Label2, FAboutUs->Label5,
                                                        FAboutUs->Label6, FAboutUs->Label7, FAboutUs}) {
        f->NevjegyClick();
        ASSERT_TRUE(FAboutUs->isVisible());
        // The labels get the null point, which click() turns into their centre; the box itself is
        // clicked at a point of its own.
        click(w, w == FAboutUs ? QPoint(150, 100) : QPoint());
        EXPECT_FALSE(FAboutUs->isVisible()) << w->objectName().toStdString();
    }
    // Still the two links from before: the closing clicks opened nothing.
    EXPECT_EQ(opened.urls.size(), 2);
}

TEST(AboutBox, ShowsTheVersionInFourParts)
{
    const std::pair<const char *, const char *> cases[] = {
        {"1.0.0", "1.0.0.0"}, {"2.1", "2.1.0.0"}, {"1.2.3.4", "1.2.3.4"}, {"", ""}, {"x", ""}};
    for (auto [version, shown] : cases)
        EXPECT_EQ(TFAboutUs::FileVersion(QLatin1String(version)), QLatin1String(shown)) << version;
}

// The desktop's opener as the console finds it on the PATH: none, one that finds no program
// for the file, one that opens it.
class HelpTest : public ConsoleTest {
protected:
    // Read when the fixture is built, before a test can change it.
    QByteArray path = qgetenv("PATH");
    void TearDown() override
    {
        // The PATH belongs to the whole process; TearDown() runs after a failed assertion too, so
        // later tests find the old one.
        qputenv("PATH", path);
        ConsoleTest::TearDown();
    }
    void SetUp() override
    {
        ConsoleTest::SetUp();
        f->ExePath = QStringLiteral(PELMAR_CONSOLE_EXE); // the manual is built beside the program
    }
    QString manual() const
    {
        return QFileInfo(QStringLiteral(PELMAR_CONSOLE_EXE)).absolutePath() + QStringLiteral("/Rizoro dezeduv.pdf");
    }
    // An opener that writes what it was given beside itself and ends with the status given.
    void opener(int status)
    {
        const QString script = dir.filePath(QStringLiteral("bin/xdg-open"));
        QDir().mkpath(dir.filePath(QStringLiteral("bin")));
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The script finds its own folder by shell expansion and prints with the shell's printf,
        // because the PATH it runs under holds nothing but that folder.
        file.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > \"${0%/*}/opened\"\nexit %1\n")
                       .arg(status)
                       .toUtf8());
        file.close();
        // Without the execute permission a search of the PATH would pass the script over.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Help → Manual; the messages shown, if any, by the time the opener has ended or failed to
    // start (a failure is told as it ends).
    QStringList openManual()
    {
        // The PATH is replaced, not extended, so an opener installed on the machine cannot be
        // found.
        qputenv("PATH", QFile::encodeName(dir.filePath(QStringLiteral("bin"))));
        test::MessageBoxRecorder shown;
        f->Leiras->trigger();
        const QList<QProcess *> openers = f->findChildren<QProcess *>(QStringLiteral("ManualOpener"));
        // The last child of that name is taken, as earlier calls may have left theirs. The
        // QPointer turns null if the process object is deleted while events are processed, which
        // ends the wait.
        const QPointer<QProcess> opener = openers.isEmpty() ? nullptr : openers.constLast();
        QElapsedTimer clock;
        clock.start();
        while (opener && opener->state() != QProcess::NotRunning && clock.elapsed() < 5000)
            processEvents(10);
        // A message posted as the opener ended is delivered before the recorder is read.
        test::deliverPostedEvents();
        return shown.texts;
    }
};

TEST_F(HelpTest, TheManualOpensBesideTheProgramOrTheOperatorIsToldWhereItIs)
{
    ASSERT_TRUE(QFileInfo::exists(manual())) << "the build writes the manual beside the program";
    const QString told = lang::say(lang::msg::NoPdfViewer, f->LanguageIndex).arg(manual());

    // Must come before the first opener() call, while the folder on the PATH holds no script.
    EXPECT_EQ(openManual(), QStringList{told}) << "no opener at all";
    // An exit status other than 0 must lead to the same message as having no opener.
    opener(3);
    EXPECT_EQ(openManual(), QStringList{told}) << "an opener that finds no PDF viewer";
    opener(0);
    EXPECT_EQ(openManual(), QStringList());
    QFile opened(dir.filePath(QStringLiteral("bin/opened")));
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    // The file name has a space in it, so a match also shows that the path arrived as one
    // argument.
    EXPECT_EQ(QString::fromUtf8(opened.readAll()), manual());

    UrlRecorder web({QStringLiteral("https")});
    f->Tonbolt->trigger();
    EXPECT_EQ(web.urls, QList<QUrl>{QUrl(QStringLiteral("https://www.pelmar.example"))});
}

TEST(Readme, PrintsTheKeyTableAsTheProgramHasIt)
{
    QFile readme(QStringLiteral(PELMAR_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // The table must appear as one unbroken piece, so a changed space or row order fails as well.
    EXPECT_TRUE(text.contains(KeyTableMarkdown()))
        << "README's key table differs from the program's; paste `make_manual --key-table` in its place";
}

TEST(Manual, IsBesideTheProgramAndListsEveryKey)
{
    const QString manual = QFileInfo(QStringLiteral(PELMAR_CONSOLE_EXE)).absolutePath() + "/Rizoro dezeduv.pdf";
    ASSERT_TRUE(QFileInfo::exists(manual)) << manual.toStdString();
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {manual, QStringLiteral("-")});
    // Without the tool the text cannot be read, so the test is skipped; a missing manual has
    // already failed above.
    if (!pdftotext.waitForStarted())
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    // Line breaks and runs of spaces become single spaces, so a description that wraps in the PDF
    // is still found.
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Keyboard control")));
    for (const KeyBinding &b : KeyTable) {
        EXPECT_TRUE(text.contains(KeyName(b))) << KeyName(b).toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(b.description))) << b.description;
    }
}

} // namespace
} // namespace pelmar

#include "test_aids.moc"
