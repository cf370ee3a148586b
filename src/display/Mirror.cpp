// Mirroring the bout onto the scoreboard. The board keeps nothing of its own: after every
// change the console copies score texts, their visibility, lamp colours and the clock onto it,
// on the left or right block according to the side swap CBInvert.

#include "app/Pelmar.h"

#include "app/Colours.h"
#include "display/Kijelzo.h"
#include "platform/Controls.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace pelmar {

namespace {

// Each lamp with the indicator it shows when the sides are as usual and when they are swapped,
// left block first.
struct LampFeed {
    TShape *TDisplay::*lamp;
    QColor TDisplay::*usual;
    QColor TDisplay::*swapped;
};
constexpr LampFeed LampFeeds[18] = {
    {&TDisplay::E1, &TDisplay::EC1W, &TDisplay::EPC1W},  {&TDisplay::E5, &TDisplay::EC2W, &TDisplay::EPC2W},
    {&TDisplay::E2, &TDisplay::EC1K, &TDisplay::EPC1K},  {&TDisplay::E6, &TDisplay::EC2K, &TDisplay::EPC2K},
    {&TDisplay::E4, &TDisplay::EC1H, &TDisplay::EPC1H},  {&TDisplay::E8, &TDisplay::EC2H, &TDisplay::EPC2H},
    {&TDisplay::sM1, &TDisplay::eM1, &TDisplay::eMP1},   {&TDisplay::sM2, &TDisplay::eM2, &TDisplay::eMP2},
    {&TDisplay::sM3, &TDisplay::eM3, &TDisplay::eMP3},   {&TDisplay::EP1, &TDisplay::EPC1W, &TDisplay::EC1W},
    {&TDisplay::EP5, &TDisplay::EPC2W, &TDisplay::EC2W}, {&TDisplay::EP2, &TDisplay::EPC1K, &TDisplay::EC1K},
    {&TDisplay::EP6, &TDisplay::EPC2K, &TDisplay::EC2K}, {&TDisplay::EP4, &TDisplay::EPC1H, &TDisplay::EC1H},
    {&TDisplay::EP8, &TDisplay::EPC2H, &TDisplay::EC2H}, {&TDisplay::sMP1, &TDisplay::eMP1, &TDisplay::eM1},
    {&TDisplay::sMP2, &TDisplay::eMP2, &TDisplay::eM2},  {&TDisplay::sMP3, &TDisplay::eMP3, &TDisplay::eM3},
};

void copyScore(const QLineEdit *from, TTextBox *to)
{
    to->setText(from->text());
    // The console's own flag, not whether the console happens to be on screen.
    to->setVisible(!from->isHidden());
}

} // namespace

void TPelmarform::setupDisplay()
{
    connect(CBInvert, &QCheckBox::toggled, this, &TPelmarform::CBInvertClick);
    connect(CBdisplay, &QCheckBox::toggled, this, &TPelmarform::CBdisplayClick);
    connect(Fix, &QAction::triggered, this, &TPelmarform::FixClick);
    connect(FixFull, &QAction::triggered, this, &TPelmarform::FixFullClick);
    connect(Meretezheto, &QAction::triggered, this, &TPelmarform::MeretezhetoClick);
    connect(Szin, &QAction::triggered, this, &TPelmarform::SzinClick);
    connect(bssreUzi, &QPlainTextEdit::textChanged, this, &TPelmarform::bssreUziChange);
    connect(bsssbUzi, &QPushButton::clicked, this, &TPelmarform::bsssbUziClick);
    connect(CsarnokNezet, &QAction::triggered, this, &TPelmarform::CsarnokNezetClick);
}

void TPelmarform::ShowScoresOnDisplay()
{
    if (!Display)
        return;
    const bool swapped = CBInvert->isChecked();
    copyScore(swapped ? EPiros : EKek, Display->Edit3);
    copyScore(swapped ? EKek : EPiros, Display->Edit4);
    Display->BoardChanged();
}

void TPelmarform::ShowPenaltyLightsOnDisplay()
{
    if (!Display)
        return;
    const bool swapped = CBInvert->isChecked();
    for (const LampFeed &feed : LampFeeds)
        (Display->*feed.lamp)->setBrushColor(Display->*(swapped ? feed.swapped : feed.usual));
    Display->BoardChanged();
}

void TPelmarform::ShowClockOnDisplay()
{
    if (!Display)
        return;
    Display->Edit2->setText(Edit2->text());
    Display->BoardChanged();
}

void TPelmarform::CBInvertClick()
{
    if (Display) {
        const bool swapped = CBInvert->isChecked();
        Display->Panel1->setColor(swapped ? AkaRed : ShiroWhite);
        Display->Panel2->setColor(swapped ? ShiroWhite : AkaRed);
    }
    ShowScoresOnDisplay();
    ShowPenaltyLightsOnDisplay();
    ShowCardOnDisplay(); // the names follow their contestants
}

} // namespace pelmar
