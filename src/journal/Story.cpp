// The match story: lines are only ever appended; the memo's modified flag tells whether the
// story changed since it was last saved or loaded. Every line also goes to the crash journal,
// which mirrors the story as it stands.

#include "app/Pelmar.h"

#include "lang/Texts.h"
#include "platform/Dialogs.h"
#include "journal/StoryFiles.h"
#include "journal/StoryJournal.h"
#include "results/ResultRecorder.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace pelmar {

namespace {
// Set while AppendStoryLine changes the memo, which journals the line itself; any other change
// of the memo (emptied by Reset, replaced by opening a file) rewrites the journal.
bool appendingLine = false;

int StoryLineCount(const QPlainTextEdit &memo) { return memo.document()->isEmpty() ? 0 : memo.document()->blockCount(); }
} // namespace

void TPelmarform::setupRecord()
{
    const std::pair<QAction *, void (TPelmarform::*)()> commands[] = {
        {Uj, &TPelmarform::UjClick},           {Megnyitas, &TPelmarform::MegnyitasClick},
        {Ment, &TPelmarform::MentClick},       {MentMN, &TPelmarform::MentMNClick},
        {NyomtatoB, &TPelmarform::NyomtatoBClick}, {Nyomtatas, &TPelmarform::NyomtatasClick},
        {Kilepes, &TPelmarform::KilepesClick},
    };
    for (const auto &[action, handler] : commands)
        connect(action, &QAction::triggered, this, handler);

    Journal = new TStoryJournal(this);
    Journal->setObjectName(QStringLiteral("Journal"));
    connect(Memo1->document(), &QTextDocument::contentsChanged, Journal, [this] {
        if (!appendingLine)
            Journal->Replace(StoryLines(*Memo1));
    });
    // Told once, after the handler that wrote the line has finished.
    connect(
        Journal, &TStoryJournal::failed, this,
        [this](const QString &path, const QString &reason) {
            ShowError(lang::say(lang::msg::JournalFailed, LanguageIndex).arg(path, reason));
        },
        Qt::QueuedConnection);
}

void TPelmarform::AppendStoryLine(const QString &line)
{
    // The journal first: a line the operator can see is already safe.
    if (Journal) {
        if (Journal->lineCount() != StoryLineCount(*Memo1))
            Journal->Replace(StoryLines(*Memo1));
        Journal->Append(line);
    }
    appendingLine = true;
    Memo1->appendPlainText(line);
    appendingLine = false;
    Memo1->document()->setModified(true);
    // A decided bout's result holds its whole story, closing lines included.
    if (BoutDecided())
        BoutChanged();
}

void TPelmarform::DiscardJournal()
{
    if (Journal)
        Journal->Discard();
}

} // namespace pelmar
