// Whole-bout resume: the journal's bout records, what its reader makes of whole, torn and
// damaged journals, the console put back from a snapshot, the records written as the bout
// changes, the offer at start, and a journal folder that cannot be written.

#include "Fixture.h"

#include "display/Kijelzo.h"
#include "lang/Texts.h"
#include "bout/BoutSnapshot.h"
#include "match/BoutCapture.h"
#include "bout/BoutFeed.h"
#include "match/Ido.h"
#include "journal/StoryFiles.h"
#include "journal/StoryJournal.h"
#include "journal/BoutJournal.h"
#include "journal/JournalFormat.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <functional>

#include "platform/Controls.h"
#include "platform/PreciseTimer.h"

using pelmar::BoutSnapshot;
using pelmar::CaptureBout;
using pelmar::JournalContents;
using pelmar::ParseJournal;
using pelmar::test::answerMessageBox;
using pelmar::test::ConsoleTest;
using pelmar::test::MessageBoxRecorder;
using pelmar::test::readBytes;
using pelmar::test::writeBytes;

namespace {

class ResumeTest : public ConsoleTest {
protected:
    // A bout with something in every part: points both ways, a penalty pressed and one taken
    // back, an undo tick, the extension switch, the board on and swapped with a message, the
    // clock stopped part way through a second.
    void playBout()
    {
        FIdo_setTimes();
        f->BBtnStartClick();
        f->BBtnAO1Click();
        f->BBtnAKA1Click();
        // Clicked: a penalty button flips itself before its handler runs.
        f->BBtnB0->click();
        f->BBtnBP21->click();
        f->BBtnBP20->click();
        f->BBtnBP20->click(); // taken back
        auto asked = answerMessageBox(QMessageBox::Yes);
        f->CLBUndo->item(0)->setCheckState(Qt::Checked);
        ASSERT_TRUE(*asked);
        f->CBdisplay->setChecked(true);
        f->CBInvert->setChecked(true);
        f->bssreUzi->setPlainText(QStringLiteral("Tatami 2: Nagy Péter"));
        f->bsssbUzi->setChecked(true);
        f->bsssbUziClick();
        processEvents(350);
        f->BBtnPauseClick();
    }
    static void FIdo_setTimes()
    {
        pelmar::FIdo->CBH->setChecked(true);
        pelmar::FIdo->MEMIdo->setText(QStringLiteral("02:30"));
        pelmar::FIdo->BBtnOkClick();
    }
    // The console as a fresh start leaves it: a new bout, other times, the board off.
    void freshConsole()
    {
        f->CBdisplay->setChecked(false);
        f->CBInvert->setChecked(false);
        f->bsssbUzi->setChecked(false);
        f->bsssbUziClick();
        pelmar::FIdo->CBH->setChecked(false);
        pelmar::FIdo->MEMIdo->setText(QStringLiteral("03:00"));
        pelmar::test::resetBout(f);
    }
    QString journalPath() const { return f->Journal->path(); }
    // What a console that stopped with `played` on the screen left in its journal.
    static QByteArray journalOf(const BoutSnapshot &played)
    {
        QByteArray journal;
        for (const QString &line : played.story)
            journal += pelmar::JournalStoryLine(line);
        return journal + pelmar::JournalBoutRecord(played);
    }
};

} // namespace

// ---- The journal's bytes ---------------------------------------------------------------------

