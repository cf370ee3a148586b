#pragma once
// What the crash journal holds, as bytes. Its lines are the story's lines, UTF-8 with an LF
// each, exactly as journals always held them; between them come bout records, one line each:
// a record-separator byte, the snapshot in base64, a space and the CRC-32 of the snapshot in hex.
// A record is whole or it is damage (a power cut cut it short, the disk garbled it); a story
// line that happens to begin with one of the two marker bytes is written behind an escape byte.
//
// The reader is a pure function over the file's bytes: it never fails, whatever it is given.

#include "bout/BoutSnapshot.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace pelmar {

struct JournalContents {
    QStringList story;                // every story line, a last one cut short included
    std::optional<BoutSnapshot> bout; // the last whole bout record, its story set to `story`
    int records = 0;                  // whole bout records
    int damaged = 0;                  // bout records cut short or garbled, skipped
};

JournalContents ParseJournal(const QByteArray &bytes);

// One story line as a journal line (LF included).
QByteArray JournalStoryLine(const QString &line);
// One bout record as a journal line (LF included); the snapshot's story is not part of it.
QByteArray JournalBoutRecord(const BoutSnapshot &snapshot);

quint32 Crc32(const QByteArray &bytes);

} // namespace pelmar
