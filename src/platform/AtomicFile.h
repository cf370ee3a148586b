#pragma once

#include <QByteArray>
#include <QString>

namespace pelmar {

// Writes bytes to path so that the file holds either all of them or, on any failure, what it
// held before; error says why it failed.
bool SaveAtomically(const QString &path, const QByteArray &bytes, QString *error);

} // namespace pelmar
