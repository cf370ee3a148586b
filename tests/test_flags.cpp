// A contestant's country code to the flag picture and the country's name.

#include "platform/FlagImage.h"
#include "platform/Flags.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include <string>

using namespace pelmar;

namespace {

QString Latin(const char *s) { return QString::fromLatin1(s); }
// Compared as std::string, so a failure shows the text.
std::string Str(const QString &s) { return s.toStdString(); }

// Each row's three codes lead to its own picture, and that picture is installed. A row whose ISO
// three letters are another place's Olympic code (BRN) is the one exception the lookup makes.
TEST(Flags, EveryCodeOfTheTableHasItsFlagInstalled)
{
    ASSERT_FALSE(FlagFolder().isEmpty()) << "the flag set (iso-flags-svg) is not installed";
    QSet<QString> iocCodes;
    for (const Country &c : Countries())
        if (*c.ioc)
            iocCodes.insert(Latin(c.ioc));

    int ioc = 0;
    for (const Country &c : Countries()) {
        const QString expected = FlagFolder() + QLatin1Char('/') + Latin(c.alpha2) + QStringLiteral(".svg");
        ASSERT_TRUE(QFileInfo(expected).isFile()) << expected.toStdString();
        EXPECT_EQ(Str(FlagFile(Latin(c.alpha2))), Str(expected)) << c.alpha2;
        if (!iocCodes.contains(Latin(c.alpha3))) {
            EXPECT_EQ(Str(FlagFile(Latin(c.alpha3))), Str(expected)) << c.alpha3;
        }
        if (*c.ioc) {
            ++ioc;
            EXPECT_EQ(Str(FlagFile(Latin(c.ioc))), Str(expected)) << c.ioc;
        }
        EXPECT_FALSE(CountryName(Latin(c.alpha2)).isEmpty()) << c.alpha2;
    }
    // Every ISO 3166-1 entry; every Olympic committee but Kosovo's, which has no flag in the set.
    EXPECT_EQ(Countries().size(), 249u);
    EXPECT_EQ(ioc, 205);
}

// A code twice in one system would make the second row unreachable; a code of the wrong shape
// could never be typed by an entry.
TEST(Flags, EachCodeIsWellFormedAndOnceInItsSystem)
{
    const QRegularExpression alpha2(QStringLiteral("^[a-z]{2}$")), upper3(QStringLiteral("^[A-Z]{3}$"));
    QSet<QString> seen2, seen3, seenIoc;
    for (const Country &c : Countries()) {
        EXPECT_TRUE(alpha2.match(Latin(c.alpha2)).hasMatch()) << c.alpha2;
        EXPECT_TRUE(upper3.match(Latin(c.alpha3)).hasMatch()) << c.alpha3;
        EXPECT_TRUE(!*c.ioc || upper3.match(Latin(c.ioc)).hasMatch()) << c.ioc;
        EXPECT_FALSE(seen2.contains(Latin(c.alpha2))) << c.alpha2;
        EXPECT_FALSE(seen3.contains(Latin(c.alpha3))) << c.alpha3;
        EXPECT_FALSE(*c.ioc && seenIoc.contains(Latin(c.ioc))) << c.ioc;
        seen2.insert(Latin(c.alpha2));
        seen3.insert(Latin(c.alpha3));
        if (*c.ioc)
            seenIoc.insert(Latin(c.ioc));
    }
}

struct Tricky {
    const char *code;
    const char *file; // picture's base name; empty when the code must show alone
    const char *name;
};

const Tricky TrickyCodes[] = {
    // Olympic codes that are neither ISO code
    {"GER", "de", "Germany"}, {"NED", "nl", "Netherlands"}, {"SUI", "ch", "Switzerland"},
    {"CRO", "hr", "Croatia"}, {"DEN", "dk", "Denmark"}, {"GRE", "gr", "Greece"},
    {"POR", "pt", "Portugal"}, {"RSA", "za", "South Africa"}, {"UAE", "ae", "United Arab Emirates"},
    {"KSA", "sa", "Saudi Arabia"}, {"INA", "id", "Indonesia"}, {"PHI", "ph", "Philippines"},
    {"IRI", "ir", "Iran"}, {"TPE", "tw", "Chinese Taipei"}, {"HKG", "hk", "Hong Kong"},
    {"MAS", "my", "Malaysia"}, {"ALG", "dz", "Algeria"}, {"SLO", "si", "Slovenia"},
    // the same three letters mean another place to ISO: the Olympic meaning wins
    {"BRN", "bh", "Bahrain"}, {"BRU", "bn", "Brunei"},
    // ISO three letters
    {"DEU", "de", "Germany"}, {"NLD", "nl", "Netherlands"}, {"CHE", "ch", "Switzerland"},
    {"HRV", "hr", "Croatia"}, {"MAC", "mo", "Macao"},
    // case and spaces
    {"ger", "de", "Germany"}, {" Ned ", "nl", "Netherlands"}, {"\tsui\n", "ch", "Switzerland"},
    // ISO two letters
    {"DE", "de", "Germany"}, {"nl", "nl", "Netherlands"}, {" ch", "ch", "Switzerland"},
    // unknown, or no country: the code shows alone
    {"XYZ", "", ""}, {"", "", ""}, {"   ", "", ""}, {"G ER", "", ""}, {"GERM", "", ""},
    {"D", "", ""}, {"KOS", "", ""}, {"AIN", "", ""}, {"ROC", "", ""},
    // pictures in the set that are no country's
    {"eu", "", ""}, {"zz", "", ""}, {"_generic", "", ""},
};

TEST(Flags, TrickyCodes)
{
    for (const Tricky &t : TrickyCodes) {
        const QString file = FlagFile(Latin(t.code));
        if (*t.file)
            EXPECT_EQ(Str(file), Str(FlagFolder() + QLatin1Char('/') + Latin(t.file) + QStringLiteral(".svg")))
                << '"' << t.code << '"';
        else
            EXPECT_TRUE(file.isEmpty()) << '"' << t.code << "\" gave " << file.toStdString();
        EXPECT_EQ(Str(CountryName(Latin(t.code))), t.name) << '"' << t.code << '"';
    }
}

// The number of different colours in a picture, counted up to `enough`.
int coloursIn(const QImage &image, int enough)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height() && seen.size() < enough; ++y)
        for (int x = 0; x < image.width() && seen.size() < enough; ++x)
            seen.insert(image.pixel(x, y));
    return int(seen.size());
}

