// The bout's rules on the model alone: no console, no window, no dialog. A case is a sequence
// of commands in a small notation and what the bout must hold afterwards.

#include "bout/Bout.h"
#include "lang/Texts.h"

#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

using namespace pelmar;

namespace {

// The bout with its lines and horns collected and the operator's answers given by the test.
struct Rig {
    // The question callbacks and the connections below hold this Rig's address, so a Rig has to
    // stay where it was built. Bout is a QObject, which already forbids copying one.
    Bout bout;
    // The lines in the order the bout sent them. Tests read the last one, or the count, to see
    // what a command wrote.
    QStringList story;
    QStringList undoList;
    int longHorns = 0;
    int shortHorns = 0;
    int changes = 0;
    // Read at the moment the bout asks, so a test can change the answer between two runs on the
    // same Rig.
    bool confirm = true;
    // Counts the questions themselves, so a test can tell a refusal that came after asking from
    // one that came before it.
    int asked = 0;
    // The referees' answers after a ten-second count: end the bout, and for whom.
    bool endAfterCount = false;
    // Used only when the bout puts the question of the winner. The callback then calls choose()
    // from inside the command that asked, and the decision is in place when that command returns.
    Contestant chosen = Contestant::Aka;

    // Type 0 is the bout won at one point (two halves), type 1 the one won at three points (six
    // halves).
    explicit Rig(int boutType = 0, int language = lang::English)
    {
        bout.setBoutType(boutType);
        bout.setLanguage(language);
        // This text is what is written before each story line, and it is independent of the times
        // set below. A bout of 5 seconds therefore shows "01:30" until its first tick, then
        // "00:04".
        bout.showClock(QStringLiteral("01:30"));
        bout.setQuestions({.confirmUndo =
                               [this] {
                                   ++asked;
                                   return confirm;
                               },
                           .endAfterCount = [this] { return endAfterCount; },
                           .chooseWinner = [this] { bout.choose(chosen); }});
        // A short bout: 5 seconds, the warning at 2, an extension of 3.
        bout.setTimes({.match = 5 * SecondMs, .warning = 2 * SecondMs, .extension = 3 * SecondMs, .extensionOn = true});
        // Connected after the set-up calls, so nothing they may send is collected: the story
        // starts empty and the counters at zero.
        QObject::connect(&bout, &Bout::storyLine, [this](const QString &l) { story << l; });
        QObject::connect(&bout, &Bout::undoLineAdded, [this](const QString &l) { undoList << l; });
        QObject::connect(&bout, &Bout::horn, [this](Bout::Horn h) {
            // The comparison adds 1 or 0, so each horn raises just the counter of its own kind.
            longHorns += h == Bout::Horn::Long;
            shortHorns += h == Bout::Horn::Short;
        });
        QObject::connect(&bout, &Bout::changed, [this] { ++changes; });
    }

