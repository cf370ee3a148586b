/*
 * Draws a keyboard from a fixed layout, colours and labels its keys with the commands bound to
 * them, and shows the last command given beside it. The layout becomes shapes once, when the
 * picture is built, but the bindings are looked up at each repaint, so a changed profile needs a
 * repaint and no new layout. A given command fills the three fields, sets the marked key of the
 * picture and starts a timer whose ticks blink the marker. The list of pad buttons is made on
 * first request and rebuilt from the same profile, or from the key table's defaults while there is
 * none.
 */
#include "aids/Bill.h"

#include "aids/ControlMap.h"
#include "aids/KeyTable.h"
#include "lang/ControlTexts.h"
#include "platform/Gamepad.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <vector>

namespace pelmar {

TFBill *FBill = nullptr;

namespace {

// One key of the picture: its legend, the key it sends and its width in key units.
struct Cap {
    // Null makes a gap that takes up width but gives no key. An empty text, as on the space bar,
    // still gives a key.
    const char *legend;
    // 0 for a key that sends nothing the picture can match; such a key stays grey.
    int key;
    // The widths of a row add up to 15, except in rows 2 and 3, which stop at 13.5 and 13.75 to
    // leave room for Return.
    double width;
};

// A Hungarian 105-key layout without the cursor block and the keypad. Rows of 15 units; the
// ISO Return key spans rows 2 and 3 and is drawn separately.
const std::vector<std::vector<Cap>> Rows = {
    {{"Esc", Qt::Key_Escape, 1}, {nullptr, 0, 1},          {"F1", Qt::Key_F1, 1},   {"F2", Qt::Key_F2, 1},
     {"F3", Qt::Key_F3, 1},      {"F4", Qt::Key_F4, 1},    {nullptr, 0, 0.5},       {"F5", Qt::Key_F5, 1},
     {"F6", Qt::Key_F6, 1},      {"F7", Qt::Key_F7, 1},    {"F8", Qt::Key_F8, 1},   {nullptr, 0, 0.5},
     {"F9", Qt::Key_F9, 1},      {"F10", Qt::Key_F10, 1},  {"F11", Qt::Key_F11, 1}, {"F12", Qt::Key_F12, 1}},
    {{"0", Qt::Key_0, 1}, {"1", Qt::Key_1, 1}, {"2", Qt::Key_2, 1}, {"3", Qt::Key_3, 1}, {"4", Qt::Key_4, 1},
     {"5", Qt::Key_5, 1}, {"6", Qt::Key_6, 1}, {"7", Qt::Key_7, 1}, {"8", Qt::Key_8, 1}, {"9", Qt::Key_9, 1},
     {"Ö", 0, 1}, {"Ü", 0, 1}, {"Ó", 0, 1}, {"⌫", Qt::Key_Backspace, 2}},
    {{"Tab", Qt::Key_Tab, 1.5}, {"Q", Qt::Key_Q, 1}, {"W", Qt::Key_W, 1}, {"E", Qt::Key_E, 1},
     {"R", Qt::Key_R, 1},       {"T", Qt::Key_T, 1}, {"Z", Qt::Key_Z, 1}, {"U", Qt::Key_U, 1},
     {"I", Qt::Key_I, 1},       {"O", Qt::Key_O, 1}, {"P", Qt::Key_P, 1}, {"Ő", 0, 1},
     {"Ú", 0, 1}},
    {{"Caps", 0, 1.75}, {"A", Qt::Key_A, 1}, {"S", Qt::Key_S, 1}, {"D", Qt::Key_D, 1}, {"F", Qt::Key_F, 1},
     {"G", Qt::Key_G, 1}, {"H", Qt::Key_H, 1}, {"J", Qt::Key_J, 1}, {"K", Qt::Key_K, 1}, {"L", Qt::Key_L, 1},
     {"É", 0, 1},        {"Á", 0, 1},        {"Ű", 0, 1}},
    {{"Shift", 0, 1.25}, {"Í", 0, 1},        {"Y", Qt::Key_Y, 1},      {"X", Qt::Key_X, 1},
     {"C", Qt::Key_C, 1}, {"V", Qt::Key_V, 1}, {"B", Qt::Key_B, 1},     {"N", Qt::Key_N, 1},
     {"M", Qt::Key_M, 1}, {",", Qt::Key_Comma, 1}, {".", Qt::Key_Period, 1}, {"-", Qt::Key_Minus, 1},
     {"Shift", 0, 2.75}},
    {{"Ctrl", 0, 1.25}, {"Win", 0, 1.25}, {"Alt", 0, 1.25}, {"", Qt::Key_Space, 6.25}, {"AltGr", 0, 1.25},
     {"Win", 0, 1.25},  {"Menu", 0, 1.25}, {"Ctrl", 0, 1.25}},
};

constexpr double Margin = 6;
// (512 - 12) / 15 is about 33.3 pixels. The 512 is the width the constructor gives Image1, so the
// two have to change together.
constexpr double Unit = (512 - 2 * Margin) / 15;
// The gap is taken from inside each key's cell, half on each side. A cell is 26 + 3 = 29 pixels
// high.
constexpr double KeyHeight = 26, Gap = 3;
// The rows start at 3, 35, 63, 91, 119 and 147. The last one ends at 147 + 29 - 1.5 = 174.5, just
// inside the picture's 175 pixels.
constexpr double FunctionRowTop = 3, RowTop = 35, RowPitch = 28;

// The box is the bounding rectangle of the drawn shape, without the gap around it. Texts, gradient
// and marker are placed by it.
struct PictureKey {
    QPainterPath shape;
    QRectF box;
    QString legend;
    int key;
};

// Takes the whole cell and returns the smaller key in it, 1.5 pixels in on every side.
QPainterPath roundedKey(const QRectF &r)
{
    QPainterPath p;
    p.addRoundedRect(r.adjusted(Gap / 2, Gap / 2, -Gap / 2, -Gap / 2), 3, 3);
    return p;
}

// Walks each row from the left margin, adding up widths. The result is in the picture's own
// coordinates.
std::vector<PictureKey> layoutKeys()
{
    std::vector<PictureKey> keys;
    for (size_t row = 0; row < Rows.size(); ++row) {
        // Row 0 is handled apart because it has its own top, and because row - 1 is unsigned and
        // would wrap round there.
        const double top = row == 0 ? FunctionRowTop : RowTop + (row - 1) * RowPitch;
        const double height = KeyHeight + Gap;
        double x = Margin;
        for (const Cap &cap : Rows[row]) {
            const QRectF r(x, top, cap.width * Unit, height);
            // Moved on before the test for a gap, so that a cap without a legend still pushes the
            // next key to the right.
            x += cap.width * Unit;
            if (!cap.legend)
                continue;
            const QPainterPath shape = roundedKey(r);
            keys.push_back({shape, shape.boundingRect(), QString::fromUtf8(cap.legend), cap.key});
        }
    }
    // ISO Return: 1.5 units on the Q row, 1.25 units on the A row.
    const double upper = RowTop + RowPitch, lower = RowTop + 2 * RowPitch;
    // Two overlapping keys joined into one outline. The lower one starts 6 pixels below the upper
    // one's top and is 28 + 29 - 6 = 51 pixels high, which brings its bottom level with the A row.
    QPainterPath enter = roundedKey(QRectF(Margin + 13.5 * Unit, upper, 1.5 * Unit, KeyHeight + Gap))
                             .united(roundedKey(QRectF(Margin + 13.75 * Unit, upper + 6, 1.25 * Unit,
                                                       lower - upper + KeyHeight + Gap - 6)));
    keys.push_back({enter, enter.boundingRect(), QStringLiteral("↵"), Qt::Key_Return});
    return keys;
}

// The two gradient colours, then the colour of the key's own legend and that of the command's
// text.
struct KeyLook {
    QColor top, bottom, legend, cap;
};

KeyLook lookOf(const KeyBinding *b)
{
    // A key without a command is grey. Its command colour is left invalid, which does no harm
    // because paintEvent draws no command on such a key.
    if (!b)
        return {QColor(0x5b6069), QColor(0x4a4e56), QColor(0xc9cdd3), QColor()};
    switch (b->group) {
    case KeyGroup::Shiro: return {QColor(0xffffff), QColor(0xe2e2e2), QColor(0x707070), Qt::black};
    case KeyGroup::Aka: return {QColor(0xdf2626), QColor(0xb40c0c), QColor(0xffd0d0), Qt::white};
    case KeyGroup::Bout: return {QColor(0x3d7fc8), QColor(0x275fa0), QColor(0xd6e6f7), Qt::white};
    case KeyGroup::Board: return {QColor(0x3a9a66), QColor(0x25784c), QColor(0xd3f0e0), Qt::white};
    }
    return {};
}

// The command a key of the picture gives and the key with its modifiers, by the operator's
// profile when there is one.
const KeyBinding *bindingOf(const TControlProfiles *profiles, int key, Qt::KeyboardModifiers *modifiers)
{
    // Only the key is compared, and the first match in table order wins. Where two commands share
    // a key and differ by modifiers, the picture shows the one that stands first in the table.
    for (int i = 0; i < KeyCount; ++i) {
        const QKeyCombination k = profiles ? profiles->active().key(i)
                                           : QKeyCombination(KeyTable[i].modifiers, KeyTable[i].key);
        // A command without a key has code 0, and so have the caps that send nothing. Without the
        // first test these would match each other.
        if (k.key() != Qt::Key(0) && k.key() == key) {
            *modifiers = k.keyboardModifiers();
            return &KeyTable[i];
        }
    }
    // The modifiers are not written in this case, so a caller may read them only when it got a
    // binding.
    return nullptr;
}

// The keyboard picture: every key of the key table coloured by its group and labelled with
// its command; the last key pressed is outlined.
class KeyboardPicture : public QWidget {
public:
    // Keeps the window rather than its Profiles, which are still null at this point and are set
    // after the window has been built.
    explicit KeyboardPicture(TFBill *parent) : QWidget(parent), window(parent), keys(layoutKeys()) {}

