// The crash journal: it mirrors the story line by line, a clean exit removes it, and a journal
// left by a run that did not end comes back at the next start as an ordinary story file the
// operator is offered to open. The last two tests kill a real console process: in the middle of
// a bout again and again, each restart resuming the bout, which must come back exactly, the
// last one declining and leaving the story file as before; and around the decision of a
// bracket's bout, whose result and bracket record must land together or not at all.

#include "Fixture.h"
#include "Required.h"

#include "lang/Texts.h"
#include "match/Ido.h"
#include "journal/StoryFiles.h"
#include "journal/StoryJournal.h"
#include "platform/Controls.h"
#include "journal/JournalFormat.h"
#include "competition/Competition.h"
#include "results/LocalResults.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <list>
#include <random>

using pelmar::test::answerMessageBox;
using pelmar::test::ConsoleTest;
using pelmar::test::MessageBoxRecorder;
using pelmar::test::onNextModal;
using pelmar::test::readBytes;

namespace {

QStringList journalLines(const QString &path)
{
    QStringList lines = QString::fromUtf8(readBytes(path)).split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList headers()
{
    QStringList texts;
    for (int language = 0; language < 3; ++language)
        texts << pelmar::lang::pick(pelmar::lang::story::Header, language);
    return texts;
}

QStringList journalFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.journal")}, QDir::Files);
}

class JournalTest : public ConsoleTest {
protected:
    QStringList story() const { return pelmar::StoryLines(*f->Memo1); }
    QStringList journals(const QString &folder) const { return journalFiles(folder); }
};

// The times dialog's title in any of the languages, as xdotool's name pattern.
QString timesWindowNames()
{
    QString names;
    for (int language = 0; language < 3; ++language)
        names += (language ? QStringLiteral("|") : QString()) + pelmar::lang::pick(pelmar::lang::times::Window, language);
    return names;
}

// Real console processes on an X server of their own, driven with xdotool as an operator
// drives them: the kill tests' harness.
struct RealConsole {
    const QTemporaryDir &dir;
    QString xdotool;
    QProcess server;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString folder; // the consoles' data folder: journals, results file

    RealConsole(const QTemporaryDir &dir, QString xdotool) : dir(dir), xdotool(std::move(xdotool)) {}
    ~RealConsole()
    {
        server.terminate();
        server.waitForFinished(10000);
    }

    bool startDisplay(const QString &xvfb)
    {
        // Its messages are not read while the test waits: in a pipe they could fill it and stop
        // the X server. -noreset: when a killed console was the last client, the server would
        // reset, and the console started right after could not connect while it did.
        server.setStandardErrorFile(QProcess::nullDevice());
        server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                            QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server.waitForReadyRead(20000))
            return false;
        const QString display = QLatin1Char(':') + QString::fromLatin1(server.readAllStandardOutput()).trimmed();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        return true;
    }
    // Consoles launched from now on keep their data under `home` (XDG_DATA_HOME).
    void useDataHome(const QString &home)
    {
        env.insert(QStringLiteral("XDG_DATA_HOME"), home);
        folder = home + QStringLiteral("/Pelmar");
    }

