// Writes the program's twelve horn recordings: for each of the six competition areas a short,
// light horn 1 (Duda/Duda1/D<n>a.wav) and a longer, fuller horn 2 (Duda/Duda2/D<n>b.wav).
// Each area has its own pitch and chord, so neighbouring areas in one hall can be told apart.
// Usage: make_horns OUTDIR...   (the Duda tree is written into every OUTDIR)
//
// Synthesised, deterministic (the same bytes on every build): 16-bit mono PCM at 44.1 kHz,
// normalised to a fixed peak well below full scale, with raised-cosine fades against clicks.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 44100;

struct Area {
    double root;                 // Hz
    std::vector<double> chord;   // frequency ratios of the voices over the root
    double pulse;                // Hz of a gentle amplitude pulse; 0 for a steady tone
};

// Roots spread over more than an octave, chords of different colour: no two areas alike.
const std::array<Area, 6> Areas{{
    {311.13, {1.0, 5.0 / 4, 3.0 / 2}, 0},          // 1-A  E-flat major
    {369.99, {1.0, 6.0 / 5, 3.0 / 2}, 0},          // 2-B  F-sharp minor
    {440.00, {1.0, 3.0 / 2, 2.0}, 0},              // 3-C  A open fifth with octave
    {261.63, {1.0, 4.0 / 3, 2.0}, 5},              // 4-D  C fourth and octave, pulsing
    {493.88, {1.0, 5.0 / 4}, 0},                   // 5-E  B major third, bright
    {220.00, {1.0, 5.0 / 4, 3.0 / 2, 15.0 / 8}, 4}, // 6-F  A major seventh, low, pulsing
}};

struct Horn {
    double seconds;
    int harmonics;   // partials per voice: few = light, many = brassy
    double rolloff;  // partial n has amplitude 1 / n^rolloff
    double peak;     // of full scale
    std::size_t voices; // how many chord voices sound
    double drive;    // soft saturation: 0 = none; more = denser and louder for the same peak
};

const Horn Horn1{0.8, 4, 1.6, 0.56, 2, 0};
const Horn Horn2{1.2, 10, 1.0, 0.89, 4, 2.0};

std::vector<std::int16_t> synthesise(const Area &area, const Horn &horn)
{
    const int n = static_cast<int>(horn.seconds * Rate);
    std::vector<double> wave(n, 0.0);
    const std::size_t voices = std::min(horn.voices, area.chord.size());
    for (std::size_t v = 0; v < voices; ++v) {
        // A slight detune between voices gives the chord the beat of a real air horn.
        const double f = area.root * area.chord[v] * (1.0 + 0.0015 * static_cast<double>(v));
        for (int k = 1; k <= horn.harmonics && f * k < Rate / 2.5; ++k) {
            const double a = 1.0 / std::pow(k, horn.rolloff);
            const double w = 2 * std::numbers::pi * f * k / Rate;
            for (int i = 0; i < n; ++i)
                wave[i] += a * std::sin(w * i + 0.7 * k * static_cast<double>(v));
        }
    }
    if (horn.drive > 0) {
        double max = 0;
        for (double s : wave)
            max = std::max(max, std::abs(s));
        for (double &s : wave)
            s = std::tanh(horn.drive * s / max);
    }
    const int fadeIn = Rate * 20 / 1000;
    const int fadeOut = Rate * 40 / 1000;
    for (int i = 0; i < n; ++i) {
        double g = 1.0;
        if (i < fadeIn)
            g = 0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeIn);
        else if (i >= n - fadeOut)
            g = 0.5 - 0.5 * std::cos(std::numbers::pi * (n - 1 - i) / fadeOut);
        if (area.pulse > 0)
            g *= 0.8 + 0.2 * std::cos(2 * std::numbers::pi * area.pulse * i / Rate);
        wave[i] *= g;
    }
    double max = 0;
    for (double s : wave)
        max = std::max(max, std::abs(s));
    const double scale = max > 0 ? horn.peak * 32767.0 / max : 0.0;
    std::vector<std::int16_t> pcm(n);
    for (int i = 0; i < n; ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(wave[i] * scale, -32767.0, 32767.0)));
    return pcm;
}

void put16(std::ofstream &out, std::uint16_t v)
{
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream &out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

bool writeWav(const std::filesystem::path &path, const std::vector<std::int16_t> &pcm)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);       // fmt chunk size
    put16(out, 1);        // PCM
    put16(out, 1);        // mono
    put32(out, Rate);
    put32(out, Rate * 2); // bytes per second
    put16(out, 2);        // bytes per frame
    put16(out, 16);       // bits per sample
    out.write("data", 4);
    put32(out, dataBytes);
    for (std::int16_t s : pcm)
        put16(out, static_cast<std::uint16_t>(s));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fputs("usage: make_horns OUTDIR...\n", stderr);
        return 2;
    }
    for (std::size_t a = 0; a < Areas.size(); ++a) {
        const std::string number = std::to_string(a + 1);
        const auto one = synthesise(Areas[a], Horn1);
        const auto two = synthesise(Areas[a], Horn2);
        for (int d = 1; d < argc; ++d) {
            const std::filesystem::path root = std::filesystem::path(argv[d]) / "Duda";
            if (!writeWav(root / "Duda1" / ("D" + number + "a.wav"), one) ||
                !writeWav(root / "Duda2" / ("D" + number + "b.wav"), two)) {
                std::fprintf(stderr, "make_horns: cannot write into %s\n", root.c_str());
                return 1;
            }
        }
    }
    return 0;
}
