#include "display/HallBoard.h"

#include "app/Pelmar.h"
#include "display/HallPaint.h"
#include "display/Kijelzo.h"
#include "bout/BoutFeed.h"

#include <QPaintEvent>
#include <QPainter>

namespace pelmar {

THallBoard::THallBoard(TDisplay *board) : QWidget(board), m_board(board)
{
    setObjectName(QStringLiteral("HallBoard"));
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setEnabled(false); // the board takes no input
}

bool THallBoard::current(BoardState *state) const
{
    if (!Pelmarform)
        return false;
    *state = CurrentBoardState(*Pelmarform);
    return true;
}

void THallBoard::Refresh()
{
    watch();
}

void THallBoard::watch()
{
    // Listens only while shown: a hidden hall layout costs the console nothing.
    if (isVisible() && Pelmarform && !m_following)
        m_following = Pelmarform->Feed->follow(BoutFeed::Stage::Boards, this, [this] { look(); });
}

// Paints again only what changed; an unchanged snapshot costs no paint at all.
void THallBoard::look()
{
    BoardState state;
    if (m_picture.isNull() || (current(&state) && state != m_state))
        update();
}

void THallBoard::paintEvent(QPaintEvent *event)
{
    BoardState state;
    const bool known = current(&state);
    const qreal dpr = devicePixelRatioF();
    const bool changed = known && state != m_state;
    if (m_picture.isNull() || m_picture.devicePixelRatio() != dpr) {
        if (known)
            m_state = state;
        m_picture = RenderHall(m_state, size(), dpr);
    } else if (changed) {
        RepaintHall(m_picture, state, m_state);
        m_state = state;
    }
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect r = event->rect();
    p.drawImage(r, m_picture, QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr));
    // A change noticed while painting only a part: the rest of the board must follow.
    if (changed && r != rect())
        update();
}

void THallBoard::resizeEvent(QResizeEvent *event)
{
    m_picture = QImage();
    QWidget::resizeEvent(event);
}

void THallBoard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    watch();
}

void THallBoard::hideEvent(QHideEvent *event)
{
    if (m_following && Pelmarform)
        Pelmarform->Feed->unfollow(m_following);
    m_following = 0;
    QWidget::hideEvent(event);
}

} // namespace pelmar