    const TFBill *window;
    const std::vector<PictureKey> keys;
    int marked = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient body(0, 0, 0, height());
        body.setColorAt(0, QColor(0x34, 0x38, 0x3f));
        body.setColorAt(1, QColor(0x22, 0x25, 0x2a));
        p.setPen(Qt::NoPen);
        p.setBrush(body);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 7, 7);

        QFont legendFont(QStringLiteral("Liberation Sans"));
        legendFont.setPixelSize(9);
        // Commands such as "Hossz." have to fit on one key.
        QFont capFont(QStringLiteral("Liberation Sans Narrow"));
        capFont.setPixelSize(10);
        capFont.setBold(true);
        // The binding is looked up anew for each key at each paint, so nothing here can go stale
        // when the profile changes.
        for (const PictureKey &k : keys) {
            Qt::KeyboardModifiers modifiers;
            const KeyBinding *b = bindingOf(window->Profiles, k.key, &modifiers);
            const KeyLook look = lookOf(b);
            QLinearGradient g(k.box.topLeft(), k.box.bottomLeft());
            g.setColorAt(0, look.top);
            g.setColorAt(1, look.bottom);
            p.setBrush(g);
            p.setPen(QPen(QColor(0, 0, 0, 110), 1));
            p.drawPath(k.shape);

            // A key one unit wide leaves 33.3 - 3 - 4 = 26.3 pixels for its texts.
            const QRectF inner = k.box.adjusted(2, 1, -2, 0);
            QString legend = k.legend;
            // Shift is the one modifier shown on the key; a command with Ctrl or Alt gets no sign.
            if (b && (modifiers & Qt::ShiftModifier))
                legend.prepend(QStringLiteral("⇧"));
            p.setPen(look.legend);
            p.setFont(legendFont);
            if (!b) {
                p.drawText(inner, Qt::AlignCenter, legend);
                continue;
            }
            p.drawText(inner, Qt::AlignLeft | Qt::AlignTop, legend);
            // A long command gets a smaller type rather than losing letters.
            const QString cap = QString::fromUtf8(b->cap);
            QFont fitted = capFont;
            // Goes down from 10 to 7 pixels at most. A text still too wide at 7 is cut with an
            // ellipsis when it is drawn.
            while (fitted.pixelSize() > 7 && QFontMetricsF(fitted).horizontalAdvance(cap) > inner.width())
                fitted.setPixelSize(fitted.pixelSize() - 1);
            p.setPen(look.cap);
            p.setFont(fitted);
            p.drawText(inner, Qt::AlignHCenter | Qt::AlignBottom,
                       p.fontMetrics().elidedText(cap, Qt::ElideRight, int(inner.width())));
        }
        // A second pass, because a neighbour drawn later would cover part of the 2.5 pixel
        // outline.
        for (const PictureKey &k : keys) {
            // Several keys have code 0, so without the second test a mark of 0 would outline them
            // all.
            if (k.key != marked || !marked)
                continue;
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(255, 214, 0), 2.5));
            p.drawPath(k.shape);
        }
    }
};

