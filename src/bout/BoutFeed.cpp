#include "bout/BoutFeed.h"

#include <algorithm>

namespace pelmar {

BoutFeed::BoutFeed(Capture capture, QObject *parent) : QObject(parent), m_capture(std::move(capture)) {}

BoutSnapshot BoutFeed::snapshot(bool withStory) const
{
    if (withStory || !m_telling)
        return m_capture(withStory);
    if (!m_round)
        m_round = m_capture(false);
    return *m_round;
}

int BoutFeed::follow(Stage stage, QObject *owner, std::function<void()> notice)
{
    const int key = m_nextKey++;
    // Kept in stage order; a newcomer goes after the followers of its own stage.
    const auto at = std::find_if(m_followers.begin(), m_followers.end(),
                                 [stage](const Follower &f) { return f.stage > stage; });
    m_followers.insert(at, Follower{key, stage, owner, std::move(notice)});
    return key;
}

void BoutFeed::unfollow(int key)
{
    std::erase_if(m_followers, [key](const Follower &f) { return f.key == key; });
}

void BoutFeed::changed()
{
    ++m_notices;
    if (m_telling) {
        m_again = true;
        return;
    }
    m_telling = true;
    do {
        m_again = false;
        m_round.reset();
        std::erase_if(m_followers, [](const Follower &f) { return f.owner.isNull(); });
        // A copy: a follower may begin or stop following while it is told.
        const std::vector<Follower> round = m_followers;
        for (const Follower &f : round)
            if (!f.owner.isNull())
                f.notice();
    } while (m_again);
    m_telling = false;
    m_round.reset();
    emit told();
}

} // namespace pelmar
