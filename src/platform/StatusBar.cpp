#include "platform/StatusBar.h"

#include <QHelpEvent>
#include <QLayout>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <memory>
#include <vector>

namespace pelmar {

TSign::TSign(QWidget *parent) : QLabel(parent) {}

int TSign::textRoom() const { return contentsRect().width() - 2 * margin(); }

QString TSign::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, textRoom()));
}

// By advance, as the cut is measured, so a sign given its hint is never cut.
QSize TSign::sizeHint() const
{
    QSize size = QLabel::sizeHint();
    const QMargins m = contentsMargins();
    size.setWidth(std::max(size.width(), fontMetrics().horizontalAdvance(text()) + m.left() + m.right() + 2 * margin()));
    return size;
}

QSize TSign::minimumSizeHint() const { return QSize(0, QLabel::minimumSizeHint().height()); }

void TSign::paintEvent(QPaintEvent *event)
{
    const QString shown = shownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, room, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), shown, foregroundRole());
}

bool TSign::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && shownText() != text()) {
        const QString whole = toolTip().isEmpty() || toolTip() == text() ? text() : text() + QLatin1Char('\n') + toolTip();
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), whole, this);
        return true;
    }
    return QLabel::event(event);
}

namespace {

constexpr int Gap = 3;   // between two signs, as between the clock and the first sign
constexpr int Margin = 3; // right of the last sign

// One child that is up, while the layout places it.
struct Slot {
    QWidget *widget;
    int home, width;
    bool fixed;
};

// Cuts the widest signs to one width, the largest that lets all of them fit in the room.
void shareRoom(std::vector<Slot *> signs, int room)
{
    int total = 0;
    for (const Slot *s : signs)
        total += s->width;
    if (total <= room)
        return;
    std::sort(signs.begin(), signs.end(), [](const Slot *a, const Slot *b) { return a->width < b->width; });
    int left = room;
    for (size_t i = 0; i < signs.size(); ++i) {
        const int remaining = int(signs.size() - i);
        const int share = left / remaining;
        if (signs[i]->width <= share) {
            left -= signs[i]->width;
            continue;
        }
        // This one and every wider one get an equal share; odd pixels go to the first of them.
        int extra = left - share * remaining;
        for (size_t j = i; j < signs.size(); ++j, --extra)
            signs[j]->width = share + (extra > 0 ? 1 : 0);
        return;
    }
}

// Places the bar's children; Qt runs it again whenever one is shown or hidden or its text
// changes, because each is an item of this layout.
class TStatusLayout : public QLayout {
public:
    explicit TStatusLayout(QWidget *bar) : QLayout(bar)
    {
        setContentsMargins(0, 0, 0, 0);
        setSizeConstraint(QLayout::SetNoConstraint);
    }
    ~TStatusLayout() override
    {
        for (Entry &e : m_entries)
            delete e.item;
    }

    void add(QWidget *widget, int home, int fixedWidth)
    {
        addChildWidget(widget);
        m_entries.push_back({new QWidgetItem(widget), home, fixedWidth});
        invalidate();
    }

    void addItem(QLayoutItem *item) override { m_entries.push_back({item, item->geometry().x(), 0}); }
    int count() const override { return int(m_entries.size()); }
    QLayoutItem *itemAt(int index) const override
    {
        return index >= 0 && index < count() ? m_entries[size_t(index)].item : nullptr;
    }
    QLayoutItem *takeAt(int index) override
    {
        if (index < 0 || index >= count())
            return nullptr;
        QLayoutItem *item = m_entries[size_t(index)].item;
        m_entries.erase(m_entries.begin() + index);
        return item;
    }
    QSize sizeHint() const override { return parentWidget() ? parentWidget()->size() : QSize(); }
    QSize minimumSize() const override { return QSize(0, 0); }

    void setGeometry(const QRect &rect) override
    {
        QLayout::setGeometry(rect);
        QWidget *bar = parentWidget();
        if (!bar)
            return;
        std::vector<Slot> up;
        for (const Entry &e : m_entries)
            if (!e.item->isEmpty())
                up.push_back({e.item->widget(), e.home, e.fixedWidth > 0 ? e.fixedWidth : e.item->widget()->sizeHint().width(),
                              e.fixedWidth > 0});
        if (up.empty())
            return;
        std::stable_sort(up.begin(), up.end(), [](const Slot &a, const Slot &b) { return a.home < b.home; });
        const int right = bar->width() - Margin;

        // The room for the signs that are not fixed. A sign alone keeps its home, cut to the
        // room right of it, as it always stood; several share all the room there is.
        std::vector<Slot *> signs;
        int fixedWidth = 0;
        int lastFixedEnd = up.front().home - Gap;
        for (Slot &u : up) {
            if (u.fixed) {
                fixedWidth += u.width;
                lastFixedEnd = std::max(lastFixedEnd, u.home + u.width);
            } else {
                signs.push_back(&u);
            }
        }
        int room = right - up.front().home - fixedWidth - Gap * int(up.size() - 1);
        if (signs.size() == 1)
            room = right - std::max(signs.front()->home, lastFixedEnd + Gap);
        shareRoom(signs, std::max(0, room));

        // From the left, each at its home or right after the one before; then from the right,
        // each pulled back as far as the ones after it need.
        std::vector<int> x(up.size());
        int next = up.front().home;
        for (size_t i = 0; i < up.size(); ++i) {
            x[i] = std::max(up[i].home, next);
            next = x[i] + up[i].width + Gap;
        }
        int bound = right;
        for (size_t i = up.size(); i-- > 0;) {
            x[i] = std::min(x[i], bound - up[i].width);
            bound = x[i] - Gap;
        }
        const int height = bar->height() - 2;
        for (size_t i = 0; i < up.size(); ++i)
            up[i].widget->setGeometry(x[i], 1, up[i].width, height);
    }

private:
    struct Entry {
        QLayoutItem *item;
        int home;
        int fixedWidth; // 0 for a sign sized to its text
    };
    std::vector<Entry> m_entries;
};

} // namespace

TStatusBar::TStatusBar(QWidget *parent) : QFrame(parent) { new TStatusLayout(this); }

void TStatusBar::addFixed(QWidget *widget)
{
    static_cast<TStatusLayout *>(layout())->add(widget, widget->x(), std::max(1, widget->width()));
}

TSign *TStatusBar::addSign(const QString &objectName, int home)
{
    auto *sign = new TSign(this);
    sign->setObjectName(objectName);
    sign->hide();
    static_cast<TStatusLayout *>(layout())->add(sign, home, 0);
    return sign;
}

void TStatusBar::arrange()
{
    layout()->invalidate();
    layout()->activate();
}

} // namespace pelmar
