/*
 * Every notice and question goes through one helper that builds a message box on the stack, runs
 * it modally and returns the pressed button; the public functions differ in icon, buttons, parent
 * and default answer.
 */
#include "platform/Dialogs.h"

#include <QApplication>

namespace pelmar {

namespace {
QMessageBox::StandardButton run(QMessageBox::Icon icon, const QString &caption, const QString &text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton safe = QMessageBox::NoButton,
                                QWidget *parent = QApplication::activeWindow())
{
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setObjectName(QStringLiteral("PelmarMessageBox"));
    box.setWindowModality(Qt::ApplicationModal);
    // Without a `safe` button Qt chooses the default and Escape buttons itself. A given one has to
    // be among `buttons`, or neither setter finds it.
    if (safe != QMessageBox::NoButton) {
        box.setDefaultButton(safe);
        box.setEscapeButton(safe);
    }
    return QMessageBox::StandardButton(box.exec());
}
} // namespace

void ShowMessage(const QString &text, const QString &caption)
{
    run(QMessageBox::Information, caption, text, QMessageBox::Ok);
}

void ShowError(const QString &text) { run(QMessageBox::Critical, QStringLiteral("Pelmar"), text, QMessageBox::Ok); }

void ShowError(const QString &text, QWidget *parent)
{
    // NoButton just fills the `safe` position so that `parent` can be passed; a null parent here
    // does not fall back to the active window.
    run(QMessageBox::Critical, QStringLiteral("Pelmar"), text, QMessageBox::Ok, QMessageBox::NoButton, parent);
}

QMessageBox::StandardButton AskQuestion(const QString &text, const QString &caption,
                                        QMessageBox::StandardButtons buttons)
{
    return run(QMessageBox::Question, caption, text, buttons);
}

QMessageBox::StandardButton AskQuestion(const QString &text, const QString &caption,
                                        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton safe)
{
    return run(QMessageBox::Question, caption, text, buttons, safe);
}

} // namespace pelmar
