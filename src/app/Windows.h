#pragma once
// The eight windows of the program, created once in this order and kept until the end:
// FPelmarMain, Pelmarform, Service, FBill, FIdo, Display, KOform, FAboutUs.

namespace pelmar {

void CreateApplicationWindows();
void DestroyApplicationWindows();

} // namespace pelmar
