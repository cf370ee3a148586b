// The Fajl menu: saving and opening story files (bytes, save question, caption, failures that
// must lose nothing), printing to a PDF file, New and Exit. Dialogs are answered as a user
// would, through the active modal widget.

#include "Fixture.h"

#include "lang/Texts.h"
#include "match/Ido.h"
#include "platform/PreciseTimer.h"
#include "platform/Codepage1250.h"
#include "journal/StoryFiles.h"
#include "journal/StoryPrint.h"

#include <QAbstractItemView>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>

#include <csignal>
#include <cwchar>
#include <iconv.h>
#include <sys/resource.h>
#include <unistd.h>

using pelmar::test::ConsoleTest;
using pelmar::test::readBytes;
using pelmar::test::writeBytes;

// Bytes shown as an escaped string when a comparison fails.
static void PrintTo(const QByteArray &bytes, std::ostream *os) { *os << ::testing::PrintToString(bytes.toStdString()); }

namespace {

// The effective user id is what the kernel checks on file access. Root passes ordinary permission
// bits, so the failure tests pick other targets when this holds.
bool runningAsRoot() { return ::geteuid() == 0; }

// Answers the modal widgets a command opens, one step each, in order. A modal widget beyond
// the steps is rejected and recorded, so an unexpected question fails the test instead of
// hanging it.
class Modals {
public:
    using Step = std::function<void(QWidget *)>;
    // Construct this before calling the command. A modal dialog runs its own event loop inside the
    // command, and the timer started here ticks in that loop, so the steps can act while the test
    // itself is blocked in the call. The steps are copied, so one list can serve several runs.
    explicit Modals(std::vector<Step> steps = {}) : m_steps(std::move(steps))
    {
        m_timer.setInterval(5);
        // The timer is also the context object of the connection, so the lambda, which holds this,
        // is disconnected as soon as the timer is destroyed.
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { poll(); });
        m_timer.start();
    }
    QStringList seen; // class names of the modal widgets, in order

private:
    void poll()
    {
        // Between two dialogs there is no active modal widget, and one may be registered while it
        // is not on screen. Such ticks use up no step.
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        // Recorded before it is answered, so a widget without a step appears in the list too and
        // makes the comparison with the expected names fail.
        seen << QLatin1String(w->metaObject()->className());
        // The index moves on before the step's body runs, so each step is used once. If a step
        // leaves its dialog open, the next tick records that dialog again and hands it to the
        // following step, or rejects it when none is left.
        if (m_next < m_steps.size())
            m_steps[m_next++](w);
        else if (auto *dialog = qobject_cast<QDialog *>(w))
            dialog->reject();
    }
    std::vector<Step> m_steps;
    size_t m_next = 0;
    // Declared last and therefore destroyed first: no tick can reach the steps or the index after
    // they are gone.
    QTimer m_timer;
};

// Builds a step that runs later, when the dialog is up. The path is copied into it, but proposed
// is kept as a pointer, so the caller's string must live until the command has returned.
Modals::Step chooseFile(const QString &path, QString *proposed = nullptr)
{
    return [path, proposed](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        // A failed ASSERT returns from this lambda alone and leaves the widget open. The next tick
        // then goes on with the remaining steps or rejects it, so the command still comes back.
        ASSERT_NE(dialog, nullptr) << "expected a file dialog, got " << w->metaObject()->className();
        // Typed into the name box, as an operator would: the whole path.
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // The name box is found by the object name it has inside Qt's own widget dialog. A native
        // file dialog would have no such child.
        ASSERT_NE(edit, nullptr);
        // Must be read before the text is replaced below, or it would give back the path the test
        // typed.
        if (proposed)
            *proposed = edit->text();
        // Typing deselects the file the dialog proposed; a name set from code does not.
        for (auto *view : dialog->findChildren<QAbstractItemView *>())
            view->clearSelection();
        edit->setText(path);
        // QFileDialog declares accept() protected while QDialog has it public. The cast makes the
        // call possible, and since the function is virtual, the file dialog's version is the one
        // that runs.
        static_cast<QDialog *>(dialog)->accept(); // the file dialog's own checks run
    };
}

// Takes any QDialog, so it serves the file dialogs and the print dialog alike.
Modals::Step cancelDialog()
{
    return [](QWidget *w) {
        auto *dialog = qobject_cast<QDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    };
}

