// The bout's feed: its followers are told in a fixed order, share one snapshot per round, and
// stop being told when they are gone.

#include "bout/BoutFeed.h"

#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using namespace pelmar;

TEST(BoutFeedTest, FollowersAreToldInStageOrderWithOneSnapshotARound)
{
    int captures = 0;
    BoutFeed feed([&captures](bool) {
        BoutSnapshot s;
        s.clockText = QString::number(++captures);
        return s;
    });
    QObject owner;
    QStringList told;
    // Followed in the wrong order on purpose: the stage decides, not the order of following.
    feed.follow(BoutFeed::Stage::Results, &owner, [&] { told << "results " + feed.snapshot().clockText; });
    feed.follow(BoutFeed::Stage::Pages, &owner, [&] { told << "pages " + feed.snapshot().clockText; });
    feed.follow(BoutFeed::Stage::Boards, &owner, [&] { told << "boards " + feed.snapshot().clockText; });
    feed.follow(BoutFeed::Stage::Journal, &owner, [&] { told << "journal " + feed.snapshot().clockText; });
    feed.follow(BoutFeed::Stage::Journal, &owner, [&] { told << "journal2 " + feed.snapshot().clockText; });

    feed.changed();
    EXPECT_EQ(told, (QStringList{"journal 1", "journal2 1", "boards 1", "pages 1", "results 1"}));
    // Outside a round every snapshot is taken afresh.
    EXPECT_EQ(feed.snapshot().clockText, "2");
    told.clear();
    feed.changed();
    EXPECT_EQ(told.first(), "journal 3");
    EXPECT_EQ(feed.notices(), 2);
}

TEST(BoutFeedTest, AChangeWhileTellingIsToldAgainAndGoneFollowersAreNotTold)
{
    BoutFeed feed([](bool) { return BoutSnapshot{}; });
    auto board = std::make_unique<QObject>();
    QObject journal;
    int journalTold = 0, boardTold = 0;
    bool changeOnce = true;
    feed.follow(BoutFeed::Stage::Journal, &journal, [&] { ++journalTold; });
    const int key = feed.follow(BoutFeed::Stage::Boards, board.get(), [&] {
        ++boardTold;
        // A board that changes the bout while it is told: the whole round comes again after.
        if (std::exchange(changeOnce, false))
            feed.changed();
    });
    feed.changed();
    EXPECT_EQ(journalTold, 2);
    EXPECT_EQ(boardTold, 2);

    board.reset();
    feed.changed();
    EXPECT_EQ(journalTold, 3);
    EXPECT_EQ(boardTold, 2);
    feed.unfollow(key); // already gone: nothing to do, and no crash
    QObject page;
    int pageTold = 0;
    const int pageKey = feed.follow(BoutFeed::Stage::Pages, &page, [&] { ++pageTold; });
    feed.unfollow(pageKey);
    feed.changed();
    EXPECT_EQ(pageTold, 0);
}
