#include "app/Icons.h"
#include "app/Pelmar.h"
#include "app/Pelmarmain.h"
#include "ProgramWindows.h"
#include "platform/Dialogs.h"
#include "platform/FileLimit.h"
#include "journal/BoutJournal.h"

#include <QApplication>

#include <cstdio>
#include <exception>

namespace {

// The program's standard error box for an exception that ends the start-up or the run.
void reportFailure(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        pelmar::ShowError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        // A foreign exception carries no message of its own.
        pelmar::ShowError(QString());
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Without a display the toolkit would abort with a long report; one clear line says it better.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("Pelmar: there is no display to open a window on (DISPLAY is not set).\n", stderr);
        return 1;
    }
    // Every page of the board on the network is an open file: the system's default soft limit
    // is raised to what it allows before anything is opened.
    pelmar::RaiseOpenFileLimit();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelmar"));
    QApplication::setApplicationVersion(QStringLiteral(PELMAR_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("pelmar"));
    QApplication::setWindowIcon(pelmar::applicationIcon());
    // The splash is the main window: only its closing, by the console, ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        pelmar::CreateSplashWindow();
        // The console and the other six windows are built while the splash holds at full
        // strength: the splash is on screen at once, and the slow part of the start-up (the
        // console, its horn files, the sound device) costs no time anyone waits for. The
        // remembered settings are applied then too, so the console comes up in its language,
        // and a bout or a story left by a run that did not end is offered before the console
        // shows.
        QObject::connect(
            pelmar::FPelmarMain, &pelmar::TFPelmarMain::FadedIn, pelmar::FPelmarMain,
            [] {
                pelmar::FPelmarMain->HoldConsole(true);
                try {
                    pelmar::CreateConsoleWindows();
                    pelmar::Pelmarform->TSettingsTimer();
                    pelmar::StartJournal(*pelmar::Pelmarform);
                    // Styled and given its native window now, the console shows without delay.
                    pelmar::Pelmarform->ensurePolished();
                    pelmar::Pelmarform->winId();
                } catch (...) {
                    reportFailure(std::current_exception());
                    QCoreApplication::exit(0);
                    return;
                }
                pelmar::FPelmarMain->HoldConsole(false);
            },
            Qt::SingleShotConnection);
        pelmar::FPelmarMain->show();
        QApplication::exec();
    } catch (...) {
        reportFailure(std::current_exception());
    }
    pelmar::DestroyApplicationWindows();
    return 0;
}