// Clicks a standard button as the operator would. The box must offer that button, because
// QMessageBox::button() returns null for one it does not have. The text and caption pointers may
// be null, and otherwise must outlive the command.
Modals::Step answer(QMessageBox::StandardButton button, QString *text = nullptr, QString *caption = nullptr)
{
    return [=](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr) << "expected a message box, got " << w->metaObject()->className();
        // Text and caption are taken before the click, which closes the box.
        if (text)
            *text = box->text();
        if (caption)
            *caption = box->windowTitle();
        box->button(button)->click();
    };
}

// One-element lists, so an expected sequence can be written as a sum: MessageBox + FileDialog
// means a question first and a file dialog after it.
const QStringList MessageBox{QStringLiteral("QMessageBox")};
const QStringList FileDialog{QStringLiteral("QFileDialog")};

class StoryFilesTest : public ConsoleTest {
protected:
    QStringList story() const { return pelmar::StoryLines(*f->Memo1); }
    // The memo document's own flag stands for "there is something to save". Appending a line sets
    // it, and a successful save or open clears it.
    bool modified() const { return f->Memo1->document()->isModified(); }
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    // A story of `extra` lines after the header, not saved.
    void newStory(const QStringList &extra = {})
    {
        pelmar::test::resetBout(f);
        for (const QString &line : extra)
            f->AppendStoryLine(line);
    }
    // Saves under a name through the save-as dialog; the story is then named and unchanged.
    void saveAs(const QString &file)
    {
        // The step is in place before the click because the click returns when the dialog has
        // closed. The checks below therefore see the finished save.
        Modals modals{{chooseFile(file)}};
        f->MentMNClick();
        ASSERT_EQ(modals.seen, FileDialog);
        ASSERT_EQ(f->StoryFileName, file);
        ASSERT_FALSE(modified());
    }
};

// Bytes of the three-line story in Windows-1250.
const QByteArray ThreeLines = QByteArray("M\xE9rk\xF6z\xE9s t\xF6rt\xE9nete:\r\n"
                                         "03:00 -> Start\r\n"
                                         "02:41 -> \xD5r \xE9s \xF5r, \xC1gnes //\r\n");

} // namespace

TEST(Codepage1250, MatchesTheSystemConverterAndRoundTrips)
{
    // The system's own table is the reference for every byte it defines; the five it leaves
    // free map to the control characters of the same value.
    iconv_t cd = iconv_open("WCHAR_T", "CP1250");
    // iconv_open reports failure with the value -1 cast to iconv_t, not with a null pointer.
    ASSERT_NE(cd, iconv_t(-1)) << "the C library has no CP1250 converter";
    for (int b = 0x00; b <= 0xFF; ++b) {
        char in = char(b);
        wchar_t out = 0;
        char *inp = &in;
        char *outp = reinterpret_cast<char *>(&out);
        // Room for exactly one wide character, which is all that one byte of a single-byte code
        // page can yield.
        size_t inLeft = 1, outLeft = sizeof out;
        // A byte without a character in the table makes iconv return -1 and leaves out unset, so
        // the expectation below falls back to the byte's own value. For a defined byte such as
        // 0xD5 it is the converter's result, U+0150 (Ő).
        const bool defined = iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1);
        const QString decoded = pelmar::DecodeWindows1250(QByteArray(1, char(b)));
        ASSERT_EQ(decoded.size(), 1);
        EXPECT_EQ(decoded.at(0).unicode(), defined ? char16_t(out) : char16_t(b)) << "byte " << b;
        // Encoding what was just decoded must give the same byte for all 256 values, so no two
        // bytes may share a character.
        EXPECT_EQ(pelmar::EncodeWindows1250(decoded), QByteArray(1, char(b))) << "byte " << b;
    }
    iconv_close(cd);
    // What the code page cannot hold becomes one '?' per character, also beyond the basic plane.
    EXPECT_EQ(pelmar::EncodeWindows1250(QString::fromUtf8("ő\u03A9x\U0001F600é")), QByteArray("\xF5?x?\xE9"));
}

