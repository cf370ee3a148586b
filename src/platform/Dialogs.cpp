#include "platform/Dialogs.h"

#include <QApplication>

namespace pelmar {

namespace {
QMessageBox::StandardButton run(QMessageBox::Icon icon, const QString &caption, const QString &text,
                                QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, caption, text, buttons, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("PelmarMessageBox"));
    box.setWindowModality(Qt::ApplicationModal);
    return QMessageBox::StandardButton(box.exec());
}
} // namespace

void ShowMessage(const QString &text, const QString &caption)
{
    run(QMessageBox::Information, caption, text, QMessageBox::Ok);
}

void ShowError(const QString &text) { run(QMessageBox::Critical, QStringLiteral("Pelmar"), text, QMessageBox::Ok); }

QMessageBox::StandardButton AskQuestion(const QString &text, const QString &caption,
                                        QMessageBox::StandardButtons buttons)
{
    return run(QMessageBox::Question, caption, text, buttons);
}

} // namespace pelmar
