#include "aids/Undonf.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace pelmar {

TService *Service = nullptr;

TService::TService(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Service"));
    ServiceTimer = new QTimer(this);
    ServiceTimer->setObjectName(QStringLiteral("TService"));
}

void TService::Button1Click() {}
void TService::Button2Click() {}
void TService::Button3Click() {}
void TService::BitBtn1Click() {}
void TService::TServiceTimer() {}
void TService::FormActivate() {}
void TService::FormClose() {}
void TService::showEvent(QShowEvent *event) { QWidget::showEvent(event); }
void TService::hideEvent(QHideEvent *event) { QWidget::hideEvent(event); }

} // namespace pelmar
