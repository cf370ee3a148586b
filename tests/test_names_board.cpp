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
#include "match/Ido.h"
#include "platform/Controls.h"
#include "platform/PreciseTimer.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegion>

#include <climits>

using pelmar::BoardState;
using pelmar::BoutCard;
using pelmar::TTextBox;
using pelmar::FIdo;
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
    // 37 seconds into a 3:00 bout, paused: SHIRO 1,5 with J-2, AKA 1,0 with K-1.
    void midBout()
    {
        f->rgTipus->setItemIndex(1);
        FIdo->BBtnOkClick();
        f->BBtnStartClick();
        for (int i = 0; i < 37; ++i)
            f->TmerkozesidoTimer();
        f->BBtnAO2->click();
        f->BBtnAO1->click();
        f->BBtnAKA2->click();
        f->BBtnB1->click();
        f->BBtnBP20->click();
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

