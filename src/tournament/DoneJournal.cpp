/*
 * Names the journal beside a bout list file and adds marks at its end, one line per call, with
 * success reported only when every step has worked.
 */
#include "tournament/DoneJournal.h"

#include "tournament/BoutList.h"

#include <QFile>

#include <unistd.h>

namespace pelmar {

QString DoneJournalPath(const QString &listFile) { return listFile + QStringLiteral(".done"); }

bool AppendDoneMark(const QString &journalPath, const QString &id, int index, const QString &resultId,
                    QString *error)
{
    QFile journal(journalPath);
    const QByteArray line = DoneLine(id, index, resultId);
    // flush() has to precede fsync(): it empties QFile's own buffer, which fsync() cannot see.
    if (journal.open(QIODevice::WriteOnly | QIODevice::Append) && journal.write(line) == line.size() &&
        journal.flush() && ::fsync(journal.handle()) == 0)
        return true;
    *error = journal.errorString();
    return false;
}

} // namespace pelmar
