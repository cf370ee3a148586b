#pragma once
// A status bar whose signs never overlap. Each sign stands at its home when the signs before it
// leave the room, side by side with them otherwise, as wide as its text; when the bar cannot
// hold every text whole, the longest are cut to one width and end in "…". The code that owns
// a sign only sets its text and shows or hides it: the bar's layout follows on its own.

#include <QFrame>
#include <QLabel>

namespace pelmar {

// A label that shows as much of its text as its width holds, its start and "…" where it is
// cut; its tooltip then gives the whole text. text() stays the whole text.
class TSign : public QLabel {
    Q_OBJECT
public:
    explicit TSign(QWidget *parent = nullptr);
    // The text as painted.
    QString shownText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    int textRoom() const;
};

class TStatusBar : public QFrame {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget *parent = nullptr);
    // A child that keeps the width and the place it has now (the clock); the signs go right of it.
    void addFixed(QWidget *widget);
    // A new sign, hidden, at `home` when nothing before it takes the room.
    TSign *addSign(const QString &objectName, int home);
    // Lays the signs out at once rather than at the next turn of the event loop.
    void arrange();
};

} // namespace pelmar