TEST_F(ResumeTest, TheReaderKeepsEveryStoryLineAndTheLastWholeBoutRecord)
{
    pelmar::test::resetBout(f);
    FIdo_setTimes();
    f->BBtnStartClick();
    f->BBtnAO1Click();
    BoutSnapshot first = CaptureBout(*f);
    f->BBtnAKA1Click();
    BoutSnapshot second = CaptureBout(*f);

    const QString header = pelmar::lang::pick(pelmar::lang::story::Header, f->LanguageIndex);
    // A story line that begins with a marker byte stays a story line.
    const QString odd = QStringLiteral("\x1e not a record") ;
    const QByteArray storyOnly = pelmar::JournalStoryLine(header) + pelmar::JournalStoryLine(odd) +
                                 pelmar::JournalStoryLine(QStringLiteral("\x1b")) + "02:1";
    const QByteArray r1 = pelmar::JournalBoutRecord(first), r2 = pelmar::JournalBoutRecord(second);
    QByteArray garbled = r2;
    garbled[garbled.size() / 2] = garbled[garbled.size() / 2] == 'A' ? 'B' : 'A';

    struct Case {
        const char *what;
        QByteArray bytes;
        QStringList story;
        const BoutSnapshot *bout;
        int records, damaged;
    };
    const QStringList lines{header, odd, QStringLiteral("\x1b"), QStringLiteral("02:1")};
    const Case cases[] = {
        {"nothing", QByteArray(), {}, nullptr, 0, 0},
        {"story lines only, the last cut short", storyOnly, lines, nullptr, 0, 0},
        {"records between the lines", pelmar::JournalStoryLine(header) + r1 + pelmar::JournalStoryLine(odd) + r2,
         {header, odd}, &second, 2, 0},
        {"the last record cut short", pelmar::JournalStoryLine(header) + r1 + r2.left(r2.size() - 7), {header},
         &first, 1, 1},
        {"the last record garbled", pelmar::JournalStoryLine(header) + r1 + garbled, {header}, &first, 1, 1},
        {"a damaged record before a whole one", garbled + r1, {}, &first, 1, 1},
        {"only the record mark", QByteArray("\x1e"), {}, nullptr, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const JournalContents got = ParseJournal(c.bytes);
        EXPECT_EQ(got.story, c.story);
        EXPECT_EQ(got.records, c.records);
        EXPECT_EQ(got.damaged, c.damaged);
        ASSERT_EQ(got.bout.has_value(), c.bout != nullptr);
        if (c.bout) {
            BoutSnapshot expected = *c.bout;
            expected.story = c.story; // the story is the journal's lines, every one of them
            EXPECT_TRUE(*got.bout == expected);
        }
    }
}

TEST_F(ResumeTest, RecoveredStoriesAreTheSameFromJournalsWithAndWithoutBoutRecords)
{
    pelmar::test::resetBout(f);
    FIdo_setTimes();
    f->BBtnStartClick();
    f->BBtnAO2Click();
    const QStringList story = pelmar::StoryLines(*f->Memo1);
    QByteArray plain, withRecords;
    for (const QString &line : story) {
        plain += line.toUtf8() + '\n'; // as journals were always written
        withRecords += pelmar::JournalStoryLine(line) + pelmar::JournalBoutRecord(CaptureBout(*f));
    }
    withRecords += pelmar::JournalBoutRecord(CaptureBout(*f)).left(40); // torn by a power cut

    QTemporaryDir a, b;
    writeBytes(a.filePath(QStringLiteral("story-1-1.journal")), plain);
    writeBytes(b.filePath(QStringLiteral("story-1-1.journal")), withRecords);
    const QStringList fromPlain = pelmar::TStoryJournal::RecoverStories(a.path(), 1);
    const QStringList fromRecords = pelmar::TStoryJournal::RecoverStories(b.path(), 1);
    ASSERT_EQ(fromPlain.size(), 1);
    ASSERT_EQ(fromRecords.size(), 1);
    EXPECT_EQ(readBytes(fromRecords[0]), readBytes(fromPlain[0]));
    EXPECT_EQ(pelmar::StoryLinesFromBytes(readBytes(fromRecords[0])), story);
}

// ---- The console put back ----------------------------------------------------------------------

TEST_F(ResumeTest, ASnapshotSurvivesItsBytesAndRestoresTheWholeBout)
{
    pelmar::test::resetBout(f);
    playBout();
    const BoutSnapshot played = CaptureBout(*f);
    ASSERT_EQ(played.undoCount, 2); // points only: penalties have buttons of their own
    ASSERT_TRUE(played.undoTicked.value(0));
    ASSERT_TRUE(played.displayOn && played.swapped && played.messageOn);
    ASSERT_TRUE(played.clockPaused);
    ASSERT_EQ(std::count(played.penalties.begin(), played.penalties.end(), true), 2);
    ASSERT_NE(std::count(played.lamps.begin(), played.lamps.end(), QColor(Qt::white).rgba()), 18);

    // Through the journal's bytes and back.
    BoutSnapshot read;
    ASSERT_TRUE(pelmar::DeserializeBout(pelmar::SerializeBout(played), &read));
    read.story = played.story;
    EXPECT_TRUE(read == played);
    // Any byte cut off is refused, not half read.
    const QByteArray bytes = pelmar::SerializeBout(played);
    for (int cut : {1, 7, int(bytes.size()) / 2})
        EXPECT_FALSE(pelmar::DeserializeBout(bytes.left(bytes.size() - cut), &read)) << cut;

    freshConsole();
    ASSERT_FALSE(CaptureBout(*f) == played);
    pelmar::RestoreBout(*f, played);
    const BoutSnapshot back = CaptureBout(*f);
    EXPECT_EQ(back.enabled, played.enabled);
    EXPECT_EQ(back.lamps, played.lamps);
    EXPECT_EQ(back.undoLines, played.undoLines);
    EXPECT_EQ(back.story, played.story);
    EXPECT_TRUE(back == played);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Pelmar - Blank"));

    // And it runs on from there: Pause lets the clock go, a point counts on the restored score.
    f->BBtnPauseClick();
    EXPECT_TRUE(f->Tmerkozesido->isActive());
    f->BBtnAO1Click();
    EXPECT_EQ(pelmar::test::undoCount(f), 3);
}

TEST_F(ResumeTest, ARunningClockComesBackPausedAtTheValueItShowed)
{
    pelmar::test::resetBout(f);
    FIdo_setTimes();
    f->BBtnStartClick();
    processEvents(1300);
    ASSERT_TRUE(f->Tmerkozesido->isActive());
    const BoutSnapshot running = CaptureBout(*f);
    freshConsole();
    pelmar::RestoreBout(*f, running);

    const BoutSnapshot back = CaptureBout(*f);
    EXPECT_EQ(back.clockText, running.clockText);
    EXPECT_FALSE(back.clockRunning);
    EXPECT_TRUE(back.clockPaused);
    EXPECT_EQ(back.clockKeptMs, running.clockRunMs);
    EXPECT_TRUE(f->BBtnPause->isEnabled());
    EXPECT_TRUE(f->BBtn10mp->isEnabled()); // as after Pause
    // Only its own timer moves the clock: stopped once whatever was put off has run, it cannot.
    pelmar::test::deliverPostedEvents();
    EXPECT_FALSE(f->Tmerkozesido->isActive()) << "the clock must wait for the operator";
    EXPECT_EQ(f->Edit2->text(), running.clockText) << "the clock must wait for the operator";
    f->BBtnPauseClick();
    EXPECT_TRUE(f->Tmerkozesido->isActive());
}

TEST_F(ResumeTest, ADecidedBoutComesBackDecided)
{
    pelmar::test::resetBout(f);
    FIdo_setTimes();
    f->BBtnStartClick();
    f->BBtnSkekClick(); // SHIRO disqualified: AKA wins
    const BoutSnapshot decided = CaptureBout(*f);
    ASSERT_TRUE(decided.decided);
    ASSERT_TRUE(decided.akaBlinks);
    freshConsole();
    pelmar::RestoreBout(*f, decided);
    EXPECT_TRUE(f->BoutDecided());
    EXPECT_TRUE(f->Tpiros->isActive());
    EXPECT_EQ(f->Model->how(), pelmar::Decision::Shikkaku);
    const QStringList story = storyLines();
    f->BBtnStartClick();
    f->BBtnAO1Click();
    EXPECT_EQ(storyLines(), story);
    EXPECT_TRUE(f->BoutDecided());
}

// ---- Records as the bout changes ---------------------------------------------------------------

TEST_F(ResumeTest, EveryChangeIsJournalledBeforeItIsPaintedAndResetLeavesNothingToResume)
{
    f->show();
    pelmar::TBoutJournal bout(*f);
    pelmar::test::resetBout(f);
    bout.Arm();
    auto lastRecord = [&] { return ParseJournal(readBytes(journalPath())).bout; };
    // The running clock's fraction of a second moves without anything happening.
    auto same = [](BoutSnapshot a, BoutSnapshot b) {
        a.clockRunMs = b.clockRunMs = 0;
        return a == b;
    };

    // Whenever the score or the clock is painted, the journal already holds the bout as shown.
    struct PaintWatch : QObject {
        std::function<bool()> journalled;
        int paints = 0, late = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                ++paints;
                late += journalled() ? 0 : 1;
            }
            return false;
        }
    } watch;
    watch.journalled = [&] {
        const auto record = lastRecord();
        return record && same(*record, CaptureBout(*f));
    };
    f->EKek->installEventFilter(&watch);
    f->Edit2->installEventFilter(&watch);

    auto until = [](const std::function<bool()> &done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 5000)
            processEvents(5);
        return done();
    };
    // The feed tells the journal first, which writes on each notice.
    int settles = 0;
    QObject settleCounter;
    QObject::connect(f->Feed, &pelmar::BoutFeed::told, &settleCounter, [&settles] { ++settles; });
    // Each action comes from the event loop, as a click or a key would; done once the feed has
    // told its followers of it (a busy machine may take longer than the time given).
    auto act = [&](std::function<void()> action, int ms) {
        auto settledBefore = std::make_shared<int>(-1);
        QTimer::singleShot(0, &settleCounter, [action, settledBefore, &settles] {
            const int before = settles;
            action();
            *settledBefore = before;
        });
        processEvents(ms);
        until([&] { return *settledBefore >= 0 && settles > *settledBefore; });
    };
    act([&] { FIdo_setTimes(); f->BBtnStartClick(); }, 50);
    act([&] { f->BBtnAO1Click(); }, 50);
    act([&] { f->BBtnB0->click(); }, 1200); // and a clock tick
    act([&] { f->CBInvert->setChecked(true); }, 50);
    EXPECT_GT(watch.paints, 3);
    EXPECT_EQ(watch.late, 0);
    ASSERT_TRUE(lastRecord().has_value());
    EXPECT_NE(lastRecord()->clockText, QStringLiteral("02:30"));
    EXPECT_EQ(lastRecord()->undoCount, 1);

    // Nothing written while nothing changes.
    act([&] { f->BBtnPauseClick(); }, 50);
    const int written = bout.recordsWritten();
    // A paint is when a change is written: the score and the clock painted again, unchanged.
    const int paints = watch.paints;
    f->EKek->update();
    f->Edit2->update();
    ASSERT_TRUE(until([&] { return watch.paints >= paints + 2; }));
    EXPECT_EQ(bout.recordsWritten(), written);
    // Nor while a decided bout's winner blinks.
    act([&] { f->BBtnSpirosClick(); }, 50);
    ASSERT_TRUE(f->Tkek->isActive());
    const int decided = bout.recordsWritten();
    EXPECT_GT(decided, written);
    // Each blink paints the score: two of them, and nothing written.
    int blinks = 0;
    QObject::connect(f->Tkek, &QTimer::timeout, f, [&blinks] { ++blinks; });
    const int decidedPaints = watch.paints;
    ASSERT_TRUE(until([&] { return blinks >= 2 && watch.paints >= decidedPaints + 2; }));
    EXPECT_EQ(bout.recordsWritten(), decided);

    act([&] { pelmar::test::resetBout(f); }, 50);
    EXPECT_FALSE(lastRecord().has_value());
    EXPECT_EQ(ParseJournal(readBytes(journalPath())).story, storyLines());
    f->EKek->removeEventFilter(&watch);
    f->Edit2->removeEventFilter(&watch);

}

