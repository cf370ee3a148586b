#include "app/Pelmarmain.h"

#include "app/Pelmar.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

namespace pelmar {

TFPelmarMain *FPelmarMain = nullptr;

TFPelmarMain::TFPelmarMain(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FPelmarMain"));
    setWindowTitle(QStringLiteral("Pelmar"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(600, 400);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    setWindowOpacity(0.0);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &TFPelmarMain::Timer1Timer);
    FormCreate();
}

void TFPelmarMain::FormCreate() { Timer1->start(); }

void TFPelmarMain::Timer1Timer()
{
    AlphaBlendValue += 5;
    setWindowOpacity(AlphaBlendValue / 255.0);
    if (AlphaBlendValue != 255)
        return;
    Timer1->stop();
    // Half a second at full strength, then the console takes over. Waiting on a timer keeps
    // the program responsive where a blocking pause would not.
    QTimer::singleShot(500, this, [this] {
        ++ConsoleShownCount;
        if (Pelmarform)
            Pelmarform->show();
        hide();
    });
}

void TFPelmarMain::paintEvent(QPaintEvent *)
{
    // Our own artwork: a rounded plate in the two contestants' colours with the name.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()).adjusted(4, 4, -4, -4), 36, 36);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0.0, QColor(245, 245, 245));
    g.setColorAt(0.49, QColor(225, 225, 225));
    g.setColorAt(0.51, QColor(203, 14, 14));
    g.setColorAt(1.0, QColor(150, 8, 8));
    p.fillPath(plate, g);
    p.setPen(QPen(QColor(40, 40, 40), 3));
    p.drawPath(plate);

    QRectF band(4, 140, width() - 8, 120);
    p.fillRect(band, QColor(20, 20, 20, 215));
    QFont title(QStringLiteral("URW Bookman"));
    title.setPixelSize(84);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(255, 204, 51));
    p.drawText(band, Qt::AlignCenter, QStringLiteral("Pelmar"));

    QFont sub(QStringLiteral("Liberation Sans"));
    sub.setPixelSize(22);
    sub.setBold(true);
    p.setFont(sub);
    p.setPen(QColor(30, 30, 30));
    p.drawText(QRectF(0, 40, width() / 2.0, 60), Qt::AlignCenter, QStringLiteral("SHIRO"));
    p.setPen(Qt::white);
    p.drawText(QRectF(width() / 2.0, 40, width() / 2.0, 60), Qt::AlignCenter, QStringLiteral("AKA"));
    QFont small(QStringLiteral("Liberation Sans"));
    small.setPixelSize(18);
    p.setFont(small);
    p.setPen(QColor(30, 30, 30));
    p.drawText(QRectF(0, 300, width(), 40), Qt::AlignCenter, QStringLiteral("Kumite scoreboard and timekeeping"));
}

} // namespace pelmar