    // Commands, blank-separated: S1 S2 A1 A2 (awards in halves), P<i>+ / P<i>- (penalty step i
    // marked / released), XS XA (Shikkaku), U<i>+ / U<i>- (award i taken back / given again),
    // D (decided by the referees for SHIRO), R (Reset); the clock: T (Start), P (Pause), K<n>
    // (n ticks of the bout clock), E (End), H (the extension button), C (the ten-second button),
    // c<n> (n ticks of its count), W (the two-minute button), w<n> (n ticks of its count).
    // Returns the refusals, one letter each ("." acted, "d" decided, "f" undo full, "n" not
    // confirmed, "?" no such award, "-" not now, "t" no times; a tick run gives its last).
    QString run(const char *commands)
    {
        QString refusals;
        // Skipping empty parts means that each piece has at least one character, which the c[0]
        // below relies on.
        for (const QString &c : QString::fromLatin1(commands).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Set anew for each command. R returns nothing and so always shows as ".", and a tick
            // run of 0 leaves it at None as well.
            Bout::Refusal r = Bout::Refusal::None;
            // The letter P has two meanings. With something after it, it is a penalty: "P10+"
            // gives step 10, the text between the letter and the sign, and marks it. A bare "P"
            // fails the size test there and falls through to Pause. Award sizes are halves, so
            // "S2" gives one whole point.
            const QChar kind = c[0];
            if (kind == QLatin1Char('S') || kind == QLatin1Char('A'))
                r = bout.award(kind == QLatin1Char('S') ? Contestant::Shiro : Contestant::Aka, c.mid(1).toInt());
            else if (kind == QLatin1Char('P') && c.size() > 1)
                r = bout.penalty(c.mid(1, c.size() - 2).toInt(), c.endsWith(QLatin1Char('+')));
            else if (kind == QLatin1Char('X'))
                r = bout.disqualify(c[1] == QLatin1Char('S') ? Contestant::Shiro : Contestant::Aka);
            else if (kind == QLatin1Char('U'))
                r = bout.undo(c.mid(1, c.size() - 2).toInt(), c.endsWith(QLatin1Char('+')));
            else if (kind == QLatin1Char('D'))
                r = bout.decide(Decision::Referees, Contestant::Shiro);
            else if (kind == QLatin1Char('R')) {
                // The only command here without a refusal, since Reset has to work on a decided
                // bout too.
                bout.reset();
                // Reset empties the clock; the console shows the match time on it again.
                bout.showClock(QStringLiteral("01:30"));
            } else if (kind == QLatin1Char('T'))
                r = bout.start();
            else if (kind == QLatin1Char('P'))
                r = bout.pause();
            else if (kind == QLatin1Char('E'))
                r = bout.end();
            else if (kind == QLatin1Char('H'))
                r = bout.extend();
            else if (kind == QLatin1Char('C'))
                r = bout.tenSecond();
            else if (kind == QLatin1Char('W'))
                r = bout.twoMinute();
            else if (kind == QLatin1Char('K') || kind == QLatin1Char('c') || kind == QLatin1Char('w'))
                for (int i = c.mid(1).toInt(); i > 0; --i)
                    r = kind == QLatin1Char('K') ? bout.tick()
                        : kind == QLatin1Char('c') ? bout.tenSecondTick()
                                                   : bout.twoMinuteTick();
            // The letter is picked by the enumerator's number, so the string must keep the order
            // in which Bout::Refusal is declared. A new refusal needs its letter at the same
            // place, or the index reads a wrong one or runs past the end.
            refusals += QLatin1Char(".df?n-t"[int(r)]);
        }
        return refusals;
    }

    // One character for each penalty mark, three steps to a row. Mark i stands in row i / 3 at
    // step i % 3 + 1, so P10 is the second step of the fourth row.
    QString marked() const
    {
        QString s;
        for (bool m : bout.penalties())
            s += m ? QLatin1Char('x') : QLatin1Char('-');
        return s;
    }
};

} // namespace

