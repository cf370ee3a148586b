// Keyboard control of the console. A key of the key table acts exactly like a click on its
// control, and only when that control could be clicked. The filter sits on the application,
// because a child with the focus (the undo list, the bout-type radios) would otherwise take
// keys such as the space bar before the console sees them; it acts only for keys meant for
// the console, the scoreboard or the keyboard window.

#include "app/Pelmar.h"

#include "aids/Bill.h"
#include "aids/ControlMap.h"
#include "aids/KeyTable.h"
#include "display/Kijelzo.h"
#include "platform/Controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace pelmar {

QAbstractButton *ClickableControl(const TPelmarform &console, const KeyBinding &binding)
{
    auto *control = console.findChild<QAbstractButton *>(QLatin1String(binding.objectName));
    // isEnabled() is false as well when a parent (a scoring group) is disabled.
    return control && control->isEnabled() && control->isVisibleTo(control->window()) ? control : nullptr;
}

bool TPelmarform::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A release can go where this filter never sees it: the toolkit drops key events for a
    // window that a dialog blocks (the press that opened the dialog is released there), and
    // another program or window may take it. Nothing counts as held after that, so the first
    // press afterwards acts.
    const bool ownWindow = watched == this || watched == Display || watched == FBill;
    if (type == QEvent::ApplicationDeactivate ||
        (ownWindow && (type == QEvent::WindowBlocked || type == QEvent::WindowUnblocked ||
                       type == QEvent::WindowDeactivate))) {
        KeysHeld.clear();
        ReleasedKey = 0;
        return false;
    }
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);

    if (type == QEvent::KeyRelease) {
        // Seen whatever has the focus or is open, so a key is never left held.
        if (!key->isAutoRepeat() && KeysHeld.remove(key->key())) {
            ReleasedKey = key->key();
            ReleasedAt = key->timestamp();
        }
        return false;
    }

    auto *target = static_cast<QWidget *>(watched);
    const QWidget *window = target->window();
    if (window != this && window != Display && window != FBill)
        return false;
    if (QApplication::activeModalWidget())
        return false;

    // The message edit keeps every key while it is being typed in; Escape leaves it.
    if (bssreUzi->hasFocus() || target == bssreUzi || bssreUzi->isAncestorOf(target)) {
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    }

    // A held key gives its command once. The toolkit marks most repeats; the rest are a press
    // of a key still held, or, on X11 under load, a release and a press with one time stamp.
    if (key->key() == ReleasedKey && key->timestamp() != 0 && key->timestamp() == ReleasedAt) {
        KeysHeld.insert(key->key());
        return true;
    }
    if (key->isAutoRepeat() || KeysHeld.contains(key->key()))
        return KeysHeld.contains(key->key()); // only a key that gave a command swallows its repeats

    // The operator's own keys (aids/ControlMap.h).
    const TControlMap &map = Controls->active();
    const int command = map.commandOfKey(*key);
    if (command < 0)
        return false;
    // The space bar ticks the selected line of the undo list, as it always has.
    if (key->key() == Qt::Key_Space && (target == CLBUndo || CLBUndo->isAncestorOf(target)))
        return false;
    const QKeyCombination given = map.key(command);
    // A control that cannot be clicked leaves the key to whatever has the focus.
    return GiveCommand(command, QStringLiteral("%1  (%2)").arg(TControlMap::keyText(given)).arg(int(given.key())),
                       given.key(), key->key());
}

} // namespace pelmar
