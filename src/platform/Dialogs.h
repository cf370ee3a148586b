#pragma once
// Modal notices and questions. Each is a real modal dialog run with exec(), so the handler
// that asks waits for the answer while other timers keep ticking.

#include <QMessageBox>
#include <QString>

namespace pelmar {

// An OK-only notice.
void ShowMessage(const QString &text, const QString &caption = QStringLiteral("Pelmar"));
// An error notice (the default error box of the program).
void ShowError(const QString &text);
// The same over the given window, whichever window is active (or none, at start-up).
void ShowError(const QString &text, QWidget *parent);
// A question with the given buttons; returns the button pressed.
QMessageBox::StandardButton AskQuestion(const QString &text, const QString &caption,
                                        QMessageBox::StandardButtons buttons);
// A question whose answer cannot be taken back: `safe` is the default (Return and Escape give
// it), so a key meant for the console never answers it the other way.
QMessageBox::StandardButton AskQuestion(const QString &text, const QString &caption,
                                        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton safe);

} // namespace pelmar
