#pragma once
// The hall layout of the scoreboard: one widget over the whole board window that paints the
// board from a snapshot of the bout (BoardState) instead of the fixed-size parts beneath it.
// The parts stay and keep being pushed up to date, so switching back shows them as they are.
// The picture is drawn again only when the snapshot changes; every other paint is a copy.
// Nothing polls: the board looks again only when the bout's feed tells a change (see Refresh),
// so at rest it costs nothing, and it animates only as fast as the
// console's own blink, clock and pie timers tick.

#include "display/BoardState.h"

#include <QImage>
#include <QMetaObject>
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
    // Something the board shows may have changed (the console pushed onto the board). Pushes
    // come in the middle of the console's handlers, so the board does not look then: it looks
    // when the bout's feed tells it, once the console has carried out the whole change (a winner
    // named by the end button, the pie's sweep).
    void Refresh();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

  private:
    bool current(BoardState *state) const;
    void watch();
    void look();

    TDisplay *m_board;
    BoardState m_state;
    QImage m_picture; // null when it must be drawn again
    int m_following = 0; // the bout's feed, while shown
};

} // namespace pelmar
