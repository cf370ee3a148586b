// Mirroring the bout onto the scoreboard. The board keeps nothing of its own: after every
// change the console copies score texts, their visibility, lamp colours and the clock onto it,
// on the left or right block according to the side swap CBInvert.

#include "app/Pelmar.h"

#include "app/Colours.h"
#include "display/Kijelzo.h"
#include "display/PenaltyTable.h"
#include "platform/Controls.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace pelmar {

namespace {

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
    for (size_t i = 0; i < PenaltyControls.size(); ++i)
        (Display->*PenaltyControls[i].lamp)->setBrushColor(Display->*PenaltyControls[swapped ? (i + 9) % 18 : i].indicator);
    Display->BoardChanged();
}

void TPelmarform::ShowClockOnDisplay()
{
    if (!Display)
        return;
    Display->Edit2->setText(Edit2->text());
    Display->BoardChanged();
}

void TPelmarform::ColourDisplayPanels()
{
    if (Display) {
        Display->Panel1->setColor(ShiroWhite);
        Display->Panel2->setColor(AkaRed);
    }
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
    BoutChanged();
}

} // namespace pelmar
