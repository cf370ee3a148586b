#include "display/Kijelzo.h"

#include "platform/Controls.h"

namespace pelmar {

TDisplay *Display = nullptr;

TDisplay::TDisplay(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Display"));
    Panel1 = new TPanel(this, Qt::white);
    Edit3 = new TTextBox(Panel1);
    for (TShape **s : {&E1, &E2, &E4, &E5, &E6, &E8, &sM1, &sM2, &sM3})
        *s = new TShape(Panel1);
    Panel2 = new TPanel(this, Qt::red);
    Edit4 = new TTextBox(Panel2);
    for (TShape **s : {&EP1, &EP2, &EP4, &EP5, &EP6, &EP8, &sMP1, &sMP2, &sMP3})
        *s = new TShape(Panel2);
    Label1 = new TTextBox(this);
    Panel4 = new TPanel(this);
    Edit2 = new TTextBox(Panel4);
    Panel3 = new TPanel(this, Qt::black);
    Euzenet = new TTextBox(Panel3);
}

void TDisplay::FormResize() {}
void TDisplay::FormClose() {}
void TDisplay::resizeEvent(QResizeEvent *event) { QWidget::resizeEvent(event); }
void TDisplay::changeEvent(QEvent *event) { QWidget::changeEvent(event); }
void TDisplay::closeEvent(QCloseEvent *event) { QWidget::closeEvent(event); }

} // namespace pelmar
