#include "Fixture.h"

#include "platform/Controls.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>
#include <QAction>
#include <QRadioButton>

#include <functional>

using namespace pelmar;
using pelmar::test::writeBytes;

namespace {

class SettingsTest : public pelmar::test::ConsoleTest {
protected:
    static QString written(const QString &path, const char *section)
    {
        return TIniFile(path).readString(QLatin1String(section), QStringLiteral("Type"), QStringLiteral("missing"));
    }
    std::array<int, 3> fields() const { return {f->LanguageIndex, f->SoundChoice, f->DisplaySizeMode}; }
};

struct StoredCase {
    const char *name;
    const char *file; // null: no file at all
    std::array<int, 3> read;    // language, sound, display size as read
    std::array<int, 3> applied; // after the start-up step, and as written back
};

const StoredCase StoredCases[] = {
    {"no file", nullptr, {1, 0, 1}, {1, 0, 1}},
    {"language 7", "[Language]\r\nType=7\r\n", {7, 0, 1}, {1, 0, 1}},
    {"custom horns", "[Sound]\r\nType=6\r\n", {1, 6, 1}, {1, 0, 1}},
    {"sound 9", "[Sound]\r\nType=9\r\n", {1, 9, 1}, {1, 0, 1}},
    {"0x2", "[DisplaySize]\r\nType=0x2\r\n", {1, 0, 2}, {1, 0, 2}},
    {"$2", "[DisplaySize]\nType=$2\n", {1, 0, 2}, {1, 0, 2}},
    {"all chosen", "[Language]\nType=0\n[Sound]\nType=3\n[DisplaySize]\nType=0\n", {0, 3, 0}, {0, 3, 0}},
    {"german, area F", "[Language]\nType=2\n[Sound]\nType=5\n", {2, 5, 1}, {2, 5, 1}},
    {"not integers", "[Language]\nType=abc\n[Sound]\nType=\n[DisplaySize]\nType=1.5\n", {1, 0, 1}, {1, 0, 1}},
};

} // namespace

TEST_F(SettingsTest, StoredChoicesAreReadAppliedAndWrittenBack)
{
    for (const StoredCase &c : StoredCases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("%1.ini").arg(&c - StoredCases));
        if (c.file)
            writeBytes(path, c.file);
        f->SettingsPath = path;
        f->ReadSettings();
        EXPECT_EQ(fields(), c.read);
        f->TSettingsTimer();
        EXPECT_EQ(fields(), c.applied);
        ASSERT_TRUE(f->WriteSettings());
        EXPECT_EQ(written(path, "Language"), QString::number(c.applied[0]));
        EXPECT_EQ(written(path, "Sound"), QString::number(c.applied[1]));
        EXPECT_EQ(written(path, "DisplaySize"), QString::number(c.applied[2]));
    }
}

