// The scoreboard window: its parts at their design places and fonts, and the layout that keeps
// the scores at the centre line, the clock in the middle and the lamps under it at any size.
// Only the blocks, the curtain and the positions follow the window; every size and font stays
// as designed.

#include "display/Kijelzo.h"

#include "app/Maker.h"
#include "app/Pelmar.h"
#include "display/BoardFlag.h"
#include "display/HallBoard.h"
#include "platform/Controls.h"
#include "platform/FlagImage.h"
#include "platform/Flags.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace pelmar {

TDisplay *Display = nullptr;

namespace {

const QColor BtnFace(240, 240, 240);

constexpr int LampWidth = 113;
constexpr int LampHeight = 58;

// The lamps by row and column as they stand on the board.
struct LampRow {
    TShape *TDisplay::*shape[3];
    const char *name[3];
};
constexpr LampRow LeftLamps[3] = {
    {{&TDisplay::E1, &TDisplay::E2, &TDisplay::E4}, {"E1", "E2", "E4"}},
    {{&TDisplay::E5, &TDisplay::E6, &TDisplay::E8}, {"E5", "E6", "E8"}},
    {{&TDisplay::sM1, &TDisplay::sM2, &TDisplay::sM3}, {"sM1", "sM2", "sM3"}},
};
constexpr LampRow RightLamps[3] = {
    {{&TDisplay::EP1, &TDisplay::EP2, &TDisplay::EP4}, {"EP1", "EP2", "EP4"}},
    {{&TDisplay::EP5, &TDisplay::EP6, &TDisplay::EP8}, {"EP5", "EP6", "EP8"}},
    {{&TDisplay::sMP1, &TDisplay::sMP2, &TDisplay::sMP3}, {"sMP1", "sMP2", "sMP3"}},
};
constexpr int DesignLampTops[3] = {448, 513, 577};
// Left lamps from the block's outer edge; right lamps by their distance from the block's
// right edge (plus their own width).
constexpr int LeftColumns[3] = {5, 122, 239};
constexpr int RightColumnInsets[3] = {356, 239, 122};

template <typename W> W *part(W *w, const char *name, int x, int y, int width, int height)
{
    w->setObjectName(QLatin1String(name));
    w->setGeometry(x, y, width, height);
    return w;
}

QFont boardFont(const char *family, int pixelHeight)
{
    QFont f{QString::fromLatin1(family)};
    f.setPixelSize(pixelHeight);
    f.setBold(true);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Arial is drawn with its metric twin, Liberation Sans.
TTextBox *bigText(TTextBox *box, int pixelHeight)
{
    box->setFont(boardFont("Liberation Sans", pixelHeight));
    box->setBevel(true);
    return box;
}

// Name strips: as large as designed while the text fits; a longer one shrinks down to three
// fifths of that and is then cut with an ellipsis, so it stays readable from afar.
// The score's digits start 61 pixels below the top of their box, whatever the board's size:
// the name band ends above them.
constexpr int NamePixels = 40;
constexpr int NameBandHeight = 58, ClubMaxHeight = 64, StripMargin = 10;

// `aside` is kept free on both sides of the text (for a flag), so the text stays centred.
void fitStrip(TTextBox *box, const QString &text, const QColor &ground, int pixels, bool opaque, int aside = 0)
{
    pixels = std::min(pixels, box->height() * 4 / 5);
    box->setVisible(!text.isEmpty() && pixels >= 8);
    if (box->isHidden()) {
        box->setText(QString());
        return;
    }
    box->setBackground(opaque ? ground : QColor(Qt::transparent));
    QFont f = boardFont("Liberation Sans", pixels);
    const int room = std::max(1, box->width() - 2 * (StripMargin + aside));
    QString shown = text;
    const int advance = QFontMetrics(f).horizontalAdvance(text);
    if (advance > room) {
        // Widths do not scale exactly with the size: a little under, so a shrunk name is whole.
        f.setPixelSize(std::max(pixels * 3 / 5, pixels * room * 97 / (advance * 100)));
        shown = QFontMetrics(f).elidedText(text, Qt::ElideRight, room);
    }
    box->setFont(f);
    // Black on the white block, white on the red one.
    box->setTextColor(0.299 * ground.redF() + 0.587 * ground.greenF() + 0.114 * ground.blueF() > 0.5 ? Qt::black
                                                                                                      : Qt::white);
    box->setText(shown);
}

// A flag beside a name is as high as the name's letters are large at full size (accent to
// descender, about one and a half capitals): a hall sees a flag by its area. A shrunk name keeps
// it, since the flag says as much as ever. A quarter of that between them.
int flagHeight(int namePixels) { return namePixels; }
int flagGap(int flagHeight) { return int(std::lround(flagHeight / 4.0)); }

// A flag as it was drawn. Not a label: the board's parts are disabled (nothing on it takes
// input), and a disabled label greys its picture.
class FlagPicture : public QWidget {
  public:
    explicit FlagPicture(QWidget *parent) : QWidget(parent) {}
    void setPicture(const QImage &picture)
    {
        m_picture = picture;
        update();
    }

  protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(rect(), m_picture);
    }

  private:
    QImage m_picture;
};

// The flag `h` high on the name's band, on the block's outer side of the name as the strip drew
// it, centred on its capitals; hidden without a flag or a name.
void placeFlag(QWidget *flag, const TTextBox *name, const QString &country, int h, bool outerLeft)
{
    const QImage picture = !name->isHidden() ? BoardFlag(country, h, flag->devicePixelRatioF()) : QImage();
    flag->setVisible(!picture.isNull());
    if (picture.isNull())
        return;
    const QFontMetricsF fm(name->font(), name);
    const int w = FlagWidth(h);
    const double advance = fm.horizontalAdvance(name->text());
    const double textLeft = (name->width() - advance) / 2;
    const int x = outerLeft ? int(std::floor(textLeft)) - flagGap(h) - w : int(std::ceil(textLeft + advance)) + flagGap(h);
    static_cast<FlagPicture *>(flag)->setPicture(picture);
    // The strip centres the capitals on its band.
    flag->setGeometry(name->x() + x, name->y() + (name->height() - h) / 2, w, h);
    flag->raise();
}

void makeLamps(TDisplay *d, TPanel *block, const LampRow (&rows)[3], int panelWidth, bool right)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int x = right ? panelWidth - LampWidth - RightColumnInsets[c] : LeftColumns[c];
            d->*rows[r].shape[c] =
                part(new TShape(block), rows[r].name[c], x, DesignLampTops[r], LampWidth, LampHeight);
        }
}

} // namespace

