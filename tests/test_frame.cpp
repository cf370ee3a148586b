#include "Fixture.h"

#include "aids/Aboutus.h"
#include "aids/Bill.h"
#include "aids/Undonf.h"
#include "app/Pelmarmain.h"
#include "display/Kijelzo.h"
#include "match/Ido.h"
#include "match/Ko.h"

#include <QDateTime>
#include <QLabel>
#include <QScreen>

using namespace pelmar;
using pelmar::test::ConsoleTest;

TEST_F(ConsoleTest, CreatesTheEightWindowsAndTheirGlobals)
{
    ASSERT_NE(FPelmarMain, nullptr);
    EXPECT_EQ(Pelmarform, f);
    EXPECT_NE(Service, nullptr);
    EXPECT_NE(FBill, nullptr);
    EXPECT_NE(FIdo, nullptr);
    EXPECT_NE(pelmar::Display, nullptr);
    EXPECT_NE(KOform, nullptr);
    EXPECT_NE(FAboutUs, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Pelmar - Blank"));
    EXPECT_EQ(f->StoryFileName, QStringLiteral("Blank"));
}

TEST(StatusClock, FormatsDateAndTime)
{
    const QDateTime t(QDate(2009, 3, 5), QTime(7, 4, 9));
    EXPECT_EQ(TPelmarform::StatusClockText(t), QStringLiteral("2009.03.05.   07:04:09"));
}
