#include "match/Ido.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelmar {

TFIdo *FIdo = nullptr;

TFIdo::TFIdo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FIdo"));
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    Label3 = new QLabel(this);
    MEMIdo = new QLineEdit(QStringLiteral("03:00"), this);
    MEF = new QLineEdit(QStringLiteral("00:30"), this);
    MEH = new QLineEdit(QStringLiteral("01:00"), this);
    CBH = new QCheckBox(QStringLiteral("Hosszabbítás:"), this);
    CBH->setChecked(true);
    BBtnOk = new QPushButton(QStringLiteral("OK"), this);
    BBtnC = new QPushButton(QStringLiteral("Cancel"), this);
}

void TFIdo::FormActivate() {}
void TFIdo::CBHClick() {}
void TFIdo::BBtnOkClick() {}
void TFIdo::BBtnCClick() {}
void TFIdo::FormClose() {}
void TFIdo::ReadTime(const QString &, int *minutes, int *seconds) { *minutes = *seconds = 0; }
void TFIdo::showEvent(QShowEvent *event) { QDialog::showEvent(event); }
void TFIdo::done(int result) { QDialog::done(result); }
void TFIdo::reject() { QDialog::reject(); }

} // namespace pelmar
