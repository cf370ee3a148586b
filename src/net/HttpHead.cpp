/*
 * Turns the bytes received so far into the parsed head of one HTTP request, or into a verdict on
 * why there is none. ParseHttpHead keeps nothing between calls, so a caller passes the whole
 * buffer again until the verdict is no longer Incomplete. It finds the blank line, then checks the
 * request line, then the fields in order, and stops at the first one it refuses. The lookups on
 * HttpHead and SplitHostPort then read what was accepted.
 */
#include "net/HttpHead.h"

#include <algorithm>
#include <cctype>

namespace pelmar {

namespace {

bool IsTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+': case '-':
    case '.': case '^': case '_': case '`': case '|': case '~':
        return true;
    // Space, colon, controls and bytes above ASCII end here, which is how a blank before a field's
    // colon gets refused.
    default:
        return false;
    }
}

bool IsToken(const QByteArray &s)
{
    if (s.isEmpty())
        return false;
    for (char c : s)
        if (!IsTokenChar(c))
            return false;
    return true;
}

// Visible characters only: no space, no control, nothing above ASCII.
bool IsVisible(const QByteArray &s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            return false;
    return !s.isEmpty();
}

QByteArray TrimBlanks(const QByteArray &s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && (s[from] == ' ' || s[from] == '\t'))
        ++from;
    while (to > from && (s[to - 1] == ' ' || s[to - 1] == '\t'))
        --to;
    return s.mid(from, to - from);
}

// A refusal or a wait carries its verdict alone, with length 0 and no fields, so nothing half
// parsed leaves ParseHttpHead.
HttpHead Ending(HttpHead::Verdict v)
{
    HttpHead h;
    h.verdict = v;
    return h;
}

} // namespace

// Names are stored in lower case and compared exactly, so "Host" finds nothing where "host" does.
// Of repeated fields the first one counts.
QByteArray HttpHead::field(const QByteArray &name) const
{
    for (const auto &[n, v] : fields)
        if (n == name)
            return v;
    return {};
}

bool HttpHead::has(const QByteArray &name) const
{
    for (const auto &f : fields)
        if (f.first == name)
            return true;
    return false;
}

// Unlike field(), this looks through repeated fields too, so a token in a second Connection line
// is found. "keep-alive, Upgrade" splits into "keep-alive" and " Upgrade"; the trim lets the
// second match "upgrade".
bool HttpHead::fieldHasToken(const QByteArray &name, const QByteArray &token) const
{
    for (const auto &[n, v] : fields)
        if (n == name)
            for (const QByteArray &part : v.split(','))
                if (TrimBlanks(part).compare(token, Qt::CaseInsensitive) == 0)
                    return true;
    return false;
}