TEST_F(SettingsTest, WritingKeepsEverythingElseInTheFile)
{
    const QString path = dir.filePath(QStringLiteral("Settings.ini"));
    writeBytes(path, "; hall 2 console\r\n[Hall]\r\nName=Hall 2\r\n[Language]\r\nType=0\r\nNote=keep me\r\n"
                    "[Printer]\r\nCopies=3\r\n");
    f->SettingsPath = path;
    f->ReadSettings();
    f->LanguageIndex = 2;
    ASSERT_TRUE(f->WriteSettings());
    const TIniFile ini(path);
    EXPECT_EQ(ini.readString(QStringLiteral("Hall"), QStringLiteral("Name"), {}), QStringLiteral("Hall 2"));
    EXPECT_EQ(ini.readString(QStringLiteral("Language"), QStringLiteral("Note"), {}), QStringLiteral("keep me"));
    EXPECT_EQ(ini.readString(QStringLiteral("Printer"), QStringLiteral("Copies"), {}), QStringLiteral("3"));
    EXPECT_EQ(written(path, "Language"), QStringLiteral("2"));
    EXPECT_EQ(written(path, "Sound"), QStringLiteral("0"));
    EXPECT_EQ(written(path, "DisplaySize"), QStringLiteral("1"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("; hall 2 console\r\n[Hall]\r\n"));
}

TEST_F(SettingsTest, TheBoutTypeSurvivesARestart)
{
    const std::pair<const char *, int> cases[] = {
        {"", 0}, {"[BoutType]\nType=1\n", 1}, {"[BoutType]\nType=0\n", 0}, {"[BoutType]\nType=5\n", 0}};
    for (auto [text, type] : cases) {
        SCOPED_TRACE(text);
        const QString path = dir.filePath(QStringLiteral("bout.ini"));
        writeBytes(path, text);
        f->SettingsPath = path;
        f->ReadSettings();
        f->TSettingsTimer();
        EXPECT_EQ(f->rgTipus->itemIndex(), type);
    }
    // Chosen by the operator, written on the way out, chosen again at the next start.
    f->rgTipus->setItemIndex(1);
    ASSERT_TRUE(f->WriteSettings());
    EXPECT_EQ(written(f->SettingsPath, "BoutType"), QStringLiteral("1"));
    f->rgTipus->setItemIndex(0);
    f->ReadSettings();
    f->TSettingsTimer();
    EXPECT_EQ(f->rgTipus->itemIndex(), 1);
}

// Installed where it cannot write beside itself, the program keeps its choices in the user's
// configuration folder, reads them back from there, and still ends when closed.
TEST_F(SettingsTest, UnwritableFolderFallsBackToTheConfigFolderAndCloseStillEnds)
{
    const QString fallback =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/Settings.ini");
    QFile::remove(fallback);
    // A folder that is really a file: nothing can be made inside it, whoever runs the tests.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    writeBytes(blocker, "");
    f->SettingsPath = blocker + QStringLiteral("/Settings.ini");
    f->LanguageIndex = 2;
    f->SoundChoice = 4;
    f->DisplaySizeMode = 0;

    QTimer::singleShot(0, f, [this] { f->FormClose(); });
    QTimer stuck; // ends the loop with a failure code if closing does not end it
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, &stuck, [] { QCoreApplication::exit(99); });
    stuck.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);

    EXPECT_EQ(written(fallback, "Language"), QStringLiteral("2"));
    EXPECT_EQ(written(fallback, "Sound"), QStringLiteral("4"));
    EXPECT_EQ(written(fallback, "DisplaySize"), QStringLiteral("0"));

    // The next start reads the choices from there; a usable file beside the program wins.
    f->ReadSettings();
    EXPECT_EQ(fields(), (std::array<int, 3>{2, 4, 0}));
    f->SettingsPath = dir.filePath(QStringLiteral("beside.ini"));
    writeBytes(f->SettingsPath, "[Language]\nType=0\n");
    f->ReadSettings();
    EXPECT_EQ(fields(), (std::array<int, 3>{0, 0, 1}));
    QFile::remove(fallback);
}

// A crash must not take the operator's choices with it: each is on disk as soon as it is made,
// while applying the file at start-up writes nothing.
TEST_F(SettingsTest, EachChoiceIsOnDiskAsSoonAsItIsMade)
{
    const QString path = dir.filePath(QStringLiteral("Settings.ini"));
    const char *text = "[Language]\r\nType=0\r\n[Sound]\r\nType=2\r\n[DisplaySize]\r\nType=1\r\n";
    writeBytes(path, text);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    f->SettingsPath = path;
    f->ReadSettings();
    f->TSettingsTimer();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray(text)) << "start-up wrote the file it had just read";
    }
    struct Choice {
        const char *what;
        std::function<void()> make;
        const char *section;
        const char *value;
    };
    const Choice choices[] = {
        {"language", [this] { f->Nemet->trigger(); }, "Language", "2"},
        {"horns", [this] { f->ZADU5E1->trigger(); }, "Sound", "4"},
        {"board size", [this] { f->Meretezheto->trigger(); }, "DisplaySize", "2"},
        {"hall layout", [this] { f->CsarnokNezet->trigger(); }, "DisplayLayout", "1"},
        {"bout type", [this] { f->rgTipus->item(1)->click(); }, "BoutType", "1"},
    };
    for (const Choice &c : choices) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_EQ(written(path, c.section), QLatin1String(c.value));
    }
}
