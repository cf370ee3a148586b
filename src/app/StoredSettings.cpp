#include "app/StoredSettings.h"

namespace pelmar {

StoredSettings ReadStoredSettings(const TIniFile &ini)
{
    const QString type = QStringLiteral("Type");
    StoredSettings s;
    s.languageIndex = ini.readInteger(QStringLiteral("Language"), type, s.languageIndex);
    s.soundChoice = ini.readInteger(QStringLiteral("Sound"), type, s.soundChoice);
    s.displaySizeMode = ini.readInteger(QStringLiteral("DisplaySize"), type, s.displaySizeMode);
    // A restart must not turn an intended 3-point bout into one that the first point ends.
    s.boutType = ini.readInteger(QStringLiteral("BoutType"), type, 0) == 1 ? 1 : 0;
    s.hallLayout = ini.readInteger(QStringLiteral("DisplayLayout"), type, 0) == 1;
    return s;
}

} // namespace pelmar
