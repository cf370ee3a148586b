#pragma once
// The journal of done marks beside the kept bout list (see BoutList.h): one line per decision,
// on disk before the decision shows.

#include <QString>

namespace pelmar {

// The journal of the list kept at `listFile`.
QString DoneJournalPath(const QString &listFile);
// Appends the mark of bout `index` of list `id` (and the result its decision stored) and waits until it is on disk; `error` says why
// it is not.
bool AppendDoneMark(const QString &journalPath, const QString &id, int index, const QString &resultId,
                    QString *error);

} // namespace pelmar
