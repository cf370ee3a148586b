// Horns without a sound device: the console says so once in its language, keeps a sign beside
// the status clock while it lasts, goes on with the bout, and once a sound server appears a
// retry takes the sign down and the horns loaded meanwhile really sound.
//
// The sound server here is a PulseAudio instance of the test's own (its own runtime folder and
// socket), so no other test's server is stopped or started.

#include "Fixture.h"
#include "Required.h"
#include "SoundRecording.h"

#include "lang/Texts.h"
#include "display/Kijelzo.h"
#include "platform/MediaPlayer.h"

#include <QAction>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include <SDL.h>

using namespace pelmar;
using namespace pelmar::test;

namespace {

// A console whose process finds no sound server: SDL's PulseAudio driver pointed at a socket
// nobody listens on, and the device looked for afresh.
class NoSoundServer : public ConsoleTest {
protected:
    QTemporaryDir server;
    QString socket;

    void SetUp() override
    {
        ASSERT_TRUE(server.isValid());
        socket = server.filePath(QStringLiteral("native"));
        qputenv("SDL_AUDIODRIVER", "pulseaudio");
        qputenv("PULSE_SERVER", "unix:" + socket.toUtf8());
        TMediaPlayer::resetDevice();
        ConsoleTest::SetUp();
    }

    void TearDown() override
    {
        ConsoleTest::TearDown();
        qunsetenv("SDL_AUDIODRIVER");
        qunsetenv("PULSE_SERVER");
        TMediaPlayer::resetDevice();
    }

    // The console on screen, as the outage notice waits for it.
    void showConsole()
    {
        f->show();
        processEvents(100);
    }
};

} // namespace

TEST_F(NoSoundServer, SaysSoOnceInTheConsoleLanguageAndSignsItWhileItLasts)
{
    ASSERT_FALSE(TMediaPlayer::hasAudioDevice());
    ASSERT_TRUE(TMediaPlayer::silentFallback());
    chooseLanguage(f, lang::German);
    // Over the console, even when another window (the board on the hall's monitor) is the
    // active one as it appears.
    QWidget *over = nullptr;
    auto noticed = onNextModal([&over](QWidget *w) { over = w->parentWidget(); });
    MessageBoxRecorder boxes;
    f->show();
    pelmar::Display->show();
    pelmar::Display->activateWindow();
    processEvents(100);
    ASSERT_EQ(boxes.texts, QStringList{lang::pick(lang::msg::HornsNoDevice, lang::German)});
    EXPECT_TRUE(*noticed);
    EXPECT_EQ(over, f);
    EXPECT_TRUE(f->bssspHorns->isVisible());
    EXPECT_TRUE(f->THornRetry->isActive());

    // The sign follows the language.
    for (int language : {lang::Hungarian, lang::English, lang::German}) {
        chooseLanguage(f, language);
        EXPECT_EQ(f->bssspHorns->text(), lang::pick(lang::msg::HornsNoDeviceSign, language));
    }

    // Every occasion to retry finds nothing again: no second notice, the sign stays, and the
    // horns, loaded on the silent device, still "sound" for the handlers that count on them.
    int plays = 0;
    QObject::connect(f->Duda, &TMediaPlayer::started, f, [&] { ++plays; });
    QObject::connect(f->Duda2, &TMediaPlayer::started, f, [&] { ++plays; });
    f->ZADU3C1->trigger();
    f->BitBtn2->click();
    f->BitBtn3->click();
    EXPECT_FALSE(TMediaPlayer::retryDevice());
    deliverPostedEvents(); // the device's news comes queued

    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(f->bssspHorns->isVisible());
    EXPECT_TRUE(f->Duda->isOpen() && f->Duda2->isOpen());
    EXPECT_EQ(f->Duda->fileName(), QStringLiteral("Duda/Duda1/D3a.wav"));
    EXPECT_EQ(plays, 2);
}

