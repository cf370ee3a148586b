// The operator's keys and pad buttons: the profiles in Settings.ini, the Edit menu's remap
// window and profile list, and the one path by which a key or a pad button gives a command.

#include "app/Pelmar.h"

#include "aids/Bill.h"
#include "aids/ControlMap.h"
#include "aids/Remap.h"
#include "lang/ControlTexts.h"
#include "platform/Gamepad.h"
#include "platform/IniFile.h"
#include "platform/StatusBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QTimer>

namespace pelmar {

// Runs once, when the Edit menu, the Billentyuzet action and the status bar already exist; a
// second call would add the menu entries and connections again.
void TPelmarform::setupControls()
{
    // ReadControlSettings() may have made the profiles already. Keeping that object keeps what it
    // read.
    if (!Controls)
        Controls = std::make_shared<TControlProfiles>();

    BillentyuzetKiosztas = new QAction(this);
    BillentyuzetKiosztas->setObjectName(QStringLiteral("BillentyuzetKiosztas"));
    Profilok = new QMenu(this);
    Profilok->setObjectName(QStringLiteral("Profilok"));
    // Beside the keyboard window's command, where an operator looks for the keys.
    const QList<QAction *> items = Szerkesztes->actions();
    const qsizetype at = items.indexOf(Billentyuzet);
    // With Billentyuzet at 2 of 5 entries, both new ones go before items[3]. When it is last, or
    // not in the menu (at is -1), the null makes Qt append them; without the check for -1, at + 1
    // would be 0 and put them at the top.
    QAction *after = at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr;
    Szerkesztes->insertAction(after, BillentyuzetKiosztas);
    Szerkesztes->insertMenu(after, Profilok);
    connect(BillentyuzetKiosztas, &QAction::triggered, this, &TPelmarform::BillentyuzetKiosztasClick);
    connect(Profilok, &QMenu::aboutToShow, this, [this] {
        // Made when opened: the profiles change in the remap window.
        Profilok->clear();
        // clear() deletes the menu's actions but not the groups, which are children of the menu
        // and would pile up with each opening.
        qDeleteAll(Profilok->findChildren<QActionGroup *>(Qt::FindDirectChildrenOnly));
        auto *group = new QActionGroup(Profilok);
        for (const QString &name : Controls->names()) {
            QAction *a = Profilok->addAction(name);
            a->setCheckable(true);
            a->setChecked(name == Controls->current());
            group->addAction(a);
            // The name is captured by value, because the list it refers to is gone once the loop
            // ends.
            connect(a, &QAction::triggered, this, [this, name] { ChooseControlProfile(name); });
        }
    });

    bssspPad = bsSkinStatusBar1->addSign(QStringLiteral("bssspPad"), 440);
    TPadHold = new QTimer(this);
    TPadHold->setObjectName(QStringLiteral("TPadHold"));
    TPadHold->setSingleShot(true);
    TPadHold->setInterval(PadHoldMs);
    connect(TPadHold, &QTimer::timeout, this, [this] {
        // Taken and reset before the command is given: the click may open a dialog, and a hold
        // begun before it returns must not be wiped out afterwards.
        const int command = PadHoldCommand;
        PadHoldCommand = -1;
        // A question that came up meanwhile is answered on the keyboard.
        if (command >= 0 && !QApplication::activeModalWidget())
            GiveCommand(command, Controls->active().pad(command).displayText(), 0);
    });
    if (TGamepads *pads = TGamepads::instance()) {
        connect(pads, &TGamepads::buttonDown, this, &TPelmarform::PadButtonDown);
        connect(pads, &TGamepads::buttonUp, this, &TPelmarform::PadButtonUp);
        connect(pads, &TGamepads::attached, this, &TPelmarform::PadAttached);
        connect(pads, &TGamepads::detached, this, &TPelmarform::PadDetached);
        // Controllers connected before the signals were joined are announced here by hand.
        // PadAttached() writes to bssspPad, so the sign has to exist by now.
        for (const QString &name : pads->controllers())
            PadAttached(name);
    }
    connect(this, &TPelmarform::LanguageChanged, this, &TPelmarform::ShowControlTexts);
    ShowControlTexts(LanguageIndex);
    if (FBill)
        FBill->Profiles = Controls.get();
}

void TPelmarform::ShowControlTexts(int language)
{
    BillentyuzetKiosztas->setText(lang::pick(lang::controls::RemapMenu, language));
    Profilok->setTitle(lang::pick(lang::controls::ProfilesMenu, language));
    // Only the list of connected controllers is said again in the new language; with none
    // connected the sign keeps its text.
    if (TGamepads *pads = TGamepads::instance(); pads && !pads->controllers().isEmpty())
        bssspPad->setText(
            lang::say(lang::controls::PadAttached, language).arg(pads->controllers().join(QStringLiteral(", "))));
    if (FBill)
        FBill->SetLanguage(language);
}

void TPelmarform::ReadControlSettings(const TIniFile &ini)
{
    if (!Controls)
        Controls = std::make_shared<TControlProfiles>();
    QStringList damaged;
    Controls->read(ini, &damaged);
    if (FBill)
        FBill->Profiles = Controls.get();
    if (damaged.isEmpty())
        return;
    // The earlier problem is copied first, so the new function can call it and put its own text
    // after a blank line. Both are made only when asked, in the language then wanted.
    const auto before = SettingsProblem;
    const QString names = damaged.join(QStringLiteral(", "));
    SettingsProblem = [before, names](int language) {
        const QString text = lang::say(lang::controls::Damaged, language).arg(names);
        return before ? before(language) + QStringLiteral("\n\n") + text : text;
    };
}

void TPelmarform::WriteControlSettings(TIniFile &ini) const
{
    if (Controls)
        Controls->write(ini);
}

void TPelmarform::ControlsChanged()
{
    // Marked before anything is saved, since the profiles are written only when changed or already
    // in the file.
    Controls->markChanged();
    if (FBill) {
        FBill->Profiles = Controls.get();
        FBill->Refresh();
    }
    // Written now, whatever else waits: the operator's keys must survive a crash too.
    const bool applied = SettingsApplied;
    // The flag is up only for this one call and then gets its earlier value back, so the state of
    // the other settings is not altered.
    SettingsApplied = true;
    SettingChanged();
    SettingsApplied = applied;
}

void TPelmarform::ChooseControlProfile(const QString &name)
{
    // A name that choose() refuses marks and writes nothing.
    if (Controls->choose(name))
        ControlsChanged();
}

void TPelmarform::BillentyuzetKiosztasClick()
{
    // While this modal window is open, the key filter and PadButtonDown() give no commands.
    TFRemap remap(*this, this);
    remap.exec();
}

// The last step shared by keys, pad buttons and the hold timer. The command must be a valid index
// of KeyTable, so callers turn away -1 first. The key filter returns the result as its own: false
// lets the key go on to the widget with the focus.
bool TPelmarform::GiveCommand(int command, const QString &given, int markedKey, int heldKey)
{
    const KeyBinding &binding = KeyTable[command];
    QAbstractButton *control = ClickableControl(*this, binding);
    const bool available = control != nullptr;
    if (heldKey)
        LastKeyCode = heldKey;
    // Shown even when the control cannot be clicked, so the keyboard window can tell the operator
    // that the command was not available.
    if (FBill)
        FBill->ShowCommand(binding, given, markedKey, available);
    if (!available)
        return false;
    // Held before the click: a click may open a dialog, which then takes the key's release.
    if (heldKey)
        KeysHeld.insert(heldKey);
    control->click();
    return true;
}

} // namespace pelmar
