// How fast the scoreboard follows the operator, on the offscreen platform:
//  - a full repaint of the board (every part dirty, painted and flushed as the event loop
//    does it) at 1920x1080 and 3840x2160, and of the message curtain at 3840x2160; for
//    comparison, the same picture rendered into an image (what grab() does);
//  - from a score change on the console (the score text written, then ShowScoresOnDisplay)
//    to the end of the board's next paint, through the event loop as in the program;
//  - the same two for the hall layout at both sizes.
// Goals: repaint <= 8 ms, score change to painted <= 16 ms. Each figure is given as wall time
// and as the thread's own CPU time: on a busy machine the wall time also counts the time the
// scheduler gave to other programs. Run from the build folder.

#include "app/Pelmar.h"
#include "ProgramWindows.h"
#include "display/HallBoard.h"
#include "display/Kijelzo.h"
#include "platform/Controls.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace pelmar;

namespace {

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Figures {
    double wallMedian, wallWorst, cpuMedian, cpuWorst;
};

// Runs `once` the given number of times and sums up wall and CPU time per run.
Figures measure(int runs, const std::function<void()> &once)
{
    std::vector<double> wall, cpu;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        const double c0 = threadCpuMs();
        t.start();
        once();
        wall.push_back(t.nsecsElapsed() / 1e6);
        cpu.push_back(threadCpuMs() - c0);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[wall.size() / 2], wall.back(), cpu[cpu.size() / 2], cpu.back()};
}

void report(const char *what, const Figures &f, double goal)
{
    std::printf("%-40s wall median %6.2f worst %7.2f | cpu median %6.2f worst %6.2f ms (goal %.0f) %s\n",
                what, f.wallMedian, f.wallWorst, f.cpuMedian, f.cpuWorst, goal,
                f.wallWorst <= goal
                    ? "ok"
                    : (f.cpuWorst <= goal ? "cpu ok" : (f.cpuMedian <= goal ? "median ok" : "OVER")));
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Counts the paints of one widget.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// `largest` is the biggest part on show; the figures mean nothing unless it was painted.
Figures timeRepaint(int runs, QWidget *largest)
{
    PaintCounter counter;
    const QList<QWidget *> parts = pelmar::Display->findChildren<QWidget *>();
    largest->installEventFilter(&counter);
    const Figures f = measure(runs, [&] {
        pelmar::Display->update();
        for (QWidget *w : parts)
            w->update();
        QCoreApplication::sendPostedEvents(pelmar::Display, QEvent::UpdateRequest);
    });
    largest->removeEventFilter(&counter);
    if (counter.paints < runs)
        std::printf("warning: %s painted only %d times in %d runs\n", qPrintable(largest->objectName()),
                    counter.paints, runs);
    return f;
}

Figures timeRender(int runs)
{
    QImage target(pelmar::Display->size(), QImage::Format_RGB32);
    measure(3, [&] { pelmar::Display->render(&target); }); // warm up
    return measure(runs, [&] { pelmar::Display->render(&target); });
}

// `painted` is the widget whose paint shows the new score: the score box in the fixed
// layout, the whole board in the hall layout.
Figures timeScoreChange(int runs, QWidget *painted)
{
    TPelmarform *f = Pelmarform;
    PaintCounter counter;
    painted->installEventFilter(&counter);
    const QString texts[] = {QStringLiteral("1,5"), QStringLiteral("2,0")};
    int i = 0;
    const Figures figures = measure(runs, [&] {
        const int before = counter.paints;
        QElapsedTimer limit;
        limit.start();
        f->EKek->setText(texts[i++ % 2]);
        f->ShowScoresOnDisplay();
        // The paint and the copy to the screen happen when the event loop gets back.
        while (counter.paints == before && limit.elapsed() < 1000)
            QApplication::processEvents();
    });
    painted->removeEventFilter(&counter);
    if (counter.paints < runs)
        std::printf("warning: the score painted only %d times in %d runs\n", counter.paints, runs);
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    CreateApplicationWindows();
    TPelmarform *f = Pelmarform;
    f->TSettingsTimer(); // the start-up step, now

    // A bout in progress: scores, a clock, a few lamps lit.
    f->EKek->setText(QStringLiteral("2,5"));
    f->EPiros->setText(QStringLiteral("1,0"));
    f->ShowScoresOnDisplay();
    f->SetClockText(QStringLiteral("01:23"));
    pelmar::Display->EC1W = Qt::black;
    pelmar::Display->EC1K = Qt::black;
    pelmar::Display->eMP1 = Qt::black;
    f->ShowPenaltyLightsOnDisplay();
    f->CBdisplay->setChecked(true);

    constexpr int Runs = 200;
    char what[80];
    for (QSize size : {QSize(1920, 1080), QSize(3840, 2160)}) {
        pelmar::Display->resize(size);
        settle();
        timeRepaint(10, pelmar::Display->Panel1); // warm up: backing store and text pictures
        std::snprintf(what, sizeof what, "full repaint %dx%d", size.width(), size.height());
        report(what, timeRepaint(Runs, pelmar::Display->Panel1), 8);
        std::snprintf(what, sizeof what, "render into an image %dx%d", size.width(), size.height());
        report(what, timeRender(Runs / 4), 8);
        std::snprintf(what, sizeof what, "score change to painted %dx%d", size.width(), size.height());
        report(what, timeScoreChange(Runs, pelmar::Display->Edit3), 16);
    }

    // The hall layout: one picture over the whole board, drawn again only when the bout
    // changes; the fixed parts beneath it must cost nothing.
    f->CsarnokNezet->trigger();
    for (QSize size : {QSize(1920, 1080), QSize(3840, 2160)}) {
        pelmar::Display->resize(size);
        settle();
        timeRepaint(10, pelmar::Display->Hall);
        PaintCounter beneath;
        pelmar::Display->Panel1->installEventFilter(&beneath);
        std::snprintf(what, sizeof what, "hall: full repaint %dx%d", size.width(), size.height());
        report(what, timeRepaint(Runs, pelmar::Display->Hall), 8);
        pelmar::Display->Panel1->removeEventFilter(&beneath);
        if (beneath.paints > 0)
            std::printf("warning: the fixed layout beneath was painted %d times\n", beneath.paints);
        std::snprintf(what, sizeof what, "hall: score change to painted %dx%d", size.width(), size.height());
        report(what, timeScoreChange(Runs, pelmar::Display->Hall), 16);
    }
    f->CsarnokNezet->trigger();
    pelmar::Display->resize(3840, 2160);

    f->bssreUzi->setPlainText(QStringLiteral("Kovetkezo: SHIRO Kiss\nAKA Nagy"));
    f->bsssbUzi->click();
    settle();
    timeRepaint(10, pelmar::Display->Panel3);
    report("full repaint, message up, 3840x2160", timeRepaint(Runs, pelmar::Display->Panel3), 8);

    DestroyApplicationWindows();
    return 0;
}
