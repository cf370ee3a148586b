#pragma once
// The crash journal of the match story. The story is a tournament's only record of a bout and
// lives in a memo, so every line it gains is also appended to a journal file in the user's
// data folder and forced to the disk before the operator sees it; replacing the story
// rewrites the journal to match. A clean exit removes the journal; one found at the next
// start belongs to a run that did not end, and is turned back into an ordinary story file.
//
// Each run writes its own journal ("story-<time>-<pid>.journal", UTF-8, one line per LF) and
// holds a lock file beside it, so a second console started alongside never takes over the
// journal of a running one.

#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;

namespace pelmar {

class TPelmarform;

class TStoryJournal : public QObject {
    Q_OBJECT
public:
    explicit TStoryJournal(QObject *parent = nullptr);
    ~TStoryJournal() override;

    // Where the journal lives; the user's data folder unless set. Nothing is written there
    // until the story gains its first line.
    void setFolder(const QString &folder);
    QString folder() const;
    // The journal file; empty while nothing has been written.
    QString path() const { return m_file.fileName(); }
    int lineCount() const { return m_lines; }

    // Appends one line; it is on the disk when this returns true.
    bool Append(const QString &line);
    // Makes the journal hold exactly these lines (the story was emptied or replaced).
    bool Replace(const QStringList &lines);
    // Whether a journal can be written in the folder; a failure is reported as any other.
    bool CheckFolder();
    // Appends one bout record (journal/JournalFormat.h); on the disk when this returns true.
    bool AppendRecord(const QByteArray &record);
    // How often the journal was rewritten from the story (its bout records went with it).
    int rewrites() const { return m_rewrites; }
    // Removes the journal: the story has nothing left to protect (clean exit).
    void Discard();

    // Turns every journal in folder left by a run that did not end into a story file beside
    // it, oldest first, and removes the journal. Returns the story files written; a journal
    // that cannot be turned into one stays for the next start, and errors says why (in the
    // language given).
    static QStringList RecoverStories(const QString &folder, int languageIndex, QStringList *errors = nullptr);
    static QString DefaultFolder();
    // The lock of a journal left behind; null while its console still runs.
    static std::unique_ptr<QLockFile> LockFor(const QString &journalPath);

signals:
    // The first failure to keep the journal; later ones are silent, a later success
    // brings the journal back in step.
    void failed(const QString &path, const QString &reason);
    // The journal is written and in step with the story again after a failure; a new
    // failure after this is told again.
    void recovered();
    // The journal was removed (a clean exit, or another folder chosen).
    void discarded();


private:
    bool open();
    bool fail(const QString &reason);
    bool succeeded();

    QString m_folder;
    QFile m_file;
    std::unique_ptr<QLockFile> m_lock;
    int m_lines = 0;
    int m_rewrites = 0;
    bool m_failureReported = false;
};

// At program start: recovers the stories of runs that did not end and offers to open each
// in the console, as the open command would.
void OfferRecoveredStories(TPelmarform &console);

} // namespace pelmar
