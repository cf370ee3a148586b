// The console's aids: the hidden service button and its maintenance key, the help menu, and
// the keyboard window docked under the console.

#include "app/Pelmar.h"

#include "aids/Aboutus.h"
#include "aids/Bill.h"
#include "aids/Undonf.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeySequence>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace pelmar {

namespace {
// The user manual, beside the executable.
const char *const ManualFileName = "Rizoro dezeduv.pdf";
} // namespace

void TPelmarform::setupAids()
{
    connect(BBtnService, &QPushButton::clicked, this, &TPelmarform::BBtnServiceClick);
    // Not a key of the key table: no bout command uses Ctrl.
    Szerviz->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(Szerviz, &QAction::triggered, this, &TPelmarform::SzervizClick);
    connect(Leiras, &QAction::triggered, this, &TPelmarform::LeirasClick);
    connect(Tonbolt, &QAction::triggered, this, &TPelmarform::TonboltClick);
    connect(Nevjegy, &QAction::triggered, this, &TPelmarform::NevjegyClick);
    connect(Billentyuzet, &QAction::triggered, this, &TPelmarform::BillentyuzetClick);
    connect(TBill, &QTimer::timeout, this, &TPelmarform::TBillTimer);

    // Keyboard control (aids/Keyboard.cpp). A click on the console's background takes the focus
    // out of the message edit, so the keys work again after a message has been typed.
    setFocusPolicy(Qt::ClickFocus);
    qApp->installEventFilter(this);
}

void TPelmarform::BBtnServiceClick()
{
    Service->show();
    Service->raise();
    Service->activateWindow();
    BitBtn2->setVisible(true);
    BitBtn3->setVisible(true);
}

void TPelmarform::SzervizClick() { BBtnService->setVisible(true); }

void TPelmarform::LeirasClick()
{
    // A missing manual or a missing PDF viewer fails silently, as the help has always done.
    const QString manual = QFileInfo(ExePath).absolutePath() + u'/' + QLatin1String(ManualFileName);
    QDesktopServices::openUrl(QUrl::fromLocalFile(manual));
}

void TPelmarform::TonboltClick()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + QLatin1String(WebAddress)));
}

void TPelmarform::NevjegyClick()
{
    FAboutUs->show();
    FAboutUs->raise();
    FAboutUs->activateWindow();
}

void TPelmarform::BillentyuzetClick()
{
    if (Billentyuzet->isChecked()) {
        FBill->show();
        TBillTimer();
        TBill->start();
    } else {
        TBill->stop();
        FBill->hide();
    }
}

void TPelmarform::TBillTimer()
{
    // Closed by other means (Alt+F4): the menu item follows.
    if (!FBill->isVisible()) {
        TBill->stop();
        Billentyuzet->setChecked(false);
        return;
    }
    const QRect console = frameGeometry();
    if (FBill->x() != console.left())
        FBill->move(console.left(), FBill->y());
    if (FBill->y() != console.top() + console.height())
        FBill->move(FBill->x(), console.top() + console.height());
}

} // namespace pelmar
