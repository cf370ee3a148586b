// Settings.ini: the language, the horn set, the display size mode and the bout type survive a
// restart.
// The file lives beside the executable; where that folder cannot be written (an installed
// program), the user's configuration folder takes it instead.

#include "app/Pelmar.h"
#include "app/StoredSettings.h"
#include "lang/Texts.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace pelmar {

namespace {
const QString HallSection = QStringLiteral("DisplayLayout");

QString fallbackSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/Settings.ini");
}

// The file can be written in place: its folder exists and takes new files (a save goes through
// a temporary file beside it), and the file itself, when there, may be written.
bool usable(const QString &path)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    return folder.isDir() && folder.isWritable() && (!info.exists() || info.isWritable());
}
} // namespace

void TPelmarform::ReadSettings()
{
    QString path = SettingsPath;
    // An installed program cannot keep its choices beside itself; read them where they went.
    if (!usable(SettingsPath) && QFileInfo::exists(fallbackSettingsPath()))
        path = fallbackSettingsPath();
    const TIniFile ini(path);
    StoredSettings s = ReadStoredSettings(ini);
    SettingsProblem = nullptr;
    const QString shown = QDir::toNativeSeparators(path);
    switch (ini.readProblem()) {
    case TIniFile::ReadProblem::None: break;
    case TIniFile::ReadProblem::Unreadable:
        SettingsProblem = [shown, why = ini.readErrorString()](int language) {
            return lang::say(lang::msg::SettingsUnreadable, language).arg(shown, why);
        };
        break;
    case TIniFile::ReadProblem::Folder:
        SettingsProblem = [shown](int language) {
            return lang::say(lang::msg::SettingsUnreadable, language)
                .arg(shown, lang::say(lang::msg::IsAFolder, language));
        };
        break;
    case TIniFile::ReadProblem::NotText: {
        // Nothing in it is trusted, and the exit must not write the choices into the damage:
        // it is kept aside as it was and a new file takes its place.
        s = StoredSettings{};
        const QString aside = path + QStringLiteral(".bad");
        QFile::remove(aside);
        const QString kept = QFile::rename(path, aside) ? QDir::toNativeSeparators(aside) : shown;
        SettingsProblem = [shown, kept](int language) {
            return lang::say(lang::msg::SettingsDamaged, language)
                .arg(shown, lang::say(lang::msg::NotText, language), kept);
        };
        break;
    }
    }
    LanguageIndex = s.languageIndex;
    SoundChoice = s.soundChoice;
    DisplaySizeMode = s.displaySizeMode;
    BoutType = s.boutType;
    HallLayout = s.hallLayout;
    ReadResultsSettings(ini);
    ReadControlSettings(ini);
    ReadNetBoardSettings(ini);
}

void TPelmarform::SettingChanged()
{
    if (SettingsApplied)
        WriteSettings();
}

bool TPelmarform::WriteSettings()
{
    auto writeTo = [this](const QString &path, QString *error) {
        TIniFile ini(path);
        ini.writeInteger(QStringLiteral("Language"), QStringLiteral("Type"), LanguageIndex);
        ini.writeInteger(QStringLiteral("Sound"), QStringLiteral("Type"), SoundChoice);
        ini.writeInteger(QStringLiteral("DisplaySize"), QStringLiteral("Type"), DisplaySizeMode);
        ini.writeInteger(QStringLiteral("BoutType"), QStringLiteral("Type"), rgTipus->itemIndex());
        // A file that never knew the hall layout stays as it was while the layout is off.
        const QString absent = QStringLiteral("\x01");
        if (HallLayout || ini.readString(HallSection, QStringLiteral("Type"), absent) != absent)
            ini.writeInteger(HallSection, QStringLiteral("Type"), HallLayout ? 1 : 0);
        WriteResultsSettings(ini);
        WriteControlSettings(ini);
        WriteNetBoardSettings(ini);
        const bool ok = ini.save();
        *error = ini.errorString();
        return ok;
    };
    QString error;
    if (usable(SettingsPath) && writeTo(SettingsPath, &error))
        return true;
    const QString fallback = fallbackSettingsPath();
    QDir().mkpath(QFileInfo(fallback).absolutePath());
    if (writeTo(fallback, &error))
        return true;
    qWarning("Pelmar: the settings cannot be written to %s: %s", qPrintable(fallback), qPrintable(error));
    return false;
}

} // namespace pelmar
