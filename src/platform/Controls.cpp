/*
 * Small Qt widgets that paint or behave like classic form controls: coloured panels, text boxes,
 * lamps, pies, radio groups, check lists and a length-limited editor. The painted ones follow one
 * pattern, where a setter stores the value and asks for a repaint. The text box also keeps its
 * finished picture, and a change to its look must throw that picture away before it is painted
 * again. The check list and the editor change themselves from code, and each uses a flag to ignore
 * the signals this raises.
 */
#include "platform/Controls.h"

#include <QButtonGroup>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QTextLayout>
#include <QTextBlock>
#include <QVBoxLayout>

namespace pelmar {

TPanel::TPanel(QWidget *parent, const QColor &color) : QWidget(parent), m_color(color)
{
    // The attribute tells Qt not to clear what lies behind, which holds only while the fill covers
    // every pixel with a solid colour. It therefore has to follow the alpha in setColor too.
    setAttribute(Qt::WA_OpaquePaintEvent, color.alpha() == 255);
}

void TPanel::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    setAttribute(Qt::WA_OpaquePaintEvent, color.alpha() == 255);
    update();
}

void TPanel::paintEvent(QPaintEvent *)
{
    if (m_color.alpha() == 0)
        return;
    QPainter p(this);
    p.fillRect(rect(), m_color);
}

TTextBox::TTextBox(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

// Dropping the picture makes the next paintEvent render it anew. Each setter that changes the look
// must end here, or the old picture stays on screen.
void TTextBox::restyle()
{
    m_picture = QImage();
    update();
}

void TTextBox::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    restyle();
}

void TTextBox::setTextColor(const QColor &color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    restyle();
}

void TTextBox::setBackground(const QColor &color)
{
    if (color == m_background)
        return;
    m_background = color;
    setAttribute(Qt::WA_OpaquePaintEvent, color.alpha() == 255);
    restyle();
}

void TTextBox::setAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    restyle();
}

void TTextBox::setWordWrap(bool wrap)
{
    if (wrap == m_wordWrap)
        return;
    m_wordWrap = wrap;
    restyle();
}

void TTextBox::setBevel(bool bevel)
{
    if (bevel == m_bevel)
        return;
    m_bevel = bevel;
    restyle();
}

void TTextBox::resizeEvent(QResizeEvent *event)
{
    // The picture has the widget's size, so it cannot outlive a resize. Qt repaints after a resize
    // by itself, hence no update() here.
    m_picture = QImage();
    QWidget::resizeEvent(event);
}

void TTextBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        restyle();
    QWidget::changeEvent(event);
}

void TTextBox::paintEvent(QPaintEvent *)
{
    const qreal dpr = devicePixelRatioF();
    // The pixel ratio changes when the window moves to a screen with another scaling, and the old
    // picture would then look blurred or too coarse.
    if (m_picture.isNull() || m_picture.devicePixelRatio() != dpr)
        renderPicture(dpr);
    QPainter p(this);
    // A solid picture replaces the pixels below outright and saves the blending; a translucent one
    // has to be blended.
    if (m_background.alpha() == 255)
        p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, m_picture);
}

