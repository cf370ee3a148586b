// The about box. Its outline and artwork are painted here: an ivory card with a ticket's
// notches, the white and the red disc of the two contestants, and a black band (a belt) that
// carries the two golden links.

#include "aids/Aboutus.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVersionNumber>
#include <QUrl>

namespace pelmar {

TFAboutUs *FAboutUs = nullptr;

namespace {

constexpr int BoxWidth = 300, BoxHeight = 160;
constexpr qreal BandTop = 110;
// 0x33CCFF as the framework writes colours, blue in the high byte: a golden yellow.
const QColor LinkColour(0xFF, 0xCC, 0x33);
const QColor TextGrey(0x80, 0x80, 0x80);

QPainterPath outline()
{
    QPainterPath card;
    card.addRoundedRect(QRectF(0.5, 0.5, BoxWidth - 1, BoxHeight - 1), 14, 14);
    QPainterPath notches;
    notches.addEllipse(QPointF(0, BandTop), 7, 7);
    notches.addEllipse(QPointF(BoxWidth, BandTop), 7, 7);
    return card.subtracted(notches);
}

QLabel *label(QWidget *parent, const char *name, const QString &text, const QFont &font, const QColor &colour, int x,
              int y)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(font);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QFont pixelFont(const char *family, int pixels, bool bold = false)
{
    QFont f{QLatin1String(family)};
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

TFAboutUs::TFAboutUs(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FAboutUs"));
    setWindowTitle(QStringLiteral("Pelmar"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(BoxWidth, BoxHeight);
    setWindowOpacity(245.0 / 255.0);
    setFont(pixelFont("Liberation Sans", 11));
    // Without a compositor the translucent corners would show black; the mask cuts them off.
    setMask(QRegion(outline().toFillPolygon().toPolygon()));

    QFont title = pixelFont("Z003", 32, true);
    title.setUnderline(true);
    const QFont line = pixelFont("Liberation Serif", 13, true);
    Label1 = label(this, "Label1", QStringLiteral("Pelmar"), title, TextGrey, 19, 8);
    Label2 = label(this, "Label2", QStringLiteral("Kumite scoreboard"), line, TextGrey, 19, 47);
    Label5 = label(this, "Label5", QStringLiteral("and bout clock"), line, TextGrey, 19, 68);
    Label6 = label(this, "Label6", QStringLiteral("Version:"), line, TextGrey, 19, 89);
    Label7 = label(this, "Label7", QStringLiteral("Na"), line, TextGrey, 72, 89);

    QFont link = pixelFont("P052", 12);
    link.setUnderline(true);
    SnxWebLabel1 = label(this, "SnxWebLabel1", QLatin1String(WebAddress), link, LinkColour, 19, 115);
    SnxWebLabel2 = label(this, "SnxWebLabel2", QLatin1String(MailAddress), link, LinkColour, 19, 131);
    for (QLabel *l : {SnxWebLabel1, SnxWebLabel2})
        l->setCursor(Qt::PointingHandCursor);
    for (QLabel *l : {Label1, Label2, Label5, Label6, Label7, SnxWebLabel1, SnxWebLabel2})
        l->installEventFilter(this);
}

void TFAboutUs::FormActivate()
{
    for (QLabel *l : {SnxWebLabel1, SnxWebLabel2}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, LinkColour);
        l->setPalette(pal);
    }
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 3);
    }
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QStringLiteral(PELMAR_VERSION);
    Label7->setText(FileVersion(version));
    Label7->adjustSize();
}

QString TFAboutUs::FileVersion(const QString &version)
{
    // A file version has four parts: 1.0.0 is 1.0.0.0.
    QList<int> parts = QVersionNumber::fromString(version).segments();
    if (parts.isEmpty())
        return {};
    while (parts.size() < 4)
        parts << 0;
    QStringList texts;
    for (int p : parts.first(4))
        texts << QString::number(p);
    return texts.join(u'.');
}

void TFAboutUs::BMShapedForm1Click() { hide(); }

void TFAboutUs::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormActivate();
}

bool TFAboutUs::event(QEvent *event)
{
    // Each time the box becomes active it is placed and filled again (the screen may have changed).
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(event);
}

void TFAboutUs::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    BMShapedForm1Click();
}

bool TFAboutUs::eventFilter(QObject *watched, QEvent *event)
{
    const bool link = watched == SnxWebLabel1 || watched == SnxWebLabel2;
    if (event->type() == QEvent::MouseButtonPress) {
        // A press on a link waits for its release; anywhere else it closes the box.
        if (!link)
            BMShapedForm1Click();
        return true;
    }
    if (link && event->type() == QEvent::MouseButtonRelease) {
        auto *label = static_cast<QLabel *>(watched);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            const QString scheme = watched == SnxWebLabel1 ? QStringLiteral("https://") : QStringLiteral("mailto:");
            QDesktopServices::openUrl(QUrl(scheme + label->text()));
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFAboutUs::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = outline();
    p.setClipPath(shape);

    QLinearGradient card(0, 0, 0, BandTop);
    card.setColorAt(0, QColor(0xfd, 0xfa, 0xf2));
    card.setColorAt(1, QColor(0xe9, 0xe2, 0xd0));
    p.fillRect(QRectF(0, 0, BoxWidth, BandTop), card);
    QLinearGradient belt(0, BandTop, 0, BoxHeight);
    belt.setColorAt(0, QColor(0x2a, 0x2a, 0x2e));
    belt.setColorAt(1, QColor(0x12, 0x12, 0x14));
    p.fillRect(QRectF(0, BandTop, BoxWidth, BoxHeight - BandTop), belt);

    // The two contestants: SHIRO's white disc behind AKA's red one, in a thin golden ring.
    const QPointF centre(250, 56);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xc9, 0xa2, 0x27, 160), 1.2));
    p.drawEllipse(centre, 43, 43);
    p.setPen(QPen(QColor(0x9a, 0x9a, 0x9a), 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(centre - QPointF(14, 0), 25, 25);
    QRadialGradient red(centre + QPointF(8, -8), 34);
    red.setColorAt(0, QColor(0xe0, 0x2a, 0x2a));
    red.setColorAt(1, QColor(0xb0, 0x0b, 0x0b));
    p.setPen(QPen(QColor(0x7a, 0x08, 0x08), 1.2));
    p.setBrush(red);
    p.drawEllipse(centre + QPointF(14, 0), 25, 25);

    // The ticket's tear line between the notches.
    QPen tear(QColor(0xc9, 0xa2, 0x27), 1, Qt::DashLine);
    p.setPen(tear);
    p.drawLine(QPointF(10, BandTop), QPointF(BoxWidth - 10, BandTop));

    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x5e, 0x5e, 0x5e), 1.5));
    p.drawPath(shape);
}

} // namespace pelmar
