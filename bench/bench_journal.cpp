// What journalling the whole bout costs per operator action, on the offscreen platform: a bout
// of 400 actions (points, penalty steps given and taken back, Pause both ways). The journal is
// the bout feed's first follower, so it writes inside each command; a Sync after the handler
// finds the record already written. Printed: the action with its journal, the handler and the
// Sync after it, and the parts of a record's cost measured apart (snapshot taken, encoded,
// written and forced to the disk), median and 99th percentile, and the size of a record. The disk's fdatasync dominates and depends on the disk: the journal goes
// to the folder given as the first argument (default: a temporary folder, often tmpfs; give a
// folder on the tournament laptop's disk for its figure). With a second argument the journal
// of the run is copied there (the fuzzer's seed journals come from this).

#include "app/Pelmar.h"
#include "ProgramWindows.h"
#include "bout/BoutSnapshot.h"
#include "match/BoutCapture.h"
#include "match/Ido.h"
#include "platform/Controls.h"
#include "journal/StoryJournal.h"
#include "journal/BoutJournal.h"
#include "journal/JournalFormat.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace pelmar;

namespace {

struct Figures {
    std::vector<double> us;
    void add(qint64 ns) { us.push_back(ns / 1000.0); }
    void print(const char *what)
    {
        std::sort(us.begin(), us.end());
        std::printf("%-44s median %8.1f us   p99 %8.1f us   (%zu)\n", what, us[us.size() / 2],
                    us[std::min(us.size() - 1, us.size() * 99 / 100)], us.size());
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No horns are played here; without a sound device their notice would wait for an answer.
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelmar"));
    QTemporaryDir temp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();

    CreateApplicationWindows();
    TPelmarform &f = *Pelmarform;
    f.Journal->setFolder(folder);
    f.TSettingsTimer();
    TBoutJournal &bout = *new TBoutJournal(f); // the console owns it
    f.BBtnResetClick();
    bout.Arm();
    f.rgTipus->setItemIndex(1); // "3 pont": the bout lasts
    FIdo->BBtnOkClick();
    f.BBtnStartClick();
    bout.Sync();

    const std::vector<std::function<void()>> actions{
        // Clicked, as the operator does: a penalty button flips itself before its handler runs.
        [&] { f.BBtnB0->click(); }, [&] { f.BBtnBP0->click(); }, [&] { f.BBtnB0->click(); },
        [&] { f.BBtnBP0->click(); }, [&] { f.BBtnPause->click(); }, [&] { f.BBtnPause->click(); },
        [&] { f.BBtnB20->click(); }, [&] { f.BBtnB20->click(); }};
    Figures handler, whole, total, capture, encode, write;
    QElapsedTimer t;
    for (int i = 0; i < 400; ++i) {
        // A half point now and then, without ever reaching a win.
        const auto &action = (i % 50 == 0 && i < 200) ? std::function<void()>([&] { f.BBtnAO1->click(); })
                                                       : actions[size_t(i) % actions.size()];
        t.start();
        action();
        const qint64 own = t.nsecsElapsed();
        handler.add(own);
        t.start();
        bout.Sync();
        whole.add(t.nsecsElapsed());
        total.add(own + t.nsecsElapsed());

        // The parts, measured apart on the same state.
        t.start();
        const BoutSnapshot s = CaptureBout(f, false);
        capture.add(t.nsecsElapsed());
        t.start();
        const QByteArray record = JournalBoutRecord(s);
        encode.add(t.nsecsElapsed());
        t.start();
        f.Journal->AppendRecord(record);
        write.add(t.nsecsElapsed());
    }
    const QByteArray journal = [&] {
        QFile in(f.Journal->path());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }();
    const JournalContents contents = ParseJournal(journal);
    std::printf("journal folder: %s\n", qPrintable(folder));
    // The journal follows each command at once (inside its handler); the sum is the figure to
    // compare across versions.
    total.print("operator action with its journal");
    handler.print("operator action (handler)");
    whole.print("bout journal after the handler");
    capture.print("  snapshot taken (CaptureBout)");
    encode.print("  record encoded (serialize, CRC, base64)");
    write.print("  record written and fdatasync'd");
    std::printf("actions that changed the bout and were journalled: %d of 400\n", bout.recordsWritten() - 1);
    std::printf("record size: %d bytes; journal: %lld bytes, %d records, %lld story lines, %d damaged\n",
                int(JournalBoutRecord(CaptureBout(f, false)).size()), qint64(journal.size()), contents.records,
                qint64(contents.story.size()), contents.damaged);
    if (argc > 2) {
        QFile out(QString::fromLocal8Bit(argv[2]));
        if (out.open(QIODevice::WriteOnly))
            out.write(journal);
    }
    DestroyApplicationWindows();
    return 0;
}