    QString xdo(const QStringList &args)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(xdotool, args);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    static bool waitFor(const std::function<bool()> &done, int ms)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms)
            QThread::msleep(50);
        return done();
    }
    QString window(const QString &name, int ms)
    {
        QString id;
        waitFor([&] { return !(id = xdo({"search", "--onlyvisible", "--name", name}).section('\n', 0, 0)).isEmpty(); },
                ms);
        return id;
    }
    void click(const QString &id, QPoint p)
    {
        xdo({"windowraise", id});
        xdo({"mousemove", "--window", id, QString::number(p.x()), QString::number(p.y()), "click", "1"});
    }
    // The click under way in `clicker` when this returns, so a kill can race with it.
    void startClick(QProcess &clicker, const QString &id, QPoint p)
    {
        xdo({"windowraise", id});
        clicker.setProcessEnvironment(env);
        clicker.start(xdotool, {"mousemove", "--window", id, QString::number(p.x()), QString::number(p.y()), "click", "1"});
        clicker.waitForStarted(10000);
    }
    QString journal() const
    {
        const QStringList files = journalFiles(folder);
        return files.isEmpty() ? QString() : QDir(folder).filePath(files.first());
    }
    // The story lines of the journal; its bout records are not story.
    QStringList lines() const
    {
        return journal().isEmpty() ? QStringList() : pelmar::ParseJournal(readBytes(journal())).story;
    }
    bool clickForLines(const QString &id, QPoint p, int count)
    {
        click(id, p);
        return waitFor([&] { return lines().size() >= count; }, 10000);
    }

    // Where a console that does not come up is: its state and, with gdb, its threads' stacks.
    // Each console writes what it says to a file of its own: a pipe nobody reads while the test
    // waits could fill and stop it.
    QString logOf(QProcess &p) const { return dir.filePath(QStringLiteral("console-%1.log").arg(quintptr(&p))); }
    void launch(QProcess &p)
    {
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(QStringLiteral(PELMAR_BINARY_DIR));
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setStandardOutputFile(logOf(p));
        p.start(QStringLiteral(PELMAR_CONSOLE_EXE));
    }
    QString whereIs(QProcess &p)
    {
        const QString said = QStringLiteral("; said: ") + QString::fromUtf8(readBytes(logOf(p)));
        if (p.waitForFinished(2000))
            return QStringLiteral("ended: %1 %2")
                       .arg(p.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed") : QStringLiteral("exit code"))
                       .arg(p.exitCode()) +
                   said;
        const QString pid = QString::number(p.processId());
        QFile status(QStringLiteral("/proc/%1/status").arg(pid)), wchan(QStringLiteral("/proc/%1/wchan").arg(pid));
        QString where;
        if (status.open(QIODevice::ReadOnly))
            for (const QString &line : QString::fromUtf8(status.readAll()).split(u'\n'))
                if (line.startsWith(QLatin1String("State:")) || line.startsWith(QLatin1String("Threads:")))
                    where += line + u' ';
        if (wchan.open(QIODevice::ReadOnly))
            where += QStringLiteral(", waiting in ") + QString::fromUtf8(wchan.readAll());
        const QString gdb = QStandardPaths::findExecutable(QStringLiteral("gdb"));
        if (!gdb.isEmpty()) {
            QProcess trace;
            trace.start(gdb, {QStringLiteral("-p"), pid, QStringLiteral("-batch"), QStringLiteral("-ex"),
                              QStringLiteral("thread apply all bt 25")});
            trace.waitForFinished(180000);
            for (const QString &line : QString::fromUtf8(trace.readAllStandardOutput()).split(u'\n'))
                if (line.startsWith(u'#') || line.startsWith(QLatin1String("Thread")))
                    where += u'\n' + line;
        }
        return where + said;
    }
};


// What the results file holds of one bracket bout, read from this process as the console
// reads it: the category's draw, its bracket's decisions of the bout, the result rows of it.
struct BracketBoutOnDisk {
    QString error; // empty when the file was read
    std::optional<pelmar::bracket::Draw> draw;
    int decisions = 0; // Decided records of the bout
    int refusedRecord = -1;
    std::optional<pelmar::bracket::Result> result; // the bracket's
    QList<pelmar::BoutResult> rows;
    bool decided() const { return result.has_value(); }
};

BracketBoutOnDisk readBracketBout(const QString &file, int categoryId, int bout)
{
    BracketBoutOnDisk on;
    QString category;
    {
        pelmar::TCompetition competition;
        if (!competition.open(file, &on.error))
            return on;
        const pelmar::tournamentdb::StoredCategory *c = competition.category(categoryId);
        if (!c || !c->bracket) {
            on.error = QStringLiteral("the category or its bracket is gone");
            return on;
        }
        category = c->category.name;
        on.draw = c->draw;
        on.refusedRecord = c->refusedRecord;
        on.decisions = int(std::count_if(c->records.begin(), c->records.end(), [bout](const pelmar::bracket::Record &r) {
            return r.kind == pelmar::bracket::RecordKind::Decided && r.bout == bout;
        }));
        if (const pelmar::bracket::BracketBout *b = c->bracket->bout(bout); b && b->state == pelmar::bracket::BoutState::Decided)
            on.result = b->result;
    }
    pelmar::TLocalResults results(file, QStringLiteral("kill-test-results"));
    for (const pelmar::BoutResult &r : results.all(&on.error))
        if (r.category == category && r.boutNumber == QString::number(bout))
            on.rows << r;
    return on;
}

} // namespace

