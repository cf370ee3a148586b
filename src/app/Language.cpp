// The language commands: LanguageIndex, the three check marks and the console's captions.
// Every other text follows LanguageIndex at the moment it is shown or written; a window or
// sign that keeps a text up follows LanguageChanged, connected where it is made.

#include "app/Pelmar.h"

#include "lang/CompetitionTexts.h"
#include "lang/NetTexts.h"
#include "lang/ResultTexts.h"
#include "lang/Texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QMenu>

namespace pelmar {

void TPelmarform::setupLanguage()
{
    connect(Magyar, &QAction::triggered, this, &TPelmarform::MagyarClick);
    connect(Angol, &QAction::triggered, this, &TPelmarform::AngolClick);
    connect(Nemet, &QAction::triggered, this, &TPelmarform::NemetClick);
}

void TPelmarform::MagyarClick() { SetLanguage(lang::Hungarian); }
void TPelmarform::AngolClick() { SetLanguage(lang::English); }
void TPelmarform::NemetClick() { SetLanguage(lang::German); }

void TPelmarform::SetLanguage(int index)
{
    LanguageIndex = index;
    Magyar->setChecked(index == lang::Hungarian);
    Angol->setChecked(index == lang::English);
    Nemet->setChecked(index == lang::German);
    SettingChanged();

    const auto apply = [this, index](const lang::Caption &caption) {
        const QString name = QLatin1String(caption.objectName);
        const QString text = lang::pick(caption.text, index);
        // Menus, menu items, group boxes and buttons each carry their caption differently.
        if (auto *menu = findChild<QMenu *>(name))
            menu->setTitle(text);
        else if (auto *action = findChild<QAction *>(name))
            action->setText(text);
        else if (auto *box = findChild<QGroupBox *>(name))
            box->setTitle(text);
        else if (auto *button = findChild<QAbstractButton *>(name))
            button->setText(text);
        else
            qWarning("Pelmar: no control named %s for its caption", caption.objectName);
    };
    for (const lang::Caption &caption : lang::Captions)
        apply(caption);
    for (const lang::Caption &caption : lang::AddedCaptions)
        apply(caption);
    for (const lang::Caption &caption : lang::results::Captions)
        apply(caption);
    for (const lang::Caption &caption : lang::net::Captions)
        apply(caption);
    for (const lang::Caption &caption : lang::competition::Captions)
        apply(caption);
    emit LanguageChanged(index);
    // The boards and pages speak the console's language.
    BoutChanged();
}

} // namespace pelmar