TEST_F(StoryFilesTest, SaveOnANewStoryAsksForANameThenWritesWindows1250LinesWithCrLf)
{
    // The language is chosen before the story is started, because the header line is written in
    // the current language and the expected bytes begin with the Hungarian one.
    f->MagyarClick();
    newStory({QStringLiteral("03:00 -> Start"), QString::fromUtf8("02:41 -> Őr és őr, Ágnes //")});
    ASSERT_EQ(f->StoryFileName, QStringLiteral("Blank"));
    QString proposed;
    // The name is typed without an extension, and the file is expected as Blank.txt: the save
    // supplies the missing ".txt".
    Modals modals{{chooseFile(path("Blank"), &proposed)}};
    f->MentClick();
    EXPECT_EQ(modals.seen, FileDialog);
    EXPECT_EQ(proposed, QStringLiteral("Blank"));
    const QString file = path("Blank.txt");
    EXPECT_EQ(readBytes(file), ThreeLines);
    EXPECT_EQ(f->StoryFileName, file);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Pelmar - ") + file);
    EXPECT_FALSE(modified());

    // Saving again under the name overwrites without a question and keeps the caption.
    f->AppendStoryLine(QStringLiteral("02:10 AKA-> J-1 //0,0:0,5"));
    EXPECT_TRUE(modified());
    // With no steps given, any dialog would be recorded and rejected. An empty list therefore
    // proves that the command asked nothing.
    Modals none;
    f->MentClick();
    EXPECT_TRUE(none.seen.isEmpty());
    // The file must hold the earlier lines once and the new one after them: the save rewrites the
    // whole story and does not append it to what is there.
    EXPECT_EQ(readBytes(file), ThreeLines + "02:10 AKA-> J-1 //0,0:0,5\r\n");
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Pelmar - ") + file);
    EXPECT_FALSE(modified());
}

TEST_F(StoryFilesTest, AStoryTheCodePageCannotHoldIsSavedAsUtf8WithAMarkAndTheOperatorIsToldOnce)
{
    f->AngolClick();
    const QString cyrillic = QString::fromUtf8("02:41 -> SHIRO Иван Петров //");
    // Cyrillic letters and the emoji have no place in Windows-1250, while Ő has. One such
    // character is enough to turn the whole file to UTF-8.
    newStory({QStringLiteral("03:00 -> Start"), cyrillic, QString::fromUtf8("Őr \U0001F600")});
    const QStringList lines = story();
    const QString file = path("cyrillic.txt");
    {
        QString told;
        Modals modals{{chooseFile(file), answer(QMessageBox::Ok, &told)}};
        f->MentMNClick();
        EXPECT_EQ(modals.seen, FileDialog + MessageBox);
        EXPECT_EQ(told, pelmar::lang::pick(pelmar::lang::msg::SavedAsUnicode, pelmar::lang::English)
                            .arg(QDir::toNativeSeparators(file)));
        // The byte order mark comes first, and the last line has its CR LF as well, the same line
        // ends as in a Windows-1250 file.
        EXPECT_EQ(readBytes(file), "\xEF\xBB\xBF" + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    }
    {
        // Saved again: once was enough.
        f->AppendStoryLine(QStringLiteral("02:10 -> Pause"));
        Modals none;
        f->MentClick();
        EXPECT_TRUE(none.seen.isEmpty()) << none.seen.join(u' ').toStdString();
        EXPECT_FALSE(modified());
    }
    // It opens with every name as it was.
    const QStringList saved = story();
    newStory();
    // Called directly and not through the menu, so there is no save question to answer although
    // the story just started is unsaved.
    ASSERT_TRUE(pelmar::OpenStoryFile(*f, file));
    EXPECT_EQ(story(), saved);
    // A story the code page holds is saved as it always was, without a word.
    newStory({QString::fromUtf8("02:41 -> Őr és őr, Ágnes //")});
    const QString plain = path("plain.txt");
    Modals quiet{{chooseFile(plain)}};
    f->MentMNClick();
    EXPECT_EQ(quiet.seen, FileDialog);
    EXPECT_EQ(readBytes(plain), pelmar::EncodeWindows1250(story().join(QStringLiteral("\r\n"))) + "\r\n");
}

TEST_F(StoryFilesTest, SaveAsOverAnExistingFileReplacesItWithoutAQuestion)
{
    const QString file = path("final.txt");
    // Far longer than the new story, so leftovers of the old content would show if the file were
    // overwritten without being cut to its new length.
    writeBytes(file, QByteArray(5000, 'x'));
    newStory({QStringLiteral("03:00 -> Start")});
    Modals modals{{chooseFile(file)}};
    f->MentMNClick();
    EXPECT_EQ(modals.seen, FileDialog);
    EXPECT_EQ(readBytes(file), pelmar::StoryFileBytes(story()));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Pelmar - ") + file);
    // Hidden files are listed too, so a temporary or backup copy left behind under a similar name
    // would be found.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("final")),
              QStringList{QStringLiteral("final.txt")});
}

