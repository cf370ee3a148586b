#include "match/Ko.h"

#include <QLabel>
#include <QPushButton>

namespace pelmar {

TKOform *KOform = nullptr;

TKOform::TKOform(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KOform"));
    Label1 = new QLabel(this);
    BBtnAO = new QPushButton(QStringLiteral("SHIRO"), this);
    BBtnAKA = new QPushButton(QStringLiteral("AKA"), this);
}

void TKOform::FormActivate() {}
void TKOform::BBtnAOClick() {}
void TKOform::BBtnAKAClick() {}
void TKOform::showEvent(QShowEvent *event) { QDialog::showEvent(event); }
void TKOform::reject() {}

} // namespace pelmar
