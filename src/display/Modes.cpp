// The display switch, the three size modes of the board and the console's surface colour.
// A mode closes the board, marks its menu item, prepares the window and switches the board on
// again; during start-up the switch refuses, so the saved mode is prepared but not shown.

#include "app/Pelmar.h"

#include "display/Kijelzo.h"
#include "platform/Controls.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QScreen>
#include <QTimer>

#include <array>

namespace pelmar {

namespace {

struct SizeMode {
    QAction *TPelmarform::*item;
    void (*prepare)(TDisplay *);
};

const std::array<SizeMode, 3> SizeModes{{
    // Minimum
    {&TPelmarform::Fix, [](TDisplay *d) { d->setWindowState(Qt::WindowMinimized); }},
    // Normal: whatever bounds it had, in the normal state.
    {&TPelmarform::FixFull, [](TDisplay *d) { d->setWindowState(Qt::WindowNoState); }},
    // Maximum: the whole screen, and never a task-bar button, so the board is always seen.
    {&TPelmarform::Meretezheto,
     [](TDisplay *d) {
         d->setWindowState(d->windowState() & ~Qt::WindowMinimized);
         if (const QScreen *s = TDisplay::TargetScreen())
             d->setGeometry(s->geometry());
     }},
}};

} // namespace

void TPelmarform::CBdisplayClick()
{
    if (!CBdisplay->isChecked()) {
        if (Display)
            Display->hide();
    } else if (TSettings->isActive()) {
        // Not before the start-up step has prepared the board.
        CBdisplay->setChecked(false);
    } else if (Display) {
        Display->show();
    }
    KeepConsoleAboveBoard();
    BoutChanged();
}

void TPelmarform::KeepConsoleAboveBoard()
{
    // With one screen the board would cover the console and its menus: while the board is up
    // on the console's own screen, the console stays above it.
    const bool shared = Display && Display->isVisible() && !Display->isMinimized() && Display->screen() == screen();
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != shared) {
        const bool shown = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, shared);
        if (shown)
            show();
    }
    if (shared && isVisible()) {
        raise();
        activateWindow();
    }
}

void TPelmarform::FixClick()
{
    SetDisplaySizeMode(0);
}
void TPelmarform::FixFullClick()
{
    SetDisplaySizeMode(1);
}
void TPelmarform::MeretezhetoClick()
{
    SetDisplaySizeMode(2);
}

void TPelmarform::SetDisplaySizeMode(int mode)
{
    const SizeMode &chosen = SizeModes.at(mode);
    if (Display)
        Display->close(); // unticks CBdisplay
    DisplaySizeMode = mode;
    SettingChanged();
    for (const SizeMode &m : SizeModes)
        (this->*m.item)->setChecked(&m == &chosen);
    if (Display)
        chosen.prepare(Display);
    CBdisplay->setChecked(true);
    if (!TSettings->isActive() && Display)
        Display->show();
    KeepConsoleAboveBoard();
}

void TPelmarform::SzinClick()
{
    if (bssCD->exec() == QDialog::Accepted)
        sColor->setColor(bssCD->selectedColor());
}

} // namespace pelmar