TEST_F(StoryFilesTest, OpenAsksToSaveAChangedStoryAndCancelEndsTheCommand)
{
    const QString other = path("other.txt");
    writeBytes(other, "one\r\ntwo\r\n");
    const QString saved = path("saved.txt");

    struct Case {
        const char *name;
        QMessageBox::StandardButton button; // to the save question
        std::vector<Modals::Step> then;     // the dialogs that follow
        // Counts file dialogs alone, whether for saving or opening. The save question is not
        // included.
        int dialogs;                        // how many follow
        bool opened;                        // the story is now other.txt
    };
    const std::vector<Case> cases{
        {"Cancel to the question", QMessageBox::Cancel, {}, 0, false},
        {"No, then cancel the open dialog", QMessageBox::No, {cancelDialog()}, 1, false},
        {"No, then open", QMessageBox::No, {chooseFile(other)}, 1, true},
        {"Yes, then cancel the save dialog", QMessageBox::Yes, {cancelDialog()}, 1, false},
        {"Yes, save, then open", QMessageBox::Yes, {chooseFile(saved), chooseFile(other)}, 2, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        newStory(); // only the header, which counts as a change
        const QStringList before = story();
        QString text, caption;
        // The save question comes first in every case, so its answer heads the list and the case's
        // own steps follow.
        std::vector<Modals::Step> steps{answer(c.button, &text, &caption)};
        steps.insert(steps.end(), c.then.begin(), c.then.end());
        Modals modals{steps};
        f->MegnyitasClick();
        // For "Yes, save, then open" this is QMessageBox, QFileDialog, QFileDialog. For Cancel it
        // is the message box by itself, which shows that the command ended there.
        EXPECT_EQ(modals.seen, MessageBox + QStringList(c.dialogs, QStringLiteral("QFileDialog")));
        EXPECT_EQ(text, QStringLiteral("Mentés/Save/Speichern?"));
        EXPECT_EQ(caption, QStringLiteral("Figyelem/Attention/Achtung!!!"));
        if (c.opened) {
            EXPECT_EQ(story(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
            EXPECT_EQ(f->StoryFileName, other);
            EXPECT_FALSE(modified());
        } else {
            // Whatever step was cancelled, the story and its unsaved state must be as before, so
            // that the operator can try again.
            EXPECT_EQ(story(), before);
            EXPECT_TRUE(modified());
        }
    }
    // The story saved on the way holds the header.
    EXPECT_EQ(readBytes(saved), pelmar::StoryFileBytes({pelmar::lang::pick(pelmar::lang::story::Header, f->LanguageIndex)}));

    // After a save and no further event there is nothing to ask.
    newStory();
    // The save clears the modified flag, so the open command below goes straight to its file
    // dialog.
    saveAs(path("asked.txt"));
    Modals modals{{chooseFile(other)}};
    f->MegnyitasClick();
    EXPECT_EQ(modals.seen, FileDialog);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Pelmar - ") + other);
}

TEST_F(StoryFilesTest, OpenReadsAnyLineEndAndUtf8FromOtherEditors)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        // A line end closes a line and starts no new one: "a\n\nb\n" gives three lines, not four,
        // and an empty file gives none.
        QStringList lines;
    };
    const QString hu = QString::fromUtf8("Mérkőzés története:");
    // CR LF counts as one end, but LF CR as two, so "b\n\rc" has an empty line between b and c.
    // The bytes C3 A9 alone would be a valid UTF-8 é, but the F5 after them is not valid, so the
    // whole file is read as Windows-1250 and each byte becomes one character: Ă, © and ő.
    const std::vector<Case> cases{
        {"Windows-1250, CR LF", "M\xE9rk\xF5z\xE9s t\xF6rt\xE9nete:\r\nb\r\n", {hu, "b"}},
        {"CR only, no end on the last line", "M\xE9rk\xF5z\xE9s t\xF6rt\xE9nete:\rb\rc", {hu, "b", "c"}},
        {"LF only with empty lines", "a\n\nb\n", {"a", "", "b"}},
        {"mixed ends", "a\r\n\r\nb\n\rc", {"a", "", "b", "", "c"}},
        {"UTF-8", hu.toUtf8() + "\nb\n", {hu, "b"}},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF" + hu.toUtf8() + "\r\n", {hu}},
        {"looks like UTF-8 but is not", "\xC3\xA9\xF5\r\n", {QString::fromUtf8("Ă©ő")}},
        {"empty file", "", {}},
    };
    const QString file = path("in.txt");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(file, c.bytes);
        Modals modals{{chooseFile(file)}};
        f->MegnyitasClick();
        EXPECT_EQ(modals.seen, FileDialog);
        EXPECT_EQ(story(), c.lines);
        // The next turn relies on this too: an unchanged story brings no save question, so the
        // file dialog is the first thing to appear.
        EXPECT_FALSE(modified());
    }
}

