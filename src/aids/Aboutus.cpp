#include "aids/Aboutus.h"

#include <QLabel>

namespace pelmar {

TFAboutUs *FAboutUs = nullptr;
const char *const WebAddress = "www.pelmar.example";
const char *const MailAddress = "info@pelmar.example";

TFAboutUs::TFAboutUs(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("FAboutUs")); }

void TFAboutUs::FormActivate() {}
void TFAboutUs::BMShapedForm1Click() {}
void TFAboutUs::showEvent(QShowEvent *event) { QWidget::showEvent(event); }
void TFAboutUs::mousePressEvent(QMouseEvent *event) { QWidget::mousePressEvent(event); }
void TFAboutUs::paintEvent(QPaintEvent *event) { QWidget::paintEvent(event); }

} // namespace pelmar
