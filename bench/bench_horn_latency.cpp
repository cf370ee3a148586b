// Time from a horn's play request to its first sound, as heard on a PulseAudio null sink of
// the benchmark's own (the server: tools/sound-server.sh). Goal: at most 30 ms.
//
// The sink's monitor is recorded by parec, read on a thread of our own with blocking reads of
// small fragments (2 ms), and every fragment is stamped with the moment it arrived. A play is
// heard when the fragment holding its first audible sample arrives, so the recording path
// (up to a fragment) and the horn's own fade-in (2 to 3 ms to reach 1 % of full scale) count
// against the player: the figures are an upper bound. parec rather than an
// in-process PulseAudio client: the real-sound test records the same way, and the benchmark
// needs nothing linked beyond the program's own library.
//
// Two series: plays on an open device, and plays that first reopen a device released after
// idling, as the console's first horn after a quiet spell does.
//
// Run from the build folder (or anywhere: the horns are looked up beside the build's own
// executable). Usage: bench_horn_latency [plays]

#include "platform/MediaPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <SDL.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Rate = 44100;
constexpr int Onset = 330; // about 1 % of full scale: the first audible sample

// parec writing mono 16-bit samples of the sink's monitor into a pipe we read.
class Recorder {
public:
    bool start(const QString &sink)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const QByteArray device = "--device=" + sink.toUtf8() + ".monitor";
        const char *args[] = {"parec", device.constData(), "--format=s16le", "--rate=44100",
                              "--channels=1", "--latency-msec=2", "--raw", nullptr};
        const int rc = posix_spawnp(&m_pid, "parec", &actions, nullptr, const_cast<char **>(args), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            return false;
        }
        m_fd = fds[0];
        m_thread = std::thread([this] { readLoop(); });
        return true;
    }

    void stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_thread.joinable())
            m_thread.join();
        if (m_fd >= 0)
            close(m_fd);
    }

    std::size_t size()
    {
        std::lock_guard lock(m_mutex);
        return m_samples.size();
    }

    // When the first sample at or after `from` louder than Onset arrived; false if none yet.
    bool firstSound(std::size_t from, Clock::time_point *when)
    {
        std::lock_guard lock(m_mutex);
        for (std::size_t i = from; i < m_samples.size(); ++i) {
            if (std::abs(m_samples[i]) < Onset)
                continue;
            *when = std::lower_bound(m_chunks.begin(), m_chunks.end(), i + 1,
                                     [](const Chunk &c, std::size_t end) { return c.end < end; })
                        ->arrived;
            return true;
        }
        return false;
    }

private:
    struct Chunk {
        std::size_t end; // one past its last sample
        Clock::time_point arrived;
    };

    void readLoop()
    {
        std::vector<char> buffer(4096);
        std::vector<char> carry;
        for (;;) {
            const ssize_t n = read(m_fd, buffer.data(), buffer.size());
            const auto now = Clock::now();
            if (n <= 0)
                return;
            carry.insert(carry.end(), buffer.begin(), buffer.begin() + n);
            const std::size_t whole = carry.size() / 2;
            std::lock_guard lock(m_mutex);
            for (std::size_t i = 0; i < whole; ++i)
                m_samples.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(carry[2 * i]) |
                                                              (static_cast<std::uint8_t>(carry[2 * i + 1]) << 8)));
            carry.erase(carry.begin(), carry.begin() + static_cast<std::ptrdiff_t>(whole * 2));
            m_chunks.push_back({m_samples.size(), now});
        }
    }

    pid_t m_pid = -1;
    int m_fd = -1;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::int16_t> m_samples;
    std::vector<Chunk> m_chunks;
};

QByteArray pactl(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("pactl"), args);
    if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput().trimmed() + " "; // never empty on success
}

