// Start-up and idle cost of the real program: launches build/pelmar on a private X server
// (Xvfb) with its own settings and home folders, watches the X server for the splash and the
// console being mapped, and prints
//   - the time from launch to the splash on screen and to the console on screen
//     (goals: at most 0.15 s and 1.15 s), over several launches;
//   - the peak memory of the last launch (VmHWM);
//   - the share of one core the idle console uses with the bout clock stopped (goal < 0.5 %)
//     and with it running (goal < 1 %), from the process's user and system time.
// The clock is started as an operator does: Start, OK in the times dialog, Start (xdotool).
//
// Usage: bench_startup [launches] [idle-seconds] [program]   (defaults 5, 20 and the build's
// own pelmar, one folder up from this benchmark)
// Needs Xvfb and xdotool (tools/deps.sh test). Horns play into the sound server when one is
// running (tools/sound-server.sh), as on a real console; the figures say which.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// A private X server on a free display number.
class XServer {
public:
    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const QByteArray fd = QByteArray::number(fds[1]);
        const char *args[] = {"Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1280x1024x24",
                              "-nolisten", "tcp", nullptr};
        const int rc = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char **>(args), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            return false;
        }
        QByteArray number;
        char c;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.isEmpty())
            return false;
        display = ":" + number;
        return true;
    }
    ~XServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    QByteArray display;

private:
    pid_t m_pid = -1;
};

// Map events of top-level windows, stamped as they arrive.
class MapWatch {
public:
    explicit MapWatch(const QByteArray &display)
    {
        m_conn = xcb_connect(display.constData(), nullptr);
        if (xcb_connection_has_error(m_conn))
            return;
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_conn, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_conn);
        m_ok = true;
    }
    ~MapWatch()
    {
        if (m_conn)
            xcb_disconnect(m_conn);
    }
    bool ok() const { return m_ok; }

    // Waits until a window titled `title` is mapped; its arrival time, or false on timeout.
    bool waitForMap(const QByteArray &title, int timeoutMs, Clock::time_point *when)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < deadline) {
            xcb_generic_event_t *event = xcb_poll_for_event(m_conn);
            if (!event) {
                pollfd p{xcb_get_file_descriptor(m_conn), POLLIN, 0};
                poll(&p, 1, 20);
                continue;
            }
            const auto arrived = Clock::now();
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (titleOf(map->window) == title) {
                    std::free(event);
                    *when = arrived;
                    return true;
                }
            }
            std::free(event);
        }
        return false;
    }

private:
    QByteArray titleOf(xcb_window_t window)
    {
        xcb_get_property_cookie_t cookie = xcb_get_property(m_conn, 0, window, XCB_ATOM_WM_NAME,
                                                            XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
        xcb_get_property_reply_t *reply = xcb_get_property_reply(m_conn, cookie, nullptr);
        QByteArray name;
        if (reply) {
            name = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                              xcb_get_property_value_length(reply));
            std::free(reply);
        }
        return name;
    }

    xcb_connection_t *m_conn = nullptr;
    bool m_ok = false;
};

// CPU time (user + system) of a process in milliseconds, from /proc.
double cpuMs(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // Fields 14 and 15 of the file (utime, stime) are 12 and 13 after the command name.
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) * 1000.0 / sysconf(_SC_CLK_TCK);
}

QByteArray statusField(pid_t pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).simplified();
    return {};
}

double idleShare(pid_t pid, int seconds)
{
    const double before = cpuMs(pid);
    const auto t = Clock::now();
    QThread::sleep(seconds);
    return 100.0 * (cpuMs(pid) - before) / msSince(t);
}

struct Launch {
    double splashMs = -1;
    double consoleMs = -1;
};