// The server appears during the run: the console's own retry finds it, the sign goes, and a
// horn loaded while there was none is recorded whole from the new server's sink.
class RealSoundOutage : public NoSoundServer {
protected:
    QProcess daemon;
    QProcess parec;
    QByteArray recorded;

    void TearDown() override
    {
        for (QProcess *p : {&parec, &daemon}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000)) {
                    p->kill();
                    p->waitForFinished(3000);
                }
            }
        }
        NoSoundServer::TearDown();
    }

    bool pactl(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral("pactl"), args);
        return p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // PulseAudio with one null sink, on this test's socket only.
    void startServer()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), server.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("PULSE_STATE_PATH"), server.filePath(QStringLiteral("state")));
        env.insert(QStringLiteral("HOME"), server.path());
        daemon.setProcessEnvironment(env);
        daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        daemon.start(QStringLiteral("pulseaudio"),
                     {QStringLiteral("--daemonize=no"), QStringLiteral("-n"), QStringLiteral("--use-pid-file=no"),
                      QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disallow-exit"),
                      QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=error"),
                      QStringLiteral("--load=module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket),
                      QStringLiteral("--load=module-null-sink sink_name=pelmar_outage rate=44100")});
        ASSERT_TRUE(daemon.waitForStarted(5000)) << "pulseaudio cannot be started";
        QElapsedTimer t;
        t.start();
        while (!pactl({QStringLiteral("info")}) && t.elapsed() < 10000)
            processEvents(100);
        ASSERT_TRUE(pactl({QStringLiteral("set-default-sink"), QStringLiteral("pelmar_outage")}))
            << "the private sound server does not answer";

        QObject::connect(&parec, &QProcess::readyReadStandardOutput, &parec,
                         [this] { recorded += parec.readAllStandardOutput(); });
        parec.start(QStringLiteral("parec"),
                    {QStringLiteral("--device=pelmar_outage.monitor"), QStringLiteral("--format=s16le"),
                     QStringLiteral("--rate=44100"), QStringLiteral("--channels=1"),
                     QStringLiteral("--latency-msec=10"), QStringLiteral("--raw")});
        ASSERT_TRUE(parec.waitForStarted(5000)) << "parec cannot be started";
        t.restart();
        while (recorded.size() < Rate && t.elapsed() < 5000)
            processEvents(20);
        ASSERT_GE(recorded.size(), Rate) << "parec records nothing from the private sink";
    }
};

TEST_F(RealSoundOutage, HornsSoundOnceTheServerStartsAndTheSignGoes)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
        PELMAR_MISSING_PART("PELMAR_SOUND_REQUIRED", "pulseaudio and parec (tools/deps.sh test) are needed");
    MessageBoxRecorder boxes;
    showConsole();
    ASSERT_EQ(boxes.texts.size(), 1);
    ASSERT_TRUE(f->bssspHorns->isVisible());
    // Another area's pair, loaded while there is no device: these recordings must sound.
    f->ZADU5E1->trigger();
    ASSERT_TRUE(f->Duda2->isOpen());
    const Sound horn2 = soundOfFile(f->Duda2->openedPath());

    startServer();
    if (HasFatalFailure())
        return;
    // The idle retry, every few seconds, finds the server without any click.
    QElapsedTimer t;
    t.start();
    while (f->bssspHorns->isVisible() && t.elapsed() < 8000)
        processEvents(50);
    EXPECT_FALSE(f->bssspHorns->isVisible());
    ASSERT_TRUE(TMediaPlayer::hasAudioDevice());
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "pulseaudio");
    EXPECT_FALSE(f->THornRetry->isActive());
    EXPECT_EQ(boxes.texts.size(), 1);

    const int before = int(recorded.size());
    f->BitBtn3->click();
    processEvents(horn2.windows * 5 + 500);
    recorded += parec.readAllStandardOutput();
    expectWhole(soundsIn(samplesOf(recorded.mid(before))), {horn2});
}
