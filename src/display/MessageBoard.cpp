// The message board: a short text in large white letters on a black curtain over the whole
// board. The scoreboard beneath keeps being brought up to date and comes back unchanged.

#include "app/Pelmar.h"

#include "display/Kijelzo.h"
#include "platform/Controls.h"

#include <QPushButton>

namespace pelmar {

void TPelmarform::bssreUziChange()
{
    if (Display) {
        Display->Euzenet->setText(bssreUzi->toPlainText());
        Display->BoardChanged();
    }
    BoutChanged();
}

void TPelmarform::bsssbUziClick()
{
    if (!Display) {
        BoutChanged();
        return;
    }
    const bool up = bsssbUzi->isChecked();
    Display->Panel3->setVisible(up);
    Display->Euzenet->setVisible(up);
    for (QWidget *w :
         std::initializer_list<QWidget *>{Display->Panel1, Display->Panel2, Display->Panel4, Display->Label1})
        w->setVisible(!up);
    Display->Euzenet->setText(up ? bssreUzi->toPlainText() : QString());
    Display->BoardChanged();
    BoutChanged();
}

} // namespace pelmar
