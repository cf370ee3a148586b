#pragma once
// The head of one HTTP request as the board server reads it from a socket: a pure function of
// the bytes received so far, so it can be tried on anything without a socket.

#include <QByteArray>
#include <QList>

#include <utility>

namespace pelmar {

inline constexpr qsizetype MaxHttpHeadBytes = 8192; // the request line and every field
inline constexpr int MaxHttpFields = 64;

struct HttpHead {
    enum class Verdict {
        Incomplete, // the blank line has not come yet: wait for more
        Complete,
        Bad,        // 400
        TooLarge,   // 431
        BadVersion, // 505: well formed, but not HTTP/1.0 or 1.1
    };
    Verdict verdict = Verdict::Incomplete;
    qsizetype length = 0; // bytes of the head, its blank line included (Complete only)
    QByteArray method, target, version;
    QByteArray path; // the target without its query
    QList<std::pair<QByteArray, QByteArray>> fields; // names in lower case, values trimmed

    // The value of a field (the name in lower case), empty when absent.
    QByteArray field(const QByteArray &name) const;
    bool has(const QByteArray &name) const;
    // Whether a comma-separated field holds a token, case-insensitive ("Connection: keep-alive, Upgrade").
    bool fieldHasToken(const QByteArray &name, const QByteArray &token) const;
};

// Reads the head at the start of the bytes. Lines may end in CR LF or in LF alone.
HttpHead ParseHttpHead(const QByteArray &bytes);

// "host", "host:port", "[v6]:port": the host in lower case (v6 without brackets) and the port,
// or -1 when none is given; false when it is not of that form.
bool SplitHostPort(const QByteArray &value, QByteArray *host, int *port);

} // namespace pelmar
