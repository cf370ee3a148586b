// The ten-second count: while the bout clock is paused, ten seconds for a contestant to go
// on, with a pie sweeping once around. If they run out the referees may end the bout. The
// two-minute count is in TwoMinute.cpp; the counts' rules are the bout's (bout/Bout.h).

#include "app/Pelmar.h"

#include "platform/Controls.h"
#include "platform/PreciseTimer.h"

#include <QPushButton>
#include <QTimer>

namespace pelmar {

namespace {

constexpr int PieRestStart = 89;
constexpr int PieRestEnd = 90;
constexpr int PieStep = 3;
constexpr int PieTurnDone = PieRestStart + 360; // one full turn: 120 steps

} // namespace

void TPelmarform::setupCounters() {
    connect(BBtn10mp, &QPushButton::clicked, this, &TPelmarform::BBtn10mpClick);
    connect(T10mp, &QTimer::timeout, this, &TPelmarform::T10mpTimer);
    connect(TimerPie, &QTimer::timeout, this, &TPelmarform::TimerPieTimer);
    connect(BitBtn1, &QPushButton::clicked, this, &TPelmarform::BitBtn1Click);
    connect(Time1perc, &QTimer::timeout, this, &TPelmarform::Time1percTimer);
}

void TPelmarform::BBtn10mpClick() {
    Command().tenSecond();
}

void TPelmarform::T10mpTimer() {
    Command().tenSecondTick();
}

void TPelmarform::TimerPieTimer() {
    const int start = Pie1->startAngle() + PieStep;
    Pie1->setAngles(start, Pie1->endAngle());
    if (start >= PieTurnDone)
        TimerPie->stop();
    BoutChanged();
}

void TPelmarform::ShowCount() {
    // The pie sweeps once around while the ten seconds run and rests otherwise.
    const bool counting = Model->tenSecondActive() && Model->countRuns();
    if (counting && !PieSweeping) {
        Pie1->setAngles(PieRestStart, PieRestEnd);
        TimerPie->start();
    } else if (!counting && PieSweeping) {
        TimerPie->stop();
        Pie1->setAngles(PieRestStart, PieRestEnd);
    }
    PieSweeping = counting;
    SetTimerRunning(T10mp, counting);
    SetTimerRunning(Time1perc, Model->twoMinuteActive() && Model->countRuns());
}

} // namespace pelmar
