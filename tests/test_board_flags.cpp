// Flags beside the contestants' names on the scoreboard, in the fixed layout and the hall
// layout, looked at as the hall sees them: the board is grabbed and its pixels searched for the
// flag's own colours. With PELMAR_BOARD_SHOTS set to a folder the pictures are written there.

#include "Fixture.h"

#include "display/BoardState.h"
#include "display/HallBoard.h"
#include "display/HallLayout.h"
#include "display/HallText.h"
#include "display/Kijelzo.h"
#include "kit/MidBout.h"
#include "platform/Controls.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QImage>

#include <climits>
#include <cstdlib>
#include <vector>

using pelmar::BoutCard;
using pelmar::TDisplay;
using pelmar::test::ConsoleTest;

namespace {

const QString Club1 = QStringLiteral("Szentendrei Karate Egyesület");
const QString Club2 = QStringLiteral("Karate-Dojo München-Schwabing");

// Colours only the flag has on the board, and how much of the flag's width and height they
// cover together: stripes all of it, Japan's disc the middle.
struct FlagColours {
    const char *code;
    std::vector<QRgb> colours;
    double widthShare, heightShare;
};
const FlagColours Signatures[] = {
    {"HUN", {qRgb(0xd4, 0x35, 0x16), qRgb(0x38, 0x8d, 0x00)}, 1.0, 1.0},
    {"JPN", {qRgb(0xd3, 0x00, 0x00)}, 0.6 * 3 / 4, 0.6},
    {"NED", {qRgb(0xae, 0x1c, 0x28), qRgb(0x21, 0x46, 0x8b)}, 1.0, 1.0},
    {"GER", {qRgb(0xff, 0x00, 0x00), qRgb(0xff, 0xe6, 0x00)}, 1.0, 2.0 / 3},
};
const FlagColours &signature(const QString &code)
{
    for (const FlagColours &f : Signatures)
        if (code == QLatin1String(f.code))
            return f;
    static const FlagColours none{"", {}, 1.0, 1.0};
    return none;
}

bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Where a colour is in an area of the picture, and on how many pixels.
struct Found {
    QRect box;
    int pixels = 0;
};
template <typename Test> Found find(const QImage &img, const QRect &area, Test test)
{
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1, n = 0;
    const QRect r = area & img.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (test(x, img.pixel(x, y))) {
                ++n;
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
    return {n ? QRect(QPoint(left, top), QPoint(right, bottom)) : QRect(), n};
}

bool sameIn(const QImage &a, const QImage &b, const QRect &area)
{
    const QRect r = area & a.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((a.pixel(x, y) & 0xffffff) != (b.pixel(x, y) & 0xffffff))
                return false;
    return true;
}

class BoardFlagsTest : public ConsoleTest
{
  protected:
    TDisplay *d = nullptr;
    bool hall = false;
    void SetUp() override
    {
        ConsoleTest::SetUp();
        d = pelmar::Display;
        f->AngolClick();
        f->CBdisplay->setChecked(true);
        processEvents();
        pelmar::kit::PlayMidBout(*f);
        f->BBtnPause->click();
    }
    void layout(bool inHall, bool swapped)
    {
        hall = inHall;
        if (hall != f->CsarnokNezet->isChecked())
            f->CsarnokNezet->trigger();
        f->CBInvert->setChecked(swapped);
        d->resize(1920, 1080);
        processEvents();
    }
    QImage board(const QString &shotName = QString())
    {
        processEvents();
        QWidget *w = d->HallLayoutShown() ? static_cast<QWidget *>(d->Hall) : d;
        const QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString folder = qEnvironmentVariable("PELMAR_BOARD_SHOTS");
        if (!shotName.isEmpty() && !folder.isEmpty()) {
            QDir().mkpath(folder);
            img.save(folder + u'/' + shotName + QStringLiteral(".png"));
        }
        return img;
    }
    void show(const QString &shiro, const QString &shiroCountry, const QString &aka, const QString &akaCountry)
    {
        BoutCard c;
        c.tournament = QStringLiteral("Budapest Open");
        c.category = QStringLiteral("Kumite -75 kg");
        c.boutNumber = QStringLiteral("12");
        c.shiro = {shiro, Club1, shiroCountry};
        c.aka = {aka, Club2, akaCountry};
        ASSERT_TRUE(f->SetCard(c));
    }
    // Where the name is written on the block at `side` (0 left, 1 right), and the club.
    QRect nameRow(int side) const
    {
        if (hall) {
            const QRect strip = pelmar::LayOutHall(d->width(), d->height(), true).captions[size_t(side)];
            return strip.adjusted(0, strip.height() / 2, 0, 0);
        }
        const pelmar::TTextBox *name = side ? d->NameRight : d->NameLeft;
        return {name->mapTo(d, QPoint(0, 0)), name->size()};
    }
    QRect clubRow(int side) const
    {
        if (hall) {
            const QRect strip = pelmar::LayOutHall(d->width(), d->height(), true).captions[size_t(side)];
            return strip.adjusted(0, 0, 0, -strip.height() * 3 / 5);
        }
        const pelmar::TTextBox *club = side ? d->ClubRight : d->ClubLeft;
        return {club->mapTo(d, QPoint(0, 0)), club->size()};
    }
    QRect block(int side) const
    {
        if (hall)
            return pelmar::LayOutHall(d->width(), d->height(), true).blocks[size_t(side)];
        const QWidget *b = side ? static_cast<QWidget *>(d->Panel2) : d->Panel1;
        return {b->mapTo(d, QPoint(0, 0)), b->size()};
    }
};

struct Beside {
    bool hall;
    bool swapped;
    const char *shiro, *shiroCountry, *aka, *akaCountry;
};
const Beside BesideCases[] = {
    {false, false, "Szentgyörgyvölgyi-Kőszeghy Ágoston", "HUN", "Yamaguchi-Takahashi Kentaro", "JPN"},
    {true, false, "Szentgyörgyvölgyi-Kőszeghy Ágoston", "HUN", "Yamaguchi-Takahashi Kentaro", "JPN"},
    {false, true, "van der Westhuizen-Bakker Maarten", "NED", "Müller-Lüdenscheidt Hans-Jürgen", "GER"},
    {true, true, "van der Westhuizen-Bakker Maarten", "NED", "Müller-Lüdenscheidt Hans-Jürgen", "GER"},
    {true, false, "Kiss Éva", "GER", "Ng Li", "HUN"},
    {false, false, "Kiss Éva", "GER", "Ng Li", "HUN"},
};

} // namespace

// The flag stands on the block's outer side of the name, level with it and close to it, in the
// flag's own colours; the block on each side carries its own contestant's flag after the swap.
TEST_F(BoardFlagsTest, FlagBesideEachNameOnTheOuterSide)
{
    for (const Beside &c : BesideCases) {
        const QString what = QStringLiteral("%1-%2-%3%4")
                                 .arg(c.hall ? "hall" : "fixed", c.shiroCountry, c.akaCountry,
                                      c.swapped ? "-swapped" : "");
        SCOPED_TRACE(what.toStdString() + " " + c.shiro);
        layout(c.hall, c.swapped);
        show(QString::fromUtf8(c.shiro), QLatin1String(c.shiroCountry), QString::fromUtf8(c.aka),
             QLatin1String(c.akaCountry));
        const QImage img = board(what + (QString::fromUtf8(c.shiro).size() > 10 ? "-long" : ""));
        const pelmar::BoardState state = pelmar::CurrentBoardState(*f);
        EXPECT_EQ(state.left.country, QLatin1String(c.swapped ? c.akaCountry : c.shiroCountry));
        for (int side : {0, 1}) {
            const QString country = QLatin1String((side == 0) != c.swapped ? c.shiroCountry : c.akaCountry);
            SCOPED_TRACE(side ? "right" : "left");
            const QRect row = nameRow(side);
            const FlagColours &colours = signature(country);
            QRect flag;
            for (QRgb colour : colours.colours) {
                const Found found = find(img, row, [&](int, QRgb p) { return near(p, colour, 8); });
                EXPECT_GE(found.pixels, 20) << country.toStdString() << " " << QColor(colour).name().toStdString();
                flag |= found.box;
            }
            ASSERT_TRUE(flag.isValid());
            // The whole flag's columns, from where its colours are.
            const int halfWidth = int(flag.width() / colours.widthShare / 2) + 2;
            const int left = flag.center().x() - halfWidth, right = flag.center().x() + halfWidth;
            EXPECT_GE(flag.height() / colours.heightShare, c.hall ? 50 : 30) << "too small to see across a hall";
            EXPECT_TRUE(block(side).contains(QRect(left, flag.top(), right - left, flag.height())));
            // The name's ink: the text colour on the strip's ground, outside the flag's columns.
            const QRgb ground = img.pixel(row.center().x(), row.top() + 1);
            const QRgb ink = pelmar::halltext::inkOn(QColor(ground)).rgb();
            const Found text = find(img, row, [&](int x, QRgb p) { return (x < left || x > right) && near(p, ink, 16); });
            ASSERT_GT(text.pixels, 50) << "no name";
            if (side == 0)
                EXPECT_LT(right, text.box.left()) << "the flag is left of the name on the left block";
            else
                EXPECT_GT(left, text.box.right()) << "the flag is right of the name on the right block";
            const int gap = side == 0 ? text.box.left() - right : left - text.box.right();
            EXPECT_LE(gap, flag.height() / colours.heightShare) << "the flag stands apart from its name";
            EXPECT_LT(std::abs(flag.center().y() - text.box.center().y()), text.box.height() / 2)
                << "the flag is not level with the name";
        }
    }
}

namespace {

struct CodeCase {
    const char *code;
    bool flag; // otherwise the code is written before the club
};
const CodeCase CodeCases[] = {{"HUN", true}, {"hu", true}, {"NED", true}, {"XYZ", false}, {"KOS", false}};

} // namespace

// Against the same card with no country: a known code changes the name's line (the flag) and
// not the club's, which needs no code beside a flag; an unknown code changes the club's line
// (the code before the club) and not the name's. A card without names takes the flags away.
TEST_F(BoardFlagsTest, KnownCodesShowAFlagUnknownOnesTheirText)
{
    const QString shiro = QStringLiteral("Kovács Péter"), aka = QStringLiteral("Schneider Jonas");
    for (bool inHall : {false, true}) {
        SCOPED_TRACE(inHall ? "hall" : "fixed");
        layout(inHall, false);
        ASSERT_TRUE(f->SetCard(BoutCard{}));
        const QImage empty = board();
        show(shiro, QString(), aka, QString());
        const QImage plain = board();
        for (const CodeCase &c : CodeCases) {
            SCOPED_TRACE(c.code);
            show(shiro, QLatin1String(c.code), aka, QString());
            const QImage now = board(QStringLiteral("%1-code-%2").arg(inHall ? "hall" : "fixed", c.code));
            EXPECT_EQ(sameIn(plain, now, nameRow(0)), !c.flag) << "the name's line";
            EXPECT_EQ(sameIn(plain, now, clubRow(0)), c.flag) << "the club's line";
            // The other side has no country: nothing of it changes.
            EXPECT_TRUE(sameIn(plain, now, block(1)));
            if (!inHall) {
                EXPECT_EQ(d->FlagLeft->isVisible(), c.flag);
                EXPECT_TRUE(d->FlagRight->isHidden());
                EXPECT_EQ(d->ClubLeft->text(), c.flag ? Club1 : QLatin1String(c.code) + QStringLiteral(" · ") + Club1);
                EXPECT_EQ(d->ClubRight->text(), Club2);
            }
        }
        ASSERT_TRUE(f->SetCard(BoutCard{}));
        EXPECT_TRUE(sameIn(empty, board(), empty.rect())) << "a flag stayed after the names went";
        EXPECT_TRUE(d->FlagLeft->isHidden());
    }
}
