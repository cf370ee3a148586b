#include "app/Pelmarmain.h"

#include "app/Colours.h"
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
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        move(primary->geometry().center() - rect().center());
    setWindowOpacity(0.0);
    // The picture is drawn on a thread of its own while the window is being made and shown:
    // its first drawing (fonts found and loaded, large antialiased text) would otherwise hold
    // up the first ticks of the fade.
    const QScreen *screen = QGuiApplication::primaryScreen();
    m_rendering = std::async(std::launch::async, &TFPelmarMain::RenderArtwork, size(),
                             screen ? screen->devicePixelRatio() : 1.0);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);
    // 51 ticks: a coarse timer's slack of up to 5 % a tick would add a visible quarter-tenth
    // of a second to the fade.
    Timer1->setTimerType(Qt::PreciseTimer);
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
    // the program responsive where a blocking pause would not, and the start-up builds the
    // other windows in that time.
    QTimer::singleShot(500, Qt::PreciseTimer, this, &TFPelmarMain::HoldEnded);
    emit FadedIn();
}

void TFPelmarMain::HoldConsole(bool hold)
{
    m_held = hold;
    if (!hold && m_consoleDue)
        HoldEnded();
}

void TFPelmarMain::HoldEnded()
{
    if (m_held) {
        m_consoleDue = true;
        return;
    }
    m_consoleDue = false;
    ++ConsoleShownCount;
    if (Pelmarform)
        Pelmarform->show();
    hide();
}

void TFPelmarMain::paintEvent(QPaintEvent *)
{
    if (m_rendering.valid())
        m_artwork = m_rendering.get();
    QPainter(this).drawImage(0, 0, m_artwork);
}

QImage TFPelmarMain::RenderArtwork(QSize size, qreal dpr)
{
    // Our own artwork: the scoreboard as the hall sees it, on a dark plate, with the name below.
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    const QRect rect(QPoint(), size);
    const int width = size.width(), height = size.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect).adjusted(3, 3, -3, -3), 28, 28);
    QLinearGradient dark(0, 0, 0, height);
    dark.setColorAt(0, QColor(52, 70, 92));
    dark.setColorAt(1, QColor(18, 26, 36));
    p.fillPath(plate, dark);
    p.setPen(QPen(QColor(96, 112, 130), 2));
    p.drawPath(plate);

    QFont label(QStringLiteral("Liberation Sans"));
    label.setPixelSize(20);
    label.setBold(true);
    QFont digits(QStringLiteral("URW Bookman"));
    digits.setPixelSize(92);
    digits.setBold(true);
    auto block = [&](const QRectF &r, const QColor &face, const QColor &ink, const QString &name) {
        p.setPen(Qt::NoPen);
        p.setBrush(face);
        p.drawRoundedRect(r, 14, 14);
        p.setPen(ink);
        p.setFont(label);
        p.drawText(r.adjusted(0, 12, 0, 0), Qt::AlignHCenter | Qt::AlignTop, name);
        p.setFont(digits);
        p.drawText(r.adjusted(0, 30, 0, 0), Qt::AlignCenter, QStringLiteral("0,0"));
    };
    block(QRectF(40, 36, 248, 176), ShiroWhite, QColor(16, 16, 16), QStringLiteral("SHIRO"));
    block(QRectF(312, 36, 248, 176), AkaRed, Qt::white, QStringLiteral("AKA"));

    QFont title(QStringLiteral("URW Bookman"));
    title.setPixelSize(70);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(255, 196, 40));
    p.drawText(QRectF(0, 222, width, 90), Qt::AlignCenter, QStringLiteral("Pelmar"));

    // The bout clock's bar, as on the program's icon.
    p.setPen(QPen(QColor(92, 106, 122), 1.5));
    p.setBrush(QColor(10, 14, 19));
    p.drawRoundedRect(QRectF(150, 326, 300, 30), 7, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 196, 40));
    p.drawRoundedRect(QRectF(160, 336, 190, 10), 5, 5);
    p.setBrush(QColor(86, 70, 30));
    p.drawRoundedRect(QRectF(356, 336, 84, 10), 5, 5);

    QFont small(QStringLiteral("Liberation Sans"));
    small.setPixelSize(12);
    p.setFont(small);
    p.setPen(QColor(150, 164, 180));
    p.drawText(QRectF(0, 362, width - 36, 22), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral(PELMAR_VERSION));
    p.end();
    return image;
}

} // namespace pelmar
