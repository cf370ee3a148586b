// Settings.ini as the console reads it at start, on any bytes: nothing crashes, hangs or trips
// a sanitizer, the bout type is always one of the two, the operator's keys never give two
// commands one key, and every choice the console writes back into the file (whatever else the
// file holds) reads back as written.

#include "aids/ControlMap.h"
#include "app/StoredSettings.h"
#include "platform/IniFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace pelmar;

namespace {
int intFrom(const uint8_t *data, size_t size, size_t at)
{
    uint32_t v = 0;
    if (size >= at + sizeof v)
        std::memcpy(&v, data + at, sizeof v);
    return static_cast<int>(v);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TIniFile ini = TIniFile::FromBytes(bytes);
    const StoredSettings read = ReadStoredSettings(ini);
    if (read.boutType != 0 && read.boutType != 1)
        std::abort();

    // The operator's keys and buttons: whatever the file holds, the profile in force gives no
    // key or button to two commands, and what is written back reads back the same.
    TControlProfiles profiles;
    profiles.read(ini);
    const TControlMap &map = profiles.active();
    for (int i = 0; i < KeyCount; ++i)
        if (map.keyClash(i, map.key(i)) >= 0 || map.padClash(i, map.pad(i)) >= 0)
            std::abort();
    profiles.markChanged();
    TIniFile rewritten = TIniFile::FromBytes(bytes);
    profiles.write(rewritten);
    TControlProfiles again;
    QStringList damaged;
    again.read(TIniFile::FromBytes(rewritten.bytes()), &damaged);
    if (!damaged.isEmpty() || again.names() != profiles.names() || again.current() != profiles.current()
        || !(again.active() == profiles.active()))
        std::abort();

    // Write choices into the fuzzed file, as a close does, and read the saved bytes again.
    StoredSettings chosen;
    chosen.languageIndex = intFrom(data, size, 0);
    chosen.soundChoice = intFrom(data, size, 4);
    chosen.displaySizeMode = intFrom(data, size, 8);
    chosen.boutType = size > 12 ? data[12] & 1 : 0;
    chosen.hallLayout = size > 13 && (data[13] & 1);
    ini.writeInteger(QStringLiteral("Language"), QStringLiteral("Type"), chosen.languageIndex);
    ini.writeInteger(QStringLiteral("Sound"), QStringLiteral("Type"), chosen.soundChoice);
    ini.writeInteger(QStringLiteral("DisplaySize"), QStringLiteral("Type"), chosen.displaySizeMode);
    ini.writeInteger(QStringLiteral("BoutType"), QStringLiteral("Type"), chosen.boutType);
    ini.writeInteger(QStringLiteral("DisplayLayout"), QStringLiteral("Type"), chosen.hallLayout ? 1 : 0);
    const StoredSettings back = ReadStoredSettings(TIniFile::FromBytes(ini.bytes()));
    if (back.languageIndex != chosen.languageIndex || back.soundChoice != chosen.soundChoice
        || back.displaySizeMode != chosen.displaySizeMode || back.boutType != chosen.boutType
        || back.hallLayout != chosen.hallLayout)
        std::abort();
    return 0;
}
