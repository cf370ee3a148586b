#pragma once
// The eight windows of the program, created once in this order and kept until the end:
// FPelmarMain, Pelmarform, Service, FBill, FIdo, Display, KOform, FAboutUs.

namespace pelmar {

void CreateApplicationWindows();
// The same in two steps, as the program starts: the splash alone, shown at once, and the
// other seven while the splash holds at full strength (the slow part of the start-up).
void CreateSplashWindow();
void CreateConsoleWindows();
void DestroyApplicationWindows();

} // namespace pelmar
