#pragma once
// The bout itself: its scores, penalties, undo record, clock, counts, phase and decision, with
// the rules that change them. Nothing here knows a widget or a window: the console turns clicks into the commands
// below and shows what they leave; the rules can be run and tested without any screen.
//
// Every command either acts or refuses. A decided bout refuses everything but Reset (that
// rule lives here, once). A command that acts tells its decision (decidedNow), story lines
// (storyLine) and horns (horn) as they happen, and ends with one changed().

#include "bout/BoutTime.h"
#include "bout/Decision.h"
#include "bout/Penalties.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

namespace pelmar {

// A score in half points: a "1 pont" award is one half, a "2 pont" award two.
struct Score {
    int halves = 0;
    // The two-digit form that Reset and a disqualification write ("00", "08"); the console
    // starts with, and any other change writes, the one-decimal form ("0,0", "0,5").
    bool shortForm = false;

    QString text() const;
    float value() const { return float(halves) / 2.0f; }
    // The score a text stands for, in either form; false (and *score untouched) for a text that
    // is no score or not a whole number of halves.
    static bool fromText(const QString &text, Score *score);
    bool operator==(const Score &) const = default;
};

// One award as the undo list keeps it.
struct UndoEntry {
    int shiroHalves = 0;
    int akaHalves = 0;
    QString line;          // as the undo list shows it: clock and award
    bool takenBack = false; // ticked in the list
    bool operator==(const UndoEntry &) const = default;
};

// The times a bout runs on, as the times dialog confirmed them.
struct BoutTimes {
    Millis match = 0;
    Millis warning = 0;
    Millis extension = 0;
    bool extensionOn = false;
};

class Bout : public QObject {
    Q_OBJECT
public:
    static constexpr int UndoCapacity = 255;
    static constexpr Millis TenSecondCount = 10 * SecondMs;
    static constexpr Millis TwoMinuteCount = 120 * SecondMs;

    // What the rules cannot decide alone: the operator's answers. The console answers with
    // dialogs; tests answer directly.
    struct Questions {
        std::function<bool()> confirmUndo;
        // The ten seconds ran out: do the referees end the bout? Then they choose the winner
        // (through choose()).
        std::function<bool()> endAfterCount;
        std::function<void()> chooseWinner;
    };

    enum class Refusal { None, Decided, UndoFull, NoSuchAward, NotConfirmed, NotNow, NoTimes };
    enum class Horn { Short, Long };
    enum class Notice { ExtraTime, ContestantContinues, ContestantArrived };

    explicit Bout(QObject *parent = nullptr);

    void setQuestions(Questions questions) { m_questions = std::move(questions); }
    // The language of the story lines (0 Hungarian, 1 English, 2 German).
    void setLanguage(int languageIndex) { m_language = languageIndex; }
    // 0 "1 pont" (a bout is won at one point), 1 "3 pont" (at three).
    void setBoutType(int type) { m_boutType = type; }
    // Once granted, the next point wins the bout.
    void setExtensionGranted(bool granted) { m_extensionGranted = granted; }
    bool extensionGranted() const { return m_extensionGranted; }
    // An elimination bout cannot end level: where the scores would end it as a draw, the
    // referees are asked for the winner instead (and the bout stays undecided until they say).
    // A property of the bout on the console, not of its course: reset() keeps it.
    void setDrawAllowed(bool allowed) { m_drawAllowed = allowed; }
    bool drawAllowed() const { return m_drawAllowed; }

    // ---- commands ------------------------------------------------------------------------
    // A point award: halves 1 ("+1p") or 2 ("+2p"). Wins the bout when the rules say so.
    Refusal award(Contestant side, int halves);
    // A click on penalty step `index` (PenaltySteps order); `marked` is the button's state after
    // the click. Steps 1 and 2 mark or release; step 3 ends the bout for the other side.
    Refusal penalty(int index, bool marked);
    // Shikkaku: the other contestant wins 8 to 0 at once.
    Refusal disqualify(Contestant side);
    // Takes award `item` back (takeBack) or gives it again, after the operator confirms.
    Refusal undo(int item, bool takeBack);
    // Decides the bout (the clock's end, the extension, the referees' choice use it too).
    Refusal decide(Decision how, Contestant winner);
    // Everything back to a new bout's start; the only way out of a decision.
    void reset();

    // ---- the clock and the counts ---------------------------------------------------------
    // Start: the bout clock from the match time. Refused (NoTimes) without a runnable time: the
    // operator confirms the times first; the two-minute count is no longer offered either way.
    // `names` is the card's story line naming both contestants (empty without names).
    Refusal start(const QString &names = QString());
    // Pause stops a running clock or runs a paused one again.
    Refusal pause();
    // One second of the bout clock: the warning horn, and at 00:00 the time out.
    Refusal tick();
    // End: at a level time out with the extension on and not yet granted it starts the
    // extension; otherwise the bout is decided by the scores.
    Refusal end();
    // The extension button: the leader wins, or on a level score the extension starts.
    Refusal extend();
    // The ten-second button: starts the count while the clock stands, or (the contestant goes on)
    // ends it and runs the bout clock again.
    Refusal tenSecond();
    Refusal tenSecondTick();
    // The referees' choice of the winner.
    Refusal choose(Contestant winner);
    // The two-minute button: starts the waiting count between bouts, or ends it.
    Refusal twoMinute();
    Refusal twoMinuteTick();
    // The times the next command runs on (the times dialog's, read at every command).
    void setTimes(const BoutTimes &times) { m_times = times; }
    // No bout and no count holds the clock: a time from the dialog may be shown on it.
    bool clockFree() const { return m_phase == Phase::Idle; }
    // The clock's text as the console shows it: a time from the dialog, or an empty clock.
    void showClock(const QString &text) { m_clockShown = text; }
    // The decided bout's result lines after time ran out: the result, then the final score.
    void writeResult(const QString &resultLine);

