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
// A question with the given buttons; returns the button pressed.
QMessageBox::StandardButton AskQuestion(const QString &text, const QString &caption,
                                        QMessageBox::StandardButtons buttons);

} // namespace pelmar
