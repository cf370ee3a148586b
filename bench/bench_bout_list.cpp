// How fast a bout list is read: 10,000 rows of a CSV file with accented names, in UTF-8 and
// in Windows-1250, parsed from bytes (what the import does before its preview), the list
// written and read back as the data folder keeps it, and the done mark a decision writes.
// Goals: an import of 10,000 rows feels immediate (well under 200 ms); a done mark adds no
// more than a few milliseconds to the deciding click. Medians of several runs, wall time.

#include "platform/Codepage1250.h"
#include "tournament/BoutList.h"
#include "tournament/DoneJournal.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace pelmar;

namespace {

double medianMs(const std::function<void()> &run, int times = 9)
{
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

int main()
{
    QString text = QStringLiteral("Mérkőzés;Tatami;Kategória;SHIRO név;SHIRO klub;SHIRO ország;AKA név;AKA klub;AKA ország\r\n");
    for (int i = 1; i <= 10000; ++i)
        text += QStringLiteral("%1;%2;Kumite -75 kg;Kovács Ádám %1;\"Szentendrei Karate SE\";HUN;Őri Zsófia %1;Győri KK;HUN\r\n")
                    .arg(i)
                    .arg(1 + i % 4);
    const QByteArray utf8 = text.toUtf8(), cp1250 = EncodeWindows1250(text);

    int rows = 0;
    const double parseUtf8 = medianMs([&] { rows = int(ParseBoutList(utf8).bouts.size()); });
    const double parse1250 = medianMs([&] { ParseBoutList(cp1250); });
    const QList<BoutEntry> list = ParseBoutList(utf8).bouts;
    QByteArray kept;
    const double save = medianMs([&] { kept = SerializeBoutList(list); });
    QList<BoutEntry> back;
    const double load = medianMs([&] { DeserializeBoutList(kept, &back); });

    // What a decision adds to the deciding click: one mark on disk (fsync), in the build folder's
    // file system as the data folder would be.
    QTemporaryDir dir(QStringLiteral("bench_bout_list-XXXXXX"));
    const QString journal = DoneJournalPath(dir.filePath(QStringLiteral("BoutList.json")));
    int index = 0;
    QString error;
    const double mark = medianMs([&] { AppendDoneMark(journal, QStringLiteral("bench"), index++, QString(), &error); }, 21);

    std::printf("bout list of %d rows (%lld bytes UTF-8)\n", rows, static_cast<long long>(utf8.size()));
    std::printf("  parse UTF-8        %8.1f ms\n", parseUtf8);
    std::printf("  parse Windows-1250 %8.1f ms\n", parse1250);
    std::printf("  keep (to JSON)     %8.1f ms\n", save);
    std::printf("  read back          %8.1f ms\n", load);
    std::printf("  one done mark      %8.2f ms (median of 21, fsync)\n", mark);
    return rows == 10000 && back.size() == 10000 ? 0 : 1;
}
