#pragma once
// The console keeps one printer for the run, so the page settings chosen in the printer setup
// dialog are the ones every print command uses: the story's and the results sheets'.

class QPrinter;

namespace pelmar {

class TPelmarform;

QPrinter &StoryPrinter(TPelmarform &console);

} // namespace pelmar
