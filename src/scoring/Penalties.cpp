// The penalty rows: steps 1 and 2 only record the penalty (lamps and story); step 3 ends the
// bout with a win for the other contestant. Rows never touch one another; the buttons keep
// each row's state and the display's indicators mirror it.

#include "app/Pelmar.h"

#include "lang/Texts.h"
#include "platform/MediaPlayer.h"
#include "platform/PreciseTimer.h"
#include "scoring/PenaltyTable.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace pelmar {

namespace {

QPushButton *buttonOf(const TPelmarform &f, int index) { return f.*PenaltyTable[size_t(index)].button; }

void setIndicator(int index, const QColor &colour)
{
    if (Display)
        Display->*PenaltyTable[size_t(index)].indicator = colour;
}

void writeLine(TPelmarform &f, const QString &text)
{
    f.AppendStoryLine(f.Edit2->text() + text + f.ScorePair());
}

void releaseLine(TPelmarform &f, const PenaltyStep &p)
{
    writeLine(f, lang::pick(lang::story::UndoWord, f.LanguageIndex) + QLatin1String(p.releaseText));
}

void stepOne(TPelmarform &f, int index)
{
    const PenaltyStep &p = PenaltyTable[size_t(index)];
    if (buttonOf(f, index)->isChecked()) {
        setIndicator(index, Qt::black);
        f.ShowPenaltyLightsOnDisplay();
        writeLine(f, QLatin1String(p.text));
        return;
    }
    setIndicator(index, Qt::white);
    // Taking back step 1 takes back the whole row; only step 1's release is written.
    if (QPushButton *two = buttonOf(f, index + 1); two->isChecked()) {
        two->setChecked(false);
        setIndicator(index + 1, Qt::white);
    }
    f.ShowPenaltyLightsOnDisplay();
    releaseLine(f, p);
}

void stepTwo(TPelmarform &f, int index)
{
    const PenaltyStep &p = PenaltyTable[size_t(index)];
    if (buttonOf(f, index)->isChecked()) {
        buttonOf(f, index - 1)->setChecked(true);
        setIndicator(index - 1, Qt::black);
        setIndicator(index, Qt::black);
        f.ShowPenaltyLightsOnDisplay();
        writeLine(f, QLatin1String(p.text));
        return;
    }
    setIndicator(index, Qt::white);
    f.ShowPenaltyLightsOnDisplay();
    releaseLine(f, p);
}

// Ends the bout whatever the button's state: the row is fully marked and the other
// contestant wins. Scores stay as they are.
void stepThree(TPelmarform &f, int index)
{
    const PenaltyStep &p = PenaltyTable[size_t(index)];
    const int first = index - 2;
    for (int i = first; i <= index; ++i) {
        buttonOf(f, i)->setChecked(true);
        setIndicator(i, Qt::black);
    }
    f.ShowPenaltyLightsOnDisplay();
    for (QPushButton *b : f.PenaltyButtons())
        b->setEnabled(false);
    for (QPushButton *b : {f.BBtnAO1, f.BBtnAO2, f.BBtnAKA1, f.BBtnAKA2})
        b->setEnabled(false);
    (p.shiro ? f.Tpiros : f.Tkek)->start();
    f.Tmerkozesido->stop();
    f.Duda2->play();
    f.DisableBoutControls();
    f.DecideBout(Decision::Penalty, p.shiro ? Contestant::Aka : Contestant::Shiro);
    const QString won = lang::pick(lang::story::WonSuffix, f.LanguageIndex);
    if (!won.isEmpty())
        writeLine(f, QLatin1String(p.text) + won);
}

} // namespace

void TPelmarform::PenaltyClick(int index)
{
    if (BoutDecided)
        return;
    switch (PenaltyTable[size_t(index)].step) {
    case 1: stepOne(*this, index); break;
    case 2: stepTwo(*this, index); break;
    default: stepThree(*this, index); break;
    }
}

void TPelmarform::BBtnB0Click() { PenaltyClick(0); }
void TPelmarform::BBtnB1Click() { PenaltyClick(1); }
void TPelmarform::BBtnB3Click() { PenaltyClick(2); }
void TPelmarform::BBtnB20Click() { PenaltyClick(3); }
void TPelmarform::BBtnB21Click() { PenaltyClick(4); }
void TPelmarform::BBtnB23Click() { PenaltyClick(5); }
void TPelmarform::BBtnSM1Click() { PenaltyClick(6); }
void TPelmarform::BBtnSM2Click() { PenaltyClick(7); }
void TPelmarform::BBtnSM3Click() { PenaltyClick(8); }
void TPelmarform::BBtnBP0Click() { PenaltyClick(9); }
void TPelmarform::BBtnBP1Click() { PenaltyClick(10); }
void TPelmarform::BBtnBP3Click() { PenaltyClick(11); }
void TPelmarform::BBtnBP20Click() { PenaltyClick(12); }
void TPelmarform::BBtnBP21Click() { PenaltyClick(13); }
void TPelmarform::BBtnBP23Click() { PenaltyClick(14); }
void TPelmarform::BBtnPM1Click() { PenaltyClick(15); }
void TPelmarform::BBtnPM2Click() { PenaltyClick(16); }
void TPelmarform::BBtnPM3Click() { PenaltyClick(17); }

} // namespace pelmar
