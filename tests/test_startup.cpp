// The start-up builds the console while the splash holds at full strength, and may hold the
// console back longer (a recovered story is being offered): the console then shows once,
// when both the half second and the hold are over, never before.

#include "Fixture.h"

#include "app/Pelmarmain.h"

#include <QTimer>

using namespace pelmar;

namespace {

class StartupTest : public pelmar::test::ConsoleTest {};

} // namespace

TEST_F(StartupTest, ConsoleShowsOnceAfterBothTheHalfSecondAndTheHold)
{
    struct Case {
        const char *name;
        int letGoAfterMs; // from the last tick of the fade
        int shownAfterMs; // the console is visible from about then
    };
    const Case cases[] = {
        {"let go within the half second", 200, 500},
        {"held past it, as while a story is offered", 900, 900},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        TFPelmarMain *splash = FPelmarMain;
        splash->Timer1->start(3600 * 1000); // from here only the test ticks
        int faded = 0;
        QObject::connect(splash, &TFPelmarMain::FadedIn, splash, [&] {
            ++faded;
            splash->HoldConsole(true);
        });
        for (int tick = 1; tick <= 51; ++tick)
            splash->Timer1Timer();
        ASSERT_EQ(faded, 1);
        QElapsedTimer sinceFade;
        sinceFade.start();
        QTimer::singleShot(c.letGoAfterMs, splash, [splash] { splash->HoldConsole(false); });

        while (!f->isVisible() && sinceFade.elapsed() < 3000)
            processEvents(5);
        ASSERT_TRUE(f->isVisible());
        EXPECT_GE(sinceFade.elapsed(), c.shownAfterMs - 5);
        EXPECT_LT(sinceFade.elapsed(), c.shownAfterMs + 1000);
        EXPECT_FALSE(splash->isVisible());
        // Both the half second's timer and the let-go have come by now: nothing is left that
        // could show it again.
        pelmar::test::deliverPostedEvents();
        EXPECT_EQ(splash->ConsoleShownCount, 1);
    }
}
