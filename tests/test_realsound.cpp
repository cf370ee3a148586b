// The horns through the real player and a real sound server: SDL's PulseAudio driver plays
// into the null sink "pelmar_test" (tools/sound-server.sh), parec records the sink's monitor,
// and the recording must hold every horn whole: as long as its file, as loud, unbroken, also
// when the device was released in between.

#include "Required.h"
#include "SoundRecording.h"

#include "platform/MediaPlayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <SDL.h>

#include <vector>

#include <gtest/gtest.h>

using pelmar::TMediaPlayer;
using namespace pelmar::test;

namespace {

bool run(const QString &program, const QStringList &args, QByteArray *out = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    if (out)
        *out = p.readAllStandardOutput();
    return true;
}

void wait(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

class RealSound : public ::testing::Test {
protected:
    QString sink;
    QByteArray module;
    QProcess parec;
    QByteArray recorded;

    void SetUp() override
    {
        if (!run(QStringLiteral("pactl"), {QStringLiteral("info")}))
            PELMAR_MISSING_PART("PELMAR_SOUND_REQUIRED", "No PulseAudio server is reachable (pactl info failed); "
                                                         "start one with tools/sound-server.sh");
        // A null sink of this test's own: horns of other test processes go to the default sink
        // and never into this recording.
        sink = QStringLiteral("pelmar_rec_%1").arg(QCoreApplication::applicationPid());
        ASSERT_TRUE(run(QStringLiteral("pactl"),
                        {QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                         QStringLiteral("sink_name=") + sink, QStringLiteral("rate=44100")},
                        &module))
            << "the sound server refuses a null sink";
        module = module.trimmed();
        // Before the first player opens the device: the real driver, into that sink.
        qputenv("SDL_AUDIODRIVER", "pulseaudio");
        qputenv("PULSE_SINK", sink.toUtf8());

        QObject::connect(&parec, &QProcess::readyReadStandardOutput, &parec,
                         [this] { recorded += parec.readAllStandardOutput(); });
        parec.start(QStringLiteral("parec"),
                    {QStringLiteral("--device=%1.monitor").arg(sink), QStringLiteral("--format=s16le"),
                     QStringLiteral("--rate=44100"), QStringLiteral("--channels=1"),
                     QStringLiteral("--latency-msec=10"), QStringLiteral("--raw")});
        ASSERT_TRUE(parec.waitForStarted(5000)) << "parec cannot be started";
        // The recording runs once silence flows in.
        QElapsedTimer t;
        t.start();
        while (recorded.size() < Rate && t.elapsed() < 5000)
            wait(20);
        ASSERT_GE(recorded.size(), Rate) << "parec records nothing from " << qPrintable(sink) << ".monitor";
    }

    void TearDown() override
    {
        if (parec.state() != QProcess::NotRunning) {
            parec.terminate();
            parec.waitForFinished(2000);
        }
        if (!module.isEmpty())
            run(QStringLiteral("pactl"), {QStringLiteral("unload-module"), QString::fromUtf8(module)});
    }

    // Stops the recording once the last horn has surely reached it; the sounds heard.
    std::vector<Sound> stopRecording()
    {
        wait(400);
        recorded += parec.readAllStandardOutput();
        parec.terminate();
        parec.waitForFinished(2000);
        return soundsIn(samplesOf(recorded));
    }
};

} // namespace

TEST_F(RealSound, HornOneAndTwoAndTwentyRepeatsAndAReopenedDeviceAreRecordedWhole)
{
    TMediaPlayer horn1, horn2;
    horn1.setFileName(QStringLiteral("Duda/Duda1/D1a.wav"));
    horn2.setFileName(QStringLiteral("Duda/Duda2/D1b.wav"));
    ASSERT_TRUE(horn1.open()) << qPrintable(horn1.lastError());
    ASSERT_TRUE(horn2.open()) << qPrintable(horn2.lastError());
    ASSERT_TRUE(TMediaPlayer::hasAudioDevice()) << "SDL opened no real audio device";
    ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "pulseaudio");
    const Sound one = soundOfFile(horn1.openedPath());
    const Sound two = soundOfFile(horn2.openedPath());
    const int oneMs = one.windows * 5, twoMs = two.windows * 5;

    horn1.play();
    wait(oneMs + 300);
    horn2.play();
    wait(twoMs + 300);
    std::vector<Sound> expected{one, two};
    // The same horn again and again, each play after the previous one has ended.
    for (int i = 0; i < 20; ++i) {
        horn1.play();
        wait(oneMs + 200);
        expected.push_back(one);
    }
    // The device let go while a horn sounds stays open until the horn has ended; once
    // released, the next play reopens it and is heard whole as well.
    horn2.play();
    TMediaPlayer::releaseDevice();
    EXPECT_TRUE(TMediaPlayer::deviceOpen()) << "released under a sounding horn";
    wait(twoMs + 300);
    expected.push_back(two);
    TMediaPlayer::releaseDevice();
    EXPECT_FALSE(TMediaPlayer::deviceOpen());
    horn1.play();
    EXPECT_TRUE(TMediaPlayer::deviceOpen());
    wait(oneMs + 300);
    expected.push_back(one);
    expectWhole(stopRecording(), expected);
}