void TTextBox::renderPicture(qreal dpr)
{
    const bool opaque = m_background.alpha() == 255;
    // The image is in device pixels, 200 x 100 at ratio 1.5 giving 300 x 150, while the painter
    // goes on counting in widget units once the ratio is set.
    m_picture = QImage(size() * dpr, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    m_picture.setDevicePixelRatio(dpr);
    m_picture.fill(m_background.alpha() > 0 ? m_background : QColor(Qt::transparent));
    // A widget with no area gives a null image, on which no painter can begin.
    if (m_picture.isNull())
        return;
    QPainter p(&m_picture);
    if (m_bevel) {
        p.setPen(QColor(160, 160, 160));
        p.drawLine(0, 0, width() - 1, 0);
        p.drawLine(0, 0, 0, height() - 1);
        p.setPen(QColor(240, 240, 240));
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
    if (m_text.isEmpty())
        return;
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(m_textColor);
    if (m_wordWrap)
        drawWrapped(p);
    else
        drawLine(p);
}

// Draws the text on one line and shrinks the font if it is too wide. Line breaks and long texts
// are the business of drawWrapped.
void TTextBox::drawLine(QPainter &p)
{
    QFont f = font();
    QFontMetricsF fm(f, this);
    // Shrink only when the ink itself would be cut; the advance may overhang by its bearings.
    const QRectF ink = fm.tightBoundingRect(m_text);
    // Width 200, ink 250 and a 40 pixel font give 40 * 200 / 250 = 32 pixels. The cut to a whole
    // number errs on the small side. A font set in points reports a pixel size of -1 and is left
    // as it is.
    if (ink.width() > width() && f.pixelSize() > 0) {
        f.setPixelSize(qMax(1, int(f.pixelSize() * width() / ink.width())));
        fm = QFontMetricsF(f, this);
    }
    const qreal advance = fm.horizontalAdvance(m_text);
    qreal x = (width() - advance) / 2;
    if (m_alignment & Qt::AlignLeft)
        x = 0;
    else if (m_alignment & Qt::AlignRight)
        x = width() - advance;
    // y is the baseline. Centring goes by the height of capitals, not by the line height: in a box
    // 100 high with capitals of 30 the baseline is at 65, and the letters stand from 35 to 65.
    qreal y = (height() + fm.capHeight()) / 2;
    if (m_alignment & Qt::AlignTop)
        y = fm.ascent();
    else if (m_alignment & Qt::AlignBottom)
        y = height() - fm.descent();
    p.setFont(f);
    p.drawText(QPointF(x, y), m_text);
}

void TTextBox::drawWrapped(QPainter &p)
{
    const QFont f = font();
    // A small inner margin, as a memo keeps, grown with the font so large text does not touch
    // the screen edge.
    const qreal margin = qMax(2.0, QFontInfo(f).pixelSize() / 10.0);
    QString text = m_text;
    text.remove(QLatin1Char('\r'));
    // QTextLayout handles a single paragraph, so a line break must be given as a line separator to
    // have an effect. The carriage returns are removed first, so that a CR LF pair leaves no stray
    // character.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, f, this);
    QTextOption option(m_alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Never below zero, even in a box narrower than its two margins.
        line.setLineWidth(qMax(0.0, width() - 2 * margin));
        line.setPosition(QPointF(margin, y));
        y += line.height();
    }
    layout.endLayout();
    // The lines were placed from 0 down, and y is now their total height, so vertical alignment is
    // one shift of the whole block. Text taller than the box gives a negative shift when centred
    // and loses as much above as below.
    qreal top = 0;
    if (m_alignment & Qt::AlignVCenter)
        top = (height() - y) / 2;
    else if (m_alignment & Qt::AlignBottom)
        top = height() - y;
    layout.draw(&p, QPointF(0, top));
}

TShape::TShape(QWidget *parent) : QWidget(parent) {}

void TShape::setBrushColor(const QColor &color)
{
    if (color == m_brush)
        return;
    m_brush = color;
    update();
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Half a pixel in on each side, so the one-pixel outline lies fully inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The corner is an ellipse a quarter of the shorter side across, as the lamps always had.
    const qreal radius = qMin(width(), height()) / 8.0;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(m_brush);
    p.drawRoundedRect(r, radius, radius);
}

TPie::TPie(QWidget *parent) : QWidget(parent) {}

void TPie::setAngles(int start, int end)
{
    if (start == m_start && end == m_end)
        return;
    m_start = start;
    m_end = end;
    update();
}

void TPie::setFillColor(const QColor &color)
{
    m_fill = color;
    update();
}

// The double remainder keeps the result in 0 to 359 for negative differences as well: from 350 to
// 10 it is -340, then 20.
int TPie::sweep() const
{
    // Counter-clockwise from start to end, like a pie control with the end angle behind.
    int s = ((m_end - m_start) % 360 + 360) % 360;
    // Angles a whole turn apart, such as 0 and 360, mean a full pie; equal angles mean an empty
    // one.
    return s == 0 && m_end != m_start ? 360 : s;
}

void TPie::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(m_fill);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Qt counts in 1/16 degree, counter-clockwise from three o'clock, as the control does.
    p.drawPie(r, (m_start % 360) * 16, sweep() * 16);
}

TRadioGroup::TRadioGroup(const QString &title, const QStringList &items, QWidget *parent)
    : QGroupBox(title, parent), m_group(new QButtonGroup(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 4, 4);
    layout->setSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        // The button's id is its position in the list, which lets itemIndex and setItemIndex work
        // with the group's ids directly.
        m_group->addButton(button, i);
        layout->addWidget(button);
    }
    layout->addStretch();
    setItemIndex(0);
}

// The group answers -1 when no button is checked, as with an empty list of items.
int TRadioGroup::itemIndex() const { return m_group->checkedId(); }

void TRadioGroup::setItemIndex(int index)
{
    if (auto *b = m_group->button(index))
        b->setChecked(true);
}

QRadioButton *TRadioGroup::item(int index) const { return qobject_cast<QRadioButton *>(m_group->button(index)); }

TCheckListBox::TCheckListBox(QWidget *parent) : QListWidget(parent)
{
    // itemChanged comes for changes made by code as well as by the user. m_silent holds back the
    // former, so clickCheck stands for a user's click, and the clicked line is made current before
    // the signal goes out.
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (m_silent)
            return;
        const int r = row(item);
        setCurrentRow(r);
        emit clickCheck(r);
    });
}

void TCheckListBox::addLine(const QString &text)
{
    m_silent = true;
    // Giving the list as parent already adds the item at the end, so the flags and the check state
    // set after it would each raise itemChanged without m_silent.
    auto *item = new QListWidgetItem(text, this);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    m_silent = false;
}

bool TCheckListBox::isChecked(int r) const
{
    const QListWidgetItem *it = item(r);
    return it && it->checkState() == Qt::Checked;
}

// Sets the mark without emitting clickCheck, so a handler of that signal may call it without being
// called again. A row outside the list is ignored.
void TCheckListBox::setChecked(int r, bool checked)
{
    QListWidgetItem *it = item(r);
    if (!it)
        return;
    m_silent = true;
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_silent = false;
}

TLimitedEdit::TLimitedEdit(int maxLength, QWidget *parent) : QPlainTextEdit(parent), m_max(maxLength)
{
    connect(this, &QPlainTextEdit::textChanged, this, &TLimitedEdit::enforceLimit);
}

void TLimitedEdit::enforceLimit()
{
    // Removing the excess changes the text and brings this slot up again from within itself; the
    // flag ends that inner call at once.
    if (m_trimming)
        return;
    const QString text = toPlainText();
    if (text.size() <= m_max)
        return;
    // Refuse the excess where it was typed, keeping the cursor there.
    QTextCursor c = textCursor();
    const int excess = text.size() - m_max;
    // Freshly typed or pasted text ends at the cursor, so the excess is taken from just before it.
    // With a limit of 10, a text of 12 and the cursor at 7, characters 5 and 6 go and the cursor
    // ends at 5. Near the start the cut begins at 0 and reaches past the cursor.
    const int pos = qMax(0, c.position() - excess);
    m_trimming = true;
    c.setPosition(pos);
    c.setPosition(pos + excess, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    m_trimming = false;
    setTextCursor(c);
}

} // namespace pelmar