TDisplay::TDisplay(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Display"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Rizoro dezeduv     ") + QLatin1String(WebAddress));
    // Closing the board only hides it; it must never end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, BtnFace);
    setPalette(pal);
    setAutoFillBackground(true);
    resize(998, 690);

    // Created first, so the blocks cover all of it but the gap between them.
    Label1 = part(new TTextBox(this), "Label1", 481, 80, 33, 112);
    Label1->setFont(boardFont("URW Bookman", 96));
    Label1->setBackground(BtnFace);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setText(QStringLiteral(":"));

    Panel1 = part(new TPanel(this, Qt::white), "Panel1", 1, 0, 481, 689);
    Edit3 = bigText(part(new TTextBox(Panel1), "Edit3", 64, 4, 369, 305), 267);
    Edit3->setText(QStringLiteral("0,0"));
    makeLamps(this, Panel1, LeftLamps, 481, false);

    Panel2 = part(new TPanel(this, Qt::red), "Panel2", 513, 0, 485, 689);
    Edit4 = bigText(part(new TTextBox(Panel2), "Edit4", 49, 4, 371, 305), 267);
    Edit4->setText(QStringLiteral("0,0"));
    makeLamps(this, Panel2, RightLamps, 485, true);
    // The name on a band of the block's colour across the top of the block, over the empty top
    // of the score box (the digits start lower); the club under the lamps. Hidden, they leave
    // the board's picture as it always was.
    auto strip = [](TPanel *block, const char *name) {
        auto *t = new TTextBox(block);
        t->setObjectName(QLatin1String(name));
        t->setBackground(Qt::transparent);
        t->setAlignment(Qt::AlignCenter);
        t->hide();
        return t;
    };
    NameLeft = strip(Panel1, "NameLeft");
    ClubLeft = strip(Panel1, "ClubLeft");
    NameRight = strip(Panel2, "NameRight");
    ClubRight = strip(Panel2, "ClubRight");
    auto flag = [](TPanel *block, const char *name) {
        auto *l = new FlagPicture(block);
        l->setObjectName(QLatin1String(name));
        l->hide();
        return l;
    };
    FlagLeft = flag(Panel1, "FlagLeft");
    FlagRight = flag(Panel2, "FlagRight");

    Panel4 = part(new TPanel(this, BtnFace), "Panel4", 243, 258, 512, 198);
    Edit2 = bigText(part(new TTextBox(Panel4), "Edit2", 0, 0, 512, 198), 200);

    Panel3 = part(new TPanel(this, Qt::black), "Panel3", 176, 12, 993, 689);
    Euzenet = part(new TTextBox(Panel3), "Euzenet", 1, 117, 991, 505);
    Euzenet->setFont(boardFont("Liberation Sans", 107));
    Euzenet->setBackground(Qt::black);
    Euzenet->setTextColor(Qt::white);
    Euzenet->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Euzenet->setWordWrap(true);
    Euzenet->hide();
    Panel3->hide();
    Panel3->raise();

    // Nothing on the board takes input.
    for (TPanel *p : {Panel1, Panel2, Panel3, Panel4})
        p->setEnabled(false);

    Hall = new THallBoard(this);
    Hall->hide();
}

void TDisplay::SetHallLayout(bool on)
{
    Hall->setGeometry(rect());
    Hall->raise();
    Hall->setVisible(on);
}

