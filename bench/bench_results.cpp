// What storing a result adds to the click that decides a bout, on the offscreen platform with
// the results file in SQLite on this disk, every commit forced to it (synchronous=FULL):
//  - the deciding click (a point that wins; Vége naming the leader, which writes two closing
//    lines) with the results store and without it, and the difference of the medians;
//  - one store on its own (the bout's snapshot, the result made from it, one transaction).
// Goal: the store adds <= 5 ms to the deciding click. Run from the build folder; the files go
// to a temporary folder beside it (PELMAR_BENCH_DIR chooses another disk).

#include "app/Pelmar.h"
#include "ProgramWindows.h"
#include "bout/BoutSnapshot.h"
#include "match/BoutCapture.h"
#include "match/Ido.h"
#include "journal/StoryJournal.h"
#include "results/LocalResults.h"
#include "results/ResultRecorder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace pelmar;

namespace {

struct Figures {
    double median, worst;
};

Figures summary(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

// Times `decide` on a freshly started bout, runs times.
Figures deciding(TPelmarform &f, int runs, const std::function<void()> &decide)
{
    std::vector<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        f.BBtnResetClick();
        FIdo->BBtnOkClick();
        f.BBtnStartClick();
        QApplication::processEvents();
        t.start();
        decide();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return summary(ms);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    const QString base = qEnvironmentVariable("PELMAR_BENCH_DIR", QDir::currentPath());
    QTemporaryDir dir(base + QStringLiteral("/bench-results-XXXXXX"));
    CreateApplicationWindows();
    TPelmarform &f = *Pelmarform;
    f.Journal->setFolder(dir.path());
    f.SettingsPath = dir.filePath(QStringLiteral("Settings.ini"));
    f.TSettingsTimer();
    f.Results->setPath(dir.filePath(QStringLiteral("results.sqlite")));
    f.Card.tournament = QStringLiteral("Budapest Open");
    f.Card.shiro.name = QStringLiteral("Kovács Éva");
    f.Card.aka.name = QStringLiteral("Schäfer Jürgen");

    constexpr int Runs = 200;
    const auto point = [&f] { f.BBtnAO2Click(); };
    const auto vege = [&f] {
        f.BBtnAKA1Click();
        f.Model->setClock(1 * pelmar::SecondMs);
        f.TmerkozesidoTimer();
        f.BBtnVegeClick();
    };
    deciding(f, 20, point); // warm up: file created, pages cached

    TResultRecorder *recorder = f.Results;
    const Figures pointWith = deciding(f, Runs, point);
    const Figures vegeWith = deciding(f, Runs, vege);
    f.Results = nullptr;
    const Figures pointWithout = deciding(f, Runs, point);
    const Figures vegeWithout = deciding(f, Runs, vege);
    f.Results = recorder;

    // One store alone, on the bout as it stands.
    std::vector<double> ms;
    QElapsedTimer t;
    TLocalResults local(dir.filePath(QStringLiteral("results.sqlite")), QStringLiteral("bench"));
    for (int i = 0; i < Runs; ++i) {
        t.start();
        const BoutResult r = MakeResult(CaptureBout(f), QStringLiteral("bench"), QUuid::createUuid().toString());
        QString error;
        if (!local.store(r, &error)) {
            std::fprintf(stderr, "store failed: %s\n", qPrintable(error));
            return 1;
        }
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    const Figures store = summary(ms);

    std::printf("Results store, SQLite with synchronous=FULL in %s, %d runs each (ms):\n", qPrintable(dir.path()), Runs);
    std::printf("  winning point click: with store median %.2f worst %.2f; without median %.2f worst %.2f; added %.2f\n",
                pointWith.median, pointWith.worst, pointWithout.median, pointWithout.worst,
                pointWith.median - pointWithout.median);
    std::printf("  Vége click (2 closing lines): with store median %.2f worst %.2f; without median %.2f worst %.2f; "
                "added %.2f\n",
                vegeWith.median, vegeWith.worst, vegeWithout.median, vegeWithout.worst,
                vegeWith.median - vegeWithout.median);
    std::printf("  one store alone: median %.2f worst %.2f\n", store.median, store.worst);
    const double added = std::max(pointWith.median - pointWithout.median, vegeWith.median - vegeWithout.median);
    std::printf("Goal <= 5 ms added to the deciding click (median): %s\n", added <= 5.0 ? "met" : "NOT met");
    DestroyApplicationWindows();
    return 0;
}
