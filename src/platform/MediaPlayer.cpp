#include "platform/MediaPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

#include <sched.h>

namespace pelmar {

namespace {

// The mixer hands SDL 128 frames (2.9 ms) at a time, and the sound server is asked to keep
// 20 ms queued. SDL 2.26 on its own asks PulseAudio to queue just one mixer buffer and
// refills it only once it has drained, so any hiccup of the machine became a gap in a horn;
// with the queue deeper than the buffer every refill has about 17 ms to spare, and a horn
// still starts within 30 ms of its request (bench/bench_horn_latency measures it).
constexpr int MixerFrames = 128;
constexpr const char *ServerQueueMs = "20";

struct AudioDevice {
    bool open = false;
    bool real = false;
    std::vector<bool> channelInUse;
};

// Runs on SDL's audio thread after each mix. The first time, it asks for real-time
// scheduling, as the sound server's own threads have: refills then keep their deadline on a
// busy machine. Without the right to it (an ordinary user without a real-time limit), the
// thread keeps the raised priority SDL gave it.
void raiseAudioThread(void *, Uint8 *, int)
{
    static bool asked = false;
    if (asked)
        return;
    asked = true;
    sched_param param{};
    param.sched_priority = 1;
    sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &param);
}

bool openMixer()
{
    // The program's own signal handling stays as it is: without this, SDL swallows SIGTERM
    // and SIGINT and the console no longer ends on a logout or a kill.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    // libpulse reads the queue length from the environment when the stream is made, inside
    // Mix_OpenAudio; programs started later by this one keep their own setting.
    const bool userChoice = qEnvironmentVariableIsSet("PULSE_LATENCY_MSEC");
    if (!userChoice)
        qputenv("PULSE_LATENCY_MSEC", ServerQueueMs);
    const bool opened = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, MixerFrames) == 0;
    if (!userChoice)
        qunsetenv("PULSE_LATENCY_MSEC");
    if (!opened)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return opened;
}

AudioDevice &device()
{
    static AudioDevice d;
    static bool tried = false;
    if (tried)
        return d;
    tried = true;
    if (openMixer()) {
        d.open = true;
        d.real = true;
        Mix_SetPostMix(raiseAudioThread, nullptr);
    } else {
        // No sound server or card: keep the program going with a silent device. The hint
        // overrides SDL_AUDIODRIVER, which may name the driver that just failed.
        qWarning("Pelmar: no audio device (%s); horns are silent", SDL_GetError());
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        d.open = openMixer();
    }
    return d;
}

// Each player owns a mixer channel for its whole life, so closing one player never halts
// another one's sound, however many players come and go.
int takeChannel()
{
    AudioDevice &d = device();
    auto it = std::find(d.channelInUse.begin(), d.channelInUse.end(), false);
    const int channel = static_cast<int>(it - d.channelInUse.begin());
    if (it == d.channelInUse.end())
        d.channelInUse.push_back(true);
    else
        *it = true;
    if (d.open && Mix_AllocateChannels(-1) < static_cast<int>(d.channelInUse.size()))
        Mix_AllocateChannels(static_cast<int>(d.channelInUse.size()));
    return channel;
}

void releaseChannel(int channel) { device().channelInUse[channel] = false; }

} // namespace

TMediaPlayer::TMediaPlayer(QObject *parent) : QObject(parent), m_channel(takeChannel()) {}

TMediaPlayer::~TMediaPlayer()
{
    close();
    releaseChannel(m_channel);
}

bool TMediaPlayer::hasAudioDevice() { return device().real; }

QString TMediaPlayer::resolve(const QString &name)
{
    if (name.isEmpty())
        return {};
    QFileInfo info(name);
    if (info.isAbsolute())
        return info.isFile() ? info.absoluteFilePath() : QString();
    QFileInfo besideExe(QDir(QCoreApplication::applicationDirPath()), name);
    if (besideExe.isFile())
        return besideExe.absoluteFilePath();
    QFileInfo inCwd(QDir::current(), name);
    if (inCwd.isFile())
        return inCwd.absoluteFilePath();
    return {};
}

bool TMediaPlayer::open()
{
    close();
    m_error.clear();
    const QString path = resolve(m_fileName);
    if (path.isEmpty()) {
        m_error = QStringLiteral("The file \"%1\" does not exist.").arg(m_fileName);
        return false;
    }
    if (!device().open) {
        m_error = QStringLiteral("No sound device can be opened for \"%1\".").arg(m_fileName);
        return false;
    }
    m_chunk = Mix_LoadWAV(QFile::encodeName(path).constData());
    if (!m_chunk) {
        m_error = QStringLiteral("The file \"%1\" cannot be played: %2")
                      .arg(m_fileName, QString::fromUtf8(Mix_GetError()));
        return false;
    }
    m_path = path;
    return true;
}

void TMediaPlayer::close()
{
    if (m_chunk) {
        Mix_HaltChannel(m_channel);
        Mix_FreeChunk(m_chunk);
        m_chunk = nullptr;
    }
    m_path.clear();
}

void TMediaPlayer::play()
{
    if (!m_chunk)
        return;
    // Playing on the player's own channel halts what it was playing and starts afresh.
    if (Mix_PlayChannel(m_channel, m_chunk, 0) >= 0)
        emit started();
}

} // namespace pelmar
