#include "platform/MediaPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>
#include <QtGlobal>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstring>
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
// An open device costs a wake-up of the audio thread every 2.9 ms even in silence; after
// this long without a horn it is released. Reopening it takes a few milliseconds.
constexpr int DefaultIdleReleaseMs = 4000;

std::atomic<bool> audioThreadRaised{false};

// Runs on SDL's audio thread after each mix. The first time, it asks for real-time
// scheduling, as the sound server's own threads have: refills then keep their deadline on a
// busy machine. Without the right to it (an ordinary user without a real-time limit), the
// thread keeps the raised priority SDL gave it.
void raiseAudioThread(void *, Uint8 *, int)
{
    if (audioThreadRaised.exchange(true))
        return;
    sched_param param{};
    param.sched_priority = 1;
    sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &param);
}

bool openMixer()
{
    // The program's own signal handling stays as it is: without this, SDL swallows SIGTERM
    // and SIGINT and the console no longer ends on a logout or a kill.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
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

// Whether the kernel knows a sound card.
bool soundCardPresent()
{
    QFile cards(QStringLiteral("/proc/asound/cards"));
    if (!cards.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = cards.readAll();
    return !text.trimmed().isEmpty() && !text.contains("no soundcards");
}

// Whether a driver has anything to open here. Each check is a look at one file: SDL's ALSA
// driver takes half a second to start and stop without a card, and sndio's library writes a
// line to stderr at each failed try, far too costly for a retry every few seconds.
bool worthTrying(const char *driver)
{
    if (!std::strcmp(driver, "dummy") || !std::strcmp(driver, "disk"))
        return false;
    if (!std::strcmp(driver, "alsa"))
        return soundCardPresent();
    if (!std::strcmp(driver, "sndio"))
        return QFileInfo::exists(QStringLiteral("/tmp/sndio"));
    if (!std::strcmp(driver, "dsp"))
        return QFileInfo::exists(QStringLiteral("/dev/dsp"));
    return true;
}

// A real device: the driver the user named in SDL_AUDIODRIVER, or else each driver SDL
// offers, in its own order (sound servers first), that has something to open. On failure
// *why says what each driver answered.
bool openRealMixer(QString *why)
{
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) {
        if (openMixer())
            return true;
        *why = QString::fromUtf8(SDL_GetError());
        return false;
    }
    QStringList answers;
    const int drivers = SDL_GetNumAudioDrivers();
    for (int i = 0; i < drivers; ++i) {
        const char *name = SDL_GetAudioDriver(i);
        if (!worthTrying(name))
            continue;
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE);
        if (openMixer())
            return true;
        answers << QStringLiteral("%1: %2").arg(QLatin1String(name), QString::fromUtf8(SDL_GetError()));
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    *why = answers.isEmpty() ? QStringLiteral("no sound server or card") : answers.join(QStringLiteral("; "));
    return false;
}

bool openSilentMixer()
{
    // The hint overrides SDL_AUDIODRIVER, which may name the driver that just failed.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    return openMixer();
}

} // namespace

// The one audio device of the process and the players using it, one mixer channel each.
struct AudioDevice {
    enum class Kind { Untried, Real, Silent };

    Kind kind = Kind::Untried; // what the device is (or was, while released)
    bool open = false;
    // The sample format the open horns were converted to when they were loaded.
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    std::vector<TMediaPlayer *> players; // by channel; null where free
    QTimer *idle = nullptr;
    int idleReleaseMs = DefaultIdleReleaseMs;
    TAudioDeviceWatch watch;

    static AudioDevice &get()
    {
        static AudioDevice d;
        return d;
    }

    // Opens the device if it is not open; false when not even the silent one opens.
    bool ensureOpen()
    {
        if (open)
            return true;
        if (kind == Kind::Silent) {
            open = openSilentMixer();
        } else {
            // A released real device is reopened on the driver still loaded: the fast way.
            QString why;
            open = (kind == Kind::Real && SDL_WasInit(SDL_INIT_AUDIO) && openMixer()) || openRealMixer(&why);
            if (open) {
                setKind(Kind::Real);
            } else {
                // No sound server or card: keep the program going with a silent device.
                qWarning("Pelmar: no audio device (%s); horns are silent", qPrintable(why));
                setKind(Kind::Silent);
                open = openSilentMixer();
            }
        }
        if (open)
            opened();
        return open;
    }

    bool retry()
    {
        if (kind == Kind::Real)
            return true;
        if (kind == Kind::Untried)
            return ensureOpen() && kind == Kind::Real;
        if (open && Mix_Playing(-1) > 0)
            return false; // a silent horn is "sounding"; try at the next occasion
        // The silent device gives way; if no real one opens, the next play brings it back.
        shut(false);
        QString why;
        open = openRealMixer(&why);
        if (!open)
            return false;
        setKind(Kind::Real);
        opened();
        return true;
    }