TEST(BoutModelTest, CommandSequencesGiveTheirScoresPenaltiesAndDecision)
{
    // Refusals hold one letter for each command, so both strings of a case must be changed
    // together. Score texts use a decimal comma, and the two-digit form such as "08" appears after
    // a Shikkaku.
    struct Case {
        const char *name;
        int boutType;
        const char *commands;
        const char *refusals;
        const char *shiro, *aka; // score texts
        const char *penalties;   // 18 marks in table order
        Decision how;
        Contestant winner;
        const char *lastLine; // after "01:30"; nullptr: no line
    };
    // In a story line "+1p" counts halves, and the scores after "//" stand AKA first: S1 gives
    // "+1p //0,0:0,5". In "undo never wins" A1 makes 0,5, U0+ takes it to 0,0, A1 makes 0,5 again
    // and U0- brings 1,0. That is the target of this bout, yet nothing is decided, because only a
    // new award is measured against it. In the K-3 case AKA wins at 0,0 against 0,5, since a
    // penalty decision does not look at the scores.
    const Case cases[] = {
        {"a half point is no win", 0, "S1", ".", "0,5", "0,0", "------------------", Decision::None,
         Contestant::None, " -> SHIRO +1p //0,0:0,5"},
        {"one point wins a 1 pont bout", 0, "A1 A1", "..", "0,0", "1,0", "------------------",
         Decision::Points, Contestant::Aka, " -> End AKA won"},
        {"a half to spare still wins", 0, "A1 A2", "..", "0,0", "1,5", "------------------", Decision::Points,
         Contestant::Aka, " -> End AKA won"},
        {"a point and a half is no win in a 3 pont bout", 1, "S1 S2", "..", "1,5", "0,0", "------------------",
         Decision::None, Contestant::None, " -> SHIRO +2p //0,0:1,5"},
        {"three points win a 3 pont bout", 1, "S2 S2 A1 S2", "....", "3,0", "0,5", "------------------",
         Decision::Points, Contestant::Shiro, " -> End SHIRO won"},
        {"a decided bout refuses every command", 0, "S2 A2 P0+ P2+ XA U0+", ".ddddd", "1,0", "0,0",
         "------------------", Decision::Points, Contestant::Shiro, " -> End SHIRO won"},
        {"step two marks step one", 0, "P1+", ".", "0,0", "0,0", "xx----------------", Decision::None,
         Contestant::None, " SHIRO-> J-2 //0,0:0,0"},
        {"releasing step one releases the row", 0, "P1+ P0-", "..", "0,0", "0,0", "------------------",
         Decision::None, Contestant::None, " Undo: J-1 //0,0:0,0"},
        {"releasing step two keeps step one", 0, "P10+ P10-", "..", "0,0", "0,0", "---------x--------",
         Decision::None, Contestant::None, " Undo: J-2 //0,0:0,0"},
        {"rows are apart", 0, "P3+ P15+", "..", "0,0", "0,0", "---x-----------x--", Decision::None,
         Contestant::None, " AKA-> M-1 //0,0:0,0"},
        {"a third step wins for the other side", 0, "S1 P5+", "..", "0,5", "0,0", "---xxx------------",
         Decision::Penalty, Contestant::Aka, " SHIRO-> K-3, AKA won //0,0:0,5"},
        {"Shikkaku writes 8 to 0 in short form", 0, "S1 XS", "..", "00", "08", "------------------",
         Decision::Shikkaku, Contestant::Aka, " -> SHIRO-> Shikkaku, AKA won //08:00"},
        {"undo takes an award back and gives it again", 0, "S1 A1 U0+", "...", "0,0", "0,5",
         "------------------", Decision::None, Contestant::None, " -> Undo"},
        {"undo never wins", 0, "A1 U0+ A1 U0-", "....", "0,0", "1,0", "------------------", Decision::None,
         Contestant::None, " -> Undo"},
        {"an award that is not in the record", 0, "S1 U3+", ".?", "0,5", "0,0", "------------------",
         Decision::None, Contestant::None, " -> SHIRO +1p //0,0:0,5"},
        {"Reset is the way out of a decision", 0, "XA R S1", "...", "0,5", "00", "------------------",
         Decision::None, Contestant::None, " -> SHIRO +1p //00:0,5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new bout for each case, so no score, mark or decision carries over to the next.
        Rig rig(c.boutType);
        EXPECT_EQ(rig.run(c.commands), QLatin1String(c.refusals));
        EXPECT_EQ(rig.bout.shiro().text(), QLatin1String(c.shiro));
        EXPECT_EQ(rig.bout.aka().text(), QLatin1String(c.aka));
        EXPECT_EQ(rig.marked(), QLatin1String(c.penalties));
        EXPECT_EQ(rig.bout.how(), c.how);
        EXPECT_EQ(rig.bout.winner(), c.winner);
        // decided() and how() must agree: a bout is decided exactly when it has a way in which it
        // was decided.
        EXPECT_EQ(rig.bout.decided(), c.how != Decision::None);
        if (c.lastLine) {
            // An assertion rather than an expectation, because constLast() on an empty list is
            // undefined. The clock is never started in these cases, so the prefix stays "01:30".
            ASSERT_FALSE(rig.story.isEmpty());
            EXPECT_EQ(rig.story.constLast(), QStringLiteral("01:30") + QString::fromUtf8(c.lastLine));
        } else {
            EXPECT_TRUE(rig.story.isEmpty() || !rig.story.constLast().startsWith(QLatin1String("01:30")));
        }
    }
}

// Two ways to win that do not depend on the points the bout type asks for.
TEST(BoutModelTest, ExtensionAndLeadWinWhateverTheTarget)
{
    Rig granted;
    // With the extension granted a single half is enough, although this bout type otherwise asks
    // for two.
    granted.bout.setExtensionGranted(true);
    granted.run("A1");
    EXPECT_EQ(granted.bout.winner(), Contestant::Aka) << "the first point of the extension wins";

    Rig lead(1);
    // In halves, SHIRO first: SHIRO at -8,0 and AKA at -1,0. The first A1 brings AKA to -0,5, a
    // lead of 15 halves or 7,5. The second brings 0,0, a lead of 16 halves or 8. AKA is then still
    // three points short of the target, so only the lead can have won.
    lead.bout.setScores(Score{-16, false}, Score{-2, false});
    lead.run("A1");
    EXPECT_FALSE(lead.bout.decided()) << "a lead of 7,5 is no win";
    lead.run("A1");
    EXPECT_EQ(lead.bout.winner(), Contestant::Aka) << "a lead of 8 wins";
}

TEST(BoutModelTest, EveryCommandThatActsEndsWithOneChangeAndARefusalWithNone)
{
    // One Rig runs through the whole list, so the order matters. The first five commands act, XS
    // decides the bout, and the last three are refused by that decision.
    Rig rig;
    for (const char *command : {"S1", "P0+", "P0-", "U0+", "XS", "S1", "P4+", "U0-"}) {
        SCOPED_TRACE(command);
        const int before = rig.changes;
        // The whole story is kept, not just its length, so that a refused command which altered a
        // line would show too.
        const QString story = rig.story.join(QLatin1Char('|'));
        const bool acted = rig.run(command) == QLatin1String(".");
        // Listeners redraw on this signal, so a command that does several things, as XS does with
        // scores, winner and lines, still reports them as one change.
        EXPECT_EQ(rig.changes, before + (acted ? 1 : 0));
        if (!acted)
            EXPECT_EQ(rig.story.join(QLatin1Char('|')), story) << "a refused command wrote a line";
    }
}

TEST(BoutModelTest, UndoAsksAndANoChangesNothing)
{
    Rig rig;
    // Awards are numbered from 0 in the order they were given: S1 is entry 0, A1 entry 1.
    rig.run("S1 A1");
    rig.confirm = false;
    const QStringList story = rig.story;
    // The refusal comes from the operator's answer, so the question has been asked once, while
    // score, entry and story stay as they were.
    EXPECT_EQ(rig.run("U0+"), QLatin1String("n"));
    EXPECT_EQ(rig.asked, 1);
    EXPECT_EQ(rig.bout.shiro().text(), QLatin1String("0,5"));
    EXPECT_FALSE(rig.bout.undoEntries()[0].takenBack);
    EXPECT_EQ(rig.story, story);
    // The decision comes first and the answer is then set back to yes, so the refusal of U1+ can
    // only come from the decided bout and not from the operator.
    rig.run("XA");
    rig.confirm = true;
    EXPECT_EQ(rig.run("U1+"), QLatin1String("d"));
    EXPECT_EQ(rig.asked, 1) << "a decided bout does not even ask";
}

TEST(BoutModelTest, TheUndoRecordEndsAtItsCapacity)
{
    Rig rig;
    // Both sides start far below zero and the awards alternate, so the lead is never more than one
    // half and neither side reaches the target. Otherwise a win would end the bout before the
    // record is full.
    rig.bout.setScores(Score{-1000, false}, Score{-1000, false});
    for (int i = 0; i < Bout::UndoCapacity; ++i)
        ASSERT_EQ(rig.run(i % 2 ? "A1" : "S1"), QLatin1String("."));
    // Taken when the record is full, to show that the refused award writes no story line either.
    const int lines = int(rig.story.size());
    // A full record refuses the award itself. The bout would otherwise hold an award that could no
    // longer be taken back.
    EXPECT_EQ(rig.run("S2"), QLatin1String("f"));
    EXPECT_EQ(rig.bout.undoEntries().size(), Bout::UndoCapacity);
    EXPECT_EQ(rig.undoList.size(), Bout::UndoCapacity);
    EXPECT_EQ(rig.story.size(), lines);
}

TEST(BoutModelTest, WinsAndDecisionsSoundTheLongHornOnce)
{
    // One command for each way to a decision: the points reached, the third step of a penalty row,
    // and Shikkaku.
    for (const char *commands : {"S2", "P2+", "XA"}) {
        SCOPED_TRACE(commands);
        Rig rig;
        rig.run(commands);
        EXPECT_EQ(rig.longHorns, 1);
        rig.run("S2 P5+ XS");
        EXPECT_EQ(rig.longHorns, 1) << "a decided bout sounds nothing more";
    }
}

TEST(BoutModelTest, TheDecisionIsToldBeforeItsClosingLines)
{
    Rig rig;
    // A value that no line count can have, so a signal that never came is not taken for one that
    // came before any line.
    int linesAtDecision = -1;
    // The slot runs at once, inside the command that decides, so it sees the story as it stands at
    // that moment. Anyone who listens to this signal finds the winning award written but not yet
    // the closing line.
    QObject::connect(&rig.bout, &Bout::decidedNow, [&] { linesAtDecision = int(rig.story.size()); });
    rig.run("S1 S1");
    EXPECT_EQ(linesAtDecision, 2) << "both award lines, not the win line, come before the decision";
    EXPECT_EQ(rig.story.size(), 3);
}

// Texts are read into halves: "08" is 8 points in short form and gives 16, "-0,5" gives -1. "0,3"
// is refused because it is no whole number of halves.
TEST(BoutModelTest, ScoreTextsReadBackAsTheSameScore)
{
    struct Case {
        const char *text;
        bool ok;
        int halves;
        bool shortForm;
    } const cases[] = {
        {"00", true, 0, true},     {"08", true, 16, true},   {"0,5", true, 1, false}, {"10,0", true, 20, false},
        {"-0,5", true, -1, false}, {"2.5", true, 5, false},  {"0,3", false, 0, false}, {"x", false, 0, false},
        {"", false, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Starts from a score that no case expects, so a fromText that reported success without
        // writing would be caught.
        Score s{99, false};
        ASSERT_EQ(Score::fromText(QLatin1String(c.text), &s), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(s.halves, c.halves);
        EXPECT_EQ(s.shortForm, c.shortForm);
        // A decimal point is accepted on reading, but the score is written with a comma: "2.5"
        // comes back as "2,5" and cannot be compared with its source.
        if (*c.text && c.text[1] != '.')
            EXPECT_EQ(s.text(), QLatin1String(c.text));
    }
}

namespace {

// What the operator may press besides the phase's own controls: End, the extension, the
// ten-second and the two-minute buttons.
QString Offers(const Bout &b)
{
    // Each button has its fixed place, so "-H--" means the extension alone is offered.
    QString o;
    o += b.endOffered() ? QLatin1Char('E') : QLatin1Char('-');
    o += b.extensionOffered() ? QLatin1Char('H') : QLatin1Char('-');
    o += b.countOffered() ? QLatin1Char('C') : QLatin1Char('-');
    o += b.waitOffered() ? QLatin1Char('W') : QLatin1Char('-');
    return o;
}

} // namespace

TEST(BoutModelTest, TheClockAndTheCountsMoveTheBoutThroughItsPhases)
{
    // A tick takes one second: T K1 leaves 4000 of 5000 ms. Reaching zero decides nothing and
    // writes no line; it only changes what is offered, End for a lead and the extension for a
    // level score. An undo after that can turn the situation round, so both buttons look at the
    // scores again when pressed. In "T S1 K5 U0+ E" End was offered for a lead of 0,5, finds 0,0
    // and starts the 3-second extension instead.
    struct Case {
        const char *name;
        const char *commands;
        const char *refusals;
        Phase phase;
        // Milliseconds left, which can differ from the text beside it: after Start alone it is
        // 5000 while "01:30" is still shown.
        Millis clock;
        const char *shown;
        const char *offers;
        Decision how;
        Contestant winner;
        const char *lastLine; // the story's last line
    } const cases[] = {
        {"Start runs the match time", "T", ".", Phase::Running, 5000, "01:30", "----", Decision::None,
         Contestant::None, "01:30 -> Start"},
        {"Pause stops it and offers the ten-second count", "T K1 P", "...", Phase::Paused, 4000, "00:04", "--C-",
         Decision::None, Contestant::None, "00:04 -> Clock stopping"},
        {"Pause again runs it on", "T K1 P P K1", ".....", Phase::Running, 3000, "00:03", "----", Decision::None,
         Contestant::None, "00:04 -> Clock stopping"},
        {"a lead at time out waits for End", "T S1 K5", "...", Phase::TimeOut, 0, "00:00", "E---", Decision::None,
         Contestant::None, "01:30 -> SHIRO +1p //0,0:0,5"},
        {"End decides for the leader", "T S1 K5 E", "....", Phase::Ended, 0, "00:00", "----", Decision::Time,
         Contestant::Shiro, "Final result: 0,0:0,5"},
        {"a level time out offers the extension once", "T K5", "..", Phase::TimeOut, 0, "00:00", "-H--",
         Decision::None, Contestant::None, "01:30 -> Start"},
        {"the extension runs its own time", "T K5 H K1", "....", Phase::Running, 2000, "00:02", "----",
         Decision::None, Contestant::None, "00:00 -> Extra time"},
        {"the extension's time out is a draw by End", "T K5 H K3 E", ".....", Phase::Ended, 0, "00:00", "----",
         Decision::Draw, Contestant::None, "Final result: 0,0:0,0"},
        {"the extension button names the leader after an undo", "T S1 A1 K5 U1+ H", "......", Phase::Called, 0,
         "00:00", "----", Decision::Time, Contestant::Shiro, "Final result: 0,0:0,5"},
        {"End on a score made level grants the extension and stays offered", "T S1 K5 U0+ E", ".....",
         Phase::Running, 3000, "00:03", "E---", Decision::None, Contestant::None, "00:00 -> Extra time"},
        {"the contestant goes on after four seconds", "T K1 P C c6 C", "......", Phase::Running, 4000, "00:04",
         "----", Decision::None, Contestant::None, "00:04 -> 10 second countings"},
        {"the ten seconds run out and the bout waits, paused", "T K1 P C c10", ".....", Phase::Paused, 4000,
         "00:04", "----", Decision::None, Contestant::None, "00:04 -> 10 second countings"},
        {"the two-minute count runs out into a new bout's start", "W w120", "..", Phase::Idle, 0, "", "---W",
         Decision::None, Contestant::None, "01:30 -> 2 minutes counting"},
        {"the two-minute count stopped", "W w5 W", "...", Phase::Idle, 0, "", "---W", Decision::None,
         Contestant::None, "01:30 -> 2 minutes counting"},
        {"nothing of the clock moves a decided bout", "T S2 K1 P C E H W", "..ddddd-", Phase::Ended, 5000, "01:30",
         "----", Decision::Points, Contestant::Shiro, "01:30 -> End SHIRO won"},
        {"nothing but Start begins from rest", "P K1 E H C c1", "------", Phase::Idle, 0, "01:30", "---W",
         Decision::None, Contestant::None, ""},
        {"Reset ends a count with its bout", "T P C c2 R", ".....", Phase::Idle, 5000, "01:30", "---W",
         Decision::None, Contestant::None, "01:30 -> 10 second countings"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The Rig answers no to ending the bout after a ten-second count, so c10 leads back to
        // Paused here.
        Rig rig;
        EXPECT_EQ(rig.run(c.commands), QLatin1String(c.refusals));
        EXPECT_EQ(rig.bout.phase(), c.phase);
        EXPECT_EQ(rig.bout.clock(), c.clock);
        EXPECT_EQ(rig.bout.clockShown(), QLatin1String(c.shown));
        EXPECT_EQ(Offers(rig.bout), QLatin1String(c.offers));
        EXPECT_EQ(rig.bout.how(), c.how);
        EXPECT_EQ(rig.bout.winner(), c.winner);
        // A story without lines is compared as an empty text, which avoids constLast() on an empty
        // list.
        EXPECT_EQ(rig.story.isEmpty() ? QString() : rig.story.constLast(), QLatin1String(c.lastLine));
        // A count belongs to its phase: none is left over for the next bout to show.
        EXPECT_FALSE(rig.bout.tenSecondActive() && c.phase != Phase::TenSecond);
        EXPECT_FALSE(rig.bout.twoMinuteActive() && c.phase != Phase::Waiting);
    }
}

TEST(BoutModelTest, HornsAndTheRefereesAfterTheTenSecondCount)
{
    Rig rig;
    // Three ticks take the clock from 5 seconds to 2, where the warning is set.
    rig.run("T K3");
    EXPECT_EQ(rig.shortHorns, 1) << "the warning at 00:02";
    rig.run("K2");
    EXPECT_EQ(rig.longHorns, 1) << "time out";
    // The clock stands at zero here. Seven ticks leave three of the ten seconds, and the short
    // horn sounds there.
    rig.run("P C c7");
    EXPECT_EQ(rig.shortHorns, 2) << "three seconds left of the count";
    EXPECT_EQ(rig.longHorns, 1);
    // Set before the last ticks, because the bout asks for both answers when the count reaches
    // zero.
    rig.endAfterCount = true;
    rig.chosen = Contestant::Aka;
    // The tenth tick sounds the long horn, asks whether to end and then for whom. The callback's
    // choose() turns the answer into a decision by the referees within that same tick.
    rig.run("c3");
    EXPECT_EQ(rig.longHorns, 2) << "the count run out";
    EXPECT_EQ(rig.bout.phase(), Phase::Called);
    EXPECT_EQ(rig.bout.how(), Decision::Referees);
    EXPECT_EQ(rig.bout.winner(), Contestant::Aka);
    EXPECT_EQ(rig.story.constLast(), QStringLiteral("00:00 -> Vége AKA nyert"));
    // Neither clock may go on once the bout is called, or further ticks would reach a bout that is
    // over.
    EXPECT_FALSE(rig.bout.countRuns());
    EXPECT_FALSE(rig.bout.clockRuns());
}

TEST(BoutModelTest, StartWithoutTimesIsRefusedAndSpendsTheTwoMinuteCount)
{
    Rig rig;
    // The times set by the Rig are still there. It is the empty clock text alone that makes Start
    // refuse.
    rig.bout.showClock(QString());
    EXPECT_EQ(rig.run("T"), QLatin1String("t"));
    EXPECT_EQ(rig.bout.phase(), Phase::Idle);
    // The refused Start leaves the bout at rest, but the two-minute button is gone all the same,
    // also for the Start that follows.
    EXPECT_FALSE(rig.bout.waitOffered());
    EXPECT_FALSE(rig.bout.started());
    rig.bout.showClock(QStringLiteral("00:05"));
    EXPECT_EQ(rig.run("T W"), QLatin1String(".-"));
    EXPECT_EQ(rig.story.constLast(), QStringLiteral("00:05 -> Start"));
}

// A bout that cannot end level (an elimination bout) asks the referees where the scores would
// make a draw; a draw stands where it may, and a lead decides as always.
TEST(BoutModelTest, ALevelEndAsksTheRefereesWhereNoDrawMayStand)
{
    // All cases but the last end level. With the extension off, End is open at time out; with it
    // on, the 3 extra seconds have to run out first.
    struct Case {
        const char *name;
        bool extensionOn;
        const char *commands;
        bool drawAllowed;
        Decision how;
        Contestant winner;
    };
    const Case cases[] = {
        {"extension off, level", false, "T K5 E", false, Decision::Referees, Contestant::Aka},
        {"extension run out, level", true, "T K5 H K3 E", false, Decision::Referees, Contestant::Aka},
        {"pool bout, level", false, "T K5 E", true, Decision::Draw, Contestant::None},
        {"a lead at the end", false, "T S2 K5 E", false, Decision::Time, Contestant::Shiro},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(1); // "3 pont": one point is a lead, not yet a win
        rig.bout.setTimes({.match = 5 * SecondMs, .warning = 2 * SecondMs, .extension = 3 * SecondMs,
                           .extensionOn = c.extensionOn});
        // Given before the commands, since End reads it when it finds a level score.
        rig.bout.setDrawAllowed(c.drawAllowed);
        rig.run(c.commands);
        EXPECT_TRUE(rig.bout.decided());
        EXPECT_EQ(rig.bout.how(), c.how);
        EXPECT_EQ(rig.bout.winner(), c.winner);
        rig.run("R");
        EXPECT_EQ(rig.bout.drawAllowed(), c.drawAllowed) << "Reset keeps what kind of bout is on the console";
    }

    // Without an answer the bout stays at its time out, End still offered, nothing decided.
    Bout bout;
    // A plain Bout without setQuestions, so there is nobody to ask for the winner.
    bout.setTimes({.match = 2 * SecondMs, .warning = SecondMs, .extension = 0, .extensionOn = false});
    bout.setDrawAllowed(false);
    // Start refuses while no clock text is shown, so this is needed even with the times set.
    bout.showClock(QStringLiteral("00:02"));
    bout.start();
    bout.tick();
    bout.tick();
    // End counts as acted although it decided nothing: the question was due and no answer came.
    EXPECT_EQ(bout.end(), Bout::Refusal::None);
    EXPECT_FALSE(bout.decided());
    EXPECT_EQ(bout.phase(), Phase::TimeOut);
    // The answer may also come later and from outside the question, and it then decides the bout
    // as the referees' choice.
    EXPECT_EQ(bout.choose(Contestant::Shiro), Bout::Refusal::None);
    EXPECT_EQ(bout.how(), Decision::Referees);
}
