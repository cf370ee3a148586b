#include "ProgramWindows.h"

#include "aids/Aboutus.h"
#include "aids/Bill.h"
#include "aids/ControlMap.h"
#include "aids/Undonf.h"
#include "app/Pelmar.h"
#include "app/Pelmarmain.h"
#include "display/Kijelzo.h"
#include "match/Ido.h"
#include "match/Ko.h"
#include "platform/Gamepad.h"

namespace pelmar {

void CreateApplicationWindows()
{
    CreateSplashWindow();
    CreateConsoleWindows();
}

void CreateSplashWindow() { FPelmarMain = new TFPelmarMain; }

void CreateConsoleWindows()
{
    Pelmarform = new TPelmarform;
    Service = new TService;
    FBill = new TFBill;
    // The keyboard window shows the operator's keys, and the pads' buttons once one is there.
    FBill->Profiles = Pelmarform->Controls.get();
    FBill->ShowPadList(TGamepads::instance() && !TGamepads::instance()->controllers().isEmpty());
    FIdo = new TFIdo;
    Display = new TDisplay;
    KOform = new TKOform;
    FAboutUs = new TFAboutUs;
}

void DestroyApplicationWindows()
{
    // Reverse order; each global is cleared before its window goes, so nothing reaches a
    // window being destroyed.
    auto drop = [](auto *&window) {
        auto *w = window;
        window = nullptr;
        delete w;
    };
    drop(FAboutUs);
    drop(KOform);
    drop(Display);
    drop(FIdo);
    drop(FBill);
    drop(Service);
    drop(Pelmarform);
    drop(FPelmarMain);
}

} // namespace pelmar
