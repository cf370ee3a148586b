// The board server's request head reader, and its WebSocket frame reader, on any bytes: nothing
// crashes, hangs or trips a sanitizer; a complete head never claims more bytes than it was
// given nor more than the limit, and reads the same with more bytes after it; a frame never
// claims more than it was given.

#include "net/HttpHead.h"
#include "net/WebSocketFrame.h"

#include <cstdint>
#include <cstdlib>

using namespace pelmar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const HttpHead h = ParseHttpHead(bytes);
    if (h.verdict == HttpHead::Verdict::Complete) {
        if (h.length <= 0 || h.length > bytes.size() || h.length > MaxHttpHeadBytes || h.method.isEmpty() ||
            !h.target.startsWith(h.path))
            std::abort();
        // What follows the head (a body, the next frames) does not change it.
        const HttpHead again = ParseHttpHead(bytes + "\r\n\r\nGET / HTTP/1.1\r\n");
        if (again.verdict != h.verdict || again.length != h.length || again.fields != h.fields)
            std::abort();
        for (const auto &f : h.fields)
            if (f.first != f.first.toLower())
                std::abort();
        (void)h.fieldHasToken("connection", "upgrade");
        QByteArray host;
        int port = 0;
        if (SplitHostPort(h.field("host"), &host, &port) && (host.isEmpty() || port == 0 || port > 65535))
            std::abort();
    } else if (h.verdict == HttpHead::Verdict::Incomplete && bytes.size() > MaxHttpHeadBytes) {
        std::abort(); // more than the limit is never waited for
    }

    // The same bytes as frames from a page, one after another.
    QByteArray rest = bytes;
    while (!rest.isEmpty()) {
        const WsFrame f = ReadClientFrame(rest, 1024);
        if (f.status != WsFrame::Status::Ok)
            break;
        if (f.length <= 0 || f.length > rest.size() || f.payload.size() > 1024)
            std::abort();
        if (ReadClientFrame(rest.left(f.length - 1), 1024).status == WsFrame::Status::Ok)
            std::abort(); // one byte short is never whole
        rest.remove(0, f.length);
    }
    return 0;
}
