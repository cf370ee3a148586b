/*
 * Turns a country code typed in any of three systems (two-letter ISO, three-letter ISO or Olympic)
 * into a country row, and from that row gives a display name or the path of a flag picture. A
 * constant table holds the rows, and three hashes built on the first lookup point into it. Name
 * and flag requests share the same lookup, so they agree on which country a code means. The flag
 * path also depends on the flag set being installed, while the name needs nothing but the table.
 * Unknown codes give an empty string in both cases.
 */
#include "platform/Flags.h"

#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace pelmar {

namespace {

// Every ISO 3166-1 entry, with the Olympic committee's code where the territory has one. Teams
// that are no country have no row: Kosovo (KOS, no ISO code and no picture in the flag set), the
// neutral and refugee teams (AIN, ROC, EOR) and the committees gone with their states (YUG, URS,
// GDR, TCH); their codes show alone.
const Country Table[] = {
    {"ad", "AND", "AND", "Andorra"},
    {"ae", "ARE", "UAE", "United Arab Emirates"},
    {"af", "AFG", "AFG", "Afghanistan"},
    {"ag", "ATG", "ANT", "Antigua and Barbuda"},
    {"ai", "AIA", "", "Anguilla"},
    {"al", "ALB", "ALB", "Albania"},
    {"am", "ARM", "ARM", "Armenia"},
    {"ao", "AGO", "ANG", "Angola"},
    {"aq", "ATA", "", "Antarctica"},
    {"ar", "ARG", "ARG", "Argentina"},
    {"as", "ASM", "ASA", "American Samoa"},
    {"at", "AUT", "AUT", "Austria"},
    {"au", "AUS", "AUS", "Australia"},
    {"aw", "ABW", "ARU", "Aruba"},
    {"ax", "ALA", "", "Åland Islands"},
    {"az", "AZE", "AZE", "Azerbaijan"},
    {"ba", "BIH", "BIH", "Bosnia and Herzegovina"},
    {"bb", "BRB", "BAR", "Barbados"},
    {"bd", "BGD", "BAN", "Bangladesh"},
    {"be", "BEL", "BEL", "Belgium"},
    {"bf", "BFA", "BUR", "Burkina Faso"},
    {"bg", "BGR", "BUL", "Bulgaria"},
    {"bh", "BHR", "BRN", "Bahrain"},
    {"bi", "BDI", "BDI", "Burundi"},
    {"bj", "BEN", "BEN", "Benin"},
    {"bl", "BLM", "", "Saint Barthélemy"},
    {"bm", "BMU", "BER", "Bermuda"},
    {"bn", "BRN", "BRU", "Brunei"},
    {"bo", "BOL", "BOL", "Bolivia"},
    {"bq", "BES", "", "Caribbean Netherlands"},
    {"br", "BRA", "BRA", "Brazil"},
    {"bs", "BHS", "BAH", "Bahamas"},
    {"bt", "BTN", "BHU", "Bhutan"},
    {"bv", "BVT", "", "Bouvet Island"},
    {"bw", "BWA", "BOT", "Botswana"},
    {"by", "BLR", "BLR", "Belarus"},
    {"bz", "BLZ", "BIZ", "Belize"},
    {"ca", "CAN", "CAN", "Canada"},
    {"cc", "CCK", "", "Cocos (Keeling) Islands"},
    {"cd", "COD", "COD", "DR Congo"},
    {"cf", "CAF", "CAF", "Central African Republic"},
    {"cg", "COG", "CGO", "Congo"},
    {"ch", "CHE", "SUI", "Switzerland"},
    {"ci", "CIV", "CIV", "Côte d'Ivoire"},
    {"ck", "COK", "COK", "Cook Islands"},
    {"cl", "CHL", "CHI", "Chile"},
    {"cm", "CMR", "CMR", "Cameroon"},
    {"cn", "CHN", "CHN", "China"},
    {"co", "COL", "COL", "Colombia"},
    {"cr", "CRI", "CRC", "Costa Rica"},
    {"cu", "CUB", "CUB", "Cuba"},
    {"cv", "CPV", "CPV", "Cape Verde"},
    {"cw", "CUW", "", "Curaçao"},
    {"cx", "CXR", "", "Christmas Island"},
    {"cy", "CYP", "CYP", "Cyprus"},
    {"cz", "CZE", "CZE", "Czechia"},
    {"de", "DEU", "GER", "Germany"},
    {"dj", "DJI", "DJI", "Djibouti"},
    {"dk", "DNK", "DEN", "Denmark"},
    {"dm", "DMA", "DMA", "Dominica"},
    {"do", "DOM", "DOM", "Dominican Republic"},
    {"dz", "DZA", "ALG", "Algeria"},
    {"ec", "ECU", "ECU", "Ecuador"},
    {"ee", "EST", "EST", "Estonia"},
    {"eg", "EGY", "EGY", "Egypt"},
    {"eh", "ESH", "", "Western Sahara"},
    {"er", "ERI", "ERI", "Eritrea"},
    {"es", "ESP", "ESP", "Spain"},
    {"et", "ETH", "ETH", "Ethiopia"},
    {"fi", "FIN", "FIN", "Finland"},
    {"fj", "FJI", "FIJ", "Fiji"},
    {"fk", "FLK", "", "Falkland Islands"},
    {"fm", "FSM", "FSM", "Micronesia"},
    {"fo", "FRO", "", "Faroe Islands"},
    {"fr", "FRA", "FRA", "France"},
    {"ga", "GAB", "GAB", "Gabon"},
    {"gb", "GBR", "GBR", "Great Britain"},
    {"gd", "GRD", "GRN", "Grenada"},
    {"ge", "GEO", "GEO", "Georgia"},
    {"gf", "GUF", "", "French Guiana"},
    {"gg", "GGY", "", "Guernsey"},
    {"gh", "GHA", "GHA", "Ghana"},
    {"gi", "GIB", "", "Gibraltar"},
    {"gl", "GRL", "", "Greenland"},
    {"gm", "GMB", "GAM", "Gambia"},
    {"gn", "GIN", "GUI", "Guinea"},
    {"gp", "GLP", "", "Guadeloupe"},
    {"gq", "GNQ", "GEQ", "Equatorial Guinea"},
    {"gr", "GRC", "GRE", "Greece"},
    {"gs", "SGS", "", "South Georgia and the South Sandwich Islands"},
    {"gt", "GTM", "GUA", "Guatemala"},
    {"gu", "GUM", "GUM", "Guam"},
    {"gw", "GNB", "GBS", "Guinea-Bissau"},
    {"gy", "GUY", "GUY", "Guyana"},
    {"hk", "HKG", "HKG", "Hong Kong"},
    {"hm", "HMD", "", "Heard Island and McDonald Islands"},
    {"hn", "HND", "HON", "Honduras"},
    {"hr", "HRV", "CRO", "Croatia"},
    {"ht", "HTI", "HAI", "Haiti"},
    {"hu", "HUN", "HUN", "Hungary"},
    {"id", "IDN", "INA", "Indonesia"},
    {"ie", "IRL", "IRL", "Ireland"},
    {"il", "ISR", "ISR", "Israel"},
    {"im", "IMN", "", "Isle of Man"},
    {"in", "IND", "IND", "India"},
    {"io", "IOT", "", "British Indian Ocean Territory"},
    {"iq", "IRQ", "IRQ", "Iraq"},
    {"ir", "IRN", "IRI", "Iran"},
    {"is", "ISL", "ISL", "Iceland"},
    {"it", "ITA", "ITA", "Italy"},
    {"je", "JEY", "", "Jersey"},
    {"jm", "JAM", "JAM", "Jamaica"},
    {"jo", "JOR", "JOR", "Jordan"},
    {"jp", "JPN", "JPN", "Japan"},
    {"ke", "KEN", "KEN", "Kenya"},
    {"kg", "KGZ", "KGZ", "Kyrgyzstan"},
    {"kh", "KHM", "CAM", "Cambodia"},
    {"ki", "KIR", "KIR", "Kiribati"},
    {"km", "COM", "COM", "Comoros"},
    {"kn", "KNA", "SKN", "Saint Kitts and Nevis"},
    {"kp", "PRK", "PRK", "North Korea"},
    {"kr", "KOR", "KOR", "South Korea"},
    {"kw", "KWT", "KUW", "Kuwait"},
    {"ky", "CYM", "CAY", "Cayman Islands"},
    {"kz", "KAZ", "KAZ", "Kazakhstan"},
    {"la", "LAO", "LAO", "Laos"},
    {"lb", "LBN", "LBN", "Lebanon"},
    {"lc", "LCA", "LCA", "Saint Lucia"},
    {"li", "LIE", "LIE", "Liechtenstein"},
    {"lk", "LKA", "SRI", "Sri Lanka"},
    {"lr", "LBR", "LBR", "Liberia"},
    {"ls", "LSO", "LES", "Lesotho"},
    {"lt", "LTU", "LTU", "Lithuania"},
    {"lu", "LUX", "LUX", "Luxembourg"},
    {"lv", "LVA", "LAT", "Latvia"},
    {"ly", "LBY", "LBA", "Libya"},
    {"ma", "MAR", "MAR", "Morocco"},
    {"mc", "MCO", "MON", "Monaco"},
    {"md", "MDA", "MDA", "Moldova"},
    {"me", "MNE", "MNE", "Montenegro"},
    {"mf", "MAF", "", "Saint Martin"},
    {"mg", "MDG", "MAD", "Madagascar"},
    {"mh", "MHL", "MHL", "Marshall Islands"},
    {"mk", "MKD", "MKD", "North Macedonia"},
    {"ml", "MLI", "MLI", "Mali"},
    {"mm", "MMR", "MYA", "Myanmar"},
    {"mn", "MNG", "MGL", "Mongolia"},
    {"mo", "MAC", "", "Macao"},
    {"mp", "MNP", "", "Northern Mariana Islands"},
    {"mq", "MTQ", "", "Martinique"},
    {"mr", "MRT", "MTN", "Mauritania"},
    {"ms", "MSR", "", "Montserrat"},
    {"mt", "MLT", "MLT", "Malta"},
    {"mu", "MUS", "MRI", "Mauritius"},
    {"mv", "MDV", "MDV", "Maldives"},
    {"mw", "MWI", "MAW", "Malawi"},
    {"mx", "MEX", "MEX", "Mexico"},
    {"my", "MYS", "MAS", "Malaysia"},
    {"mz", "MOZ", "MOZ", "Mozambique"},
    {"na", "NAM", "NAM", "Namibia"},
    {"nc", "NCL", "", "New Caledonia"},
    {"ne", "NER", "NIG", "Niger"},
    {"nf", "NFK", "", "Norfolk Island"},
    {"ng", "NGA", "NGR", "Nigeria"},
    {"ni", "NIC", "NCA", "Nicaragua"},
    {"nl", "NLD", "NED", "Netherlands"},
    {"no", "NOR", "NOR", "Norway"},
    {"np", "NPL", "NEP", "Nepal"},
    {"nr", "NRU", "NRU", "Nauru"},
    {"nu", "NIU", "", "Niue"},
    {"nz", "NZL", "NZL", "New Zealand"},
    {"om", "OMN", "OMA", "Oman"},
    {"pa", "PAN", "PAN", "Panama"},
    {"pe", "PER", "PER", "Peru"},
    {"pf", "PYF", "", "French Polynesia"},
    {"pg", "PNG", "PNG", "Papua New Guinea"},
    {"ph", "PHL", "PHI", "Philippines"},
    {"pk", "PAK", "PAK", "Pakistan"},
    {"pl", "POL", "POL", "Poland"},
    {"pm", "SPM", "", "Saint Pierre and Miquelon"},
    {"pn", "PCN", "", "Pitcairn Islands"},
    {"pr", "PRI", "PUR", "Puerto Rico"},
    {"ps", "PSE", "PLE", "Palestine"},
    {"pt", "PRT", "POR", "Portugal"},
    {"pw", "PLW", "PLW", "Palau"},
    {"py", "PRY", "PAR", "Paraguay"},
    {"qa", "QAT", "QAT", "Qatar"},
    {"re", "REU", "", "Réunion"},
    {"ro", "ROU", "ROU", "Romania"},
    {"rs", "SRB", "SRB", "Serbia"},
    {"ru", "RUS", "RUS", "Russia"},
    {"rw", "RWA", "RWA", "Rwanda"},
    {"sa", "SAU", "KSA", "Saudi Arabia"},
    {"sb", "SLB", "SOL", "Solomon Islands"},
    {"sc", "SYC", "SEY", "Seychelles"},
    {"sd", "SDN", "SUD", "Sudan"},
    {"se", "SWE", "SWE", "Sweden"},
    {"sg", "SGP", "SGP", "Singapore"},
    {"sh", "SHN", "", "Saint Helena"},
    {"si", "SVN", "SLO", "Slovenia"},
    {"sj", "SJM", "", "Svalbard and Jan Mayen"},
    {"sk", "SVK", "SVK", "Slovakia"},
    {"sl", "SLE", "SLE", "Sierra Leone"},
    {"sm", "SMR", "SMR", "San Marino"},
    {"sn", "SEN", "SEN", "Senegal"},
    {"so", "SOM", "SOM", "Somalia"},
    {"sr", "SUR", "SUR", "Suriname"},
    {"ss", "SSD", "SSD", "South Sudan"},
    {"st", "STP", "STP", "São Tomé and Príncipe"},
    {"sv", "SLV", "ESA", "El Salvador"},
    {"sx", "SXM", "", "Sint Maarten"},
    {"sy", "SYR", "SYR", "Syria"},
    {"sz", "SWZ", "SWZ", "Eswatini"},
    {"tc", "TCA", "", "Turks and Caicos Islands"},
    {"td", "TCD", "CHA", "Chad"},
    {"tf", "ATF", "", "French Southern Territories"},
    {"tg", "TGO", "TOG", "Togo"},
    {"th", "THA", "THA", "Thailand"},
    {"tj", "TJK", "TJK", "Tajikistan"},
    {"tk", "TKL", "", "Tokelau"},
    {"tl", "TLS", "TLS", "Timor-Leste"},
    {"tm", "TKM", "TKM", "Turkmenistan"},
    {"tn", "TUN", "TUN", "Tunisia"},
    {"to", "TON", "TGA", "Tonga"},
    {"tr", "TUR", "TUR", "Türkiye"},
    {"tt", "TTO", "TTO", "Trinidad and Tobago"},
    {"tv", "TUV", "TUV", "Tuvalu"},
    {"tw", "TWN", "TPE", "Chinese Taipei"},
    {"tz", "TZA", "TAN", "Tanzania"},
    {"ua", "UKR", "UKR", "Ukraine"},
    {"ug", "UGA", "UGA", "Uganda"},
    {"um", "UMI", "", "United States Minor Outlying Islands"},
    {"us", "USA", "USA", "United States"},
    {"uy", "URY", "URU", "Uruguay"},
    {"uz", "UZB", "UZB", "Uzbekistan"},
    {"va", "VAT", "", "Vatican City"},
    {"vc", "VCT", "VIN", "Saint Vincent and the Grenadines"},
    {"ve", "VEN", "VEN", "Venezuela"},
    {"vg", "VGB", "IVB", "British Virgin Islands"},
    {"vi", "VIR", "ISV", "United States Virgin Islands"},
    {"vn", "VNM", "VIE", "Vietnam"},
    {"vu", "VUT", "VAN", "Vanuatu"},
    {"wf", "WLF", "", "Wallis and Futuna"},
    {"ws", "WSM", "SAM", "Samoa"},
    {"ye", "YEM", "YEM", "Yemen"},
    {"yt", "MYT", "", "Mayotte"},
    {"za", "ZAF", "RSA", "South Africa"},
    {"zm", "ZMB", "ZAM", "Zambia"},
    {"zw", "ZWE", "ZIM", "Zimbabwe"},
};

// Three hashes over the same table, one for each code system, so a lookup need not scan the rows.
// The values are pointers into Table, which is constant and lives as long as the program, so they
// stay valid and nobody has to free them. The systems are kept apart because the same three
// letters can mean different places in two of them.
struct Index {
    QHash<QString, const Country *> byAlpha2, byAlpha3, byIoc;
    Index()
    {
        for (const Country &c : Table) {
            // The table keeps this code in lower case because it doubles as the flag's file name;
            // the key is raised to upper case here to match what Find looks up. The three-letter
            // codes are already upper case in the table and go in as they are, so a new row must
            // keep to that or it will not be found.
            byAlpha2.insert(QString::fromLatin1(c.alpha2).toUpper(), &c);
            byAlpha3.insert(QString::fromLatin1(c.alpha3), &c);
            // Rows without a committee code stay out. Otherwise they would all land on one empty
            // key, each replacing the one before, and an empty country code would then find the
            // last of them instead of nothing.
            if (*c.ioc)
                byIoc.insert(QString::fromLatin1(c.ioc), &c);
        }
    }
};

// Looks a code up whatever its case or surrounding spaces, and returns null when no row has it.
// Two letters are taken as ISO alpha-2; anything else is tried as an Olympic code first and as ISO
// alpha-3 second. For example " ger " becomes "GER" and finds Germany by its Olympic code, "DEU"
// misses there and finds the same row by alpha-3, and "BRN" stops at Bahrain, so Brunei has to be
// entered as "BRU" or "BN".
const Country *Find(const QString &code)
{
    // Built on the first call and constant afterwards. The language guarantees that a local static
    // is initialised once even if two threads arrive together, and later calls just read it, so no
    // lock is needed.
    static const Index index;
    const QString key = code.trimmed().toUpper();
    // A two-letter key ends here even when it is unknown, since the other two hashes hold
    // three-letter codes. "UK" gives null, for instance, because the row for Great Britain is
    // "gb".
    if (key.size() == 2)
        return index.byAlpha2.value(key);
    // The Olympic code wins where the two systems share three letters for different places
    // (BRN is Bahrain to the committee, Brunei to ISO): karate entries use the committee's.
    if (const Country *c = index.byIoc.value(key))
        return c;
    // Reached by codes the committee does not use, such as "CHE" for Switzerland, and by
    // territories without a committee code, such as "GRL" for Greenland. A missing key yields a
    // null pointer, which callers must test.
    return index.byAlpha3.value(key);
}

} // namespace

