#pragma once
// The bout as everything that keeps or shows it elsewhere sees it: the whole state on demand
// (a snapshot) and one notice after each change. The followers are told in a fixed order, so
// that the crash journal has a change on disk before any board shows it, and the boards before
// the pages and the results:
//
//   journal -> boards -> pages -> results
//
// The console tells the feed after each command it carried out; a follower never reads the
// console itself.

#include "bout/BoutSnapshot.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

namespace pelmar {

class BoutFeed : public QObject {
    Q_OBJECT
public:
    enum class Stage { Journal, Boards, Pages, Results };
    using Capture = std::function<BoutSnapshot(bool withStory)>;

    explicit BoutFeed(Capture capture, QObject *parent = nullptr);

    // The bout as it stands; the story lines only when asked for (they can be long). While the
    // followers are told they share one snapshot.
    BoutSnapshot snapshot(bool withStory = false) const;

    // `notice` runs after every change, at its stage, for as long as `owner` lives; followers
    // of one stage are told in the order they began to follow. Returns a key for unfollow().
    int follow(Stage stage, QObject *owner, std::function<void()> notice);
    void unfollow(int key);

    // A change has been made: every follower is told now, in stage order. A change made by a
    // follower while it is told is told again once this round is over.
    void changed();
    int notices() const { return m_notices; }

signals:
    // After every follower has been told.
    void told();

private:
    struct Follower {
        int key;
        Stage stage;
        QPointer<QObject> owner;
        std::function<void()> notice;
    };

    Capture m_capture;
    std::vector<Follower> m_followers;
    int m_nextKey = 1;
    int m_notices = 0;
    bool m_telling = false;
    bool m_again = false;
    mutable std::optional<BoutSnapshot> m_round;
};

} // namespace pelmar