// ---- The offer at start ----------------------------------------------------------------------

TEST_F(ResumeTest, YesBringsTheBoutBackWithALineSayingSoAndNoKeepsTheStoryFile)
{
    pelmar::test::resetBout(f);
    playBout();
    const BoutSnapshot played = CaptureBout(*f);
    const QByteArray journal = journalOf(played);
    const QString left = dir.filePath(QStringLiteral("story-20261213-104200-000-4000000.journal"));

    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        freshConsole();
        writeBytes(left, journal);
        pelmar::TBoutJournal bout(*f);
        bout.Arm();
        f->LanguageIndex = pelmar::lang::English;
        QString question;
        auto asked = answerMessageBox(yes ? QMessageBox::Yes : QMessageBox::No, &question);
        EXPECT_EQ(pelmar::OfferResume(*f, bout), yes);
        EXPECT_TRUE(*asked);
        EXPECT_EQ(question, pelmar::lang::pick(pelmar::lang::msg::ResumeQuestion, pelmar::lang::English));
        if (!yes) {
            EXPECT_TRUE(QFile::exists(left));
            const QStringList stories = pelmar::TStoryJournal::RecoverStories(dir.path(), 1);
            ASSERT_EQ(stories.size(), 1);
            EXPECT_EQ(pelmar::StoryLinesFromBytes(readBytes(stories[0])), played.story);
            continue;
        }
        EXPECT_FALSE(QFile::exists(left));
        BoutSnapshot back = CaptureBout(*f);
        ASSERT_EQ(back.story.size(), played.story.size() + 1);
        EXPECT_TRUE(back.story.last().contains(QRegularExpression(
            QStringLiteral("^\\d\\d:\\d\\d -> Bout resumed after an interruption: \\d{4}\\.\\d\\d\\.\\d\\d\\. "))))
            << back.story.last().toStdString();
        back.story.removeLast();
        EXPECT_TRUE(back == played);
        // The console's own journal holds the resumed bout at once.
        const JournalContents own = ParseJournal(readBytes(journalPath()));
        ASSERT_TRUE(own.bout.has_value());
        EXPECT_EQ(own.story, storyLines());
    }
}