// A view of the table itself, not a copy; it stays valid for the whole run. Rows come in order of
// their two-letter code, not of their name: United Arab Emirates ("ae") stands before Afghanistan
// ("af"), so a list shown to people needs its own sorting.
std::span<const Country> Countries() { return Table; }

// Searches the system's shared data folders for the flag set once and keeps the answer. An empty
// result is kept as well, so a flag set installed while the program runs is not noticed until the
// next start. LocateDirectory is needed because locate() looks for plain files by default.
QString FlagFolder()
{
    // The 4:3 pictures rather than the square ones: most national flags are 3:2 or 2:1, and a
    // square crop beside a name reads as a badge, not a flag.
    static const QString folder = QStandardPaths::locate(
        QStandardPaths::GenericDataLocation, QStringLiteral("iso-flags-svg/country-4x3"), QStandardPaths::LocateDirectory);
    return folder;
}

// Gives the full path of the flag picture, or an empty string when the code is unknown, the flag
// set is absent or it has no picture for that country. Different spellings of one country lead to
// the same path, so FlagImage, which keys its cache on the path, keeps one picture for "GER",
// "DEU" and "de" at a given height.
QString FlagFile(const QString &code)
{
    const Country *c = Find(code);
    const QString folder = FlagFolder();
    if (!c || folder.isEmpty())
        return {};
    // The file name is the lower-case two-letter code whatever system the caller used: "SUI" finds
    // the row "ch" and gives "ch.svg" in the flag folder. Case matters here on file systems that
    // tell upper from lower.
    const QString path = folder + QLatin1Char('/') + QLatin1String(c->alpha2) + QStringLiteral(".svg");
    // Checked again on each call, unlike the folder, so a single picture added or removed during
    // the run is noticed.
    return QFileInfo::exists(path) ? path : QString();
}

// The English name for a code in any of the three systems, or a null string when the code is
// unknown. It works without the flag set.
QString CountryName(const QString &code)
{
    const Country *c = Find(code);
    // Names hold accented letters, as in "Côte d'Ivoire" and "Türkiye", so they are decoded as
    // UTF-8; the Latin-1 conversion that serves for the plain ASCII codes would garble them.
    return c ? QString::fromUtf8(c->name) : QString();
}

} // namespace pelmar
