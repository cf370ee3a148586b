// The hall layout of the scoreboard: its geometry at several screen sizes, and the bout's
// states as the hall sees them, driven through the console as the operator drives it.
// With PELMAR_HALL_SHOTS set to a folder, each state's picture is also written there as a PNG.

#include "Fixture.h"

#include "display/BoardState.h"
#include "display/HallBoard.h"
#include "display/HallLayout.h"
#include "display/HallPaint.h"
#include "display/Kijelzo.h"
#include "match/Ido.h"
#include "match/Ko.h"
#include "platform/Controls.h"
#include "platform/PreciseTimer.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using pelmar::BoardState;
using pelmar::FIdo;
using pelmar::HallGeometry;
using pelmar::TDisplay;
using pelmar::test::ConsoleTest;

namespace {

class HallTest : public ConsoleTest {
  protected:
    TDisplay *d = nullptr;
    void SetUp() override
    {
        ConsoleTest::SetUp();
        d = pelmar::Display;
        f->AngolClick();
        f->CsarnokNezet->trigger();
        d->resize(1920, 1080);
        f->CBdisplay->setChecked(true);
        processEvents();
    }
    // What the hall sees now, after the console's handlers have returned.
    QImage board()
    {
        processEvents();
        return d->Hall->grab().toImage();
    }
    void shot(const char *name)
    {
        const QByteArray folder = qgetenv("PELMAR_HALL_SHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(folder));
            board().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name) + ".png");
        }
    }
    BoardState state() const { return pelmar::CurrentBoardState(*f, *d); }
    void startBout(int type = 1)
    {
        f->rgTipus->setItemIndex(type);
        FIdo->BBtnOkClick();
        f->BBtnStartClick();
        ASSERT_TRUE(f->Tmerkozesido->isActive());
    }
    void tick(int n)
    {
        for (int i = 0; i < n; ++i)
            f->TmerkozesidoTimer();
    }
    void runOut()
    {
        f->ClockMinutes = 0;
        f->ClockSeconds = 1;
        f->TmerkozesidoTimer();
    }
    // SHIRO 1,5 with J-1 and J-2; AKA 1,0 with K-1.
    void midBout()
    {
        startBout();
        tick(37);
        f->BBtnAO2->click();
        f->BBtnAO1->click();
        f->BBtnAKA2->click();
        f->BBtnB1->click();
        f->BBtnBP20->click();
    }
};

TEST_F(HallTest, Shots)
{
    midBout();
    shot("1-running");
    f->BBtnAO2->click();
    f->BBtnAO1->click();
    shot("2-winner");
    f->BBtnResetClick();
    midBout();
    f->BBtnSpiros->click();
    shot("3-shikkaku");
    f->BBtnResetClick();
    midBout();
    f->BBtnAO1->click();
    runOut();
    shot("4-timeup");
    f->BBtnResetClick();
    midBout();
    f->BBtnAKA1->click();
    runOut();
    shot("4b-timeup-level");
    f->BBtnH->click();
    tick(20);
    shot("5-extension");
    runOut();
    f->BBtnVege->click();
    shot("5b-draw");
    f->BBtnResetClick();
    midBout();
    d->ShiroName = QStringLiteral("Kovács Péter");
    d->AkaName = QStringLiteral("Schmidt-Hohenberger Alexandra");
    f->CBInvert->setChecked(true);
    f->BBtnAKA2->click();
    f->BBtnAKA2->click();
    shot("8-swapped-names-aka-wins");
    d->resize(1440, 1080);
    shot("9-4x3");
    d->resize(3840, 2160);
    shot("9-4k");
    d->resize(1280, 720);
    shot("9-720");
    d->resize(1080, 1920);
    shot("9-portrait");
    d->resize(1920, 1080);
    f->BBtnResetClick();
    midBout();
    f->BBtnPauseClick();
    f->BBtn10mp->click();
    for (int i = 0; i < 3; ++i)
        f->T10mpTimer();
    for (int i = 0; i < 40; ++i)
        f->TimerPieTimer();
    shot("6-tensecond");
    f->BBtnResetClick();
    f->bssreUzi->setPlainText(QStringLiteral("Next bout: SHIRO Kiss, AKA Nagy - area 2"));
    f->bsssbUzi->click();
    shot("7-message");
}

} // namespace
