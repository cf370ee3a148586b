#pragma once
// The whole bout on the console, read in one place. The console keeps its state in plain
// fields and in its own controls (score texts, pressed buttons, the undo list, the enabled
// sets that are the phase, the timers that run); everything that keeps a bout elsewhere (the
// journal that brings it back after a crash, the results store, pages on the network) takes
// this snapshot instead of reading the controls again or repeating the bout's rules.

#include "bout/Decision.h"
#include "bout/BoutCard.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>

namespace pelmar {

// The most undo steps a snapshot holds, as many as the console's undo list (UndoCapacity);
// here so that the bytes can be read without the console.
inline constexpr int SnapshotUndoCapacity = 255;

struct BoutSnapshot {
    BoutCard card;
    int boutType = 0; // 0 "1 pont", 1 "3 pont"

    // Scores: the numbers and the texts as shown (a disqualification leaves "08"/"00").
    float shiroScore = 0, akaScore = 0;
    QString shiroText, akaText;
    // The 18 penalty buttons in table order (bout/Penalties.h): pressed or not.
    std::array<bool, 18> penalties{};
    // The scores' visibility (the dark phase of a winner's blink) and the board's 18 lamp
    // colours in the same table order, as the console has set them.
    bool shiroShown = true, akaShown = true;
    std::array<QRgb, 18> lamps{};

    // The undo list: its lines with their ticks, and the three arrays up to UndoCount.
    int undoCount = 0;
    QStringList undoLines;
    QList<bool> undoTicked;
    QList<float> shiroPoints, akaPoints;
    QList<int> undoCodes;

    // Times confirmed in the times dialog.
    int matchMinutes = 0, matchSeconds = 0;
    int warningMinutes = 0, warningSeconds = 0;
    int extensionMinutes = 0, extensionSeconds = 0;
    bool extensionSwitch = false;
    // The times dialog's fields as they read.
    QString matchTimeText, warningTimeText, extensionTimeText;

    // The bout clock: its text, its counters, whether it runs, and the part of the current
    // second already run while it is stopped.
    QString clockText;
    int clockMinutes = 0, clockSeconds = 0;
    bool clockRunning = false, clockPaused = false;
    qint64 clockKeptMs = 0;
    // The part of the current second already run, whether the clock runs or not.
    qint64 clockRunMs = 0;
    bool extensionGranted = false;

    // The counts.
    bool tenSecondActive = false, tenSecondRunning = false;
    int countMinutes = 0, countSeconds = 0;
    int pieStart = 89, pieSweep = 1;
    int pieEnd = 90;
    bool pieRunning = false;
    bool twoMinuteActive = false, twoMinuteRunning = false;

    // The decision and the winner's blink.
    bool decided = false;
    Decision how = Decision::None;
    Contestant winner = Contestant::None;
    bool shiroBlinks = false, akaBlinks = false;
    QDateTime startedAt, decidedAt;

    // The phase: every bout control's enabled state, by object name.
    QMap<QString, bool> enabled;
    // The same controls and the groups around them, each with its own switch (a button
    // switched on inside a group switched off shows greyed out, and comes back with the group).
    QMap<QString, bool> enabledOwn;

    // The scoreboard: shown, sides swapped, message up and its text.
    bool displayOn = false, swapped = false, messageOn = false;
    QString messageText;
    // What the board's curtain shows: the message, except after Reset, which empties the board's
    // text and leaves the console's. Not journalled: a resumed board shows the message again.
    QString boardMessageText;

    // The story.
    QString storyFileName;
    bool storyModified = false;
    QStringList story;

    // Where the bout's record goes besides the story: its entry in the bout list (-1 for a
    // typed card) with the list's import id, and the id its result is stored under (empty
    // until it is decided). A resumed bout keeps them, so its result is updated, not doubled.
    // A bracket's bout has its bout number as the entry and BracketLinkId as the list's id.
    int cardEntry = -1;
    QString cardListId;
    QString resultId;

    bool operator==(const BoutSnapshot &) const = default;
};

// The snapshot as bytes and back; the story lines are left out (the journal holds them as
// lines of their own). Reading refuses anything that is not a whole snapshot of this format.
QByteArray SerializeBout(const BoutSnapshot &snapshot);
// The phase a snapshot stands in, read from its clock, counts, decision and switches (the
// snapshot keeps no phase of its own, so one of any age has one).
Phase PhaseOf(const BoutSnapshot &snapshot);
bool DeserializeBout(const QByteArray &bytes, BoutSnapshot *snapshot);

// The list id of a bracket's bout: its category's id after a prefix no import id (a UUID) has.
inline QString BracketLinkId(int categoryId) { return QStringLiteral("bracket:") + QString::number(categoryId); }
// The category a list id names; 0 when it names a bout list or nothing.
inline int BracketLinkCategory(const QString &listId)
{
    if (!listId.startsWith(QLatin1String("bracket:")))
        return 0;
    bool ok = false;
    const int id = listId.mid(8).toInt(&ok);
    return ok && id > 0 ? id : 0;
}

} // namespace pelmar