// A picture the renderer could not read comes out empty or in one colour: every flag of the
// table must come out as a flag, at the asked height and 4:3.
TEST(FlagImage, EveryCountryOfTheTableRendersAsAFlag)
{
    ASSERT_FALSE(FlagFolder().isEmpty()) << "the flag set (iso-flags-svg) is not installed";
    for (const Country &c : Countries()) {
        const QImage flag = FlagImage(Latin(c.alpha3), 24);
        ASSERT_FALSE(flag.isNull()) << c.alpha3;
        EXPECT_EQ(flag.size(), QSize(32, 24)) << c.alpha3;
        EXPECT_GE(coloursIn(flag, 2), 2) << c.alpha3 << " is all one colour";
        // The picture fills its box: opaque inside, the edges at most softened by smoothing
        // (the board draws a border over them), and where two shapes meet.
        long alpha = 0;
        for (int y = 0; y < flag.height(); ++y)
            for (int x = 0; x < flag.width(); ++x)
                alpha += qAlpha(flag.pixel(x, y));
        EXPECT_GE(alpha / (32 * 24), 224) << c.alpha3 << " is not all there";
        for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 23), QPoint(31, 23)})
            EXPECT_GE(qAlpha(flag.pixel(corner)), 128) << c.alpha3 << " at " << corner.x() << "," << corner.y();
    }
}

struct Picture {
    const char *code;
    int height;
    QSize size; // empty: no picture
};
const Picture Pictures[] = {
    {"HUN", 1, {1, 1}}, {"hu", 3, {4, 3}}, {"GER", 17, {23, 17}}, {"DEU", 48, {64, 48}}, {" jpn ", 300, {400, 300}},
    // no flag for the code: the caller writes the code
    {"XYZ", 24, {}}, {"", 24, {}}, {"KOS", 24, {}}, {"eu", 24, {}},
    // no sensible size
    {"HUN", 0, {}}, {"HUN", -24, {}}, {"HUN", 100000, {}},
};

TEST(FlagImage, SizesAndCodesWithoutAPicture)
{
    for (const Picture &t : Pictures) {
        const QImage flag = FlagImage(Latin(t.code), t.height);
        EXPECT_EQ(flag.size(), t.size.isEmpty() ? QSize(0, 0) : t.size) << '"' << t.code << "\" " << t.height;
        EXPECT_EQ(flag.isNull(), t.size.isEmpty()) << '"' << t.code << "\" " << t.height;
    }
}

// The right picture, the right way up, the same each time it is asked for (once drawn, then kept).
TEST(FlagImage, StripesInTheirPlaces)
{
    struct Stripe {
        const char *code;
        QPoint at; // on a 48-pixel-high flag
        QColor colour;
    };
    const Stripe stripes[] = {
        {"HUN", {32, 4}, QColor(0xd4, 0x35, 0x16)}, {"HUN", {32, 24}, Qt::white}, {"HUN", {32, 44}, QColor(0x38, 0x8d, 0x00)},
        {"NED", {32, 4}, QColor(0xae, 0x1c, 0x28)}, {"NED", {32, 44}, QColor(0x21, 0x46, 0x8b)},
        {"GER", {32, 4}, Qt::black}, {"GER", {32, 24}, QColor(0xff, 0x00, 0x00)}, {"GER", {32, 44}, QColor(0xff, 0xe6, 0x00)},
        {"JPN", {32, 24}, QColor(0xd3, 0x00, 0x00)}, {"JPN", {3, 3}, Qt::white},
    };
    for (const Stripe &s : stripes) {
        const QImage first = FlagImage(Latin(s.code), 48);
        ASSERT_FALSE(first.isNull()) << s.code;
        EXPECT_EQ(QColor(first.pixel(s.at)).name().toStdString(), s.colour.name().toStdString())
            << s.code << " at " << s.at.x() << "," << s.at.y();
        EXPECT_EQ(FlagImage(Latin(s.code), 48), first) << s.code;
    }
}

} // namespace
