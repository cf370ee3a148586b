// The bout's feed (bout/BoutFeed.h) on the console: its snapshot is the console's bout as
// CaptureBout reads it, and the bout watch tells it of every change.

#include "app/Pelmar.h"

#include "bout/BoutFeed.h"
#include "match/BoutCapture.h"
#include "match/BoutWatch.h"

namespace pelmar {

void TPelmarform::setupFeed()
{
    Feed = new BoutFeed([this](bool withStory) { return CaptureBout(*this, withStory); }, this);
}

// Made last, once the console is built: from then on the watch sees every event of the
// application.
void TPelmarform::watchFeed() { connect(&TBoutWatch::Of(*this), &TBoutWatch::settled, Feed, &BoutFeed::changed); }

} // namespace pelmar
