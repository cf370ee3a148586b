// Reading a crash journal, on any bytes: story lines, whole bout records, records cut short or
// garbled, anything else. Nothing crashes, hangs or trips a sanitizer; what was read, written
// again as a journal, reads back the same (every story line, the same bout, nothing damaged);
// and the bout snapshot's own reader, given the raw bytes, either refuses them or gives a bout
// that goes through its bytes and back unchanged.

#include "journal/JournalFormat.h"

#include <cstdint>
#include <cstdlib>

using namespace pelmar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    const JournalContents read = ParseJournal(bytes);
    if (read.records + read.damaged > bytes.count('\x1e'))
        std::abort();
    QByteArray again;
    for (const QString &line : read.story)
        again += JournalStoryLine(line);
    if (read.bout)
        again += JournalBoutRecord(*read.bout);
    const JournalContents back = ParseJournal(again);
    if (back.story != read.story || back.bout.has_value() != read.bout.has_value() || back.damaged != 0)
        std::abort();
    if (read.bout && SerializeBout(*back.bout) != SerializeBout(*read.bout))
        std::abort();

    BoutSnapshot snapshot;
    if (DeserializeBout(bytes, &snapshot)) {
        const QByteArray written = SerializeBout(snapshot);
        BoutSnapshot reread;
        if (!DeserializeBout(written, &reread) || SerializeBout(reread) != written)
            std::abort();
    }
    return 0;
}
