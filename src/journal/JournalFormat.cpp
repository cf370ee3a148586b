/*
 * Turns story lines and bout snapshots into journal lines, and a journal's bytes back into both.
 * The first byte of a line decides how it is read: a record mark, an escape to strip, or plain
 * story text. A damaged record is counted and skipped, so the lines after it are still read.
 */
#include "journal/JournalFormat.h"

#include <array>

namespace pelmar {

namespace {

constexpr char RecordMark = '\x1e';
constexpr char EscapeMark = '\x1b';

constexpr std::array<quint32, 256> CrcTable = [] {
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        // Eight shifts, one per bit: 128 becomes 1 after seven, and the eighth gives 0xEDB88320.
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}();

std::optional<BoutSnapshot> ReadRecord(QByteArrayView line)
{
    // "\x1e<base64> <8 hex digits>"
    const qsizetype space = line.lastIndexOf(' ');
    if (space < 1 || line.size() - space - 1 != 8)
        return std::nullopt;
    bool ok = false;
    const quint32 crc = line.sliced(space + 1).toByteArray().toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(line.sliced(1, space - 1).toByteArray(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // The checksum is compared before the bytes are deserialized, so a garbled payload never
    // reaches DeserializeBout.
    if (!decoded || Crc32(*decoded) != crc)
        return std::nullopt;
    BoutSnapshot snapshot;
    if (!DeserializeBout(*decoded, &snapshot))
        return std::nullopt;
    return snapshot;
}

} // namespace

quint32 Crc32(const QByteArray &bytes)
{
    quint32 c = 0xFFFFFFFFu;
    for (const char b : bytes)
        c = CrcTable[(c ^ quint8(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray JournalStoryLine(const QString &line)
{
    QByteArray bytes = line.toUtf8();
    // A leading escape is escaped too, because the reader strips exactly one: ESC A is stored as
    // ESC ESC A.
    if (bytes.startsWith(RecordMark) || bytes.startsWith(EscapeMark))
        bytes.prepend(EscapeMark);
    return bytes + '\n';
}

QByteArray JournalBoutRecord(const BoutSnapshot &snapshot)
{
    const QByteArray payload = SerializeBout(snapshot);
    // Zero padding matters, as ReadRecord insists on eight digits: 1a2b is written 00001a2b.
    return RecordMark + payload.toBase64() + ' ' + QByteArray::number(Crc32(payload), 16).rightJustified(8, '0') +
           '\n';
}

JournalContents ParseJournal(const QByteArray &bytes)
{
    JournalContents contents;
    qsizetype from = 0;
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0)
            end = bytes.size(); // the last line, cut short
        const QByteArrayView line(bytes.constData() + from, end - from);
        from = end + 1;
        if (line.startsWith(RecordMark)) {
            if (auto snapshot = ReadRecord(line)) {
                // A later whole record replaces an earlier one; a damaged one leaves it standing.
                contents.bout = std::move(snapshot);
                ++contents.records;
            } else {
                ++contents.damaged;
            }
        } else if (line.startsWith(EscapeMark)) {
            contents.story << QString::fromUtf8(line.sliced(1));
        } else {
            contents.story << QString::fromUtf8(line);
        }
    }
    // Story lines that follow the record are included too.
    if (contents.bout)
        contents.bout->story = contents.story;
    return contents;
}

} // namespace pelmar
