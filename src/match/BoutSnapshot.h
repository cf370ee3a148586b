#pragma once
// The whole bout on the console, read in one place. The console keeps its state in plain
// fields and in its own controls (score texts, pressed buttons, the undo list, the enabled
// sets that are the phase, the timers that run); everything that keeps a bout elsewhere (the
// journal that brings it back after a crash, the results store, pages on the network) takes
// this snapshot instead of reading the controls again or repeating the bout's rules.

#include "app/Pelmar.h"
#include "tournament/BoutCard.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>

namespace pelmar {

struct BoutSnapshot {
    BoutCard card;
    int boutType = 0; // 0 "1 pont", 1 "3 pont"

    // Scores: the numbers and the texts as shown (a disqualification leaves "08"/"00").
    float shiroScore = 0, akaScore = 0;
    QString shiroText, akaText;
    // The 18 penalty buttons in table order (scoring/PenaltyTable.h): pressed or not.
    std::array<bool, 18> penalties{};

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

    // The bout clock: its text, its counters, whether it runs, and the part of the current
    // second already run while it is stopped.
    QString clockText;
    int clockMinutes = 0, clockSeconds = 0;
    bool clockRunning = false, clockPaused = false;
    qint64 clockKeptMs = 0;
    bool extensionGranted = false;

    // The counts.
    bool tenSecondActive = false, tenSecondRunning = false;
    int countMinutes = 0, countSeconds = 0;
    int pieStart = 89, pieSweep = 1;
    bool twoMinuteActive = false;

    // The decision and the winner's blink.
    bool decided = false;
    Decision how = Decision::None;
    Contestant winner = Contestant::None;
    bool shiroBlinks = false, akaBlinks = false;
    QDateTime startedAt, decidedAt;

    // The phase: every bout control's enabled state, by object name.
    QMap<QString, bool> enabled;

    // The scoreboard: shown, sides swapped, message up and its text.
    bool displayOn = false, swapped = false, messageOn = false;
    QString messageText;

    // The story.
    QString storyFileName;
    bool storyModified = false;
    QStringList story;

    bool operator==(const BoutSnapshot &) const = default;
};

BoutSnapshot CaptureBout(const TPelmarform &console);

// The controls whose enabled state is the phase of a bout, in a fixed order.
QList<QWidget *> PhaseControls(const TPelmarform &console);

} // namespace pelmar