TEST_F(JournalTest, MirrorsTheStoryAndACleanExitRemovesIt)
{
    // Nothing is written before the story's first line.
    EXPECT_TRUE(f->Journal->path().isEmpty());
    EXPECT_TRUE(journals(dir.path()).isEmpty());

    pelmar::test::resetBout(f);
    startBout();
    f->BBtnAO1Click();
    ASSERT_EQ(story().size(), 4);
    const QString journal = f->Journal->path();
    EXPECT_EQ(journalLines(journal), story());

    // Reset and opening a file replace the story: the journal follows.
    pelmar::test::resetBout(f);
    EXPECT_EQ(journalLines(journal), story());
    const QString file = dir.filePath(QStringLiteral("earlier.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("one\r\ntwo\r\nthree\r\n");
    out.close();
    ASSERT_TRUE(pelmar::OpenStoryFile(*f, file));
    EXPECT_EQ(journalLines(journal), (QStringList{"one", "two", "three"}));
    startBout();
    EXPECT_EQ(journalLines(journal), story());
    EXPECT_EQ(journals(dir.path()), QStringList{QFileInfo(journal).fileName()});

    // Exit asks about the unsaved story; letting it go is the clean exit.
    auto asked = pelmar::test::answerMessageBox(QMessageBox::No);
    f->KilepesClick();
    EXPECT_TRUE(*asked);
    EXPECT_FALSE(QFile::exists(journal));
    EXPECT_FALSE(QFile::exists(journal + QStringLiteral(".lock")));
}

TEST_F(JournalTest, AJournalLeftBehindBecomesAStoryFileOfferedAtStart)
{
    // The journal of a run that did not end, its last line cut short by a power cut.
    const QString left = dir.filePath(QStringLiteral("story-20261213-104200-000-4000000.journal"));
    QFile out(left);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QString::fromUtf8("Mérkőzés története:\n03:00 -> Start\n02:41 -> SHIRO +1p //0,0:0,5 Ω\n02:1").toUtf8());
    out.close();
    ASSERT_TRUE(out.open(QIODevice::ReadWrite));
    ASSERT_TRUE(out.setFileTime(QDateTime(QDate(2026, 12, 13), QTime(10, 42, 5)), QFileDevice::FileModificationTime));
    out.close();
    // The journal of a console running now stays where it is.
    pelmar::test::resetBout(f);
    const QString own = f->Journal->path();
    ASSERT_TRUE(QFile::exists(own));

    // The question comes before the start-up step has checked the language read from
    // Settings.ini: an unknown one still gives a question in a real language.
    f->LanguageIndex = 7;
    QString text, caption;
    auto asked = answerMessageBox(QMessageBox::Yes, &text, &caption);
    pelmar::OfferRecoveredStories(*f);
    ASSERT_TRUE(*asked);
    const QString recovered = dir.filePath(QStringLiteral("Recovered story 2026-12-13 10-42-05.txt"));
    EXPECT_EQ(text, pelmar::lang::pick(pelmar::lang::msg::StoryRecovered, pelmar::lang::English).arg(recovered));
    EXPECT_EQ(caption, QStringLiteral("Figyelem/Attention/Achtung!!!"));
    // The Omega is beyond the story files' code page: the file is UTF-8 with its mark, and keeps it.
    EXPECT_EQ(readBytes(recovered), "\xEF\xBB\xBF" + QString::fromUtf8("Mérkőzés története:\r\n03:00 -> Start\r\n"
                                                                      "02:41 -> SHIRO +1p //0,0:0,5 Ω\r\n02:1\r\n")
                                                        .toUtf8());
    EXPECT_FALSE(QFile::exists(left));

    // Opened as the open command opens a story.
    EXPECT_EQ(story().size(), 4);
    EXPECT_EQ(f->StoryFileName, recovered);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Pelmar - ") + recovered);
    EXPECT_FALSE(f->Memo1->document()->isModified());
    EXPECT_EQ(journals(dir.path()), QStringList{QFileInfo(own).fileName()});
    EXPECT_EQ(journalLines(own), story());

    // Nothing is left to offer.
    auto again = onNextModal([](QWidget *w) { w->close(); }, 300);
    pelmar::OfferRecoveredStories(*f);
    pelmar::test::deliverPostedEvents();
    EXPECT_FALSE(*again);
}

TEST_F(JournalTest, AJournalThatCannotBeKeptIsReportedOnceAndTheStoryGoesOn)
{
    QFile blocker(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = dir.filePath(QStringLiteral("plain/journal"));
    f->Journal->setFolder(folder);

    MessageBoxRecorder boxes;
    pelmar::test::resetBout(f);
    startBout();
    pelmar::test::deliverPostedEvents();
    EXPECT_EQ(story().size(), 3);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(folder)) << boxes.texts[0].toStdString();
}

TEST_F(JournalTest, NoStoryLineIsLostWhenARealConsoleIsKilledMidBout)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb.isEmpty() || xdotool.isEmpty())
        PELMAR_MISSING_PART("PELMAR_XVFB_REQUIRED", "Xvfb and xdotool (tools/deps.sh test) are needed to drive a real console");

    // Where the controls are: this process lays the console out as the program does.
    auto at = [this](QWidget *w) { return w->mapTo(f, w->rect().center()); };
    const QPoint start = at(f->BBtnStart), shiroHalf = at(f->BBtnAO1), akaHalf = at(f->BBtnAKA1),
                 pause = at(f->BBtnPause);
    const QString timesWindow = timesWindowNames();

    RealConsole rig(dir, xdotool);
    ASSERT_TRUE(rig.startDisplay(xvfb)) << "Xvfb did not start";
    rig.useDataHome(dir.filePath(QStringLiteral("data")));
    const QString &folder = rig.folder;

    QProcess console;
    rig.launch(console);
    const QString id = rig.window(QStringLiteral("^Pelmar - Blank$"), 30000);
    ASSERT_FALSE(id.isEmpty()) << "the console did not appear; the windows: "
                               << rig.xdo({"search", "--name", ".", "getwindowname", "%@"}).toStdString()
                               << "; where it is: " << rig.whereIs(console).toStdString();
    EXPECT_TRUE(rig.journal().isEmpty());

    // At program start the clock is empty: Start asks for the times first.
    rig.click(id, start);
    const QString times = rig.window(timesWindow, 10000);
    ASSERT_FALSE(times.isEmpty()) << "no times dialog";
    rig.xdo({"windowfocus", "--sync", times, "key", "Return"});
    ASSERT_TRUE(RealConsole::waitFor([&] { return rig.xdo({"search", "--onlyvisible", "--name", timesWindow}).isEmpty(); }, 5000));
    ASSERT_TRUE(rig.clickForLines(id, start, 2)) << rig.lines().join('\n').toStdString();
    ASSERT_TRUE(rig.clickForLines(id, shiroHalf, 3)) << rig.lines().join('\n').toStdString();
    ASSERT_TRUE(rig.clickForLines(id, akaHalf, 4)) << rig.lines().join('\n').toStdString();
    QString killedJournal = rig.journal();
    const QStringList shown = rig.lines();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_TRUE(headers().contains(shown[0])) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].contains(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d -> Start$"))));
    EXPECT_TRUE(shown[2].contains(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d -> SHIRO \\+1p //0,0:0,5$"))));
    EXPECT_TRUE(shown[3].contains(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d -> AKA \\+1 p //0,5:0,5$"))));

    // One more event and the kill right behind it, with no time to spare.
    rig.click(id, pause);
    console.kill();
    ASSERT_TRUE(console.waitForFinished(10000));

    // Kill points: each round restarts the console, answers Yes, checks that every element of
    // the bout is back as the last whole record left it, plays on at random (clicks and keys),
    // and kills it again at a random moment. PELMAR_KILL_POINTS sets how many, PELMAR_KILL_SEED
    // the first seed; a failing round names its seed.
    const int rounds = qEnvironmentVariableIsSet("PELMAR_KILL_POINTS") ? qEnvironmentVariableIntValue("PELMAR_KILL_POINTS") : 3;
    const quint32 firstSeed = qEnvironmentVariableIsSet("PELMAR_KILL_SEED")
                                  ? quint32(qEnvironmentVariableIntValue("PELMAR_KILL_SEED"))
                                  : quint32(QDateTime::currentMSecsSinceEpoch());
    const QPoint threePoints = at(f->rgTipus->item(1));
    const std::vector<std::pair<const char *, QPoint>> buttons{
        {"SHIRO 0,5", shiroHalf}, {"SHIRO 1", at(f->BBtnAO2)},   {"AKA 0,5", akaHalf},     {"AKA 1", at(f->BBtnAKA2)},
        {"SHIRO J-1", at(f->BBtnB0)}, {"SHIRO K-2", at(f->BBtnB21)}, {"AKA J-1", at(f->BBtnBP0)},
        {"AKA M-1", at(f->BBtnPM1)}, {"AKA J-2", at(f->BBtnBP1)},  {"Pause", pause}};
    const QStringList keys{"Return", "F9", "F10", "F11", "w", "u", "2", "9"};
    QProcess *running = nullptr;
    QProcess consoles[64];
    int killPoints = 0, tornRounds = 0, clockRanAtKill = 0;
    for (int round = 0; round <= rounds && round < 63; ++round) {
        const quint32 seed = firstSeed + quint32(round);
        SCOPED_TRACE("kill point " + std::to_string(round) + ", seed " + std::to_string(seed));
        const bool last = round == rounds;
        // What was on disk when the console died; in one round a power cut also tears its last record.
        QByteArray killedBytes = readBytes(killedJournal);
        const qsizetype lastLine = killedBytes.lastIndexOf('\n', killedBytes.size() - 2) + 1;
        if (round == 1 && killedBytes.endsWith('\n') && killedBytes.mid(lastLine).startsWith('\x1e') &&
            pelmar::ParseJournal(killedBytes.left(lastLine)).bout) {
            killedBytes.chop(6);
            QFile torn(killedJournal);
            ASSERT_TRUE(torn.open(QIODevice::WriteOnly | QIODevice::Truncate));
            torn.write(killedBytes);
            ++tornRounds;
        }
        const pelmar::JournalContents before = pelmar::ParseJournal(killedBytes);
        if (round == 0) {
            // Every story line there was before the kill; the pause line too if it got written.
            EXPECT_EQ(before.story.mid(0, shown.size()), shown);
            EXPECT_LE(before.story.size(), shown.size() + 1);
            if (before.story.size() > shown.size())
                EXPECT_TRUE(before.story.last().contains(
                    QRegularExpression(QStringLiteral(" -> (Óramegállítás|Clock stopping|Zeit stop)$"))))
                    << before.story.last().toStdString();
        }

        QProcess &next = consoles[round];
        rig.launch(next);
        running = &next;
        const QString question = rig.window(QStringLiteral("^Figyelem/Attention/Achtung!!!$"), 30000);
        ASSERT_FALSE(question.isEmpty()) << "no resume offer; windows: "
                                         << rig.xdo({"search", "--onlyvisible", "--name", ".", "getwindowname", "%@"}).toStdString()
                                         << "; of it, also unmapped: "
                                         << rig.xdo({"search", "--pid", QString::number(next.processId()), "getwindowname", "%@"}).toStdString()
                                         << "; where it is: " << rig.whereIs(next).toStdString()
                                         << "; journal: " << killedBytes.toStdString();

        if (last) {
            // No: the story becomes a recovered story file, as it always did, offered next.
            rig.xdo({"windowfocus", "--sync", question, "key", "Escape"});
            QStringList recovered;
            ASSERT_TRUE(RealConsole::waitFor([&] {
                return !(recovered = QDir(folder).entryList({QStringLiteral("Recovered story *.txt")}, QDir::Files)).isEmpty();
            }, 10000));
            ASSERT_EQ(recovered.size(), 1);
            const QByteArray bytes = readBytes(QDir(folder).filePath(recovered.first()));
            EXPECT_TRUE(bytes.endsWith("\r\n"));
            EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
            EXPECT_EQ(pelmar::StoryLinesFromBytes(bytes), before.story);
            EXPECT_FALSE(QFile::exists(killedJournal));
            QString offer;
            ASSERT_TRUE(RealConsole::waitFor([&] { return !(offer = rig.window(QStringLiteral("^Figyelem/Attention/Achtung!!!$"), 100)).isEmpty() && offer != question; }, 10000))
                << "no recovery offer";
            // Yes opens it.
            rig.xdo({"windowfocus", "--sync", offer, "key", "Return"});
            EXPECT_FALSE(rig.window(QStringLiteral("^Pelmar - .*Recovered story"), 30000).isEmpty());
            break;
        }

        ASSERT_TRUE(before.bout.has_value()) << "the killed console left no bout record";
        rig.xdo({"windowfocus", "--sync", question, "key", "Return"});
        if (before.damaged > 0) {
            QString notice;
            ASSERT_TRUE(RealConsole::waitFor([&] {
                return !(notice = rig.window(QStringLiteral("^Figyelem/Attention/Achtung!!!$"), 100)).isEmpty() &&
                       notice != question;
            }, 20000)) << "a torn journal must be reported";
            rig.xdo({"windowfocus", "--sync", notice, "key", "Return"});
        }
        // The resumed console journals its bout at once: the story gains the resume line.
        QString resumedJournal;
        pelmar::JournalContents after;
        ASSERT_TRUE(RealConsole::waitFor([&] {
            for (const QString &name : journals(folder)) {
                const QString path = QDir(folder).filePath(name);
                if (path == killedJournal)
                    continue;
                after = pelmar::ParseJournal(readBytes(path));
                resumedJournal = path;
                if (after.bout && after.bout->story.size() == before.story.size() + 1)
                    return true;
            }
            return false;
        }, 20000)) << "the resumed bout was not journalled";
        EXPECT_TRUE(RealConsole::waitFor([&] { return !QFile::exists(killedJournal); }, 5000));

        // Every element as before the kill; a running clock stands paused where it was, as
        // after Pause; the story has one line more.
        pelmar::BoutSnapshot expected = *before.bout;
        const pelmar::BoutSnapshot &got = *after.bout;
        EXPECT_TRUE(got.story.last().contains(QRegularExpression(
            QStringLiteral(" -> (Mérkőzés folytatva megszakítás után|Bout resumed after an interruption|"
                           "Kampf nach Unterbrechung fortgesetzt): "))))
            << got.story.last().toStdString();
        expected.story << got.story.last();
        expected.storyModified = true;
        if (expected.clockRunning) {
            ++clockRanAtKill;
            expected.clockRunning = false;
            expected.clockPaused = true;
            expected.clockKeptMs = expected.clockRunMs;
            expected.enabled[QStringLiteral("BBtn10mp")] = true;
            expected.enabledOwn[QStringLiteral("BBtn10mp")] = true;
        }
        EXPECT_EQ(got.shiroText, expected.shiroText);
        EXPECT_EQ(got.akaText, expected.akaText);
        EXPECT_EQ(got.clockText, expected.clockText);
        EXPECT_EQ(got.undoLines, expected.undoLines);
        EXPECT_EQ(got.enabled, expected.enabled);
        EXPECT_EQ(got.story, expected.story);
        EXPECT_TRUE(got == expected) << "a part of the bout other than the above differs";
        ++killPoints;

        // Play on. A decided bout (or one not begun) starts anew as "3 pont", so bouts last.
        const QString id2 = rig.window(QStringLiteral("^Pelmar - "), 30000);
        ASSERT_FALSE(id2.isEmpty());
        std::mt19937 random(seed);
        auto pick = [&](int n) { return int(random() % quint32(n)); };
        if (expected.decided || !expected.startedAt.isValid()) {
            rig.xdo({"windowfocus", "--sync", id2, "key", "shift+F12"});
            QThread::msleep(200);
            rig.click(id2, threePoints);
            rig.click(id2, start);
        }
        const int steps = 1 + pick(8);
        for (int step = 0; step < steps; ++step) {
            if (pick(3) == 0)
                rig.xdo({"windowfocus", "--sync", id2, "key", keys[pick(int(keys.size()))]});
            else
                rig.click(id2, buttons[size_t(pick(int(buttons.size())))].second);
            QThread::msleep(30 + pick(370));
        }
        QThread::msleep(pick(700));
        next.kill();
        ASSERT_TRUE(next.waitForFinished(10000));
        running = nullptr;
        killedJournal = resumedJournal;
    }
    std::printf("kill points resumed and compared: %d (first seed %u), clock running at %d, torn journals %d\n",
                killPoints, firstSeed, clockRanAtKill, tornRounds);
    EXPECT_EQ(killPoints, rounds);

    if (running) {
        running->kill();
        running->waitForFinished(10000);
    }
}

TEST_F(JournalTest, ABracketDecisionAndItsResultSurviveAKillTogether)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb.isEmpty() || xdotool.isEmpty())
        PELMAR_MISSING_PART("PELMAR_XVFB_REQUIRED", "Xvfb and xdotool (tools/deps.sh test) are needed to drive a real console");

    auto at = [this](QWidget *w) { return w->mapTo(f, w->rect().center()); };
    const QPoint start = at(f->BBtnStart), akaThirdPenalty = at(f->BBtnBP3);
    const QString timesWindow = timesWindowNames();
    const QString question = QStringLiteral("^Figyelem/Attention/Achtung!!!$");

    RealConsole rig(dir, xdotool);
    ASSERT_TRUE(rig.startDisplay(xvfb)) << "Xvfb did not start";

    // Each kill point has a tournament of its own: a category of four drawn into an
    // elimination, made in the results file the console will open, its first bout decided by
    // AKA's third penalty step (SHIRO wins) and the console killed before that, right after it,
    // or a little later; then a console resumes the bout for a moment and is killed again.
    const int rounds = qEnvironmentVariableIsSet("PELMAR_KILL_POINTS") ? qEnvironmentVariableIntValue("PELMAR_KILL_POINTS") : 3;
    const quint32 firstSeed = qEnvironmentVariableIsSet("PELMAR_KILL_SEED")
                                  ? quint32(qEnvironmentVariableIntValue("PELMAR_KILL_SEED"))
                                  : quint32(QDateTime::currentMSecsSinceEpoch());
    const char *moments[] = {"before the decision", "right after it", "a little later"};
    std::list<QProcess> consoles; // each its own log
    int killPoints = 0, decidedBeforeKill = 0, decidedAtKill = 0, fileAheadOfJournal = 0, fileBehindJournal = 0;
    for (int round = 0; round < rounds; ++round) {
        const quint32 seed = firstSeed + quint32(round);
        const int moment = round % 3;
        SCOPED_TRACE("kill point " + std::to_string(round) + " (" + moments[moment] + "), seed " + std::to_string(seed));
        std::mt19937 random(seed);
        auto pick = [&](int n) { return int(random() % quint32(n)); };

        rig.useDataHome(dir.filePath(QStringLiteral("data-%1").arg(round)));
        ASSERT_TRUE(QDir().mkpath(rig.folder));
        const QString file = rig.folder + QStringLiteral("/results.sqlite");
        int categoryId = 0, bout = 0, shiroEntry = 0;
        pelmar::bracket::Draw drawn;
        {
            pelmar::TCompetition competition;
            QString error;
            ASSERT_TRUE(competition.open(file, &error)) << error.toStdString();
            pelmar::tournamentdb::CategoryRow category;
            category.name = QStringLiteral("Kumite -60 kg");
            category.boutType = 1;
            category.matchMs = 90000;
            category.warningMs = 15000;
            category.choice = {pelmar::bracket::Format::Repechage, false, false};
            ASSERT_TRUE(competition.storeCategory(&category, &error)) << error.toStdString();
            categoryId = category.id;
            for (const char *name : {"Aoki Ren", "Berger Till", "Csonka Bence", "Dvořák Jan"}) {
                pelmar::tournamentdb::EntryRow entry;
                entry.categoryId = categoryId;
                entry.name = QString::fromUtf8(name);
                entry.club = QStringLiteral("Budapest");
                entry.country = QStringLiteral("HUN");
                ASSERT_TRUE(competition.storeEntry(&entry, &error)) << error.toStdString();
            }
            ASSERT_TRUE(competition.drawCategory(categoryId, random(), &error)) << error.toStdString();
            const pelmar::tournamentdb::StoredCategory *c = competition.category(categoryId);
            ASSERT_TRUE(c && c->draw && c->bracket);
            drawn = *c->draw;
            const std::vector<pelmar::TCompetition::Call> calls = competition.callList({});
            ASSERT_FALSE(calls.empty());
            bout = calls.front().bout;
            shiroEntry = c->bracket->bout(bout)->entryA;
        }

        // The console takes the first ready bout with F2 and starts it.
        QProcess &console = consoles.emplace_back();
        rig.launch(console);
        const QString id = rig.window(QStringLiteral("^Pelmar - "), 30000);
        ASSERT_FALSE(id.isEmpty()) << "the console did not appear; where it is: " << rig.whereIs(console).toStdString();
        rig.xdo({"windowfocus", "--sync", id, "key", "F2"});
        QThread::msleep(300);
        rig.click(id, start);
        if (const QString times = rig.window(timesWindow, 1500); !times.isEmpty()) {
            rig.xdo({"windowfocus", "--sync", times, "key", "Return"});
            ASSERT_TRUE(RealConsole::waitFor([&] { return rig.xdo({"search", "--onlyvisible", "--name", timesWindow}).isEmpty(); }, 5000));
            rig.click(id, start);
        }
        ASSERT_TRUE(RealConsole::waitFor([&] { return rig.lines().size() >= 2; }, 10000))
            << "the bout did not start: " << rig.lines().join('\n').toStdString() << "; " << rig.whereIs(console).toStdString();
        const QString killedJournal = rig.journal();
        {
            const pelmar::JournalContents started = pelmar::ParseJournal(readBytes(killedJournal));
            ASSERT_TRUE(started.bout.has_value());
            ASSERT_EQ(started.bout->card.boutNumber, QString::number(bout)) << "F2 did not load the bracket's bout";
            ASSERT_EQ(started.bout->card.category, QStringLiteral("Kumite -60 kg"));
        }

        // The kill, at the round's moment.
        // Right after: counted from the click's start, so the kill may come while the console
        // handles it, between its journal and its results file.
        QProcess clicker;
        if (moment == 0) {
            QThread::msleep(pick(400));
        } else if (moment == 1) {
            rig.startClick(clicker, id, akaThirdPenalty);
            QThread::msleep(pick(60));
        } else {
            rig.click(id, akaThirdPenalty);
            QThread::msleep(150 + pick(1350));
        }
        console.kill();
        ASSERT_TRUE(console.waitForFinished(10000));
        clicker.waitForFinished(10000);
        const pelmar::JournalContents killed = pelmar::ParseJournal(readBytes(killedJournal));
        ASSERT_TRUE(killed.bout.has_value());
        const bool decidedBefore = killed.bout->decided;
        decidedBeforeKill += decidedBefore;

        // What the dead console left: the decision in both or in neither.
        BracketBoutOnDisk onDisk = readBracketBout(file, categoryId, bout);
        ASSERT_TRUE(onDisk.error.isEmpty()) << onDisk.error.toStdString();
        EXPECT_EQ(onDisk.rows.size(), onDisk.decisions) << "at the kill: a result without its bracket's decision, or the reverse";
        decidedAtKill += onDisk.decided();
        fileAheadOfJournal += onDisk.decided() && !decidedBefore;
        fileBehindJournal += decidedBefore && !onDisk.decided();

        // Started again: the bout is resumed and the console has its moment, until the file holds
        // what the journal promised (or ten seconds), then it is killed again.
        QProcess &resumed = consoles.emplace_back();
        rig.launch(resumed);
        const QString offer = rig.window(question, 30000);
        ASSERT_FALSE(offer.isEmpty()) << "no resume offer; where it is: " << rig.whereIs(resumed).toStdString();
        rig.xdo({"windowfocus", "--sync", offer, "key", "Return"});
        QElapsedTimer resumedFor;
        resumedFor.start();
        RealConsole::waitFor([&] {
            if (resumedFor.elapsed() < 1500)
                return false;
            const BracketBoutOnDisk now = readBracketBout(file, categoryId, bout);
            return !decidedBefore || (now.decided() && !now.rows.isEmpty());
        }, 10000);
        resumed.kill();
        ASSERT_TRUE(resumed.waitForFinished(10000));

        onDisk = readBracketBout(file, categoryId, bout);
        ASSERT_TRUE(onDisk.error.isEmpty()) << onDisk.error.toStdString();
        // Decided at most once, a result row exactly when the bracket has the decision.
        EXPECT_LE(onDisk.decisions, 1);
        EXPECT_EQ(onDisk.refusedRecord, -1);
        EXPECT_EQ(onDisk.decided(), onDisk.decisions == 1);
        EXPECT_EQ(onDisk.rows.size(), onDisk.decisions) << "a result without its bracket's decision, or the reverse";
        // A decision the journal shows is in both.
        if (decidedBefore) {
            EXPECT_TRUE(onDisk.decided()) << "the bracket lost a decided bout";
            EXPECT_EQ(onDisk.rows.size(), 1) << "the results lost a decided bout";
        }
        if (onDisk.decided()) {
            EXPECT_EQ(onDisk.result->outcome, pelmar::bracket::Outcome::Win);
            EXPECT_EQ(onDisk.result->winner, shiroEntry);
        }
        for (const pelmar::BoutResult &row : onDisk.rows)
            EXPECT_EQ(row.winner, QStringLiteral("shiro"));
        // The draw as it was made.
        ASSERT_TRUE(onDisk.draw.has_value());
        EXPECT_EQ(onDisk.draw->seed, drawn.seed);
        EXPECT_EQ(onDisk.draw->format, drawn.format);
        EXPECT_EQ(onDisk.draw->lines, drawn.lines);
        ++killPoints;
    }
    std::printf("bracket kill points: %d (first seed %u), decided in the journal before the kill %d, "
                "decided in the file at the kill %d (not yet in the journal %d), in the journal but not yet in the file %d\n",
                killPoints, firstSeed, decidedBeforeKill, decidedAtKill, fileAheadOfJournal, fileBehindJournal);
    EXPECT_EQ(killPoints, rounds);
}
