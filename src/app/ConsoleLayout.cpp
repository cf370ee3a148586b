// Every control of the console at its place, size, caption and initial state. Positions are
// window client coordinates; the menu bar takes the top 22 pixels and the status bar the
// bottom 21, as the operators know the window.

#include "app/Pelmar.h"
#include "platform/Controls.h"
#include "platform/MediaPlayer.h"
#include "platform/PreciseTimer.h"
#include "platform/StatusBar.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

namespace pelmar {

namespace {

// Returns the same pointer with its own type, so a widget can be created, named and assigned to
// its member in one line.
template <typename W> W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// NoFocus keeps a click from moving the keyboard focus to the button, where the next Space would
// press it again instead of reaching the console. Coordinates are relative to the parent, which
// for most buttons is a group or panel.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, int x, int y, int w, int h,
                    bool enabled = true)
{
    auto *b = named(new QPushButton(caption, parent), name);
    b->setGeometry(x, y, w, h);
    b->setEnabled(enabled);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The frame and title belong to the group's own area, so its children begin some 20 pixels down.
QGroupBox *group(QWidget *parent, const char *name, const QString &title, int x, int y, int w, int h)
{
    auto *g = named(new QGroupBox(title, parent), name);
    g->setGeometry(x, y, w, h);
    return g;
}

// One size and font for both scores. The font is set in pixels and not points, so the digits keep
// fitting the fixed 164 x 116 field whatever the screen's resolution.
QLineEdit *scoreEdit(QWidget *parent, const char *name, int x, int y)
{
    auto *e = named(new QLineEdit(QStringLiteral("0,0"), parent), name);
    e->setGeometry(x, y, 164, 116);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("URW Bookman"));
    f.setPixelSize(96);
    f.setBold(true);
    e->setFont(f);
    return e;
}

// A timer made with running set to false only has its interval; whoever needs it calls start().
QTimer *timer(QObject *parent, const char *name, int interval, bool running)
{
    auto *t = named(new QTimer(parent), name);
    t->setInterval(interval);
    if (running)
        t->start();
    return t;
}

// Qt's own dialog is used instead of the desktop's, so its look and options do not depend on the
// platform. Callers add the mode and other options to the returned dialog.
QFileDialog *fileDialog(QWidget *parent, const char *name, const QString &title, const QString &filter)
{
    auto *d = named(new QFileDialog(parent, title, QString(), filter), name);
    d->setOption(QFileDialog::DontUseNativeDialog, true);
    d->setModal(true);
    return d;
}

} // namespace