    // Closes the mixer; keepDriver leaves SDL's audio driver loaded for a fast reopen.
    void shut(bool keepDriver)
    {
        if (!open)
            return;
        Mix_CloseAudio();
        open = false;
        if (!keepDriver)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (idle)
            idle->stop();
    }

    void release()
    {
        if (open && Mix_Playing(-1) == 0)
            shut(kind == Kind::Real);
    }

    // A fresh device: channels for every player, the audio thread raised, the horns in its
    // sample format, and the countdown to its release.
    void opened()
    {
        Mix_AllocateChannels(std::max<int>(MIX_CHANNELS, static_cast<int>(players.size())));
        audioThreadRaised = false;
        Mix_SetPostMix(raiseAudioThread, nullptr);
        int r = 0, c = 0;
        Uint16 f = 0;
        Mix_QuerySpec(&r, &f, &c);
        if (r != rate || f != format || c != channels) {
            const bool first = rate == 0;
            rate = r;
            format = f;
            channels = c;
            if (!first)
                for (TMediaPlayer *p : players)
                    if (p)
                        p->reload();
        }
        keepOpen();
    }

    // Restarts the countdown to the release; the release waits for any horn still sounding.
    void keepOpen()
    {
        if (idleReleaseMs < 0 || !QCoreApplication::instance())
            return;
        if (!idle) {
            idle = new QTimer;
            idle->setSingleShot(true);
            QObject::connect(idle, &QTimer::timeout, idle, [this] {
                if (open && Mix_Playing(-1) > 0)
                    idle->start(); // again once the horn has had time to end
                else
                    release();
            });
        }
        idle->start(idleReleaseMs);
    }

    void setKind(Kind k)
    {
        const bool wasSilent = kind == Kind::Silent;
        kind = k;
        if (k == Kind::Real && wasSilent)
            emit watch.availabilityChanged(true);
        else if (k == Kind::Silent && !wasSilent)
            emit watch.availabilityChanged(false);
    }

    int takeChannel(TMediaPlayer *p)
    {
        auto it = std::find(players.begin(), players.end(), nullptr);
        if (it != players.end()) {
            *it = p;
            return static_cast<int>(it - players.begin());
        }
        players.push_back(p);
        if (open && Mix_AllocateChannels(-1) < static_cast<int>(players.size()))
            Mix_AllocateChannels(static_cast<int>(players.size()));
        return static_cast<int>(players.size()) - 1;
    }
};

TMediaPlayer::TMediaPlayer(QObject *parent)
    : QObject(parent), m_channel(AudioDevice::get().takeChannel(this))
{
}

TMediaPlayer::~TMediaPlayer()
{
    close();
    AudioDevice::get().players[m_channel] = nullptr;
}

bool TMediaPlayer::hasAudioDevice() { return AudioDevice::get().kind == AudioDevice::Kind::Real; }
bool TMediaPlayer::silentFallback() { return AudioDevice::get().kind == AudioDevice::Kind::Silent; }
bool TMediaPlayer::retryDevice() { return AudioDevice::get().retry(); }
bool TMediaPlayer::deviceOpen() { return AudioDevice::get().open; }
void TMediaPlayer::releaseDevice() { AudioDevice::get().release(); }

void TMediaPlayer::resetDevice()
{
    AudioDevice &d = AudioDevice::get();
    d.shut(false);
    if (SDL_WasInit(SDL_INIT_AUDIO))
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    d.kind = AudioDevice::Kind::Untried;
}
TAudioDeviceWatch *TMediaPlayer::watch() { return &AudioDevice::get().watch; }

void TMediaPlayer::setIdleRelease(int ms)
{
    AudioDevice &d = AudioDevice::get();
    d.idleReleaseMs = ms;
    if (ms < 0 && d.idle)
        d.idle->stop();
    else if (d.open)
        d.keepOpen();
}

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
    // The mixer converts a recording to the device's sample format as it loads it.
    if (!AudioDevice::get().ensureOpen()) {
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

void TMediaPlayer::reload()
{
    if (!m_chunk)
        return;
    Mix_FreeChunk(m_chunk);
    m_chunk = Mix_LoadWAV(QFile::encodeName(m_path).constData());
    if (!m_chunk) {
        m_error = QStringLiteral("The file \"%1\" cannot be played: %2")
                      .arg(m_fileName, QString::fromUtf8(Mix_GetError()));
        m_path.clear();
    }
}

void TMediaPlayer::close()
{
    if (m_chunk) {
        // A closed mixer has no channels to halt, and nothing sounds on it.
        if (AudioDevice::get().open)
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
    AudioDevice &d = AudioDevice::get();
    // Reopening may load the recording again for another sample format.
    if (!d.ensureOpen() || !m_chunk)
        return;
    // Playing on the player's own channel halts what it was playing and starts afresh.
    if (Mix_PlayChannel(m_channel, m_chunk, 0) >= 0) {
        d.keepOpen();
        emit started();
    }
}

} // namespace pelmar