class Console {
public:
    Console(const QString &exe, const QString &workDir, const QByteArray &display, const QString &home)
    {
        QByteArrayList env;
        for (char **e = environ; *e; ++e) {
            const QByteArray entry(*e);
            if (!entry.startsWith("DISPLAY=") && !entry.startsWith("QT_QPA_PLATFORM=") &&
                !entry.startsWith("HOME=") && !entry.startsWith("XDG_"))
                env << entry;
        }
        env << "DISPLAY=" + display << "QT_QPA_PLATFORM=xcb" << "HOME=" + home.toUtf8()
            << "XDG_CONFIG_HOME=" + home.toUtf8() + "/config" << "XDG_DATA_HOME=" + home.toUtf8() + "/data"
            << "XDG_CACHE_HOME=" + home.toUtf8() + "/cache";
        std::vector<char *> envp;
        for (QByteArray &entry : env)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        const QByteArray program = exe.toUtf8();
        char *args[] = {const_cast<char *>(program.constData()), nullptr};
        const QByteArray cwd = workDir.toUtf8();
        const QByteArray here = QDir::currentPath().toUtf8();
        if (chdir(cwd.constData()) != 0)
            return;
        launched = Clock::now();
        if (posix_spawn(&pid, program.constData(), nullptr, nullptr, args, envp.data()) != 0)
            pid = -1;
        if (chdir(here.constData()) != 0)
            pid = pid > 0 ? pid : -1;
    }
    ~Console()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    pid_t pid = -1;
    Clock::time_point launched;
};

