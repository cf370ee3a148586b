#include "app/Pelmarmain.h"
#include "app/Windows.h"
#include "platform/Dialogs.h"

#include <QApplication>

#include <cstdio>
#include <exception>

int main(int argc, char *argv[])
{
    const bool hasPlatform = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    if (!hasPlatform && !qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY")) {
        std::fputs("Pelmar: there is no display to open a window on (DISPLAY is not set).\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelmar"));
    QApplication::setApplicationVersion(QStringLiteral(PELMAR_VERSION));
    QApplication::setQuitOnLastWindowClosed(false);
    int rc = 0;
    try {
        pelmar::CreateApplicationWindows();
        pelmar::FPelmarMain->show();
        QApplication::exec();
    } catch (const std::exception &e) {
        pelmar::ShowError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        pelmar::ShowError(QString());
    }
    pelmar::DestroyApplicationWindows();
    return rc;
}
