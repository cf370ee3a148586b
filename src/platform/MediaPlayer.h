#pragma once
// A horn: one WAV file opened by name and played asynchronously, from the start each time.
// Backed by SDL2_mixer with the audio device opened once for the whole run; each player
// owns a mixer channel, so horn 1 and horn 2 may sound together and a replay restarts.

#include <QObject>
#include <QString>

struct Mix_Chunk;

namespace pelmar {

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
    // is open. Never throws and never blocks the caller.
    void play();

    // Resolves a horn path as open() does; empty when no such file exists.
    static QString resolve(const QString &name);
    // Whether a real audio device is in use (false when only the silent fallback opened).
    static bool hasAudioDevice();

signals:
    void started(); // each time a play really starts

private:
    QString m_fileName;
    QString m_path;
    QString m_error;
    Mix_Chunk *m_chunk = nullptr;
    int m_channel;
};

} // namespace pelmar