// A long story comes back with its newest lines in view, whether the console is already on
// the screen or shown only after the answer.
TEST_F(ResumeTest, AResumedStoryShowsItsNewestLines)
{
    pelmar::test::resetBout(f);
    playBout();
    for (int i = 0; i < 80; ++i)
        f->AppendStoryLine(QStringLiteral("02:%1 -> line %2").arg(i % 60, 2, 10, QLatin1Char('0')).arg(i));
    const BoutSnapshot played = CaptureBout(*f);
    const QByteArray journal = journalOf(played);
    const QString left = dir.filePath(QStringLiteral("story-20261213-104200-000-4000001.journal"));
    for (const bool shownFirst : {true, false}) {
        SCOPED_TRACE(shownFirst ? "shown before" : "shown after");
        freshConsole();
        f->hide();
        if (shownFirst) {
            f->show();
            processEvents(50);
        }
        writeBytes(left, journal);
        pelmar::TBoutJournal bout(*f);
        bout.Arm();
        auto asked = answerMessageBox(QMessageBox::Yes);
        ASSERT_TRUE(pelmar::OfferResume(*f, bout));
        ASSERT_TRUE(*asked);
        f->show();
        processEvents(50);
        const QScrollBar *bar = f->Memo1->verticalScrollBar();
        EXPECT_GT(bar->maximum(), 0);
        EXPECT_EQ(bar->value(), bar->maximum()) << "the story shows its top, not its newest lines";
    }
}