    // ---- state ---------------------------------------------------------------------------
    Phase phase() const { return m_phase; }
    const BoutTimes &times() const { return m_times; }
    // What is left of the bout clock, and whether it runs.
    Millis clock() const { return m_clock; }
    bool clockRuns() const { return m_clockRuns; }
    // Stopped by Pause (also at a time out, where Pause only offers the ten-second count).
    bool clockPaused() const { return m_paused; }
    // The count on the clock: its time left; which count holds it.
    Millis count() const { return m_count; }
    bool tenSecondActive() const { return m_tenSecond; }
    bool twoMinuteActive() const { return m_twoMinute; }
    bool countRuns() const { return m_countRuns; }
    // The clock as shown: the bout clock, a count, a time from the dialog or nothing.
    const QString &clockShown() const { return m_clockShown; }
    // What the operator is offered besides the phase's own controls: End, the extension button,
    // the ten-second count, the two-minute count.
    bool endOffered() const { return m_endOffered; }
    bool extensionOffered() const { return m_extensionOffered; }
    bool countOffered() const { return m_countOffered; }
    bool waitOffered() const { return m_waitOffered; }
    const Score &shiro() const { return m_shiro; }
    const Score &aka() const { return m_aka; }
    // 1 SHIRO leads, -1 AKA leads, 0 level.
    int compare() const;
    // AKA's score text, ":", SHIRO's score text, as the story writes it.
    QString scorePair() const;
    const std::array<bool, PenaltyCount> &penalties() const { return m_penalties; }
    const QList<UndoEntry> &undoEntries() const { return m_undo; }
    bool decided() const { return m_decided; }
    Decision how() const { return m_how; }
    Contestant winner() const { return m_winner; }
    const QDateTime &startedAt() const { return m_startedAt; }
    // Started (by Start) and not yet reset.
    bool started() const { return m_startedAt.isValid(); }
    // Started and not decided: the story belongs to a bout still being fought.
    bool underWay() const { return started() && !m_decided; }
    const QDateTime &decidedAt() const { return m_decidedAt; }

    // ---- setting a state wholesale (a bout brought back from the journal, Start) ------------
    void setScores(const Score &shiro, const Score &aka);
    void setPenalties(const std::array<bool, PenaltyCount> &marked) { m_penalties = marked; }
    void setUndoEntries(const QList<UndoEntry> &entries);
    void setDecision(bool decided, Decision how, Contestant winner, const QDateTime &at);
    void setStartedAt(const QDateTime &at) { m_startedAt = at; }
    struct ClockState {
        Phase phase = Phase::Idle;
        Millis clock = 0, count = 0;
        bool paused = false, tenSecond = false, twoMinute = false, countRuns = false;
        bool endOffered = false, extensionOffered = false, countOffered = false, waitOffered = true;
    };
    // The clock stands after this (a resumed bout waits for the operator); the counts run as told.
    void setClockState(const ClockState &state);
    // The bout clock set to a time (the service panel; tests that need a time out soon).
    void setClock(Millis time) { m_clock = time; }

signals:
    void storyLine(const QString &line);
    void undoLineAdded(const QString &line);
    void horn(pelmar::Bout::Horn horn);
    // The bout has just been decided: before any of its closing story lines.
    void decidedNow();
    // The bout clock was loaded with a new time (Start, the extension): its part-second starts
    // afresh. A clock that runs on from a pause keeps it.
    void clockLoaded();
    // A word for the operator in the middle of a command (a message box on the console).
    void notice(pelmar::Bout::Notice notice);
    void changed();

private:
    void say(const QString &line) { emit storyLine(line); }
    bool wins(const Score &own, const Score &other) const;
    Refusal decideAs(Decision how, Contestant winner, Phase phase);
    // The bout clock's own phase when nothing else holds it.
    Phase clockPhase() const;
    void startExtension();
    void decideByScores();
    // Back to the bout clock after the ten-second count.
    void leaveCount(bool runClock);
    void endWaiting();

    Questions m_questions;
    int m_language = 0;
    int m_boutType = 0;
    QString m_clockShown;
    bool m_extensionGranted = false;
    bool m_drawAllowed = true;
    Phase m_phase = Phase::Idle;
    BoutTimes m_times;
    Millis m_clock = 0;
    Millis m_count = 0;
    bool m_clockRuns = false, m_paused = false;
    bool m_tenSecond = false, m_twoMinute = false, m_countRuns = false;
    bool m_endOffered = false, m_extensionOffered = false, m_countOffered = false, m_waitOffered = true;
    Score m_shiro, m_aka;
    std::array<bool, PenaltyCount> m_penalties{};
    QList<UndoEntry> m_undo;
    bool m_decided = false;
    Decision m_how = Decision::None;
    Contestant m_winner = Contestant::None;
    QDateTime m_startedAt, m_decidedAt;
};

} // namespace pelmar
