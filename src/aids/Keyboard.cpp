// Keyboard control of the console. A key of the key table acts exactly like a click on its
// control, and only when that control could be clicked. The filter sits on the application,
// because a child with the focus (the undo list, the bout-type radios) would otherwise take
// keys such as the space bar before the console sees them; it acts only for keys meant for
// the console, the scoreboard or the keyboard window.

#include "app/Pelmar.h"

#include "aids/Bill.h"
#include "aids/KeyTable.h"
#include "display/Kijelzo.h"
#include "platform/Controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace pelmar {

namespace {

bool canBeClicked(const QAbstractButton *control)
{
    // isEnabled() is false as well when a parent (a scoring group) is disabled.
    return control->isEnabled() && control->isVisibleTo(control->window());
}

} // namespace

bool TPelmarform::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);

    auto *target = static_cast<QWidget *>(watched);
    const QWidget *window = target->window();
    if (window != this && window != Display && window != FBill)
        return false;
    if (QApplication::activeModalWidget())
        return false;

    auto *key = static_cast<QKeyEvent *>(event);
    // The message edit keeps every key while it is being typed in; Escape leaves it.
    if (bssreUzi->hasFocus() || target == bssreUzi || bssreUzi->isAncestorOf(target)) {
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    }

    const KeyBinding *binding = FindKeyBinding(key->key(), key->modifiers());
    if (!binding)
        return false;
    // A held key gives its command once.
    if (key->isAutoRepeat())
        return true;

    auto *control = findChild<QAbstractButton *>(QLatin1String(binding->objectName));
    const bool available = control && canBeClicked(control);
    LastKeyCode = key->key();
    if (FBill)
        FBill->ShowCommand(*binding, available);
    if (available)
        control->click();
    return true;
}

} // namespace pelmar
