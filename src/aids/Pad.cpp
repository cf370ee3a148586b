// Game controllers on the console. A pad button gives the command the operator's profile binds
// it to, exactly as its key does: a click on the control, only when that control can be
// clicked. A button held down gives its command once. A command that ends the bout or cannot
// be taken back needs a chord (a button held while another is pressed) or, on a single button,
// a hold of PadHoldMs, so a thumb that slips never ends a bout.

#include "app/Pelmar.h"

#include "aids/Bill.h"
#include "aids/ControlMap.h"
#include "lang/ControlTexts.h"
#include "platform/Gamepad.h"
#include "platform/StatusBar.h"

#include <QApplication>
#include <QTimer>

namespace pelmar {

void TPelmarform::PadButtonDown(int pad, const QString &button)
{
    QStringList &held = PadHeld[pad];
    const QStringList before = held;
    if (!held.contains(button))
        held << button;
    // The remap window listens for itself, and a dialog's question is answered on the keyboard.
    if (QApplication::activeModalWidget())
        return;
    const TControlMap &map = Controls->active();
    const int command = map.commandOfPad(button, before);
    if (command < 0)
        return;
    if (KeyTable[command].grave && !map.pad(command).isChord()) {
        PadHoldPad = pad;
        PadHoldButton = button;
        PadHoldCommand = command;
        TPadHold->start();
        return;
    }
    GiveCommand(command, map.pad(command).displayText(), 0);
}

void TPelmarform::PadButtonUp(int pad, const QString &button)
{
    PadHeld[pad].removeAll(button);
    if (PadHoldPad == pad && PadHoldButton == button) {
        // Let go too soon: nothing happens.
        TPadHold->stop();
        PadHoldCommand = -1;
        PadHoldPad = -1;
    }
}

void TPelmarform::PadAttached(const QString &name)
{
    Q_UNUSED(name);
    bssspPad->setText(lang::say(lang::controls::PadAttached, LanguageIndex)
                          .arg(TGamepads::instance()->controllers().join(QStringLiteral(", "))));
    bssspPad->show();
    if (FBill)
        FBill->ShowPadList(true);
}

void TPelmarform::PadDetached(int pad, const QString &name)
{
    // Its buttons are up now; the bout goes on as it was.
    PadHeld.remove(pad);
    if (PadHoldPad == pad) {
        TPadHold->stop();
        PadHoldCommand = -1;
        PadHoldPad = -1;
    }
    bssspPad->setText(lang::say(lang::controls::PadDetached, LanguageIndex).arg(name));
    bssspPad->show();
}

} // namespace pelmar
