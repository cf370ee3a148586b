#include "journal/StoryJournal.h"

#include "app/Pelmar.h"
#include "lang/Texts.h"
#include "platform/Dialogs.h"
#include "journal/StoryFiles.h"
#include "journal/JournalFormat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>

#include <unistd.h>

namespace pelmar {

namespace {

constexpr QIODevice::OpenMode AppendMode = QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered;

QByteArray JournalBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += JournalStoryLine(line);
    return bytes;
}

// A line cut short by a power cut is still worth keeping; bout records are not story.
QStringList JournalLines(const QByteArray &bytes) { return ParseJournal(bytes).story; }

// "Recovered story 2026-12-13 10-42-05.txt", numbered when that name is taken.
QString RecoveredStoryPath(const QDir &dir, const QDateTime &when)
{
    const QString base = QStringLiteral("Recovered story ") + when.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    QString path = dir.filePath(base + QStringLiteral(".txt"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2).txt").arg(base).arg(n));
    return path;
}

} // namespace

std::unique_ptr<QLockFile> TStoryJournal::LockFor(const QString &journalPath)
{
    auto lock = std::make_unique<QLockFile>(journalPath + QStringLiteral(".lock"));
    // Only a dead owner makes a lock stale: a console may well run for hours.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

TStoryJournal::TStoryJournal(QObject *parent) : QObject(parent) {}

// The journal stays: only a clean exit (the console's close) removes it.
TStoryJournal::~TStoryJournal() = default;

QString TStoryJournal::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void TStoryJournal::setFolder(const QString &folder)
{
    Discard();
    m_folder = folder;
}

QString TStoryJournal::folder() const { return m_folder.isEmpty() ? DefaultFolder() : m_folder; }

bool TStoryJournal::open()
{
    if (m_file.isOpen())
        return true;
    const QString dir = folder();
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return fail(qt_error_string(errno));
    if (m_file.fileName().isEmpty()) {
        const QString name = QStringLiteral("story-%1-%2.journal")
                                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")))
                                 .arg(QCoreApplication::applicationPid());
        m_file.setFileName(QDir(dir).filePath(name));
    }
    if (!m_lock && !(m_lock = LockFor(m_file.fileName())))
        return fail(QStringLiteral("lock file %1.lock is held").arg(m_file.fileName()));
    if (!m_file.open(AppendMode))
        return fail(m_file.errorString());
    return true;
}

bool TStoryJournal::fail(const QString &reason)
{
    m_file.close();
    m_lines = -1; // unknown: the next change rewrites the whole journal
    if (!m_failureReported) {
        m_failureReported = true;
        emit failed(m_file.fileName().isEmpty() ? folder() : m_file.fileName(), reason);
    }
    return false;
}

bool TStoryJournal::succeeded()
{
    if (m_failureReported && m_lines >= 0) {
        m_failureReported = false;
        emit recovered();
    }
    return true;
}

bool TStoryJournal::Append(const QString &line)
{
    if (!open())
        return false;
    const QByteArray bytes = JournalStoryLine(line);
    // One unbuffered write: the line is in the system's hands and survives a killed process.
    if (m_file.write(bytes) != bytes.size())
        return fail(m_file.errorString());
    // And on the disk itself, so it survives a power cut. A line is one event of the bout,
    // seconds apart, so this costs nothing the operator would notice.
    ::fdatasync(m_file.handle());
    // A line appended to a journal out of step does not bring it back in step: the rewrite does.
    if (m_lines++ < 0)
        return true;
    return succeeded();
}

bool TStoryJournal::Replace(const QStringList &lines)
{
    if (lines.isEmpty() && m_file.fileName().isEmpty()) {
        m_lines = 0; // nothing written yet, nothing to mirror
        return true;
    }
    if (!open())
        return false;
    // Written beside and renamed over, so a crash during the rewrite leaves the old or the new
    // journal, never a torn one.
    QString error;
    if (!SaveAtomically(m_file.fileName(), JournalBytes(lines), &error))
        return fail(error);
    m_file.close();
    if (!m_file.open(AppendMode))
        return fail(m_file.errorString());
    m_lines = int(lines.size());
    ++m_rewrites;
    return succeeded();
}

bool TStoryJournal::CheckFolder()
{
    const QString dir = folder();
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return fail(qt_error_string(errno));
    QTemporaryFile probe(QDir(dir).filePath(QStringLiteral("probe-XXXXXX")));
    if (!probe.open())
        return fail(probe.errorString());
    return true;
}

bool TStoryJournal::AppendRecord(const QByteArray &record)
{
    if (!open())
        return false;
    if (m_lines < 0)
        return false; // out of step with the story: the next story change rewrites it first
    if (m_file.write(record) != record.size())
        return fail(m_file.errorString());
    ::fdatasync(m_file.handle());
    return succeeded();
}

void TStoryJournal::Discard()
{
    m_file.close();
    if (!m_file.fileName().isEmpty())
        QFile::remove(m_file.fileName());
    m_file.setFileName(QString());
    m_lock.reset();
    m_lines = 0;
    emit discarded();
}

QStringList TStoryJournal::RecoverStories(const QString &folder, int languageIndex, QStringList *errors)
{
    QStringList stories;
    const QDir dir(folder);
    const QFileInfoList journals = dir.entryInfoList({QStringLiteral("*.journal")}, QDir::Files,
                                                     QDir::Time | QDir::Reversed);
    for (const QFileInfo &journal : journals) {
        const auto lock = LockFor(journal.absoluteFilePath());
        if (!lock)
            continue; // the journal of a console that is running now
        QFile in(journal.absoluteFilePath());
        if (!in.open(QIODevice::ReadOnly)) {
            if (errors)
                *errors << lang::say(lang::msg::CannotRead, languageIndex).arg(in.fileName(), in.errorString());
            continue;
        }
        const QStringList lines = JournalLines(in.readAll());
        in.close();
        if (!lines.isEmpty()) {
            const QString story = RecoveredStoryPath(dir, journal.lastModified());
            QString error;
            if (!SaveAtomically(story, StoryFileBytes(lines), &error)) {
                // The journal stays for the next start.
                if (errors)
                    *errors << lang::say(lang::msg::CannotWrite, languageIndex).arg(story, error);
                continue;
            }
            stories << story;
        }
        in.remove();
    }
    return stories;
}

void OfferRecoveredStories(TPelmarform &console)
{
    const QString folder = console.Journal ? console.Journal->folder() : TStoryJournal::DefaultFolder();
    QStringList errors;
    const QStringList stories = TStoryJournal::RecoverStories(folder, console.LanguageIndex, &errors);
    for (const QString &error : errors)
        ShowError(error);
    for (const QString &story : stories) {
        const QString question = lang::say(lang::msg::StoryRecovered, console.LanguageIndex)
                                     .arg(QDir::toNativeSeparators(story));
        if (AskQuestion(question, lang::u(lang::msg::SaveCaption), QMessageBox::Yes | QMessageBox::No) ==
            QMessageBox::Yes)
            OpenStoryFile(console, story);
    }
}

} // namespace pelmar
