#pragma once
// A horn: one WAV file opened by name and played asynchronously, from the start each time.
// Backed by SDL2_mixer; each player owns a mixer channel, so horn 1 and horn 2 may sound
// together and a replay restarts.
//
// The audio device is shared by all players. It is opened when first needed and released
// again once no horn has sounded for a while (an open device keeps SDL's audio thread
// waking every 2.9 ms); the next play reopens it within a few milliseconds. When no real
// device can be opened (no sound server yet, no card) the players fall back to a silent
// device, the watch() object says so, and retryDevice() tries the real one again.

#include <QObject>
#include <QString>

struct Mix_Chunk;

namespace pelmar {

// Tells whether the horns can really sound; lives as long as the program.
class TAudioDeviceWatch : public QObject {
    Q_OBJECT
signals:
    // A real device was found (true) or none could be opened and the horns are silent
    // (false). Emitted on changes only, on the thread that uses the players.
    void availabilityChanged(bool available);
};

class TMediaPlayer : public QObject {
    Q_OBJECT
public:
    explicit TMediaPlayer(QObject *parent = nullptr);
    ~TMediaPlayer() override;

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }

    // Closes the file held before, then opens fileName(). Relative names are looked up beside
    // the executable first, then in the current directory. On failure the player holds
    // nothing, stays silent and lastError() says why.
    bool open();
    void close();
    bool isOpen() const { return m_chunk != nullptr; }
    QString openedPath() const { return m_path; }
    QString lastError() const { return m_error; }

    // Starts the recording from its beginning without waiting for it; silent when nothing
    // is open. Never throws and never blocks the caller beyond reopening a released device.
    void play();

    // Resolves a horn path as open() does; empty when no such file exists.
    static QString resolve(const QString &name);
    // Whether the horns sound on a real device (opened, or released while idle after it
    // opened). False while only the silent fallback could be opened.
    static bool hasAudioDevice();
    // Whether a real device was tried and none opened: the horns play into the silent one.
    static bool silentFallback();
    // While there is no real device: tries to open one now, and on success moves every
    // open horn onto it. Costs a few milliseconds then, nothing once a real device is in
    // use. Returns hasAudioDevice().
    static bool retryDevice();
    // Whether a device (real or silent) is open at this moment.
    static bool deviceOpen();
    // Closes the device now unless a horn is sounding; the next play or open reopens it.
    static void releaseDevice();
    // Closes the device and unloads SDL's audio driver; the next use looks for a device
    // afresh, as at start, under the environment of that moment.
    static void resetDevice();
    // How long after the last horn has ended the device is released; negative: never.
    static void setIdleRelease(int ms);
    static TAudioDeviceWatch *watch();

signals:
    void started(); // each time a play really starts

private:
    friend struct AudioDevice;
    // Loads the open file again for a device of another sample format.
    void reload();

    QString m_fileName;
    QString m_path;
    QString m_error;
    Mix_Chunk *m_chunk = nullptr;
    int m_channel;
};

} // namespace pelmar