TEST_F(ResumeTest, ATornJournalResumesUpToItsLastWholeRecordAndSaysSo)
{
    pelmar::test::resetBout(f);
    FIdo_setTimes();
    f->BBtnStartClick();
    f->BBtnAO1Click();
    const BoutSnapshot whole = CaptureBout(*f);
    f->BBtnAO1Click();
    QByteArray journal;
    for (const QString &line : storyLines())
        journal += pelmar::JournalStoryLine(line);
    journal += pelmar::JournalBoutRecord(whole);
    journal += pelmar::JournalBoutRecord(CaptureBout(*f)).left(100);
    freshConsole();
    writeBytes(dir.filePath(QStringLiteral("story-20261213-104200-000-4000001.journal")), journal);

    pelmar::TBoutJournal bout(*f);
    bout.Arm();
    f->LanguageIndex = pelmar::lang::German;
    auto asked = answerMessageBox(QMessageBox::Yes);
    MessageBoxRecorder boxes; // the notice after the answer
    ASSERT_TRUE(pelmar::OfferResume(*f, bout));
    pelmar::test::deliverPostedEvents();
    EXPECT_TRUE(*asked);
    EXPECT_EQ(f->Model->shiro().value(), whole.shiroScore);
    EXPECT_EQ(pelmar::test::undoCount(f), whole.undoCount);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0], pelmar::lang::pick(pelmar::lang::msg::ResumeDamaged, pelmar::lang::German).arg(1));
}

