// The console's look: three skins as style sheets, the fonts, and the button pictures.
//   general  - every window of the program (application style sheet) plus the console's own parts
//   blue     - SHIRO-side and clock buttons
//   orange   - AKA-side buttons
// Fonts are set on the widgets, never in the sheets, so that a font a window sets for itself
// (the score and clock digits, the scoreboard) is never overridden by a skin.

#include "app/Pelmar.h"

#include "app/Icons.h"
#include "platform/Controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace pelmar {

namespace {

// General look of every window: silver buttons, framed groups, a light menu bar.
const char *const GeneralSkin = R"(
QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fdfdfe, stop:1 #dce1e7);
           border-bottom: 1px solid #a7b0bb; }
QMenuBar::item { padding: 3px 9px; background: transparent; color: #1f2933; border-radius: 3px; }
QMenuBar::item:selected { background: #cfe0f3; }
QMenuBar::item:pressed { background: #2f6db0; color: white; }
QMenu { background: #fbfbfc; border: 1px solid #8d97a3; padding: 3px 0; }
QMenu::item { padding: 4px 26px 4px 26px; color: #1f2933; }
QMenu::item:selected { background: #2f6db0; color: white; }
QMenu::item:disabled { color: #9aa3ad; }
QMenu::separator { height: 1px; background: #cbd0d6; margin: 3px 8px; }
QGroupBox { border: 1px solid #9aa4b0; border-radius: 5px; margin-top: 8px; }
QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 9px; padding: 0 3px;
                   color: #22364d; }
QGroupBox:disabled::title { color: #9aa3ad; }
QPushButton { color: #1f2933; border: 1px solid #8a95a2; border-radius: 4px; padding: 0 3px;
              background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:0.5 #eef1f4,
                                          stop:0.51 #e4e8ec, stop:1 #d5dbe1); }
QPushButton:hover { border-color: #4f86c2;
                    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #e1e8ef); }
QPushButton:pressed, QPushButton:checked { border: 1px solid #56616e; padding-top: 2px;
                    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #b9c2cc, stop:1 #dde2e7); }
QPushButton:default { border-color: #2f6db0; }
QPushButton:disabled { color: #a4acb5; border: 1px solid #c5cbd1; background: #eceef0; }
QPushButton:checked:disabled { color: #eef1f4; border: 1px solid #77828e; background: #9aa4af; }
QCheckBox, QRadioButton { color: #1f2933; spacing: 4px; }
QCheckBox:disabled, QRadioButton:disabled, QLabel:disabled { color: #9aa3ad; }
QLineEdit { background: white; color: #111820; border: 1px solid #8a95a2; border-radius: 3px; padding: 1px 3px;
            selection-background-color: #2f6db0; }
QLineEdit:disabled { background: #f1f2f4; color: #9aa3ad; border-color: #c5cbd1; }
QPlainTextEdit, QTextEdit, QListWidget { background: white; color: #111820; border: 1px solid #8a95a2;
                                         selection-background-color: #2f6db0; }
QPlainTextEdit:disabled, QListWidget:disabled { background: #f4f5f6; color: #9aa3ad; border-color: #c5cbd1; }
QToolTip { background: #fffbe6; color: #1f2933; border: 1px solid #a89a5a; padding: 2px; }
)";

// The console's own parts on top of the general look.
const char *const ConsoleSkin = R"(
#Pelmarform { background: #e3e3e3; }
QGroupBox#GBSet, QGroupBox#Undobox, QGroupBox#GB10, QGroupBox#GroupBox1 {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fafbfc, stop:1 #e6e9ed); }
QGroupBox#rgTipus::title { left: 6px; }
QLineEdit#EKek, QLineEdit#EPiros, QLineEdit#Edit2 { background: transparent; border: none; padding: 0; }
QLineEdit#EKek { color: #101010; }
QLineEdit#EPiros { color: #ffffff; }
QLabel#LabelShiro { color: #101010; }
QLabel#LabelAka { color: #ffffff; }
QFrame#Panel4 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1c232b, stop:1 #090c10);
                border: 1px solid #46515d; border-radius: 4px; }
QLineEdit#Edit2 { color: #ffc428; }
QFrame#PanelUzi { background: white; border: 1px solid #8a95a2; }
QPlainTextEdit#bssreUzi { border: none; }
QFrame#bsSkinStatusBar1 { border: none; border-top: 1px solid #a7b0bb;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f6f8, stop:1 #d9dee4); }
QLabel#bssspClock { color: #1f2933; background: #fbfcfd; border: 1px solid #aab3bd; border-radius: 2px;
                    padding-left: 17px; }
)";

// One side's buttons: the colours of the face, the latched (checked) face and the disabled face.
struct SideColours {
    const char *text, *top, *upper, *lower, *bottom, *border, *hoverTop, *hoverBottom;
    const char *latchedText, *latchedTop, *latchedBottom, *latchedBorder;
    const char *disabledText, *disabledFace, *disabledBorder;
    const char *latchedDisabledText, *latchedDisabledFace, *title;
};

// Progressive blue: SHIRO side and the clock.
constexpr SideColours Blue{"#ffffff", "#79b0e6", "#4585c9", "#3273b7", "#2a63a1", "#1b4879", "#8dc0ee", "#3a7cc1",
                           "#ffd54a", "#0e2c4e", "#1f5189", "#081b31",
                           "#97a8ba", "#dfe6ee", "#b8c5d3",
                           "#dde6f0", "#5d7791", "#1b4879"};
// PowerForm orange: AKA side.
constexpr SideColours Orange{"#3a1c00", "#ffd597", "#ffb347", "#f99e23", "#e8860c", "#a65700", "#ffe0b0", "#f8a53a",
                             "#ffffff", "#6e2f00", "#b55600", "#4a1f00",
                             "#c3a68a", "#f6ece0", "#e2cbb1",
                             "#f7ece0", "#a8855f", "#b00d0d"};

QString sideSkin(const SideColours &c)
{
    return QStringLiteral(R"(
QGroupBox::title { color: %18; }
QPushButton { color: %1; border: 1px solid %6; border-radius: 4px; padding: 0 3px;
              background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:0.49 %3, stop:0.5 %4, stop:1 %5); }
QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %7, stop:1 %8); }
QPushButton:pressed { padding-top: 2px;
              background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %5, stop:1 %3); }
QPushButton:checked { color: %9; border: 2px solid %12; padding-top: 2px;
              background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %10, stop:1 %11); }
QPushButton:disabled { color: %13; background: %14; border: 1px solid %15; }
QPushButton:checked:disabled { color: %16; background: %17; border: 2px solid %15; }
QPushButton#BBtnSkek, QPushButton#BBtnSpiros { padding: 31px 0 0 0; }
QPushButton#BBtnSkek:pressed, QPushButton#BBtnSpiros:pressed { padding: 33px 0 0 0; }
)")
        .arg(QLatin1String(c.text), QLatin1String(c.top), QLatin1String(c.upper), QLatin1String(c.lower),
             QLatin1String(c.bottom), QLatin1String(c.border), QLatin1String(c.hoverTop), QLatin1String(c.hoverBottom),
             QLatin1String(c.latchedText))
        .arg(QLatin1String(c.latchedTop), QLatin1String(c.latchedBottom), QLatin1String(c.latchedBorder),
             QLatin1String(c.disabledText), QLatin1String(c.disabledFace), QLatin1String(c.disabledBorder),
             QLatin1String(c.latchedDisabledText), QLatin1String(c.latchedDisabledFace), QLatin1String(c.title));
}

QFont sans(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void decorate(QAbstractButton *button, Glyph glyph, const QFont &font)
{
    button->setIcon(glyphIcon(glyph));
    button->setIconSize(QSize(16, 16));
    button->setFont(font);
}

// The badge sits above the caption, which a push button cannot lay out by itself: a picture
// child that lets the clicks through, greyed with the button when it is disabled.
void shikkakuBadge(QPushButton *button)
{
    auto *badge = new QLabel(button);
    badge->setObjectName(button->objectName() + QStringLiteral("Glyph"));
    badge->setPixmap(glyphIcon(Glyph::Shikkaku).pixmap(32, 32));
    badge->setGeometry((button->width() - 32) / 2, 3, 32, 32);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setFont(sans(11, true));
}

// Keeps the digits as large as the edit allows, up to the given size: the largest size at
// which the whole text fits, so a two-digit score ("10,5") is never clipped.
void fitDigits(QLineEdit *edit, int largest)
{
    QFont f = edit->font();
    const int room = edit->width() - 4; // the edit keeps two pixels free on either side
    int pixels = largest;
    f.setPixelSize(pixels);
    while (pixels > 12 && QFontMetrics(f).horizontalAdvance(edit->text()) > room)
        f.setPixelSize(--pixels);
    if (f.pixelSize() != edit->font().pixelSize())
        edit->setFont(f);
}

void keepDigitsFitting(QLineEdit *edit)
{
    const int largest = edit->font().pixelSize();
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, largest] { fitDigits(edit, largest); });
    fitDigits(edit, largest);
}

} // namespace

void TPelmarform::setupLook()
{
    QApplication::setFont(sans(12));
    if (qApp->styleSheet() != QLatin1String(GeneralSkin))
        qApp->setStyleSheet(QLatin1String(GeneralSkin));
    setStyleSheet(QLatin1String(ConsoleSkin));
    const QString blue = sideSkin(Blue), orange = sideSkin(Orange);
    for (QWidget *w : {static_cast<QWidget *>(GBAO), static_cast<QWidget *>(Panel2), static_cast<QWidget *>(GroupBox1)})
        w->setStyleSheet(blue);
    for (QWidget *w : {static_cast<QWidget *>(GBAKA), static_cast<QWidget *>(Panel3)})
        w->setStyleSheet(orange);

    const QFont caption = sans(12, true), small = sans(11, true);
    for (QPushButton *b : {BBtnAO1, BBtnAO2, BBtnAKA1, BBtnAKA2})
        decorate(b, Glyph::Pont, caption);
    const auto penalties = PenaltyButtons();
    for (size_t i = 0; i < penalties.size(); ++i)
        decorate(penalties[i], i % 3 == 2 ? Glyph::Leleptetes : Glyph::Buntetes, caption);
    shikkakuBadge(BBtnSkek);
    shikkakuBadge(BBtnSpiros);
    decorate(BBtnStart, Glyph::Start, caption);
    decorate(BBtnPause, Glyph::Pause, caption);
    decorate(BBtnH, Glyph::Hosszabitas, small);
    decorate(BBtnVege, Glyph::Vege, small);
    decorate(BBtnReset, Glyph::Reset, small);
    decorate(BBtn10mp, Glyph::Start, caption);
    decorate(BitBtn1, Glyph::Start, caption);
    decorate(CBdisplay, Glyph::Kijelzo, sans(11));
    decorate(CBInvert, Glyph::Fordit, sans(11));
    bsssbUzi->setFont(caption);

    auto *clockIcon = new QLabel(bssspClock);
    clockIcon->setObjectName(QStringLiteral("bssspClockGlyph"));
    clockIcon->setPixmap(glyphIcon(Glyph::Clock).pixmap(16, 16));
    clockIcon->setGeometry(3, 1, 16, 16);
    bssspClock->setFont(sans(11));

    LabelShiro->setFont(sans(15, true));
    LabelAka->setFont(sans(15, true));
    Memo1->setFont(sans(14)); // the story reads from the operator's chair
    CLBUndo->setFont(sans(11));
    for (int i = 0; i < 2; ++i)
        rgTipus->item(i)->setFont(sans(12));

    // Group titles in bold; their contents keep the plain face unless they chose their own.
    for (QGroupBox *g : {GBAO, GBAKA, static_cast<QGroupBox *>(rgTipus), GBSet, Undobox, GB10, GroupBox1}) {
        const QWidgetList inside = g->findChildren<QWidget *>();
        for (QWidget *w : inside)
            if (!w->testAttribute(Qt::WA_SetFont))
                w->setFont(sans(12));
        g->setFont(caption);
    }

    keepDigitsFitting(EKek);
    keepDigitsFitting(EPiros);
    keepDigitsFitting(Edit2);
}

} // namespace pelmar