void sleepFor(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

int measure(int plays, const QString &sink)
{
    // The horns lie beside the program's executable, one folder up from this one.
    if (!QFileInfo::exists(QStringLiteral("Duda")))
        QDir::setCurrent(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));

    pelmar::TMediaPlayer horn;
    horn.setFileName(QStringLiteral("Duda/Duda1/D1a.wav"));
    if (!horn.open()) {
        std::printf("bench_horn_latency: %s\n", qPrintable(horn.lastError()));
        return 1;
    }
    if (!pelmar::TMediaPlayer::hasAudioDevice()) {
        std::puts("bench_horn_latency: SDL opened no real audio device");
        return 1;
    }

    Recorder recorder;
    if (!recorder.start(sink)) {
        std::puts("bench_horn_latency: parec cannot be started");
        return 1;
    }
    while (recorder.size() < Rate / 2) // half a second of silence: the stream runs
        sleepFor(10);

    // Each series: plays with the device kept open, then plays after it was released as it
    // is when the console has been idle (the play reopens it).
    int rc = 0;
    for (const bool released : {false, true}) {
        std::vector<double> ms;
        for (int i = 0; i < plays; ++i) {
            double releaseMs = 0;
            if (released) {
                const auto t = Clock::now();
                pelmar::TMediaPlayer::releaseDevice();
                releaseMs = std::chrono::duration<double, std::milli>(Clock::now() - t).count();
                if (pelmar::TMediaPlayer::deviceOpen()) {
                    std::puts("bench_horn_latency: the device cannot be released");
                    rc = 1;
                    break;
                }
            }
            const std::size_t from = recorder.size();
            const auto requested = Clock::now();
            horn.play();
            Clock::time_point heard;
            const auto deadline = requested + std::chrono::seconds(2);
            bool found = false;
            while (!(found = recorder.firstSound(from, &heard)) && Clock::now() < deadline)
                sleepFor(5);
            if (!found) {
                std::printf("play %2d: no sound within 2 s\n", i + 1);
                ms.push_back(2000);
            } else {
                ms.push_back(std::chrono::duration<double, std::milli>(heard - requested).count());
                if (released)
                    std::printf("play %2d: %6.1f ms (device released in %.1f ms, reopened by the play)\n", i + 1,
                                ms.back(), releaseMs);
                else
                    std::printf("play %2d: %6.1f ms\n", i + 1, ms.back());
            }
            // Let the horn end, then start the next at a varying offset to the audio period.
            sleepFor(1000 + (i * 37) % 50);
        }
        if (ms.empty())
            break;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted.size() % 2 ? sorted[sorted.size() / 2]
                                                : (sorted[sorted.size() / 2 - 1] + sorted[sorted.size() / 2]) / 2;
        std::printf("horn latency over %d plays, %s (SDL driver %s): median %.1f ms, best %.1f ms, "
                    "worst %.1f ms (goal <= 30 ms)\n",
                    plays, released ? "device reopened by the play" : "device open", SDL_GetCurrentAudioDriver(),
                    median, sorted.front(), sorted.back());
    }
    recorder.stop();
    return rc;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int plays = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    if (pactl({QStringLiteral("info")}).isEmpty()) {
        std::puts("bench_horn_latency: no PulseAudio server is reachable (run tools/sound-server.sh)");
        return 1;
    }
    // A sink of our own, so that no other program's sound or stream disturbs the figures.
    const QString sink = QStringLiteral("pelmar_bench_%1").arg(QCoreApplication::applicationPid());
    const QByteArray module = pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                                     QStringLiteral("sink_name=") + sink, QStringLiteral("rate=44100")})
                                  .trimmed();
    if (module.isEmpty()) {
        std::puts("bench_horn_latency: the sound server refuses a null sink");
        return 1;
    }
    // The real sound path: SDL's PulseAudio driver, into that sink.
    qputenv("SDL_AUDIODRIVER", "pulseaudio");
    qputenv("PULSE_SINK", sink.toUtf8());
    const int rc = measure(plays, sink);
    pactl({QStringLiteral("unload-module"), QString::fromUtf8(module)});
    return rc;
}
