#include "aids/Bill.h"

#include <QTimer>

namespace pelmar {

TFBill *FBill = nullptr;

TFBill::TFBill(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FBill"));
    TMutat = new QTimer(this);
}

void TFBill::FormCreate() {}
void TFBill::TMutatTimer() {}

} // namespace pelmar
