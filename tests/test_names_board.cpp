// The contestants' names on the scoreboard and the console. Without names both layouts of the
// board must paint exactly the pixels they painted before names existed: the pictures in
// tests/data/board/ were taken from the board before it knew about names, and an empty card
// is compared against them pixel for pixel. With PELMAR_BOARD_SHOTS set to a folder, the
// pictures of this file are written there as well, to be looked at.

#include "Fixture.h"

#include "display/BoardState.h"
#include "display/HallBoard.h"
#include "display/HallLayout.h"
#include "display/Kijelzo.h"
#include "kit/MidBout.h"
#include "platform/Controls.h"
#include "platform/PreciseTimer.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegion>
#include <QTimer>

#include <climits>

using pelmar::BoardState;
using pelmar::BoutCard;
using pelmar::TTextBox;
using pelmar::TDisplay;
using pelmar::test::ConsoleTest;

namespace {

const QString SnapshotDir = QStringLiteral(PELMAR_SOURCE_DIR "/tests/data/board");

class BoardNamesTest : public ConsoleTest
{
  protected:
    TDisplay *d = nullptr;
    void SetUp() override
    {
        ConsoleTest::SetUp();
        d = pelmar::Display;
        f->AngolClick();
        f->CBdisplay->setChecked(true);
        processEvents();
    }
    void layout(bool hall, QSize size)
    {
        if (hall != f->CsarnokNezet->isChecked())
            f->CsarnokNezet->trigger();
        d->resize(size);
        processEvents();
    }
    QImage board(const QString &shotName = QString())
    {
        processEvents();
        QWidget *w = d->HallLayoutShown() ? static_cast<QWidget *>(d->Hall) : d;
        const QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QByteArray folder = qgetenv("PELMAR_BOARD_SHOTS");
        if (!shotName.isEmpty() && !folder.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(folder));
            img.save(QString::fromLocal8Bit(folder) + u'/' + shotName + QStringLiteral(".png"));
        }
        return img;
    }
    // The shared mid-bout, paused.
    void midBout()
    {
        pelmar::kit::PlayMidBout(*f);
        f->BBtnPause->click();
    }
    static BoutCard card(const QString &shiro, const QString &aka)
    {
        BoutCard c;
        c.tournament = QStringLiteral("Budapest Open");
        c.category = QStringLiteral("Kumite -75 kg");
        c.boutNumber = QStringLiteral("12");
        c.shiro = {shiro, QStringLiteral("Szentendrei Karate Egyesület"), QStringLiteral("HUN")};
        c.aka = {aka, QStringLiteral("Karate-Dojo München-Schwabing"), QStringLiteral("GER")};
        return c;
    }
};

// The pixels that differ between two pictures of one size.
int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            n += (p[x] & 0xffffff) != (q[x] & 0xffffff);
    }
    return n;
}

struct Snapshot {
    const char *name;
    bool hall;
    QSize size;
    bool swapped;
};
const Snapshot Snapshots[] = {
    {"fixed-998x690", false, {998, 690}, false},
    {"fixed-1920x1080-swapped", false, {1920, 1080}, true},
    {"hall-1920x1080", true, {1920, 1080}, false},
    {"hall-1920x1080-swapped", true, {1920, 1080}, true},
};

} // namespace