// Without a focus policy a click on the field does not take the keyboard focus, and so the
// operator's keys, to it.
QLineEdit *field(QWidget *parent, int x, int y)
{
    auto *e = new QLineEdit(parent);
    e->setGeometry(x, y, 161, 21);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QLabel *caption(QWidget *parent, const char *text, int x, int y)
{
    auto *l = new QLabel(QString::fromUtf8(text), parent);
    l->setGeometry(x, y, 161, 16);
    return l;
}

// The pad list stands right of the fields, as wide as its longest line.
constexpr int PadListLeft = 673, PadListWidth = 400;

} // namespace

TFBill::TFBill(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FBill"));
    setWindowTitle(QStringLiteral("Billenyuzet kiosztás"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Shown beside the console without taking the keys away from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // 673 is the right edge of the fields, 512 + 161, and equals PadListLeft, against which
    // ShowPadList measures the width to tell whether the list is open.
    setFixedSize(673, 175);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(11);
    setFont(f);

    // KeyRect and ShowCommand cast Image1 to KeyboardPicture without a check, so it must stay one.
    Image1 = new KeyboardPicture(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 512, 175);
    Label1 = caption(this, "Kiadott parancs:", 512, 8);
    EP = field(this, 512, 24);
    Label2 = caption(this, "Leütött billentyukód:", 512, 64);
    EK = field(this, 512, 80);
    Label3 = caption(this, "Elérhetoség:", 512, 120);
    EE = field(this, 512, 136);
    for (auto [w, name] : {std::pair<QWidget *, const char *>{Label1, "Label1"}, {EP, "EP"}, {Label2, "Label2"},
                           {EK, "EK"}, {Label3, "Label3"}, {EE, "EE"}})
        w->setObjectName(QLatin1String(name));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(608, 48, 65, 30);
    // The panel overlaps the area of Label2, so it goes beneath its siblings.
    Panel1->lower();

    auto *marker = new QFrame(this);
    marker->setObjectName(QStringLiteral("PM"));
    marker->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    marker->setLineWidth(1);
    // A child widget paints its palette's window colour only with this set; otherwise the marker
    // would not be yellow.
    marker->setAutoFillBackground(true);
    QPalette pal = marker->palette();
    pal.setColor(QPalette::Window, Qt::yellow);
    marker->setPalette(pal);
    marker->hide();
    PM = marker;

    TMutat = new QTimer(this);
    TMutat->setObjectName(QStringLiteral("TMutat"));
    // The timer is not started here; ShowCommand does that.
    TMutat->setInterval(1000);
    connect(TMutat, &QTimer::timeout, this, &TFBill::TMutatTimer);
    FormCreate();
}

// The marker must exist by now, so the constructor calls this last. The place holds until the
// first ShowCommand moves it.
void TFBill::FormCreate() { PM->setGeometry(616, 56, 17, 17); }

// Of the texts here only the pad list follows the language. The number is kept even when there is
// no list yet, for the time it is first filled.
void TFBill::SetLanguage(int language)
{
    m_language = language;
    FillPadList();
}

void TFBill::ShowPadList(bool shown)
{
    // Made at the first call, whether the list is to be shown or not.
    if (!LPad) {
        LPad = new QLabel(this);
        LPad->setObjectName(QStringLiteral("LPad"));
        LPad->setGeometry(PadListLeft, 0, PadListWidth, height());
        LPad->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        LPad->setMargin(4);
        LPad->setTextFormat(Qt::RichText);
    }
    // Visibility alone does not tell whether the list is open. A label never hidden explicitly
    // becomes visible together with the window, even while it lies beyond the 673 pixels, so the
    // width is tested as well.
    if (shown == LPad->isVisible() && shown == (width() > PadListLeft))
        return;
    FillPadList();
    LPad->setVisible(shown);
    setFixedSize(shown ? PadListLeft + PadListWidth : PadListLeft, height());
}

void TFBill::Refresh()
{
    FillPadList();
    Image1->update();
}

void TFBill::FillPadList()
{
    if (!LPad)
        return;
    // Declared before the reference, which may point to it and must not outlive it.
    const TControlMap defaults;
    const TControlMap &map = Profiles ? Profiles->active() : defaults;
    QStringList cells;
    for (int i = 0; i < KeyCount; ++i) {
        const PadChord pad = map.pad(i);
        if (pad.isEmpty())
            continue;
        QString button = pad.displayText();
        // A single button of a command marked grave is worded with the Held text, which takes the
        // button's name; a chord is shown as it is.
        if (KeyTable[i].grave && !pad.isChord())
            button = lang::pick(lang::controls::Held, m_language).arg(button);
        // The label reads rich text, so both texts are escaped. Passing them in one arg call keeps
        // a percent sign in the first from being taken for a place to fill.
        cells << QStringLiteral("<td>%1&nbsp;</td><td>%2&nbsp;&nbsp;</td>")
                     .arg(button.toHtmlEscaped(), CommandText(KeyTable[i]).toHtmlEscaped());
    }
    // Two pairs of columns, down the first pair and then the second, so the list fits beside
    // the picture.
    QString html = QStringLiteral("<b>%1</b><table cellspacing=0 cellpadding=0 style='font-size:10px'>")
                       .arg(lang::pick(lang::controls::PadPanel, m_language).toHtmlEscaped());
    // Rounded up, so the first pair of columns takes the odd one. Five commands give three rows: 0
    // and 3, 1 and 4, then 2 alone. With none the table is empty.
    const qsizetype rows = (cells.size() + 1) / 2;
    for (qsizetype r = 0; r < rows; ++r)
        html += QStringLiteral("<tr>") + cells[r] + (r + rows < cells.size() ? cells[r + rows] : QString()) +
                QStringLiteral("</tr>");
    LPad->setText(html + QStringLiteral("</table>"));
}

void TFBill::TMutatTimer()
{
    // isHidden tells the marker's own state even while the whole window is hidden, which isVisible
    // would not.
    PM->setVisible(PM->isHidden());
    // Marking a key blinks the marker a few times and then takes it away.
    if (m_blinksLeft > 0 && --m_blinksLeft == 0) {
        TMutat->stop();
        PM->hide();
    }
}

// Goes by the key in the binding itself, whatever the profile has put in its place, and ignores
// modifiers.
QRect TFBill::KeyRect(const KeyBinding &binding) const { return KeyRect(int(binding.key)); }

// The box is rounded outwards to whole pixels and moved by the picture's position, since the
// marker is a child of the window and not of the picture.
QRect TFBill::KeyRect(int key) const
{
    for (const PictureKey &k : static_cast<const KeyboardPicture *>(Image1)->keys)
        if (k.key == key)
            return k.box.toAlignedRect().translated(Image1->pos());
    return {};
}

// Availability changes only the wording and colour of the third field; the key is marked either
// way.
void TFBill::ShowCommand(const KeyBinding &binding, const QString &given, int key, bool available)
{
    EP->setText(CommandText(binding));
    EK->setText(given);
    EE->setText(available ? QStringLiteral("elérhető") : QStringLiteral("nem elérhető"));
    QPalette pal = EE->palette();
    pal.setColor(QPalette::Text, available ? QColor(0x1b, 0x7a, 0x2e) : QColor(0xb4, 0x0c, 0x0c));
    EE->setPalette(pal);

    auto *picture = static_cast<KeyboardPicture *>(Image1);
    picture->marked = key;
    picture->update();
    const QRect rect = KeyRect(key);
    // Esc, for example, has a box from x 7 to 37 starting at y 4, so its marker goes to x 37 - 11
    // = 26 and y 0, as 4 - 5 would leave the picture.
    if (!rect.isEmpty()) {
        // A badge on the key's top right corner, inside the picture.
        PM->move(qBound(0, rect.right() - 11, Image1->width() - PM->width()), qMax(0, rect.top() - 5));
        PM->show();
        PM->raise();
        // The marker is visible now, and the three ticks hide it, show it and hide it for good. A
        // new command during the blinking starts the count and the running second afresh.
        m_blinksLeft = 3;
        TMutat->start();
    }
}

} // namespace pelmar