// ---- A journal folder that cannot be written ------------------------------------------------------

TEST_F(ResumeTest, AnUnwritableJournalFolderAtStartLeavesTheBoutRunningWithASign)
{
    writeBytes(dir.filePath(QStringLiteral("plain")), "x");
    const QString folder = dir.filePath(QStringLiteral("plain/journal"));
    f->Journal->setFolder(folder);
    f->LanguageIndex = pelmar::lang::Hungarian;
    f->MagyarClick();

    MessageBoxRecorder boxes;
    pelmar::TBoutJournal *bout = pelmar::StartJournal(*f);
    pelmar::test::deliverPostedEvents();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(folder)) << boxes.texts[0].toStdString();
    EXPECT_TRUE(bout->sign()->isVisibleTo(f));
    EXPECT_EQ(bout->sign()->text(), pelmar::lang::pick(pelmar::lang::msg::NotJournalledSign, pelmar::lang::Hungarian));
    f->Angol->trigger();
    EXPECT_EQ(bout->sign()->text(), pelmar::lang::pick(pelmar::lang::msg::NotJournalledSign, pelmar::lang::English));

    // The bout runs as ever, and nothing more is said about the journal.
    pelmar::test::resetBout(f);
    FIdo_setTimes();
    f->BBtnStartClick();
    f->BBtnAO1Click();
    pelmar::test::deliverPostedEvents();
    EXPECT_EQ(storyLines().size(), 4);
    EXPECT_EQ(pelmar::test::undoCount(f), 1);
    EXPECT_EQ(boxes.texts.size(), 1);

    // The folder mended: the next change is journalled, whole, and the sign goes with it.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("plain"))));
    f->BBtnAKA1Click();
    processEvents(100);
    EXPECT_FALSE(bout->sign()->isVisibleTo(f));
    const pelmar::JournalContents kept = pelmar::ParseJournal(readBytes(journalPath()));
    EXPECT_EQ(kept.story, storyLines());
    ASSERT_TRUE(kept.bout.has_value());
    EXPECT_EQ(kept.bout->akaText, f->EPiros->text());
    EXPECT_EQ(boxes.texts.size(), 1);
}

