#include "platform/Controls.h"

#include <QButtonGroup>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace pelmar {

TPanel::TPanel(QWidget *parent, const QColor &color) : QWidget(parent), m_color(color)
{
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

void TTextBox::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void TTextBox::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

void TTextBox::setBackground(const QColor &color)
{
    m_background = color;
    setAttribute(Qt::WA_OpaquePaintEvent, color.alpha() == 255);
    update();
}

void TTextBox::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void TTextBox::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    update();
}

void TTextBox::setBevel(bool bevel)
{
    m_bevel = bevel;
    update();
}

void TTextBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_background.alpha() > 0)
        p.fillRect(rect(), m_background);
    if (m_bevel) {
        p.setPen(QColor(160, 160, 160));
        p.drawLine(0, 0, width() - 1, 0);
        p.drawLine(0, 0, 0, height() - 1);
        p.setPen(QColor(240, 240, 240));
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
    p.setFont(font());
    p.setPen(m_textColor);
    int flags = int(m_alignment);
    if (m_wordWrap)
        flags |= Qt::TextWordWrap;
    p.drawText(rect(), flags, m_text);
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
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = qMin(width(), height()) / 4.0;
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

int TPie::sweep() const
{
    // Counter-clockwise from start to end, like a pie control with the end angle behind.
    int s = ((m_end - m_start) % 360 + 360) % 360;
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
        m_group->addButton(button, i);
        layout->addWidget(button);
    }
    layout->addStretch();
    setItemIndex(0);
}

int TRadioGroup::itemIndex() const { return m_group->checkedId(); }

void TRadioGroup::setItemIndex(int index)
{
    if (auto *b = m_group->button(index))
        b->setChecked(true);
}

QRadioButton *TRadioGroup::item(int index) const { return qobject_cast<QRadioButton *>(m_group->button(index)); }

TCheckListBox::TCheckListBox(QWidget *parent) : QListWidget(parent)
{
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
    if (m_trimming)
        return;
    const QString text = toPlainText();
    if (text.size() <= m_max)
        return;
    // Refuse the excess where it was typed, keeping the cursor there.
    QTextCursor c = textCursor();
    const int excess = text.size() - m_max;
    const int pos = qMax(0, c.position() - excess);
    m_trimming = true;
    c.setPosition(pos);
    c.setPosition(pos + excess, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    m_trimming = false;
    setTextCursor(c);
}

} // namespace pelmar
