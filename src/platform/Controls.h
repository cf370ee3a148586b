#pragma once
// Small stand-ins for the form controls the console and the scoreboard are built from.
// They offer what the program uses of a control and nothing more.

#include <QColor>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

class QButtonGroup;
class QRadioButton;

namespace pelmar {

// A flat coloured block; `color()` is what the program reads and writes.
class TPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent = nullptr, const QColor &color = Qt::transparent);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};

// Text drawn large in a fixed font on a fixed background, as the scoreboard's scores,
// clock, colon and message need. Repaints only when its text or look changes; the picture is
// kept between paints, so a repaint of an unchanged box is a plain copy.
// One line: centred horizontally by advance (tabular digits keep a running clock still) and
// vertically on the capital height, so digits sit in the middle of the box whatever the
// font's leading; a line too wide for the box is drawn smaller rather than cut.
// Word wrap: lines break at word boundaries (inside a word that is longer than a line) and at
// every '\n'.
class TTextBox : public QWidget {
    Q_OBJECT
public:
    explicit TTextBox(QWidget *parent = nullptr);
    QString text() const { return m_text; }
    void setText(const QString &text);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    QColor background() const { return m_background; }
    void setBackground(const QColor &color); // Qt::transparent draws nothing behind the text
    void setAlignment(Qt::Alignment alignment);
    void setWordWrap(bool wrap);
    void setBevel(bool bevel); // a soft lowered edge, like a flat edit

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restyle();
    void renderPicture(qreal dpr);
    void drawLine(QPainter &p);
    void drawWrapped(QPainter &p);

    QString m_text;
    QColor m_textColor = Qt::black;
    QColor m_background = Qt::white;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    bool m_wordWrap = false;
    bool m_bevel = false;
    QImage m_picture; // null when it must be drawn again
};

// A penalty lamp: a rounded rectangle with a one-pixel black outline; only the fill changes.
class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget *parent = nullptr);
    QColor brushColor() const { return m_brush; }
    void setBrushColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_brush = Qt::white;
};

// A pie sector: filled from startAngle counter-clockwise to endAngle, whole degrees
// counted counter-clockwise from three o'clock.
class TPie : public QWidget {
    Q_OBJECT
public:
    explicit TPie(QWidget *parent = nullptr);
    int startAngle() const { return m_start; }
    int endAngle() const { return m_end; }
    void setAngles(int start, int end);
    void setFillColor(const QColor &color);
    QColor fillColor() const { return m_fill; }
    // Degrees the filled sector covers, 0..360.
    int sweep() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_start = 89;
    int m_end = 90;
    QColor m_fill = QColor(0, 255, 0);
};

// A radio group with an item index, as the bout-type choice needs.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString &title, const QStringList &items, QWidget *parent = nullptr);
    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton *item(int index) const;

private:
    QButtonGroup *m_group;
};

// A list of ticked/unticked lines. clickCheck(row) comes only after the user flipped a tick;
// ticks set by the program run nothing.
class TCheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TCheckListBox(QWidget *parent = nullptr);
    void addLine(const QString &text);
    bool isChecked(int row) const;
    void setChecked(int row, bool checked); // silent

signals:
    void clickCheck(int row);

private:
    bool m_silent = false;
};

// A plain multi-line edit that refuses text beyond maxLength characters.
class TLimitedEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TLimitedEdit(int maxLength, QWidget *parent = nullptr);
    int maxLength() const { return m_max; }

private:
    void enforceLimit();
    int m_max;
    bool m_trimming = false;
};

} // namespace pelmar