QString run(const QString &program, const QStringList &args, const QByteArray &display)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromUtf8(display));
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void printFigures(const char *what, std::vector<double> ms, double goal)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-22s median %7.1f ms  best %7.1f ms  worst %7.1f ms  (goal <= %.0f ms)\n", what,
                ms[ms.size() / 2], ms.front(), ms.back(), goal);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int launches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int idleSeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    const QString build = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).absolutePath();
    const QString exe = argc > 3 ? QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath()
                                 : build + QStringLiteral("/pelmar");
    if (!QFileInfo(exe).isExecutable()) {
        std::printf("bench_startup: no program at %s\n", qPrintable(exe));
        return 1;
    }
    for (const char *tool : {"Xvfb", "xdotool"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) {
            std::printf("bench_startup: %s is missing (tools/deps.sh test)\n", tool);
            return 1;
        }
    // The program keeps Settings.ini beside itself: a private copy, so the build's own file is
    // neither read nor changed. Horns are found from the working folder, the build folder.
    QTemporaryDir work;
    const QString copy = work.filePath(QStringLiteral("pelmar"));
    if (!QFile::copy(exe, copy)) {
        std::puts("bench_startup: cannot copy the program");
        return 1;
    }
    QFile settings(work.filePath(QStringLiteral("Settings.ini")));
    if (!settings.open(QIODevice::WriteOnly))
        return 1;
    settings.write("[Language]\r\nType=1\r\n[Sound]\r\nType=0\r\n[DisplaySize]\r\nType=1\r\n");
    // PELMAR_BENCH_HALL=1: the board comes up in its hall layout, whose cost at rest differs.
    if (qEnvironmentVariableIntValue("PELMAR_BENCH_HALL") == 1)
        settings.write("[DisplayLayout]\r\nType=1\r\n");
    settings.close();
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    const bool soundServer = pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit &&
                             pactl.exitCode() == 0;

    XServer x;
    if (!x.start()) {
        std::puts("bench_startup: Xvfb did not start");
        return 1;
    }
    std::vector<double> splash, console;
    double stopped = -1, running = -1;
    QByteArray peak;
    for (int i = 0; i < launches; ++i) {
        // The server may still be letting the last launch's connections go.
        std::unique_ptr<MapWatch> watcher;
        for (int attempt = 0; attempt < 50 && !(watcher && watcher->ok()); ++attempt) {
            if (attempt)
                QThread::msleep(100);
            watcher = std::make_unique<MapWatch>(x.display);
        }
        MapWatch &watch = *watcher;
        if (!watch.ok()) {
            std::puts("bench_startup: cannot watch the X server");
            return 1;
        }
        QDir(work.path()).mkpath(QStringLiteral("home%1").arg(i));
        Console c(copy, build, x.display, work.filePath(QStringLiteral("home%1").arg(i)));
        if (c.pid <= 0) {
            std::puts("bench_startup: the program cannot be started");
            return 1;
        }
        Clock::time_point mapped;
        if (!watch.waitForMap("Pelmar", 20000, &mapped)) {
            std::puts("bench_startup: no splash within 20 s");
            return 1;
        }
        splash.push_back(std::chrono::duration<double, std::milli>(mapped - c.launched).count());
        if (!watch.waitForMap("Pelmar - Blank", 20000, &mapped)) {
            std::puts("bench_startup: no console within 20 s");
            return 1;
        }
        console.push_back(std::chrono::duration<double, std::milli>(mapped - c.launched).count());
        std::printf("launch %d: splash %6.1f ms, console %7.1f ms\n", i + 1, splash.back(), console.back());
        std::fflush(stdout);
        if (i + 1 < launches)
            continue;

        // The last launch stays for the idle figures: first the start-up work settles (the
        // remembered settings a second after start, the horns loaded, the sound device let go).
        QThread::sleep(8);
        stopped = idleShare(c.pid, idleSeconds);
        const QString id = run(QStringLiteral("xdotool"),
                               {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                QStringLiteral("^Pelmar - Blank$")},
                               x.display)
                               .section(QLatin1Char('\n'), 0, 0);
        // Start (the clock group at 434, 344; Start at 14, 132, 105 x 23 inside it), then
        // OK in the times dialog, then Start again.
        const QStringList clickStart{QStringLiteral("mousemove"), QStringLiteral("--window"), id,
                                     QStringLiteral("500"), QStringLiteral("487"), QStringLiteral("click"),
                                     QStringLiteral("1")};
        run(QStringLiteral("xdotool"), clickStart, x.display);
        QThread::msleep(800);
        const QString times = run(QStringLiteral("xdotool"),
                                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                   QStringLiteral("^Time custom settings$")},
                                  x.display)
                                  .section(QLatin1Char('\n'), 0, 0);
        if (times.isEmpty()) {
            std::puts("bench_startup: Start brought no times dialog; the clock figure is left out");
        } else {
            run(QStringLiteral("xdotool"),
                {QStringLiteral("windowfocus"), QStringLiteral("--sync"), times, QStringLiteral("key"),
                 QStringLiteral("Return")},
                x.display);
            QThread::msleep(500);
            run(QStringLiteral("xdotool"), clickStart, x.display);
            QThread::sleep(2);
            // The story's crash journal shows whether the bout really started.
            bool started = false;
            QDir journals(work.filePath(QStringLiteral("home%1/data/Pelmar").arg(i)));
            for (const QString &name : journals.entryList(QDir::Files)) {
                QFile journal(journals.filePath(name));
                started = started || (journal.open(QIODevice::ReadOnly) && journal.readAll().contains(" -> Start"));
            }
            if (started)
                running = idleShare(c.pid, idleSeconds);
            else
                std::puts("bench_startup: the bout clock did not start; the clock figure is left out");
        }
        peak = statusField(c.pid, "VmHWM:");
    }

    std::printf("\nbench_startup over %d launch(es), sound server %s:\n", launches,
                soundServer ? "running" : "absent (horns fall back to the silent device)");
    printFigures("splash on screen", splash, 150);
    printFigures("console on screen", console, 1150);
    std::printf("%-22s %s\n", "peak memory (VmHWM)", peak.constData());
    std::printf("%-22s %.2f %% of a core over %d s (goal < 0.5 %%)\n", "idle, clock stopped", stopped, idleSeconds);
    if (running >= 0)
        std::printf("%-22s %.2f %% of a core over %d s (goal < 1 %%)\n", "idle, clock running", running,
                    idleSeconds);
    return 0;
}
