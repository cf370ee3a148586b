#pragma once
// A contestant's flag from the country code the entry gives. Entries come with the Olympic
// committee's three letters (GER, NED, SUI), the ISO three letters (DEU, NLD, CHE) or the ISO
// two letters (DE); the flag pictures are the ones Debian's iso-flags-svg installs.

#include <QString>

#include <span>

namespace pelmar {

struct Country {
    const char *alpha2; // ISO, lower case: also the picture's file name
    const char *alpha3; // ISO
    const char *ioc;    // empty when the territory has no Olympic committee
    const char *name;   // English, UTF-8
};

// Every country and territory the lookup knows.
std::span<const Country> Countries();

// The folder holding the flag pictures, found among the system's data folders; empty when the
// flag set is not installed.
QString FlagFolder();

// The flag picture for a code (any of the three kinds, any case, spaces around ignored); empty
// when the code is unknown or the flag set is missing, and the caller shows the code alone.
QString FlagFile(const QString &code);

// The country's English name for a code; empty when the code is unknown.
QString CountryName(const QString &code);

} // namespace pelmar
