// How fast the scoreboard follows the operator, on the offscreen platform:
//  - a full repaint of the board (scores, clock, lamps, both blocks) at 1920x1080 and
//    3840x2160, and of the message curtain at 3840x2160;
//  - from a score change on the console (the score text written, then ShowScoresOnDisplay)
//    to the end of the board's next paint, through the event loop as in the program.
// Goals: repaint <= 8 ms, score change to painted <= 16 ms. Run from the build folder.

#include "app/Pelmar.h"
#include "app/Windows.h"
#include "display/Kijelzo.h"
#include "platform/Controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace pelmar;

namespace {

struct Figures {
    double median, worst;
};

Figures summarise(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

void report(const char *what, const Figures &f, double goal)
{
    std::printf("%-46s median %6.2f ms  worst %6.2f ms  (goal %.0f ms) %s\n", what, f.median, f.worst, goal,
                f.worst <= goal ? "ok" : (f.median <= goal ? "median ok" : "OVER"));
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
    std::vector<double> ms;
    QElapsedTimer t;
    PaintCounter counter;
    const QList<QWidget *> parts = pelmar::Display->findChildren<QWidget *>();
    largest->installEventFilter(&counter);
    for (int i = 0; i < runs; ++i) {
        // Every part dirty, then painted and flushed as the event loop does it.
        t.start();
        pelmar::Display->update();
        for (QWidget *w : parts)
            w->update();
        QCoreApplication::sendPostedEvents(pelmar::Display, QEvent::UpdateRequest);
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    largest->removeEventFilter(&counter);
    if (counter.paints < runs)
        std::printf("warning: %s painted only %d times in %d runs\n", qPrintable(largest->objectName()),
                    counter.paints, runs);
    return summarise(ms);
}

Figures timeRender(int runs)
{
    QImage target(pelmar::Display->size(), QImage::Format_RGB32);
    std::vector<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        pelmar::Display->render(&target);
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return summarise(ms);
}

Figures timeScoreChange(int runs)
{
    TPelmarform *f = Pelmarform;
    PaintCounter counter;
    pelmar::Display->Edit3->installEventFilter(&counter);
    std::vector<double> ms;
    QElapsedTimer t;
    const QString texts[] = {QStringLiteral("1,5"), QStringLiteral("2,0")};
    for (int i = 0; i < runs; ++i) {
        const int before = counter.paints;
        t.start();
        f->EKek->setText(texts[i % 2]);
        f->ShowScoresOnDisplay();
        // The paint and the copy to the screen happen when the event loop gets back.
        while (counter.paints == before && t.elapsed() < 1000)
            QApplication::processEvents();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    pelmar::Display->Edit3->removeEventFilter(&counter);
    return summarise(ms);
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
    for (QSize size : {QSize(1920, 1080), QSize(3840, 2160)}) {
        pelmar::Display->resize(size);
        settle();
        timeRepaint(10, pelmar::Display->Panel1); // warm up: backing store and text pictures
        char what[80];
        std::snprintf(what, sizeof what, "full repaint %dx%d", size.width(), size.height());
        report(what, timeRepaint(Runs, pelmar::Display->Panel1), 8);
        std::snprintf(what, sizeof what, "render into an image %dx%d", size.width(), size.height());
        report(what, timeRender(Runs / 4), 8);
        std::snprintf(what, sizeof what, "score change to painted %dx%d", size.width(), size.height());
        report(what, timeScoreChange(Runs), 16);
    }

    f->bssreUzi->setPlainText(QStringLiteral("Kovetkezo: SHIRO Kiss\nAKA Nagy"));
    f->bsssbUzi->click();
    settle();
    timeRepaint(10, pelmar::Display->Panel3);
    report("full repaint, message up, 3840x2160", timeRepaint(Runs, pelmar::Display->Panel3), 8);

    DestroyApplicationWindows();
    return 0;
}