TEST_F(StoryFilesTest, OpeningIsRefusedWhileABoutIsUnderWayAndAllowedOnceItIsDecided)
{
    newStory();
    startBout();
    // This first press scores but leaves the bout undecided. The same press after the loop brings
    // the score to 1,0 and ends it.
    f->BBtnAO1Click();
    const QString shiro = f->EKek->text(), aka = f->EPiros->text();
    const QString file = path("earlier.txt");
    writeBytes(file, ThreeLines);

    // Running and paused alike: the old file would collect this bout's next lines.
    for (bool paused : {false, true}) {
        // The running case must come first: the pause button is pressed once, on the second turn,
        // and the bout then stays paused until the deciding point.
        SCOPED_TRACE(paused ? "paused" : "running");
        if (paused)
            f->BBtnPauseClick();
        const QStringList before = story();
        QString text;
        Modals modals{{answer(QMessageBox::Ok, &text)}};
        f->MegnyitasClick();
        // The refusal comes before anything else. Neither the save question nor a file dialog may
        // appear, since one step is given and one widget expected.
        ASSERT_EQ(modals.seen, MessageBox);
        EXPECT_EQ(text, pelmar::lang::say(pelmar::lang::msg::OpenDuringBout, f->LanguageIndex));
        EXPECT_EQ(story(), before);
        EXPECT_EQ(f->StoryFileName, QStringLiteral("Blank"));
        EXPECT_EQ(f->EKek->text(), shiro);
        EXPECT_EQ(f->EPiros->text(), aka);
    }

    // Decided, the bout writes nothing more: its story may be saved or dropped, then the old
    // file opens.
    f->BBtnAO1Click(); // 1,0 wins a one-point bout
    ASSERT_TRUE(f->BoutDecided());
    // Once decided, the usual path is back: the bout's story is unsaved, so the question comes
    // first and No drops it.
    Modals modals{{answer(QMessageBox::No), chooseFile(file)}};
    f->MegnyitasClick();
    EXPECT_EQ(modals.seen, MessageBox + FileDialog);
    // The header and two events of ThreeLines, with nothing of the bout added.
    EXPECT_EQ(story().size(), 3);
    EXPECT_EQ(f->StoryFileName, file);
}

