#pragma once
// Horns as a recording of a sink's monitor hears them (mono 16-bit samples at 44.1 kHz): the
// stretches of sound, and the check that each horn was heard whole.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace pelmar::test {

constexpr int Rate = 44100;
constexpr int Window = Rate / 200;  // 5 ms
constexpr double Silence = 1000.0;  // RMS of a window; the horns run near 8000 and above

// A stretch of sound in a recording, in 5 ms windows.
struct Sound {
    int start;
    int windows;
    double rms;
};

inline std::vector<std::int16_t> samplesOf(const QByteArray &pcm)
{
    std::vector<std::int16_t> s(pcm.size() / 2);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(pcm[2 * i]) |
                                         (static_cast<std::uint8_t>(pcm[2 * i + 1]) << 8));
    return s;
}

// Every stretch whose windows all stand well above silence; a dropout splits a stretch.
inline std::vector<Sound> soundsIn(const std::vector<std::int16_t> &s)
{
    std::vector<Sound> sounds;
    double energy = 0;
    bool inside = false;
    for (std::size_t w = 0; (w + 1) * Window <= s.size(); ++w) {
        double sum = 0;
        for (std::size_t i = w * Window; i < (w + 1) * Window; ++i)
            sum += double(s[i]) * s[i];
        const bool loud = std::sqrt(sum / Window) > Silence;
        if (loud) {
            if (!inside) {
                sounds.push_back({int(w), 0, 0});
                energy = 0;
            }
            Sound &sound = sounds.back();
            ++sound.windows;
            energy += sum;
            sound.rms = std::sqrt(energy / (double(sound.windows) * Window));
        }
        inside = loud;
    }
    return sounds;
}

// The one stretch of sound of a horn file, measured as a recording is (16-bit mono data).
inline Sound soundOfFile(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    const QByteArray wav = file.readAll();
    const auto sounds = soundsIn(samplesOf(wav.mid(wav.indexOf("data") + 8)));
    EXPECT_EQ(sounds.size(), 1u) << qPrintable(path);
    return sounds.empty() ? Sound{} : sounds.front();
}

// Each recorded sound is the whole file: as long (within one 5 ms window) and as loud.
inline void expectWhole(const std::vector<Sound> &heard, const std::vector<Sound> &expected)
{
    testing::Message list;
    for (const Sound &s : heard)
        list << " " << s.start * 5 << "+" << s.windows * 5 << "ms";
    ASSERT_EQ(heard.size(), expected.size())
        << "horns heard (a dropout splits one, a lost one is missing):" << list;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "horn " << i + 1 << " of " << heard.size());
        EXPECT_NEAR(heard[i].windows, expected[i].windows, 1) << "length in 5 ms windows";
        EXPECT_NEAR(20 * std::log10(heard[i].rms / expected[i].rms), 0.0, 1.5) << "level in dB, against the file";
    }
}

} // namespace pelmar::test
