/*
 * Converts text between UTF-16 and Windows-1250 through one constant table of the upper 128
 * characters; bytes below 0x80 pass through as they are. Decoding indexes that table directly,
 * while encoding and the fit check search a copy sorted by character. The copy is built on first
 * use and only read afterwards, so the two directions cannot drift apart.
 */
#include "platform/Codepage1250.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pelmar {

namespace {

// Characters of the bytes 0x80..0xFF; the lower half is ASCII.
constexpr std::array<char16_t, 128> UpperHalf{
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// (character, byte) pairs sorted by character, for encoding.
const std::array<std::pair<char16_t, char>, 128> &EncodeTable()
{
    static const auto table = [] {
        std::array<std::pair<char16_t, char>, 128> t{};
        for (int i = 0; i < 128; ++i)
            t[i] = {UpperHalf[i], char(0x80 + i)};
        // Both binary searches depend on this order, and byte order does not give it: 0x80 holds
        // U+20AC, but 0x81 holds U+0081.
        std::sort(t.begin(), t.end());
        return t;
    }();
    return table;
}

char EncodeChar(char32_t c)
{
    if (c < 0x80)
        return char(c);
    const auto &table = EncodeTable();
    const auto it = std::lower_bound(table.begin(), table.end(), c,
                                     [](const std::pair<char16_t, char> &e, char32_t v) { return e.first < v; });
    // lower_bound stops at the first character not below c, so equality must still be checked.
    // U+0160 finds byte 0x8A. The comparison is 32 bits wide, so U+10141 is not mistaken for
    // U+0141.
    return it != table.end() && it->first == c ? it->second : '?';
}

} // namespace

// Works by UTF-16 unit: surrogates are not in the table, so a character outside the basic plane
// fails at its first half. Empty text fits.
bool FitsWindows1250(QStringView text)
{
    const auto &table = EncodeTable();
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80)
            continue;
        const auto it = std::lower_bound(table.begin(), table.end(), c,
                                         [](const std::pair<char16_t, char> &e, char16_t v) { return e.first < v; });
        if (it == table.end() || it->first != c)
            return false;
    }
    return true;
}

QByteArray EncodeWindows1250(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    // By code point, so a character outside the basic plane becomes one '?', not two.
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // The extra ++i consumes the low half. An unpaired surrogate stays as it is, is not found
        // and gives one '?'.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        out.append(EncodeChar(c));
    }
    return out;
}

QString DecodeWindows1250(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *p = out.data();
    for (const char b : bytes) {
        // Plain char may be signed; without the cast 0x8A could be negative and pass as ASCII.
        // Here it gives index 10, U+0160.
        const auto v = static_cast<unsigned char>(b);
        *p++ = v < 0x80 ? QChar(v) : QChar(UpperHalf[v - 0x80]);
    }
    return out;
}

} // namespace pelmar
