#pragma once
// The bout itself: its scores, penalties, undo record and decision, with the rules that change
// them. Nothing here knows a widget or a window: the console turns clicks into the commands
// below and shows what they leave; the rules can be run and tested without any screen.
//
// Every command either acts or refuses. A decided bout refuses everything but Reset (that
// rule lives here, once). A command that acts tells its decision (decidedNow), story lines
// (storyLine) and horns (horn) as they happen, and ends with one changed().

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

class Bout : public QObject {
    Q_OBJECT
public:
    static constexpr int UndoCapacity = 255;

    // What the rules cannot decide alone: the operator's answers. The console answers with
    // dialogs; tests answer directly.
    struct Questions {
        std::function<bool()> confirmUndo;
    };

    enum class Refusal { None, Decided, UndoFull, NoSuchAward, NotConfirmed };
    enum class Horn { Short, Long };

    explicit Bout(QObject *parent = nullptr);

    void setQuestions(Questions questions) { m_questions = std::move(questions); }
    // The language of the story lines (0 Hungarian, 1 English, 2 German).
    void setLanguage(int languageIndex) { m_language = languageIndex; }
    // 0 "1 pont" (a bout is won at one point), 1 "3 pont" (at three).
    void setBoutType(int type) { m_boutType = type; }
    // The clock as the operator sees it; every story line of a command starts with it.
    void setClockShown(const QString &text) { m_clockShown = text; }
    // Once granted, the next point wins the bout.
    void setExtensionGranted(bool granted) { m_extensionGranted = granted; }
    bool extensionGranted() const { return m_extensionGranted; }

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
    // The decided bout's result lines after time ran out: the result, then the final score.
    void writeResult(const QString &resultLine);

    // ---- state ---------------------------------------------------------------------------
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

signals:
    void storyLine(const QString &line);
    void undoLineAdded(const QString &line);
    void horn(pelmar::Bout::Horn horn);
    // The bout has just been decided: before any of its closing story lines.
    void decidedNow();
    void changed();

private:
    void say(const QString &line) { emit storyLine(line); }
    bool wins(const Score &own, const Score &other) const;

    Questions m_questions;
    int m_language = 0;
    int m_boutType = 0;
    QString m_clockShown;
    bool m_extensionGranted = false;
    Score m_shiro, m_aka;
    std::array<bool, PenaltyCount> m_penalties{};
    QList<UndoEntry> m_undo;
    bool m_decided = false;
    Decision m_how = Decision::None;
    Contestant m_winner = Contestant::None;
    QDateTime m_startedAt, m_decidedAt;
};

} // namespace pelmar