TEST_F(BoardNamesTest, WithoutNamesBothLayoutsPaintExactlyAsBefore)
{
    midBout();
    // A card with the bout's data but no names is still no names on the board.
    BoutCard noNames = card(QString(), QString());
    noNames.shiro = noNames.aka = {};
    ASSERT_TRUE(f->SetCard(noNames));
    const QByteArray write = qgetenv("PELMAR_WRITE_BOARD_SNAPSHOTS");
    for (const Snapshot &s : Snapshots) {
        SCOPED_TRACE(s.name);
        f->CBInvert->setChecked(s.swapped);
        layout(s.hall, s.size);
        const QImage now = board();
        const QString path = SnapshotDir + u'/' + QLatin1String(s.name) + QStringLiteral(".png");
        if (!write.isEmpty()) {
            QDir().mkpath(SnapshotDir);
            ASSERT_TRUE(now.save(path));
            continue;
        }
        const QImage before = QImage(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(before.isNull()) << path.toStdString();
        const int differ = differingPixels(now, before);
        if (differ)
            now.save(QDir::temp().filePath(QLatin1String(s.name) + QStringLiteral("-now.png")));
        EXPECT_EQ(differ, 0) << "the picture now is in " << QDir::tempPath().toStdString();
    }
    // The console's labels keep their words.
    EXPECT_EQ(f->LabelShiro->text(), QStringLiteral("SHIRO"));
    EXPECT_EQ(f->LabelAka->text(), QStringLiteral("AKA"));
}

namespace {

// The box around every pixel of `area` where two pictures differ.
QRect differenceBox(const QImage &a, const QImage &b, const QRect &area)
{
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
    const QRect r = area & a.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            if ((p[x] & 0xffffff) != (q[x] & 0xffffff)) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

struct Names {
    const char *what;
    const char *shiro;
    const char *aka;
};
// Long names with accents, in two languages, and scripts other than Latin.
const Names LongNames[] = {
    {"hu-de", "Szentgyörgyvölgyi-Kőszeghy Ágoston Zsigmond", "Müller-Lüdenscheidt Hans-Jürgen Maximilian"},
    {"ru", "Константинопольский Александр Вячеславович", "Щербаков Ёжиков Эдуард"},
    {"ja", "山田 太郎左衛門", "佐々木 美由紀"},
    {"short", "Kiss Éva", "Ng Li"},
};

} // namespace

TEST_F(BoardNamesTest, FixedLayoutNamesStayInTheirStripsAboveTheUntouchedScore)
{
    midBout();
    for (const Names &n : LongNames) {
        SCOPED_TRACE(n.what);
        for (bool swapped : {false, true}) {
            f->CBInvert->setChecked(swapped);
            // The board's design size when swapped, a full-HD screen otherwise.
            const QSize size = swapped ? QSize(998, 690) : QSize(1920, 1080);
            layout(false, size);
            ASSERT_TRUE(f->SetCard(BoutCard{}));
            const QImage plain = board();
            ASSERT_TRUE(f->SetCard(card(QString::fromUtf8(n.shiro), QString::fromUtf8(n.aka))));
            const QImage named =
                board(QStringLiteral("fixed-%1%2").arg(QLatin1String(n.what), swapped ? "-swapped-998x690" : ""));
            // The names change nothing outside their strips: not the score, not the lamps.
            QRegion strips;
            for (auto *t : {d->NameLeft, d->ClubLeft, d->NameRight, d->ClubRight})
                strips += QRect(t->mapTo(d, QPoint(0, 0)), t->size());
            int outside = 0;
            for (const QRect &r : QRegion(plain.rect()).subtracted(strips))
                outside += differenceBox(plain, named, r).isValid();
            EXPECT_EQ(outside, 0);
            // Each name is painted on its band, inside its own block and clear of its edges, and
            // the band ends above the score's digits.
            for (TTextBox *name : {d->NameLeft, d->NameRight}) {
                const auto *block = static_cast<const pelmar::TPanel *>(name->parentWidget());
                const QRect blockRect(block->mapTo(d, QPoint(0, 0)), block->size());
                const QRect band(name->mapTo(d, QPoint(0, 0)), name->size());
                const QRgb ground = block->color().rgb() & 0xffffff;
                int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
                for (int y = band.top(); y <= band.bottom(); ++y)
                    for (int x = band.left(); x <= band.right(); ++x)
                        if ((named.pixel(x, y) & 0xffffff) != ground) {
                            top = std::min(top, y), bottom = std::max(bottom, y);
                            left = std::min(left, x), right = std::max(right, x);
                        }
                ASSERT_GE(bottom, 0) << name->objectName().toStdString();
                const QRect ink(QPoint(left, top), QPoint(right, bottom));
                EXPECT_TRUE(blockRect.adjusted(4, 2, -4, 0).contains(ink)) << name->objectName().toStdString();
                EXPECT_GE(ink.height(), 18) << "too small to read";
                pelmar::TTextBox *score = name == d->NameLeft ? d->Edit3 : d->Edit4;
                const QRect digits = QRect(score->mapTo(d, QPoint(0, 0)), score->size()).adjusted(3, 3, -3, -3) & band;
                for (int y = digits.top(); y <= digits.bottom(); ++y)
                    for (int x = digits.left(); x <= digits.right(); ++x)
                        ASSERT_GT(qGray(plain.pixel(x, y)), 100) << "the band would cover the score at " << x << "," << y;
            }
            const QString shownLeft = swapped ? QString::fromUtf8(n.aka) : QString::fromUtf8(n.shiro);
            // The swap takes the names with their contestants; a long one is cut, never another's.
            EXPECT_TRUE(d->NameLeft->text().startsWith(shownLeft.left(6))) << d->NameLeft->text().toStdString();
        }
    }
}

TEST_F(BoardNamesTest, HallLayoutNamesAreLargeAndInsideTheirCaptionStrip)
{
    midBout();
    layout(true, {1920, 1080});
    const pelmar::HallGeometry g = pelmar::LayOutHall(1920, 1080, true);
    const pelmar::HallGeometry plainGeometry = pelmar::LayOutHall(1920, 1080);
    EXPECT_GT(g.captions[0].height(), 2 * plainGeometry.captions[0].height());
    for (const Names &n : LongNames) {
        SCOPED_TRACE(n.what);
        for (bool swapped : {false, true}) {
            f->CBInvert->setChecked(swapped);
            BoutCard c = card(QString::fromUtf8(n.shiro), QString::fromUtf8(n.aka));
            ASSERT_TRUE(f->SetCard(c));
            const QImage both = board(QStringLiteral("hall-%1%2").arg(QLatin1String(n.what), swapped ? "-swapped" : ""));
            // Each name alone against the picture without it shows where it was painted.
            for (int side : {0, 1}) {
                const bool shiroShown = (side == 0) != swapped;
                BoutCard without = c;
                (shiroShown ? without.shiro : without.aka).name.clear();
                if (!without.hasNames())
                    continue;
                ASSERT_TRUE(f->SetCard(without));
                const QImage one = board();
                const QRect ink = differenceBox(both, one, g.blocks[size_t(side)]);
                ASSERT_TRUE(ink.isValid());
                EXPECT_TRUE(g.captions[size_t(side)].adjusted(g.frame, g.frame, -g.frame, -g.frame).contains(ink))
                    << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
                // A hall reads capitals of 50 pixels on a 1080-line screen; shrunk, still 30.
                EXPECT_GE(ink.height(), 30);
                ASSERT_TRUE(f->SetCard(c));
            }
        }
    }
    // A winner's gold strip and a Shikkaku keep the name and its size on their two lines.
    f->CBInvert->setChecked(false);
    ASSERT_TRUE(f->SetCard(card(QString::fromUtf8(LongNames[0].shiro), QString::fromUtf8(LongNames[0].aka))));
    const QImage before = board();
    f->BBtnSpiros->click(); // AKA disqualified: SHIRO wins
    const QImage decided = board(QStringLiteral("hall-hu-de-shikkaku"));
    for (int side : {0, 1}) {
        const QRect nameRow = g.captions[size_t(side)].adjusted(0, g.captions[0].height() / 2, 0, 0);
        EXPECT_TRUE(differenceBox(before, decided, nameRow).isValid()) << "the strip's ground changes";
    }
    const BoardState won = pelmar::CurrentBoardState(*f);
    EXPECT_TRUE(won.right.disqualified);
    EXPECT_EQ(won.right.name, QString::fromUtf8(LongNames[0].aka));
    if (qEnvironmentVariableIsSet("PELMAR_BOARD_SHOTS"))
        f->grab().save(qEnvironmentVariable("PELMAR_BOARD_SHOTS") + QStringLiteral("/console-hu-de.png"));
    pelmar::test::resetBout(f);
    ASSERT_TRUE(f->SetCard(card(QString::fromUtf8(LongNames[2].shiro), QString::fromUtf8(LongNames[2].aka))));

    // The state a hall sees carries the names as the swap places them.
    f->CBInvert->setChecked(true);
    const BoardState s = pelmar::CurrentBoardState(*f);
    EXPECT_EQ(s.left.name, QString::fromUtf8(LongNames[2].aka));
    EXPECT_EQ(s.left.club, QStringLiteral("GER · Karate-Dojo München-Schwabing"));
}
