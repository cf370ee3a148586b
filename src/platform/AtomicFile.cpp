#include "platform/AtomicFile.h"

#include <QSaveFile>

namespace pelmar {

bool SaveAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    // Unbuffered, so every write reaches the system here and a short one is seen: the buffered
    // flush inside commit() drops a short write and would rename a cut file over the old one.
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        ok = n > 0;
        done += n;
    }
    if (ok && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false; // the temporary file goes with `file`
}

} // namespace pelmar
