#pragma once
// One category's bracket drawn as the operator knows it from paper: the elimination tree left to
// right by round, the repechage ladders or the bronze bout below it; a pool as a grid of its
// bouts round by round. Each bout is a box with its number, both contestants (name, country and
// club small), the score of each side and the winner in bold; the ready bout and the bout being
// fought are framed thick and named in words, colour only helping.
//
// What is drawn is worked out once, when the bracket is given, into boxes, lines and texts in
// unzoomed units; painting only scales that to the width it has, so the boxes the tests and the
// mouse ask about are the boxes on the screen.

#include "bracket/Bracket.h"

#include <QRectF>
#include <QString>
#include <QWidget>

#include <vector>

namespace pelmar {

namespace tournamentdb {
struct StoredCategory;
}

// How a bout stands out: ready to be called, or being fought.
enum class BoutMark { None, Ready, Running };

// The one decision both views of the bracket window show: a ready bout runs once it has
// started, or while it is the bout on the console (`boutOnConsole`: the console's bout of this
// category, 0 for none).
BoutMark MarkOf(const bracket::BracketBout &bout, int boutOnConsole);

class TBracketTree : public QWidget {
    Q_OBJECT
public:
    // One contestant's row in a box.
    struct Side {
        QString name;    // or, while nobody is known, where they come from
        QString detail;  // country and club
        QString score;   // this side's points, when the bout was fought
        bool known = false;
        bool winner = false;
    };
    struct Box {
        int bout = 0;      // the bout's number
        QRectF rect;       // unzoomed
        BoutMark mark = BoutMark::None;
        // A bout that is (or will be) fought; a bye or a bout not needed is drawn faint and
        // cannot be chosen, as the list leaves them out.
        bool selectable = true;
        bool bye = false;  // decided without a bout: drawn without its number
        QString word;      // what the head says beside the number: the mark, or how it ended
        Side a, b;
    };
    struct Text {
        QRectF rect;
        QString text;
        bool heading = false;
    };

    explicit TBracketTree(QWidget *parent = nullptr);

    // Draws the category's bracket (nothing for none or before the draw).
    void setBracket(const tournamentdb::StoredCategory *category, int boutOnConsole, int language);
    void setSelectedBout(int number);
    int selectedBout() const { return m_selected; }

    const std::vector<Box> &boxes() const { return m_boxes; }
    const Box *box(int bout) const;
    // The selectable bout whose box is at `at` (the widget's coordinates); 0 for none.
    int boutAt(QPoint at) const;
    // The bout's box in the widget's coordinates; empty for none.
    QRect boxRect(int bout) const;
    // The scale the bracket is painted at for the widget's width.
    qreal zoom() const { return zoomFor(width()); }
    // The bracket's size unzoomed.
    QSizeF natural() const { return m_natural; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void boutClicked(int number);
    void boutActivated(int number);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    qreal zoomFor(int width) const;
    void paintBox(class QPainter &p, const Box &box) const;

    std::vector<Box> m_boxes;
    std::vector<QLineF> m_lines; // the joints from a bout to the next
    std::vector<Text> m_texts;   // headings and the champion
    QSizeF m_natural;
    int m_selected = 0;
};

} // namespace pelmar
