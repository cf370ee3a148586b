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
    Bout bout;
    QStringList story;
    QStringList undoList;
    int longHorns = 0;
    int changes = 0;
    bool confirm = true;
    int asked = 0;

    explicit Rig(int boutType = 0, int language = lang::English)
    {
        bout.setBoutType(boutType);
        bout.setLanguage(language);
        bout.showClock(QStringLiteral("01:30"));
        bout.setQuestions({.confirmUndo = [this] {
            ++asked;
            return confirm;
        }});
        QObject::connect(&bout, &Bout::storyLine, [this](const QString &l) { story << l; });
        QObject::connect(&bout, &Bout::undoLineAdded, [this](const QString &l) { undoList << l; });
        QObject::connect(&bout, &Bout::horn, [this](Bout::Horn h) { longHorns += h == Bout::Horn::Long; });
        QObject::connect(&bout, &Bout::changed, [this] { ++changes; });
    }

    // Commands, blank-separated: S1 S2 A1 A2 (awards in halves), P<i>+ / P<i>- (penalty step i
    // marked / released), XS XA (Shikkaku), U<i>+ / U<i>- (award i taken back / given again),
    // D (decided by the referees for SHIRO), R (Reset). Returns the refusals, one letter each
    // ("." acted, "d" decided, "f" undo full, "n" not confirmed, "?" no such award).
    QString run(const char *commands)
    {
        QString refusals;
        for (const QString &c : QString::fromLatin1(commands).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            Bout::Refusal r = Bout::Refusal::None;
            const QChar kind = c[0];
            if (kind == QLatin1Char('S') || kind == QLatin1Char('A'))
                r = bout.award(kind == QLatin1Char('S') ? Contestant::Shiro : Contestant::Aka, c.mid(1).toInt());
            else if (kind == QLatin1Char('P'))
                r = bout.penalty(c.mid(1, c.size() - 2).toInt(), c.endsWith(QLatin1Char('+')));
            else if (kind == QLatin1Char('X'))
                r = bout.disqualify(c[1] == QLatin1Char('S') ? Contestant::Shiro : Contestant::Aka);
            else if (kind == QLatin1Char('U'))
                r = bout.undo(c.mid(1, c.size() - 2).toInt(), c.endsWith(QLatin1Char('+')));
            else if (kind == QLatin1Char('D'))
                r = bout.decide(Decision::Referees, Contestant::Shiro);
            else if (kind == QLatin1Char('R')) {
                bout.reset();
                // Reset empties the clock; the console shows the match time on it again.
                bout.showClock(QStringLiteral("01:30"));
            }
            refusals += QLatin1Char(".df?n"[int(r)]);
        }
        return refusals;
    }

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
        Rig rig(c.boutType);
        EXPECT_EQ(rig.run(c.commands), QLatin1String(c.refusals));
        EXPECT_EQ(rig.bout.shiro().text(), QLatin1String(c.shiro));
        EXPECT_EQ(rig.bout.aka().text(), QLatin1String(c.aka));
        EXPECT_EQ(rig.marked(), QLatin1String(c.penalties));
        EXPECT_EQ(rig.bout.how(), c.how);
        EXPECT_EQ(rig.bout.winner(), c.winner);
        EXPECT_EQ(rig.bout.decided(), c.how != Decision::None);
        if (c.lastLine) {
            ASSERT_FALSE(rig.story.isEmpty());
            EXPECT_EQ(rig.story.constLast(), QStringLiteral("01:30") + QString::fromUtf8(c.lastLine));
        } else {
            EXPECT_TRUE(rig.story.isEmpty() || !rig.story.constLast().startsWith(QLatin1String("01:30")));
        }
    }
}

TEST(BoutModelTest, ExtensionAndLeadWinWhateverTheTarget)
{
    Rig granted;
    granted.bout.setExtensionGranted(true);
    granted.run("A1");
    EXPECT_EQ(granted.bout.winner(), Contestant::Aka) << "the first point of the extension wins";

    Rig lead(1);
    lead.bout.setScores(Score{-16, false}, Score{-2, false});
    lead.run("A1");
    EXPECT_FALSE(lead.bout.decided()) << "a lead of 7,5 is no win";
    lead.run("A1");
    EXPECT_EQ(lead.bout.winner(), Contestant::Aka) << "a lead of 8 wins";
}

TEST(BoutModelTest, EveryCommandThatActsEndsWithOneChangeAndARefusalWithNone)
{
    Rig rig;
    for (const char *command : {"S1", "P0+", "P0-", "U0+", "XS", "S1", "P4+", "U0-"}) {
        SCOPED_TRACE(command);
        const int before = rig.changes;
        const QString story = rig.story.join(QLatin1Char('|'));
        const bool acted = rig.run(command) == QLatin1String(".");
        EXPECT_EQ(rig.changes, before + (acted ? 1 : 0));
        if (!acted)
            EXPECT_EQ(rig.story.join(QLatin1Char('|')), story) << "a refused command wrote a line";
    }
}

TEST(BoutModelTest, UndoAsksAndANoChangesNothing)
{
    Rig rig;
    rig.run("S1 A1");
    rig.confirm = false;
    const QStringList story = rig.story;
    EXPECT_EQ(rig.run("U0+"), QLatin1String("n"));
    EXPECT_EQ(rig.asked, 1);
    EXPECT_EQ(rig.bout.shiro().text(), QLatin1String("0,5"));
    EXPECT_FALSE(rig.bout.undoEntries()[0].takenBack);
    EXPECT_EQ(rig.story, story);
    rig.run("XA");
    rig.confirm = true;
    EXPECT_EQ(rig.run("U1+"), QLatin1String("d"));
    EXPECT_EQ(rig.asked, 1) << "a decided bout does not even ask";
}

TEST(BoutModelTest, TheUndoRecordEndsAtItsCapacity)
{
    Rig rig;
    rig.bout.setScores(Score{-1000, false}, Score{-1000, false});
    for (int i = 0; i < Bout::UndoCapacity; ++i)
        ASSERT_EQ(rig.run(i % 2 ? "A1" : "S1"), QLatin1String("."));
    const int lines = int(rig.story.size());
    EXPECT_EQ(rig.run("S2"), QLatin1String("f"));
    EXPECT_EQ(rig.bout.undoEntries().size(), Bout::UndoCapacity);
    EXPECT_EQ(rig.undoList.size(), Bout::UndoCapacity);
    EXPECT_EQ(rig.story.size(), lines);
}

TEST(BoutModelTest, WinsAndDecisionsSoundTheLongHornOnce)
{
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
    int linesAtDecision = -1;
    QObject::connect(&rig.bout, &Bout::decidedNow, [&] { linesAtDecision = int(rig.story.size()); });
    rig.run("S1 S1");
    EXPECT_EQ(linesAtDecision, 2) << "both award lines, not the win line, come before the decision";
    EXPECT_EQ(rig.story.size(), 3);
}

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
        Score s{99, false};
        ASSERT_EQ(Score::fromText(QLatin1String(c.text), &s), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(s.halves, c.halves);
        EXPECT_EQ(s.shortForm, c.shortForm);
        if (*c.text && c.text[1] != '.')
            EXPECT_EQ(s.text(), QLatin1String(c.text));
    }
}