TEST_F(StoryFilesTest, NewAndExitAskBeforeAnUnsavedStoryIsDropped)
{
    const QString header = pelmar::lang::pick(pelmar::lang::story::Header, f->LanguageIndex);
    // Saved and unchanged: no question at all.
    newStory({QStringLiteral("03:00 -> Start")});
    saveAs(path("named.txt"));
    {
        Modals none;
        f->UjClick();
        EXPECT_TRUE(none.seen.isEmpty());
        EXPECT_EQ(story(), QStringList{header});
    }

    struct Case {
        const char *what;
        std::vector<Modals::Step> steps;
        QStringList seen;
        bool goesOn;        // the story is dropped (New) / the console closes (Exit)
        const char *saved;  // file the story went to, or null
    };
    const Case cases[] = {
        {"no", {answer(QMessageBox::No)}, MessageBox, true, nullptr},
        {"cancel", {answer(QMessageBox::Cancel)}, MessageBox, false, nullptr},
        {"yes, save dialog cancelled", {answer(QMessageBox::Yes), cancelDialog()}, MessageBox + FileDialog, false,
         nullptr},
        {"yes and saved", {answer(QMessageBox::Yes), chooseFile(path("kept.txt"))}, MessageBox + FileDialog, true,
         "kept.txt"},
    };
    for (const Case &c : cases) {
        // Each case runs twice with the same steps, first for New and then for Exit. Both must ask
        // the same questions and differ only in what follows.
        for (bool exit : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (exit ? ", exit" : ", new"));
            newStory({QStringLiteral("03:00 -> Start"), QStringLiteral("02:41 -> SHIRO +1p //0,0:0,5")});
            // The New turn may have written this file already. Without the removal, the Exit turn
            // could pass on that old copy.
            QFile::remove(path("kept.txt"));
            // Removed so that finding it afterwards proves that this exit wrote it.
            QFile::remove(f->SettingsPath);
            const QStringList before = story();
            // An earlier exit may have closed the console, and the visibility check below means
            // something only if it was showing.
            f->show();
            Modals modals{c.steps};
            if (exit)
                f->KilepesClick();
            else
                f->UjClick();
            // Events the command has posted are delivered first, so the checks see the state after
            // they have taken effect.
            pelmar::test::deliverPostedEvents();
            EXPECT_EQ(modals.seen, c.seen);
            if (c.saved)
                EXPECT_EQ(pelmar::StoryLinesFromBytes(readBytes(path(c.saved))), before);
            if (exit) {
                EXPECT_EQ(f->isVisible(), !c.goesOn);
                EXPECT_EQ(QFile::exists(f->SettingsPath), c.goesOn) << "settings are written on the way out";
                // The journal goes only with a clean exit; a kept story keeps its journal.
                EXPECT_EQ(f->Journal->path().isEmpty(), c.goesOn);
            } else {
                EXPECT_EQ(story(), c.goesOn ? QStringList{header} : before);
            }
            // False in one case alone: saved, then exit. After New the fresh header is unsaved,
            // even if the old story was saved on the way. After a cancelled command, or an exit
            // answered with No, the story is still there with its changes unsaved.
            EXPECT_EQ(modified(), !(exit && c.saved)) << "a new story starts with its header unsaved";
        }
    }
}

TEST_F(StoryFilesTest, AFailedSaveLosesNothing)
{
    const QString first = path("first.txt");
    newStory({QStringLiteral("03:00 -> Start")});
    saveAs(first);
    // The file's content before the extra line is added. All the failing saves below must leave
    // exactly these bytes in it.
    const QByteArray firstBytes = readBytes(first);
    f->AppendStoryLine(QStringLiteral("02:41 -> SHIRO +1p //0,0:0,5"));
    const QStringList lines = story();
    const QString caption = f->windowTitle();

    const QString locked = path("locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    // Written before the folder loses its write permission. Mode 0555 forbids creating or
    // replacing entries in the folder, while old.txt keeps its own permissions, so the case is
    // about the folder and not the file.
    writeBytes(locked + QStringLiteral("/old.txt"), "old story\r\n");
    ::chmod(QFile::encodeName(locked).constData(), 0555);

    struct Case {
        const char *name;
        QString target;  // empty: save under the story's own name
        // A regular expression searched for in the message, so that alternatives can be given
        // where the system's reason depends on the target.
        const char *reason;
    };
    // Root may write anywhere on an ordinary file system; the kernel's own file system refuses
    // even root.
    const std::vector<Case> cases{
        {"missing folder", path("gone/story.txt"), "No such file or directory"},
        {"no permission", runningAsRoot() ? QStringLiteral("/sys/story.txt") : locked + QStringLiteral("/old.txt"),
         "Permission denied|Read-only file system"},
        {"disk full", QString(), "File too large"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = c.target.isEmpty() ? first : c.target;
        const QByteArray targetBefore = readBytes(target);
        QString message;
        // Filled and used only in the size-limit case, to put the process's own limit back after
        // the save.
        rlimit saved{};
        if (c.target.isEmpty()) {
            // A full disk as the process sees it: writing beyond a size limit fails.
            ::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &saved);
            // Copied from the current limits so that just the soft limit is lowered. An
            // unprivileged process may raise that again up to the hard limit, but could not undo a
            // lowered hard limit.
            rlimit tiny = saved;
            // The line "03:00 -> Start" with its CR LF fills 16 bytes by itself, so with the
            // header the story cannot fit. The write then fails with EFBIG, "File too large". The
            // signal is ignored because its default action would end the process.
            tiny.rlim_cur = 16;
            ::setrlimit(RLIMIT_FSIZE, &tiny);
            Modals modals{{answer(QMessageBox::Ok, &message)}};
            f->MentClick();
            ::setrlimit(RLIMIT_FSIZE, &saved);
            // The story already has a name, so the plain save opens no file dialog and the error
            // is the first thing shown.
            EXPECT_EQ(modals.seen, MessageBox);
        } else {
            Modals modals{{chooseFile(target), answer(QMessageBox::Ok, &message)}};
            f->MentMNClick();
            EXPECT_EQ(modals.seen, (QStringList{QStringLiteral("QFileDialog"), QStringLiteral("QMessageBox")}));
        }
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(target))) << message.toStdString();
        EXPECT_TRUE(message.contains(QRegularExpression(QLatin1String(c.reason)))) << message.toStdString();
        EXPECT_EQ(readBytes(target), targetBefore);
        EXPECT_EQ(story(), lines);
        EXPECT_TRUE(modified());
        // The name that was tried is not taken over: the story still belongs to the file it was
        // last saved in.
        EXPECT_EQ(f->StoryFileName, first);
        EXPECT_EQ(f->windowTitle(), caption);
    }
    ::chmod(QFile::encodeName(locked).constData(), 0755);
    EXPECT_EQ(readBytes(first), firstBytes);
    // No half-written file left beside the story.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("first.txt*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("first.txt")});
}