HttpHead ParseHttpHead(const QByteArray &bytes)
{
    // The end is the first empty line: LF, an optional CR, LF.
    qsizetype end = -1, length = 0;
    // The scan ends two bytes past the largest head, so its cost stays bounded however much has
    // arrived.
    const qsizetype limit = std::min(bytes.size(), MaxHttpHeadBytes + 2);
    for (qsizetype i = 0; i < limit; ++i) {
        if (bytes[i] != '\n')
            continue;
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            end = i + 1, length = i + 2;
            break;
        }
        // "GET / HTTP/1.1" with CR LF endings has its first LF at 15 and the blank line at 16 and
        // 17, so end is 16 and length 18.
        if (i + 2 < bytes.size() && bytes[i + 1] == '\r' && bytes[i + 2] == '\n') {
            end = i + 1, length = i + 3;
            break;
        }
    }
    // Exactly 8192 bytes without a blank line are still Incomplete; one more makes them TooLarge.
    if (end < 0)
        return Ending(bytes.size() > MaxHttpHeadBytes ? HttpHead::Verdict::TooLarge : HttpHead::Verdict::Incomplete);
    if (length > MaxHttpHeadBytes)
        return Ending(HttpHead::Verdict::TooLarge);

    QList<QByteArray> lines = bytes.left(end).split('\n');
    lines.removeLast(); // after the last LF of the head: nothing
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        // A CR anywhere else, or a NUL, is no part of a head.
        if (line.contains('\r') || line.contains('\0'))
            return Ending(HttpHead::Verdict::Bad);
    }
    // The request line is not counted: 64 fields pass, 65 are TooLarge.
    if (lines.isEmpty() || int(lines.size()) - 1 > MaxHttpFields)
        return Ending(lines.isEmpty() ? HttpHead::Verdict::Bad : HttpHead::Verdict::TooLarge);

    HttpHead h;
    const QList<QByteArray> first = lines[0].split(' ');
    // A doubled space gives a fourth, empty part and so is Bad.
    if (first.size() != 3 || !IsToken(first[0]) || !IsVisible(first[1]))
        return Ending(HttpHead::Verdict::Bad);
    const QByteArray &version = first[2];
    // The form is checked before the number: "HTTP/2" is Bad, "HTTP/2.0" gets past here and is
    // BadVersion.
    if (version.size() != 8 || !version.startsWith("HTTP/") || version[6] != '.' ||
        !std::isdigit(static_cast<unsigned char>(version[5])) || !std::isdigit(static_cast<unsigned char>(version[7])))
        return Ending(HttpHead::Verdict::Bad);
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return Ending(HttpHead::Verdict::BadVersion);
    h.method = first[0];
    h.target = first[1];
    h.version = version;
    const qsizetype query = h.target.indexOf('?');
    h.path = query < 0 ? h.target : h.target.left(query);

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const qsizetype colon = line.indexOf(':');
        // No folded lines, no blank before the colon.
        if (colon <= 0 || !IsToken(line.left(colon)))
            return Ending(HttpHead::Verdict::Bad);
        const QByteArray value = TrimBlanks(line.mid(colon + 1));
        // A tab inside the value and bytes above 0x7f pass.
        for (char c : value)
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f)
                return Ending(HttpHead::Verdict::Bad);
        h.fields.append({line.left(colon).toLower(), value});
    }
    // Two hosts is one too many: which one would be checked?
    if (std::count_if(h.fields.begin(), h.fields.end(), [](const auto &f) { return f.first == "host"; }) > 1)
        return Ending(HttpHead::Verdict::Bad);
    h.verdict = HttpHead::Verdict::Complete;
    h.length = length;
    return h;
}

// The host may already be written when this returns false, so the outputs count only after true.
bool SplitHostPort(const QByteArray &value, QByteArray *host, int *port)
{
    QByteArray rest;
    if (value.startsWith('[')) {
        const qsizetype close = value.indexOf(']');
        if (close < 0)
            return false;
        *host = value.mid(1, close - 1).toLower();
        // "[::1]:8080" closes at 4: the host is "::1" and the rest ":8080".
        rest = value.mid(close + 1);
    } else {
        // A v6 address without brackets fails: "fe80::1" leaves "::1", whose second colon is no
        // digit.
        const qsizetype colon = value.indexOf(':');
        *host = (colon < 0 ? value : value.left(colon)).toLower();
        rest = colon < 0 ? QByteArray() : value.mid(colon);
    }
    if (host->isEmpty())
        return false;
    *port = -1;
    if (rest.isEmpty())
        return true;
    // A colon and one to five digits: "host:" is refused, and the sum below reaches 99999 at most,
    // so it cannot overflow.
    if (!rest.startsWith(':') || rest.size() < 2 || rest.size() > 6)
        return false;
    int p = 0;
    for (qsizetype i = 1; i < rest.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(rest[i])))
            return false;
        p = p * 10 + (rest[i] - '0');
    }
    if (p < 1 || p > 65535)
        return false;
    *port = p;
    return true;
}

} // namespace pelmar
