#pragma once
// What Settings.ini holds, as the console reads it at start.

#include "platform/IniFile.h"

namespace pelmar {

struct StoredSettings {
    int languageIndex = 1;
    int soundChoice = 0;
    int displaySizeMode = 1;
    int boutType = 0; // 0 or 1, whatever the file says
    bool hallLayout = false;
};

StoredSettings ReadStoredSettings(const TIniFile &ini);

} // namespace pelmar