TEST_F(StoryFilesTest, AFailedOpenChangesNothing)
{
    newStory({QStringLiteral("03:00 -> Start")});
    const QStringList lines = story();
    const QString vanishing = path("vanishing.txt");
    // Root reads any ordinary file; a write-only file of the kernel's refuses even root.
    const QString unreadable = runningAsRoot() ? QStringLiteral("/proc/self/clear_refs") : path("unreadable.txt");
    // The file is written before its permissions are taken away, because mode 0 would refuse the
    // writing as well.
    if (!runningAsRoot()) {
        writeBytes(unreadable, "secret\r\n");
        ::chmod(QFile::encodeName(unreadable).constData(), 0);
    }
    struct Case {
        const char *name;
        QString file;
        const char *reason;
    };
    const std::vector<Case> cases{
        {"the file is gone when it is read", vanishing, "No such file or directory"},
        {"the file cannot be read", unreadable, "Permission denied|Invalid argument"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew on each turn, since the second step below removes it every time.
        writeBytes(vanishing, "a\r\n");
        QString message;
        Modals modals{{answer(QMessageBox::No),
                       [&](QWidget *w) {
                           // The step is built and run on the spot. The file still exists when the
                           // dialog makes its checks, and it is removed before the event loop
                           // returns to the command, which then tries to read it. That is the gap
                           // between choosing and reading.
                           chooseFile(c.file)(w);
                           QFile::remove(vanishing); // a stick pulled after the choice
                       },
                       answer(QMessageBox::Ok, &message)}};
        f->MegnyitasClick();
        // The save question, the file dialog and the error message. The first two went through
        // normally, so the failure lies in the reading.
        EXPECT_EQ(modals.seen.size(), 3);
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(c.file))) << message.toStdString();
        EXPECT_TRUE(message.contains(QRegularExpression(QLatin1String(c.reason)))) << message.toStdString();
        EXPECT_EQ(story(), lines);
        EXPECT_TRUE(modified());
        EXPECT_EQ(f->StoryFileName, QStringLiteral("Blank"));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Pelmar - Blank"));
    }
}

