#include "journal/BoutJournal.h"

#include "match/BoutCapture.h"

#include "app/Pelmar.h"
#include "journal/JournalFormat.h"
#include "journal/StoryFiles.h"
#include "journal/StoryJournal.h"
#include "lang/Texts.h"
#include "bout/BoutFeed.h"
#include "platform/Dialogs.h"
#include "platform/StatusBar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace pelmar {

// A snapshot read back must fit the console it is restored into.
static_assert(SnapshotUndoCapacity == UndoCapacity);

namespace {

// The form a snapshot is compared in: the story is journalled line by line, the running
// clock's part of a second changes without anything happening, and so does a winner's
// blinking score (a resumed blink starts in its own phase).
BoutSnapshot Comparable(BoutSnapshot s)
{
    if (s.clockRunning)
        s.clockRunMs = 0;
    if (s.shiroBlinks)
        s.shiroShown = true;
    if (s.akaBlinks)
        s.akaShown = true;
    return s;
}

int StoryLineCount(const QPlainTextEdit &memo) { return memo.document()->isEmpty() ? 0 : memo.document()->blockCount(); }

} // namespace

TBoutJournal::TBoutJournal(TPelmarform &console) : QObject(&console), m_console(console)
{
    setObjectName(QStringLiteral("BoutJournal"));
    // Beside the horn sign in the status bar.
    m_sign = console.bsSkinStatusBar1->addSign(QStringLiteral("bssspJournal"), 440);
    m_sign->setStyleSheet(QStringLiteral("color: #c80000; font-weight: bold;"));
    connect(&console, &TPelmarform::LanguageChanged, this, [this](int language) {
        m_sign->setText(lang::say(lang::msg::NotJournalledSign, language));
    });
    if (console.Journal) {
        // The sign follows the journal: up while it cannot be written, gone once it can.
        connect(console.Journal, &TStoryJournal::failed, this, &TBoutJournal::showSign);
        connect(console.Journal, &TStoryJournal::recovered, m_sign, &QLabel::hide);
        // A clean exit leaves nothing to resume: no paint on the way out may start a new journal.
        connect(console.Journal, &TStoryJournal::discarded, this, [this] { m_armed = false; });
    }
}

TBoutJournal::~TBoutJournal() = default;

void TBoutJournal::showSign()
{
    m_sign->setText(lang::say(lang::msg::NotJournalledSign, m_console.LanguageIndex));
    m_sign->show();
}

void TBoutJournal::Arm()
{
    if (m_armed || !m_console.Journal)
        return;
    m_armed = true;
    m_last = Comparable(m_console.Feed->snapshot());
    m_rewrites = m_console.Journal->rewrites();
    m_console.Feed->follow(BoutFeed::Stage::Journal, this, [this] { Sync(); });
}

bool TBoutJournal::Sync(bool force)
{
    TStoryJournal *journal = m_console.Journal;
    if (!m_armed || !journal)
        return false;
    // The records follow the story lines they belong with.
    if (journal->lineCount() != StoryLineCount(*m_console.Memo1))
        journal->Replace(StoryLines(*m_console.Memo1));

    BoutSnapshot now = m_console.Feed->snapshot();
    const BoutSnapshot key = Comparable(now);
    if (journal->rewrites() != m_rewrites) {
        m_rewrites = journal->rewrites();
        // Reset or a story opened: a bout at rest has nothing to resume.
        if (!force && !now.startedAt.isValid() && !now.decided) {
            m_last = key;
            return true;
        }
        m_last.reset(); // the rewrite took the records with it
    }
    if (!force && m_last && *m_last == key)
        return true;
    // Tried once per change: a journal that cannot be written is reported by its own signal.
    m_last = key;
    if (!journal->AppendRecord(JournalBoutRecord(now)))
        return false;
    ++m_written;
    return true;
}

TBoutJournal *StartJournal(TPelmarform &console)
{
    auto *bout = new TBoutJournal(console);
    if (console.Journal)
        console.Journal->CheckFolder();
    bout->Arm();
    OfferResume(console, *bout);
    OfferRecoveredStories(console);
    return bout;
}

bool OfferResume(TPelmarform &f, TBoutJournal &bout)
{
    if (!f.Journal)
        return false;
    const QDir dir(f.Journal->folder());
    const QFileInfoList journals = dir.entryInfoList({QStringLiteral("*.journal")}, QDir::Files, QDir::Time);
    for (const QFileInfo &info : journals) {
        const QString path = info.absoluteFilePath();
        if (path == QFileInfo(f.Journal->path()).absoluteFilePath())
            continue;
        const auto lock = TStoryJournal::LockFor(path);
        if (!lock)
            continue; // a console running now
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            continue; // reported when its story is recovered
        const JournalContents contents = ParseJournal(in.readAll());
        in.close();
        if (!contents.bout)
            continue;
        // Only the newest interrupted bout is worth resuming; the rest become story files.
        if (AskQuestion(lang::say(lang::msg::ResumeQuestion, f.LanguageIndex), lang::u(lang::msg::SaveCaption),
                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return false;
        RestoreBout(f, *contents.bout);
        const QString line = lang::pick(lang::story::Resumed, f.LanguageIndex);
        if (!line.isEmpty())
            f.AppendStoryLine(f.Edit2->text() +
                              line.arg(TPelmarform::StatusClockText(QDateTime::currentDateTime())));
        // The operator reads on where the bout stood: the newest lines in view, now or when the
        // console is first shown.
        f.Memo1->moveCursor(QTextCursor::End);
        f.Memo1->ensureCursorVisible();
        // The old journal goes only once the new one holds the bout.
        if (bout.Sync(true) && f.Journal->lineCount() == contents.story.size() + (line.isEmpty() ? 0 : 1))
            in.remove();
        if (contents.damaged > 0)
            ShowMessage(lang::say(lang::msg::ResumeDamaged, f.LanguageIndex).arg(contents.damaged),
                        lang::u(lang::msg::SaveCaption));
        return true;
    }
    return false;
}

} // namespace pelmar
