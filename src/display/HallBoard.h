#pragma once
// The hall layout of the scoreboard: one widget over the whole board window that paints the
// board from a snapshot of the bout (BoardState) instead of the fixed-size parts beneath it.
// The parts stay and keep being pushed up to date, so switching back shows them as they are.
// The picture is drawn again only when the snapshot changes; every other paint is a copy.

#include "display/BoardState.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

namespace pelmar {

class TDisplay;

class THallBoard : public QWidget
{
    Q_OBJECT
  public:
    explicit THallBoard(TDisplay *board);
    // What the last paint showed.
    const BoardState &shown() const { return m_state; }

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

  private:
    bool current(BoardState *state) const;
    void poll();

    TDisplay *m_board;
    BoardState m_state;
    QImage m_picture; // null when it must be drawn again
    // Some states start without a push to the board (a winner named by the end button, the
    // pie's sweep): a light look at the snapshot catches them.
    QTimer m_poll;
};

} // namespace pelmar