TEST_F(StoryFilesTest, PrintsThePagesChosenInThePrinterSetupToAPdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdftotext.isEmpty() || pdfinfo.isEmpty())
        GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are needed to read the printout";

    QStringList extra;
    // The time repeats after 60 lines: i = 1 and i = 61 both give 02:01. The number at the end
    // keeps each line unique, which the search for lines in order needs.
    for (int i = 1; i <= 120; ++i)
        extra << QStringLiteral("02:%1 -> SHIRO +1p //0,0:0,5 line%2").arg(i % 60, 2, 10, QLatin1Char('0')).arg(i);
    QStringList words;
    // Sixty words of four characters with 59 blanks make one line of 299 characters, meant to be
    // too wide for the page. The padded numbers let its first and last word be found in the
    // output.
    for (int i = 1; i <= 60; ++i)
        words << QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0'));
    extra << words.join(QLatin1Char(' '));
    newStory(extra);
    saveAs(path("final.txt"));

    // Held by reference: the output format and file set here must reach the same printer object
    // that the menu commands use.
    QPrinter &printer = pelmar::StoryPrinter(*f);
    const QString pdf = path("story.pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);

    // Cancelling the print dialog prints nothing.
    {
        // This comes before any printing, while the PDF does not exist yet, so its absence
        // afterwards shows that nothing was printed.
        Modals modals{{cancelDialog()}};
        f->NyomtatasClick();
        EXPECT_EQ(modals.seen, QStringList{QStringLiteral("QPrintDialog")});
        EXPECT_FALSE(QFile::exists(pdf));
    }
    {
        Modals modals{{[](QWidget *w) {
            // Found by the object name the button has in Qt's page setup dialog. The choice made
            // here is expected to last until the print command, which is what the page size check
            // proves.
            auto *landscape = w->findChild<QRadioButton *>(QStringLiteral("landscape"));
            ASSERT_NE(landscape, nullptr) << "no orientation choice in the printer setup dialog";
            landscape->click();
            qobject_cast<QDialog *>(w)->accept();
        }}};
        f->NyomtatoBClick();
        EXPECT_EQ(modals.seen, QStringList{QStringLiteral("QPageSetupDialog")});
    }
    {
        Modals modals{{[](QWidget *w) { qobject_cast<QDialog *>(w)->accept(); }}};
        f->NyomtatasClick();
        EXPECT_EQ(modals.seen, QStringList{QStringLiteral("QPrintDialog")});
    }
    ASSERT_TRUE(QFile::exists(pdf));

    // Returns the program's standard output, waiting up to 30 seconds. What it writes to standard
    // error is not included, so a failed run shows up as missing text in the checks.
    auto run = [](const QString &program, const QStringList &args) {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString info = run(pdfinfo, {pdf});
    const QRegularExpressionMatch pagesMatch = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    const QRegularExpressionMatch sizeMatch =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    ASSERT_TRUE(pagesMatch.hasMatch() && sizeMatch.hasMatch()) << info.toStdString();
    const int pages = pagesMatch.captured(1).toInt();
    // pdfinfo gives width first and height second, so a landscape page has the larger number in
    // front.
    EXPECT_GT(sizeMatch.captured(1).toDouble(), sizeMatch.captured(2).toDouble()) << "not landscape";
    // 122 lines at 10 points do not fit on two landscape pages, and do on five.
    EXPECT_GE(pages, 3);
    EXPECT_LE(pages, 5);

    const QString date = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd."));
    QString all;
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        // Equal first and last page numbers extract a single page, and "-" sends the text to
        // standard output. File name, date and page number are thus checked on each page, not just
        // somewhere in the printout.
        const QString text = run(pdftotext, {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                             QString::number(page), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(QStringLiteral("final.txt"))) << text.toStdString();
        EXPECT_TRUE(text.contains(date));
        // The reader may drop the blanks around the slash.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b%1 ?/ ?%2\\b").arg(page).arg(pages))));
        all += text;
    }
    // Every story line, in order, one per printed line; the long one wrapped.
    const QStringList printed = all.split(QLatin1Char('\n'));
    qsizetype at = 0;
    // The long line is last in the story and is left out here, because once wrapped it appears
    // nowhere as a whole line. It is checked by its first and last word below.
    for (const QString &line : story().mid(0, story().size() - 1)) {
        const qsizetype found = printed.indexOf(line, at);
        ASSERT_GE(found, 0) << "missing or out of order: " << line.toStdString();
        // The next search starts after this hit, so a line printed before its predecessor is not
        // found and counts as missing.
        at = found + 1;
    }
    // QStringList::indexOf matches the pattern against the whole entry, so this finds the printed
    // row that begins with w001, and the next search the one that ends with w060. If the line had
    // stayed in one piece, both would give the same row.
    const qsizetype firstWord = printed.indexOf(QRegularExpression(QStringLiteral("w001 .*")));
    const qsizetype lastWord = printed.indexOf(QRegularExpression(QStringLiteral(".* w060")));
    ASSERT_GE(firstWord, 0);
    EXPECT_GT(lastWord, firstWord) << "the long line was not wrapped";
}