// Creates the controls and assigns them to the form's members, so it must run before setupAids(),
// which connects several of them. The form owns what is made here, directly or through a group.
// Siblings created later lie above earlier ones, which matters where controls overlap.
void TPelmarform::setupLayout()
{
    // Fixed because the controls have absolute places and no layout would move them. The status
    // bar ends at 506 + 21 = 527, the full height.
    setFixedSize(673, 527);

    // Surface band behind the main controls; its colour is the "surface color" command's.
    sColor = named(new TPanel(this, Qt::white), "sColor");
    // Wider than the window on purpose of its edges: it runs from -4 to 684 while the window ends
    // at 673, so its left and right borders stay out of sight.
    sColor->setGeometry(-4, 145, 688, 225);

    // ---- Menus ----
    bsSkinMainMenuBar1 = named(new QMenuBar(this), "bsSkinMainMenuBar1");
    // Keeps the bar inside the window where a desktop would move it to a global menu; the
    // positions below count on its 22 pixels.
    bsSkinMainMenuBar1->setNativeMenuBar(false);
    bsSkinMainMenuBar1->setGeometry(0, 0, 673, 22);
    // Serves the bar and submenus alike: an owner that is not a menu bar is cast to QMenu
    // unchecked, so nothing else may be passed. The new menu's parent is the form, whatever its
    // owner.
    auto menu = [this](QWidget *owner, const char *name, const QString &title) {
        auto *m = named(new QMenu(title, this), name);
        if (auto *bar = qobject_cast<QMenuBar *>(owner))
            bar->addMenu(m);
        else
            static_cast<QMenu *>(owner)->addMenu(m);
        return m;
    };
    // The order of the calls is the order of the entries in the menu.
    auto item = [this](QMenu *m, const char *name, const QString &text) {
        auto *a = named(new QAction(text, this), name);
        m->addAction(a);
        return a;
    };
    Fajl = menu(bsSkinMainMenuBar1, "Fajl", QStringLiteral("Fájl"));
    Uj = item(Fajl, "Uj", QStringLiteral("Új"));
    Megnyitas = item(Fajl, "Megnyitas", QStringLiteral("Megnyitás"));
    Ment = item(Fajl, "Ment", QStringLiteral("Ment"));
    MentMN = item(Fajl, "MentMN", QStringLiteral("Ment más néven..."));
    Fajl->addSeparator();
    NyomtatoB = item(Fajl, "NyomtatoB", QStringLiteral("Nyomtató beállítás"));
    Nyomtatas = item(Fajl, "Nyomtatas", QStringLiteral("Nyomtatás"));
    Fajl->addSeparator();
    Kilepes = item(Fajl, "Kilepes", QStringLiteral("Kilépés"));

    Szerkesztes = menu(bsSkinMainMenuBar1, "Szerkesztes", QStringLiteral("Szerkesztés"));
    Nyelv = menu(Szerkesztes, "Nyelv", QStringLiteral("Nyelv"));
    Magyar = item(Nyelv, "Magyar", QStringLiteral("Magyar"));
    Angol = item(Nyelv, "Angol", QStringLiteral("Angol"));
    Nemet = item(Nyelv, "Nemet", QStringLiteral("Német"));
    Ido = item(Szerkesztes, "Ido", QStringLiteral("Ido"));
    Kuzdoter = menu(Szerkesztes, "Kuzdoter", QStringLiteral("Küzdoter hang"));
    ZADU1A1 = item(Kuzdoter, "ZADU1A1", QStringLiteral("ZADU1A1"));
    ZADU2B1 = item(Kuzdoter, "ZADU2B1", QStringLiteral("ZADU2B1"));
    ZADU3C1 = item(Kuzdoter, "ZADU3C1", QStringLiteral("ZADU3C1"));
    ZADU4D1 = item(Kuzdoter, "ZADU4D1", QStringLiteral("ZADU4D1"));
    ZADU5E1 = item(Kuzdoter, "ZADU5E1", QStringLiteral("ZADU5E1"));
    ZADU6F1 = item(Kuzdoter, "ZADU6F1", QStringLiteral("ZADU6F1"));
    CustomSound = item(Kuzdoter, "CustomSound", QStringLiteral("Egyéni"));
    Kijelzo = menu(Szerkesztes, "Kijelzo", QStringLiteral("Kijelzo"));
    Fix = item(Kijelzo, "Fix", QStringLiteral("Minimum"));
    FixFull = item(Kijelzo, "FixFull", QStringLiteral("Normál"));
    Meretezheto = item(Kijelzo, "Meretezheto", QStringLiteral("Maximum"));
    // The hall layout: a switch of its own beside the three size modes.
    Kijelzo->addSeparator();
    CsarnokNezet = item(Kijelzo, "CsarnokNezet", QStringLiteral("Csarnok nézet"));
    CsarnokNezet->setCheckable(true);
    Szin = item(Szerkesztes, "Szin", QStringLiteral("Vezérlo szín"));
    Szerkesztes->addSeparator();
    Billentyuzet = item(Szerkesztes, "Billentyuzet", QStringLiteral("Billentyűzet"));
    // Only makes the entries tickable; nothing here makes the languages, sounds or sizes exclude
    // each other. BillentyuzetClick() needs the tick, since it shows or hides the keyboard window
    // by isChecked().
    for (QAction *a : {Magyar, Angol, Nemet, ZADU1A1, ZADU2B1, ZADU3C1, ZADU4D1, ZADU5E1, ZADU6F1, CustomSound, Fix,
                       FixFull, Meretezheto, Billentyuzet})
        a->setCheckable(true);

    // Tournament data: names, the bout list and results. Unused, it changes nothing else.
    Verseny = menu(bsSkinMainMenuBar1, "Verseny", QStringLiteral("Verseny"));
    Versenyzok = item(Verseny, "Versenyzok", QStringLiteral("Versenyzők..."));
    SorsolasBe = item(Verseny, "SorsolasBe", QStringLiteral("Sorsolás beolvasása (CSV)..."));
    KovetkezoMerkozes = item(Verseny, "KovetkezoMerkozes", QStringLiteral("Következő mérkőzés"));

    Sugo = menu(bsSkinMainMenuBar1, "Sugo", QStringLiteral("Súgó"));
    Leiras = item(Sugo, "Leiras", QStringLiteral("Leírás"));
    Tonbolt = item(Sugo, "Tonbolt", QStringLiteral("Zelk"));
    Nevjegy = item(Sugo, "Nevjegy", QStringLiteral("Névjegy"));
    // Not in any menu: reached by its key combination only.
    Szerviz = named(new QAction(QStringLiteral("Szerviz"), this), "Szerviz");
    // A shortcut works only while its action belongs to a widget. With no menu to hold it, the
    // action is added to the form itself, and setupAids() gives it the keys.
    addAction(Szerviz);

    // ---- SHIRO score panel ----
    Panel2 = named(new TPanel(this, Qt::white), "Panel2");
    // The top row overlaps by a pixel at two joints: this panel ends at 233 and the memo begins at
    // 232; the scroll bar ends at 441 and the AKA panel begins at 440.
    Panel2->setGeometry(0, 27, 233, 137);
    EKek = scoreEdit(Panel2, "EKek", 3, 4);
    // Disabled at the start, like the AKA one and the scoring buttons; they have to be enabled
    // before they can be used.
    BBtnSkek = button(Panel2, "BBtnSkek", QStringLiteral("Shikkaku"), 169, 4, 57, 53, false);
    LabelShiro = named(new QLabel(QStringLiteral("SHIRO"), Panel2), "LabelShiro");
    LabelShiro->setGeometry(0, 121, 232, 21);
    LabelShiro->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // ---- Match story ----
    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    Memo1->setGeometry(232, 27, 190, 137);
    Memo1->setReadOnly(true);
    // The policy only hides the memo's own bar. It still tracks range and position, and the
    // connections below depend on that.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    bsSkinScrollBar1 = named(new QScrollBar(Qt::Vertical, this), "bsSkinScrollBar1");
    bsSkinScrollBar1->setGeometry(422, 27, 19, 137);
    // The scroll bar beside the memo is the memo's own, kept in step both ways.
    QScrollBar *inner = Memo1->verticalScrollBar();
    // The range has to follow as well as the value, because a new line lengthens the memo and
    // setValue() is clamped to the range known at that moment.
    connect(inner, &QScrollBar::rangeChanged, bsSkinScrollBar1, &QScrollBar::setRange);
    connect(inner, &QScrollBar::valueChanged, bsSkinScrollBar1, &QScrollBar::setValue);
    // The two value connections do not chase each other: setValue() with the value already set
    // emits no signal.
    connect(bsSkinScrollBar1, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);

    // ---- AKA score panel ----
    Panel3 = named(new TPanel(this, QColor(203, 14, 14)), "Panel3");
    // Mirrors the SHIRO panel about the memo, with the button on the inner side and the score
    // outside: the field starts at 62 and ends at 226 of 233.
    Panel3->setGeometry(440, 27, 233, 137);
    BBtnSpiros = button(Panel3, "BBtnSpiros", QStringLiteral("Shikkaku"), 3, 4, 57, 53, false);
    EPiros = scoreEdit(Panel3, "EPiros", 62, 4);
    LabelAka = named(new QLabel(QStringLiteral("AKA"), Panel3), "LabelAka");
    LabelAka->setGeometry(-3, 119, 240, 18);
    LabelAka->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // ---- Scoring groups: half and full point, three penalty rows of three ----
    auto scoring = [this](const char *name, const QString &title, int x, bool aka, const char *half,
                          const char *full, const std::array<const char *, 9> &penalties, QPushButton **points,
                          QPushButton **pen) {
        // Both groups are 291 wide. SHIRO covers 0 to 291 and AKA 382 to 673, which leaves 91
        // pixels between them for the type choice and the hidden controls.
        QGroupBox *g = group(this, name, title, x, 172, 291, 150);
        // points receives the half point in slot 0 and the full point in slot 1; pen receives the
        // nine penalties. The caller must provide arrays of at least 2 and 9.
        points[0] = button(g, half, QStringLiteral("0,5 pont"), 25, 29, 118, 25, false);
        points[1] = button(g, full, QStringLiteral("1 pont"), 147, 29, 118, 25, false);
        // In the order of the penalties array, row by row, so caption, object name and position
        // all come from the same index.
        static const char *captions[9] = {"J-1", "J-2", "J-3", "K-1", "K-2", "K-3", "M-1", "M-2", "M-3"};
        static const int tops[3] = {60, 89, 119};
        for (int i = 0; i < 9; ++i) {
            // Index 5, for example, gives row 1 and column 2: caption "K-3", top 89, and for SHIRO
            // the name "BBtnB23".
            const int row = i / 3, col = i % 3;
            int left = col == 0 ? 24 : col == 1 ? 106 : 189;
            // The third column stands at 189 only in SHIRO's first row and at 188 in every other
            // row of both groups.
            if (col == 2 && (row > 0 || aka))
                left = 188;
            pen[i] = button(g, penalties[size_t(i)], QString::fromLatin1(captions[i]), left, tops[row], 77, 25, false);
            // Unlike the point buttons, a penalty button has a lasting pressed state, so it can
            // show that the penalty stands.
            pen[i]->setCheckable(true);
        }
        return g;
    };
    // Left uninitialised because scoring() writes every element before the members are assigned
    // from them below.
    QPushButton *shiroPoints[2], *shiroPen[9], *akaPoints[2], *akaPen[9];
    GBAO = scoring("GBAO", QStringLiteral("SHIRO"), 0, false, "BBtnAO1", "BBtnAO2",
                   {"BBtnB0", "BBtnB1", "BBtnB3", "BBtnB20", "BBtnB21", "BBtnB23", "BBtnSM1", "BBtnSM2", "BBtnSM3"},
                   shiroPoints, shiroPen);
    GBAKA = scoring("GBAKA", QStringLiteral("AKA"), 382, true, "BBtnAKA1", "BBtnAKA2",
                    {"BBtnBP0", "BBtnBP1", "BBtnBP3", "BBtnBP20", "BBtnBP21", "BBtnBP23", "BBtnPM1", "BBtnPM2", "BBtnPM3"},
                    akaPoints, akaPen);
    BBtnAO1 = shiroPoints[0];
    BBtnAO2 = shiroPoints[1];
    BBtnAKA1 = akaPoints[0];
    BBtnAKA2 = akaPoints[1];
    // Addresses of the members, in the same order as the names passed to scoring(). The two lists
    // must change together, or a member would point to a button with another name and caption.
    QPushButton **shiroSlots[9] = {&BBtnB0, &BBtnB1, &BBtnB3, &BBtnB20, &BBtnB21, &BBtnB23, &BBtnSM1, &BBtnSM2, &BBtnSM3};
    QPushButton **akaSlots[9] = {&BBtnBP0, &BBtnBP1, &BBtnBP3, &BBtnBP20, &BBtnBP21, &BBtnBP23, &BBtnPM1, &BBtnPM2, &BBtnPM3};
    for (int i = 0; i < 9; ++i) {
        *shiroSlots[i] = shiroPen[i];
        *akaSlots[i] = akaPen[i];
    }

    // Takes 295 to 376 of the gap between the two scoring groups.
    rgTipus = named(new TRadioGroup(QStringLiteral("Típus"), {QStringLiteral("1 pont"), QStringLiteral("3 pont")}, this),
                    "rgTipus");
    rgTipus->setGeometry(295, 170, 81, 87);

    // ---- Hidden controls between the scoring groups ----
    BBtnService = button(this, "BBtnService", QStringLiteral("Szerviz"), 300, 262, 72, 22);
    // Hidden explicitly, since children otherwise appear with the form. SzervizClick() reveals it.
    BBtnService->setVisible(false);
    CBT = named(new QComboBox(this), "CBT");
    CBT->addItems({QStringLiteral("Gyerek"), QStringLiteral("Gyerek csapat"), QStringLiteral("Ifjusági"),
                   QStringLiteral("Ifjusági csapat"), QStringLiteral("Nöi, junior, kadett"),
                   QStringLiteral("Nöi, junior, kadett csapat"), QStringLiteral("Férfi"),
                   QStringLiteral("Férfi csapat"), QStringLiteral("Egyéni")});
    CBT->setGeometry(300, 286, 72, 20);
    CBT->setVisible(false);
    CBS = named(new QComboBox(this), "CBS");
    // Seven entries in the order of the sound menu, the six ZADU ones and then the custom one, so
    // position n means the same sound in both.
    CBS->addItems({QStringLiteral("ZADU 1-A"), QStringLiteral("ZADU 2-B"), QStringLiteral("ZADU 3-C"),
                   QStringLiteral("ZADU 4-D"), QStringLiteral("ZADU 5-E"), QStringLiteral("ZADU 6-F"),
                   QStringLiteral("Custom")});
    CBS->setGeometry(300, 308, 72, 20);
    CBS->setVisible(false);
    // This button and the next overlap the memo and the SHIRO group. They can be seen there only
    // because they are created later and so lie on top. Opening the service panel makes them
    // visible.
    BitBtn2 = button(this, "BitBtn2", QStringLiteral("H 1x"), 265, 151, 57, 17);
    BitBtn2->setVisible(false);
    BitBtn3 = button(this, "BitBtn3", QStringLiteral("H 2x"), 265, 168, 49, 17);
    BitBtn3->setVisible(false);
    Duda = named(new TMediaPlayer(this), "Duda");
    Duda2 = named(new TMediaPlayer(this), "Duda2");

    // ---- Settings group ----
    GBSet = group(this, "GBSet", QStringLiteral("Beallitasok"), 0, 344, 185, 161);
    CBdisplay = named(new QCheckBox(QStringLiteral("Kijelző bekapcsolása"), GBSet), "CBdisplay");
    CBdisplay->setGeometry(9, 25, 150, 25);
    // As with the buttons, a click on the box leaves the keyboard focus where it was.
    CBdisplay->setFocusPolicy(Qt::NoFocus);
    CBInvert = named(new QCheckBox(QStringLiteral("Kijelző fordítása"), GBSet), "CBInvert");
    CBInvert->setGeometry(9, 46, 150, 25);
    CBInvert->setFocusPolicy(Qt::NoFocus);
    bsssbUzi = button(GBSet, "bsssbUzi", QStringLiteral("Üzenet"), 12, 71, 160, 25);
    // Stays down after a click, so its checked state can be read later.
    bsssbUzi->setCheckable(true);
    PanelUzi = named(new QFrame(GBSet), "PanelUzi");
    PanelUzi->setGeometry(12, 97, 160, 52);
    PanelUzi->setFrameShape(QFrame::Box);
    bssreUzi = named(new TLimitedEdit(40, PanelUzi), "bssreUzi");
    // One pixel inside the 160 x 52 frame on each side. This edit keeps its focus policy because
    // the operator types in it; a click on the console's background takes the focus out again.
    bssreUzi->setGeometry(1, 1, 158, 50);
    QFont uziFont(QStringLiteral("Liberation Sans"));
    uziFont.setPixelSize(14);
    bssreUzi->setFont(uziFont);
    bssreUzi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bssreUzi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // ---- Undo group ----
    Undobox = group(this, "Undobox", QStringLiteral("Visszavonás"), 185, 344, 159, 161);
    CLBUndo = named(new TCheckListBox(Undobox), "CLBUndo");
    CLBUndo->setGeometry(1, 23, 157, 137);
    BBtnUndo = button(Undobox, "BBtnUndo", QStringLiteral("Visszavonás"), 4, 120, 80, 20);
    // Lies over the lower part of the list, so it is kept hidden as well as disabled.
    BBtnUndo->setVisible(false);
    BBtnUndo->setEnabled(false);
    // This box and CBPont get no geometry because they are hidden; they would sit in the group's
    // top left corner if shown.
    CBnev = named(new QComboBox(Undobox), "CBnev");
    CBnev->addItems({QStringLiteral("AO"), QStringLiteral("AKA")});
    CBnev->setVisible(false);
    CBPont = named(new QComboBox(Undobox), "CBPont");
    CBPont->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    CBPont->setVisible(false);

    // ---- Counters ----
    GB10 = group(this, "GB10", QStringLiteral("Számlálók"), 344, 344, 90, 161);
    // Begins disabled, while the button at the bottom of the group can be used from the start.
    BBtn10mp = button(GB10, "BBtn10mp", QStringLiteral("10mp"), 9, 29, 74, 23, false);
    BBtn10mp->setCursor(Qt::PointingHandCursor);
    Pie1 = named(new TPie(GB10), "Pie1");
    Pie1->setGeometry(12, 59, 68, 65);
    Pie1->setFillColor(QColor(0, 255, 0));
    Pie1->setAngles(89, 90);
    BitBtn1 = button(GB10, "BitBtn1", QStringLiteral("2perc"), 9, 132, 74, 23);
    BitBtn1->setCursor(Qt::PointingHandCursor);

    // ---- Clock ----
    GroupBox1 = group(this, "GroupBox1", QStringLiteral("Óra"), 434, 344, 239, 161);
    BBtnH = button(GroupBox1, "BBtnH", QStringLiteral("Hosszabbítás"), 14, 22, 96, 23, false);
    BBtnVege = button(GroupBox1, "BBtnVege", QStringLiteral("Vége"), 111, 22, 57, 23, false);
    BBtnReset = button(GroupBox1, "BBtnReset", QStringLiteral("Reset"), 169, 22, 58, 23, false);
    Panel4 = named(new QFrame(GroupBox1), "Panel4");
    Panel4->setGeometry(12, 45, 215, 87);
    Panel4->setFrameShape(QFrame::StyledPanel);
    // Clicks go through the frame and the clock field inside it to the group beneath, so the time
    // display never takes the mouse.
    Panel4->setAttribute(Qt::WA_TransparentForMouseEvents);
    Edit2 = named(new QLineEdit(Panel4), "Edit2");
    // Two pixels inside the panel on each side. No text is set here, so the clock is blank until a
    // time is written to it.
    Edit2->setGeometry(2, 2, 211, 83);
    Edit2->setReadOnly(true);
    Edit2->setFocusPolicy(Qt::NoFocus);
    Edit2->setAlignment(Qt::AlignCenter);
    QFont clockFont(QStringLiteral("URW Bookman"));
    clockFont.setPixelSize(64);
    clockFont.setBold(true);
    Edit2->setFont(clockFont);
    // The only button of the clock group enabled at the start; extension, end, reset and pause
    // wait until they are enabled.
    BBtnStart = button(GroupBox1, "BBtnStart", QStringLiteral("Start"), 14, 132, 105, 23);
    BBtnPause = button(GroupBox1, "BBtnPause", QStringLiteral("Pause"), 122, 132, 105, 23, false);

    // ---- Status bar with the wall clock ----
    bsSkinStatusBar1 = named(new TStatusBar(this), "bsSkinStatusBar1");
    bsSkinStatusBar1->setGeometry(0, 506, 673, 21);
    bsSkinStatusBar1->setFrameShape(QFrame::StyledPanel);
    bssspClock = named(new QLabel(bsSkinStatusBar1), "bssspClock");
    // Inside the bar's frame: 19 of its 21 pixels, one free above and one below.
    bssspClock->setGeometry(1, 1, 132, 19);
    bssspClock->setAlignment(Qt::AlignCenter);
    bsSkinStatusBar1->addFixed(bssspClock);

    // ---- Timers ----
    Timer1 = timer(this, "Timer1", 1000, true);
    // Not single-shot: the display modes treat a running TSettings as "still starting up", and
    // a single-shot timer already counts as stopped while its handler runs. The handler stops it.
    TSettings = timer(this, "TSettings", 1000, true);
    // Made without the helper above, which creates plain QTimers. It has its interval but is not
    // started.
    Tmerkozesido = named(new TPreciseTimer(this), "Tmerkozesido");
    Tmerkozesido->setInterval(1000);
    Tkek = timer(this, "Tkek", 700, false);
    Tpiros = timer(this, "Tpiros", 700, false);
    T10mp = timer(this, "T10mp", 1000, false);
    TimerPie = timer(this, "TimerPie", 78, false);
    // A default Qt timer may be off by 5 percent, about 4 ms on these 78. The precise type keeps
    // the steps even and stops the error from adding up over many ticks.
    TimerPie->setTimerType(Qt::PreciseTimer);
    Time1perc = timer(this, "Time1perc", 1000, false);
    // Started and stopped with the keyboard window. On each tick TBillTimer() puts that window
    // back under the console, so it follows a move within half a second.
    TBill = timer(this, "TBill", 500, false);

    // ---- Dialogs: made when first used (building the five took 70 ms and more) ----
    const QString storyFilter = QStringLiteral("Szöveges állomány(*.txt)");
    // The filter is captured by value because the factory runs long after this method has returned
    // and its locals are gone.
    SaveDialog1.setFactory([this, storyFilter] {
        QFileDialog *d = fileDialog(this, "SaveDialog1", QString(), storyFilter);
        d->setAcceptMode(QFileDialog::AcceptSave);
        // Added when the operator types a name without an extension: "bout" becomes "bout.txt".
        d->setDefaultSuffix(QStringLiteral("txt"));
        // The dialog accepts an existing file without a question, so any question about
        // overwriting is up to the code that saves.
        d->setOption(QFileDialog::DontConfirmOverwrite, true);
        return d;
    });
    OpenDialog1.setFactory([this, storyFilter] {
        QFileDialog *d = fileDialog(this, "OpenDialog1", QString(), storyFilter);
        // Only a file that exists can be accepted, so a typed name that matches nothing keeps the
        // dialog open.
        d->setFileMode(QFileDialog::ExistingFile);
        return d;
    });
    const QString wavFilter = QStringLiteral("Wav file (*.wav)");
    // Differs from the next one in name and title alone. As separate dialogs, each keeps its own
    // last folder and selection.
    OpenDialog3.setFactory([this, wavFilter] {
        QFileDialog *d = fileDialog(this, "OpenDialog3", QStringLiteral("Wav-1"), wavFilter);
        d->setFileMode(QFileDialog::ExistingFile);
        return d;
    });
    OpenDialog4.setFactory([this, wavFilter] {
        QFileDialog *d = fileDialog(this, "OpenDialog4", QStringLiteral("Wav-2"), wavFilter);
        d->setFileMode(QFileDialog::ExistingFile);
        return d;
    });
    // Opens on black the first time. The options are set inside the factory, before the dialog can
    // be shown.
    bssCD.setFactory([this] {
        auto *d = named(new QColorDialog(Qt::black, this), "bssCD");
        d->setWindowTitle(QStringLiteral("Set color"));
        d->setOption(QColorDialog::DontUseNativeDialog, true);
        d->setModal(true);
        return d;
    });

    // The colour band stays behind everything else.
    sColor->lower();
}

} // namespace pelmar
