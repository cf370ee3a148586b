// The file and print commands of the Fajl menu. The story is written atomically: a save that
// fails leaves the file that was there as it was, and the story, its name and the caption as
// they were.

#include "journal/StoryFiles.h"

#include "app/Pelmar.h"
#include "lang/Texts.h"
#include "platform/Dialogs.h"
#include "journal/StoryPrint.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace pelmar {

QStringList StoryLines(const QPlainTextEdit &memo)
{
    // Block by block: the document's plain-text export would turn no-break spaces into spaces.
    QStringList lines;
    const QTextDocument *doc = memo.document();
    if (doc->isEmpty())
        return lines;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

QString StoryCaption(const QString &storyFileName) { return QStringLiteral("Pelmar - ") + storyFileName; }

bool OpenStoryFile(TPelmarform &console, const QString &path)
{
    // A story is a few kilobytes of text; anything else is refused before the memo (and the
    // journal behind it) would take it in, so nothing on screen changes and nothing hangs.
    constexpr qint64 LargestStoryMB = 16;
    const int language = console.LanguageIndex;
    const auto refuse = [&](const QString &why) {
        ShowError(lang::say(lang::msg::CannotRead, language).arg(QDir::toNativeSeparators(path), why));
        return false;
    };
    const QFileInfo info(path);
    if (info.isDir())
        return refuse(lang::say(lang::msg::IsAFolder, language));
    if (info.size() > LargestStoryMB * 1024 * 1024)
        return refuse(lang::say(lang::msg::TooLarge, language).arg(LargestStoryMB));
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.read(LargestStoryMB * 1024 * 1024 + 1);
    if (!file.isOpen() || file.error() != QFileDevice::NoError)
        return refuse(file.errorString());
    if (bytes.size() > LargestStoryMB * 1024 * 1024)
        return refuse(lang::say(lang::msg::TooLarge, language).arg(LargestStoryMB));
    if (bytes.contains('\0'))
        return refuse(lang::say(lang::msg::NotText, language));
    // The journal follows through the memo's change signal.
    console.Memo1->setPlainText(StoryLinesFromBytes(bytes).join(QLatin1Char('\n')));
    console.Memo1->document()->setModified(false);
    console.StoryFileName = QFileInfo(path).absoluteFilePath();
    console.setWindowTitle(StoryCaption(console.StoryFileName));
    return true;
}

bool TPelmarform::WriteStory(const QString &path)
{
    QString error;
    bool unicode = false;
    if (SaveAtomically(path, StoryFileBytes(StoryLines(*Memo1), &unicode), &error)) {
        // Once per file: the operator learns why an old viewer may show it oddly, not at every save.
        const QString file = QFileInfo(path).absoluteFilePath();
        if (unicode && !StoryUnicodeTold.contains(file)) {
            StoryUnicodeTold.insert(file);
            ShowMessage(lang::say(lang::msg::SavedAsUnicode, LanguageIndex).arg(QDir::toNativeSeparators(path)));
        }
        return true;
    }
    ShowError(lang::say(lang::msg::CannotWrite, LanguageIndex).arg(QDir::toNativeSeparators(path), error));
    return false;
}

// Go on (true) or stop (false) before the story is replaced.
bool TPelmarform::SavePrompt()
{
    if (!Memo1->document()->isModified())
        return true;
    switch (AskQuestion(lang::u(lang::msg::SaveQuestion), lang::u(lang::msg::SaveCaption),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        MentClick();
        return !Memo1->document()->isModified(); // still changed: the save was cancelled or failed
    case QMessageBox::No: return true;
    default: return false;
    }
}

void TPelmarform::UjClick()
{
    // A new story must not drop the one on screen without a question.
    if (SavePrompt())
        BBtnResetClick();
}

void TPelmarform::MegnyitasClick()
{
    // The running bout would append its next lines under the opened file: one record of two
    // bouts. The bout ends (a decision or Reset) before an old story is opened.
    if (BoutUnderWay()) {
        ShowMessage(lang::say(lang::msg::OpenDuringBout, LanguageIndex));
        return;
    }
    if (!SavePrompt() || OpenDialog1->exec() != QDialog::Accepted)
        return;
    const QString path = OpenDialog1->selectedFiles().value(0);
    if (!path.isEmpty())
        OpenStoryFile(*this, path);
    BoutChanged();
}

void TPelmarform::MentClick()
{
    if (StoryFileName == QLatin1String("Blank")) {
        MentMNClick();
        return;
    }
    if (WriteStory(StoryFileName))
        Memo1->document()->setModified(false);
    BoutChanged();
}

void TPelmarform::MentMNClick()
{
    SaveDialog1->selectFile(StoryFileName);
    if (SaveDialog1->exec() != QDialog::Accepted)
        return;
    const QString path = SaveDialog1->selectedFiles().value(0);
    if (path.isEmpty() || !WriteStory(path))
        return;
    StoryFileName = QFileInfo(path).absoluteFilePath();
    Memo1->document()->setModified(false);
    setWindowTitle(StoryCaption(StoryFileName));
    BoutChanged();
}

void TPelmarform::NyomtatoBClick() { ShowPrinterSetup(*this); }

void TPelmarform::NyomtatasClick() { PrintStoryWithDialog(*this); }

void TPelmarform::KilepesClick() { close(); }

} // namespace pelmar
