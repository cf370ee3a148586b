#pragma once
// The console with every control of the key table counting its clicks: what a key or a pad
// button gave is exactly the clicks it made.

#include "Fixture.h"

#include "aids/KeyTable.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include <vector>

namespace pelmar {

using pelmar::test::ConsoleTest;

// Every control of the key table with its handlers replaced by a click counter, enabled and
// shown, so a key's effect is exactly the click it gave.
class KeyboardTest : public ConsoleTest {
protected:
    struct Row {
        const KeyBinding *binding;
        QAbstractButton *control;
        int clicks = 0;
    };
    std::vector<Row> rows;
    QObject counters;

    void SetUp() override
    {
        ConsoleTest::SetUp();
        rows.reserve(KeyTable.size());
        for (const KeyBinding &b : KeyTable) {
            auto *control = f->findChild<QAbstractButton *>(QLatin1String(b.objectName));
            ASSERT_NE(control, nullptr) << b.objectName;
            rows.push_back({&b, control});
        }
        for (Row &row : rows) {
            QObject::disconnect(row.control, nullptr, f, nullptr);
            QObject::connect(row.control, &QAbstractButton::clicked, &counters, [&row] { ++row.clicks; });
            for (QWidget *w = row.control; w && w != f; w = w->parentWidget())
                w->setEnabled(true);
            row.control->setVisible(true);
        }
    }

    // A key going down; returns whether the event reached the target itself.
    static bool down(QWidget *target, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false,
                     quint64 time = 0, quint32 scanCode = 0)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, QString(), autoRepeat);
        event.setTimestamp(time);
        return deliver(target, event);
    }
    static void up(QWidget *target, int key, Qt::KeyboardModifiers modifiers, quint64 time = 0)
    {
        QKeyEvent event(QEvent::KeyRelease, key, modifiers);
        event.setTimestamp(time);
        QApplication::sendEvent(target, &event);
    }
    // One keystroke: down and up again.
    static void press(QWidget *target, int key, Qt::KeyboardModifiers modifiers)
    {
        down(target, key, modifiers);
        up(target, key, modifiers);
    }
    static void press(QWidget *target, const KeyBinding &b) { press(target, b.key, b.modifiers); }

    static bool deliver(QWidget *target, QKeyEvent &event)
    {
        // A filter on the target itself runs after the application's: it sees only what the
        // key table let through.
        struct Spy : QObject {
            bool seen = false;
            bool eventFilter(QObject *, QEvent *e) override
            {
                seen = seen || e->type() == QEvent::KeyPress;
                return false;
            }
        } spy;
        target->installEventFilter(&spy);
        QApplication::sendEvent(target, &event);
        target->removeEventFilter(&spy);
        return spy.seen;
    }

    int totalClicks() const
    {
        int n = 0;
        for (const Row &row : rows)
            n += row.clicks;
        return n;
    }
};

} // namespace pelmar
