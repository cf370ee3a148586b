#pragma once
// The console's bout as a snapshot and back (bout/BoutSnapshot.h): what the journal, the
// results and the pages read, and what a resumed console is put back to.

#include "bout/BoutSnapshot.h"

#include <QList>

class QWidget;

namespace pelmar {

class TPelmarform;

// The controls whose enabled state is the phase of a bout, in a fixed order.
QList<QWidget *> PhaseControls(const TPelmarform &console);

// withStory false leaves the story lines out (the crash journal keeps them line by line).
BoutSnapshot CaptureBout(const TPelmarform &console, bool withStory = true);

// Puts the console back into the state of a snapshot taken earlier, as if the operator had got
// there: scores, penalties and lamps, undo list, times, clock, counts, phase, decision, board
// and story. A clock that ran stands paused at the value it showed, with the part of the second
// already run kept: the operator lets it run on with Pause, as after any stop.
void RestoreBout(TPelmarform &console, const BoutSnapshot &snapshot);

} // namespace pelmar