// Journals left by the console before the bout had a model of its own (tests/data/journal/)
// come back whole: scores, penalties, the undo record with its tick, the decision and the phase.
TEST_F(ResumeTest, JournalsOfTheEarlierConsoleResumeWhole)
{
    struct Case {
        const char *file;
        const char *shiro, *aka;
        std::vector<int> marked; // penalty steps in table order
        std::vector<std::pair<int, int>> awards; // halves each, SHIRO then AKA
        int ticked;              // the undo row taken back, -1 none
        bool decided;
        pelmar::Contestant winner;
        const char *lastLine;
    };
    const Case cases[] = {
        {"paused-with-penalties-and-undo.journal", "1,5", "0,0", {6, 9, 10}, {{2, 0}, {0, 1}, {1, 0}}, 1, false,
         pelmar::Contestant::None, "01:55 -> Clock stopping"},
        {"decided-on-points.journal", "0,5", "1,0", {}, {{1, 0}, {0, 2}}, -1, true, pelmar::Contestant::Aka,
         "01:53 -> End AKA won"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        freshConsole();
        writeBytes(dir.filePath(QStringLiteral("story-20261213-104200-000-4000001.journal")),
                   readBytes(QStringLiteral(PELMAR_SOURCE_DIR "/tests/data/journal/") + QLatin1String(c.file)));
        pelmar::TBoutJournal bout(*f);
        bout.Arm();
        auto asked = answerMessageBox(QMessageBox::Yes);
        ASSERT_TRUE(pelmar::OfferResume(*f, bout));
        EXPECT_TRUE(*asked);

        EXPECT_EQ(f->EKek->text(), QLatin1String(c.shiro));
        EXPECT_EQ(f->EPiros->text(), QLatin1String(c.aka));
        EXPECT_EQ(pelmar::Display->Edit3->text(), QLatin1String(c.shiro));
        const auto buttons = f->PenaltyButtons();
        for (int i = 0; i < pelmar::PenaltyCount; ++i) {
            const bool on = std::find(c.marked.begin(), c.marked.end(), i) != c.marked.end();
            EXPECT_EQ(buttons[size_t(i)]->isChecked(), on) << i;
            EXPECT_EQ(f->Model->penalties()[size_t(i)], on) << i;
        }
        const auto &undo = f->Model->undoEntries();
        ASSERT_EQ(undo.size(), qsizetype(c.awards.size()));
        ASSERT_EQ(f->CLBUndo->count(), int(c.awards.size()));
        for (int i = 0; i < int(undo.size()); ++i) {
            EXPECT_EQ(std::pair(undo[i].shiroHalves, undo[i].akaHalves), c.awards[size_t(i)]) << i;
            EXPECT_EQ(f->CLBUndo->isChecked(i), i == c.ticked) << i;
            EXPECT_EQ(undo[i].takenBack, i == c.ticked) << i;
        }
        EXPECT_EQ(f->Model->decided(), c.decided);
        EXPECT_EQ(f->Model->winner(), c.winner);
        // The bout's own last line, then the resumption's.
        const QStringList story = storyLines();
        ASSERT_GE(story.size(), 2);
        EXPECT_EQ(story[story.size() - 2], QLatin1String(c.lastLine));
        // The phase: a decided bout leaves only Reset; a paused one its count and its scoring.
        EXPECT_TRUE(f->BBtnReset->isEnabled());
        EXPECT_EQ(f->BBtnAO1->isEnabled(), !c.decided);
        EXPECT_EQ(f->BBtn10mp->isEnabled(), !c.decided);
        EXPECT_EQ(f->Tpiros->isActive(), c.winner == pelmar::Contestant::Aka);
        // And the bout goes on by the rules from there.
        if (!c.decided) {
            f->BBtnAKA2Click();
            EXPECT_EQ(f->EPiros->text(), QLatin1String("1,0"));
            EXPECT_FALSE(f->Model->decided()) << "a 3 pont bout";
        } else {
            f->BBtnAO2Click();
            EXPECT_EQ(f->EKek->text(), QLatin1String(c.shiro)) << "a decided bout stays decided";
        }
    }
}