void TDisplay::ShowNames(bool swapped)
{
    NamesSwapped = swapped;
    struct Block {
        TPanel *panel;
        TTextBox *name, *club;
        QWidget *flag;
        const QString &who, &clubName, &country;
        bool outerLeft;
    };
    const bool l = !swapped;
    const Block blocks[2] = {
        {Panel1, NameLeft, ClubLeft, FlagLeft, l ? ShiroName : AkaName, l ? ShiroClub : AkaClub,
         l ? ShiroCountry : AkaCountry, true},
        {Panel2, NameRight, ClubRight, FlagRight, l ? AkaName : ShiroName, l ? AkaClub : ShiroClub,
         l ? AkaCountry : ShiroCountry, false},
    };
    for (const Block &b : blocks) {
        const int h = flagHeight(std::min(NamePixels, b.name->height() * 4 / 5));
        // On a strip too narrow for both, the name goes first and the code is written instead.
        const bool flag = !b.who.isEmpty() && !FlagFile(b.country).isEmpty() &&
                          b.name->width() - 2 * (StripMargin + FlagWidth(h) + flagGap(h)) >= b.name->width() / 2;
        fitStrip(b.name, b.who, b.panel->color(), NamePixels, true, flag ? FlagWidth(h) + flagGap(h) : 0);
        placeFlag(b.flag, b.name, flag ? b.country : QString(), h, b.outerLeft);
        fitStrip(b.club, b.who.isEmpty() ? QString() : ClubLine(b.country, b.clubName, !b.flag->isHidden()),
                 b.panel->color(), NamePixels, false);
    }
    BoardChanged();
}

bool TDisplay::HallLayoutShown() const { return !Hall->isHidden(); }

void TDisplay::BoardChanged()
{
    Hall->Refresh();
}

void TDisplay::FormResize()
{
    const int W = width();
    const int H = height();
    const int blockWidth = std::max(0, W / 2 - 13);

    Panel1->setGeometry(0, 0, blockWidth, H);
    Panel2->setGeometry(Panel1->x() + Panel1->width() + 25, 0, blockWidth, H);
    Edit3->move(Panel1->x() + Panel1->width() - 388, Edit3->y());
    Label1->move(W / 2 - 19, Label1->y());
    Edit4->move(17, Edit4->y());
    Panel4->move(W / 2 - 259, H / 2 - 68);

    // Each row hangs under the one above it; the right rows take the tops of the left ones.
    int tops[3];
    for (int r = 0; r < 3; ++r) {
        const TShape *above = r == 0 ? nullptr : this->*LeftLamps[r - 1].shape[0];
        tops[r] = above ? above->y() + above->height() + 4 : Panel4->y() + Panel4->height() + 10;
        for (int c = 0; c < 3; ++c)
            (this->*LeftLamps[r].shape[c])->move(LeftColumns[c], tops[r]);
    }
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int columnWidth = (this->*RightLamps[0].shape[c])->width();
            (this->*RightLamps[r].shape[c])
                ->move(Panel2->width() - columnWidth - RightColumnInsets[c], tops[r]);
        }

    Panel3->setGeometry(0, 0, W, H);
    Euzenet->setGeometry(-1, H / 2 - Euzenet->height() / 2, W, Euzenet->height());

    // The name over the score; the club and country under the lamps, in what is left of the
    // block below them.
    const int lampsBottom = sM1->y() + sM1->height();
    const int clubHeight = std::clamp(H - lampsBottom - 2, 0, ClubMaxHeight);
    for (auto [block, name, club] : {std::tuple{Panel1, NameLeft, ClubLeft}, std::tuple{Panel2, NameRight, ClubRight}}) {
        name->setGeometry(0, 0, block->width(), NameBandHeight);
        club->setGeometry(0, lampsBottom + 1 + (H - lampsBottom - 1 - clubHeight) / 2, block->width(), clubHeight);
    }
    if (!ShiroName.isEmpty() || !AkaName.isEmpty())
        ShowNames(NamesSwapped);
}

void TDisplay::FormClose()
{
    if (Pelmarform)
        Pelmarform->CBdisplay->setChecked(false);
}

QScreen *TDisplay::TargetScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() >= 2) {
        const QScreen *console = Pelmarform ? Pelmarform->screen() : QGuiApplication::primaryScreen();
        for (QScreen *s : screens)
            if (s != console)
                return s;
    }
    return QGuiApplication::primaryScreen();
}

void TDisplay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
    Hall->setGeometry(rect());
}

void TDisplay::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormResize();
}

void TDisplay::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

void TDisplay::showEvent(QShowEvent *event)
{
    // The first time it comes up unplaced, the board is centred on its screen.
    if (!testAttribute(Qt::WA_Moved))
        if (const QScreen *s = TargetScreen()) {
            const QRect area = s->geometry();
            move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
        }
    QWidget::showEvent(event);
}

std::array<TShape *, 9> TDisplay::Lamps(bool left) const
{
    std::array<TShape *, 9> lamps{};
    for (int row = 0; row < 3; ++row)
        for (int step = 0; step < 3; ++step)
            lamps[size_t(row * 3 + step)] = this->*(left ? LeftLamps : RightLamps)[row].shape[step];
    return lamps;
}

} // namespace pelmar
