#pragma once
// A child window made on first use. The member reads as the pointer it stands for (->, and
// conversion to T *), and the window is built by its factory the first time it is reached:
// dialogs that most runs never open then cost nothing at start-up. The window belongs to the
// Qt parent the factory gives it.

#include <functional>
#include <utility>

namespace pelmar {

template <typename T>
class TLazy {
public:
    void setFactory(std::function<T *()> make) { m_make = std::move(make); }

    T *get() const
    {
        if (!m_object && m_make)
            m_object = m_make();
        return m_object;
    }
    T *operator->() const { return get(); }
    operator T *() const { return get(); }
    // Whether the window has been made yet (without making it).
    bool made() const { return m_object != nullptr; }

private:
    std::function<T *()> m_make;
    mutable T *m_object = nullptr;
};

} // namespace pelmar
