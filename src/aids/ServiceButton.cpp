// The console's aids: the hidden service button and its maintenance key, the help menu, and
// the keyboard window docked under the console.

#include "app/Pelmar.h"

#include "aids/Aboutus.h"
#include "aids/Bill.h"
#include "aids/Undonf.h"

#include "lang/Texts.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDesktopServices>
#include <QFileInfo>
#include <QKeySequence>
#include <QProcess>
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
    setupControls();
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
    // The manual opens in the desktop's PDF viewer. When there is none, or no manual, the
    // operator is told where it is instead of nothing happening at all.
    const QString manual = QFileInfo(ExePath).absolutePath() + u'/' + QLatin1String(ManualFileName);
    const QString shown = QDir::toNativeSeparators(manual);
    if (!QFileInfo(manual).isFile()) {
        ShowMessage(lang::say(lang::msg::ManualMissing, LanguageIndex).arg(shown));
        return;
    }
    auto *opener = new QProcess(this);
    opener->setObjectName(QStringLiteral("ManualOpener"));
    const auto failed = [this, opener, shown] {
        opener->deleteLater();
        ShowMessage(lang::say(lang::msg::NoPdfViewer, LanguageIndex).arg(shown));
    };
    connect(opener, &QProcess::errorOccurred, this, [opener, failed](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            failed();
    });
    connect(opener, &QProcess::finished, this, [opener, failed](int code, QProcess::ExitStatus status) {
        if (code != 0 || status != QProcess::NormalExit)
            failed();
        else
            opener->deleteLater();
    });
    // xdg-open says by its exit status whether a program took the file.
    opener->start(QStringLiteral("xdg-open"), {manual});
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
