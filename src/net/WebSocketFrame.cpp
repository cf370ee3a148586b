/*
 * Reads one masked client frame from the start of a byte buffer and builds unmasked server frames.
 * The reader keeps no state: while it answers Incomplete, the caller has to come back with the
 * same bytes and more behind them, and after Ok it drops length bytes before reading the next
 * frame.
 */
#include "net/WebSocketFrame.h"

namespace pelmar {

WsFrame ReadClientFrame(const QByteArray &bytes, qsizetype maxPayload)
{
    WsFrame f;
    if (bytes.size() < 2)
        return f;
    const auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
    f.fin = b0 & 0x80;
    f.opcode = b0 & 0x0f;
    const bool masked = b1 & 0x80;
    const bool control = f.opcode & 0x08;
    const bool known = f.opcode <= WsBinary || (f.opcode >= WsClose && f.opcode <= WsPong);
    quint64 size = b1 & 0x7f;
    // No extension was agreed, so no reserved bit may be set.
    if ((b0 & 0x70) || !masked || !known || (control && (!f.fin || size > 125))) {
        f.status = WsFrame::Status::Bad;
        return f;
    }
    qsizetype head = 2;
    // 126 and 127 are not sizes but announce a 2 or 8 byte big-endian size: 126 followed by 01 00
    // means 256 bytes.
    if (size == 126 || size == 127) {
        const int n = size == 126 ? 2 : 8;
        if (bytes.size() < head + n)
            return f;
        size = 0;
        for (int i = 0; i < n; ++i)
            size = (size << 8) | static_cast<unsigned char>(bytes[head + i]);
        head += n;
        // The protocol requires the top bit of the 8-byte size to be zero.
        if (n == 8 && (size >> 63)) {
            f.status = WsFrame::Status::Bad;
            return f;
        }
    }
    // Known too large before the payload comes: it is never waited for.
    if (size > quint64(maxPayload)) {
        f.status = WsFrame::Status::TooBig;
        return f;
    }
    if (bytes.size() < head + 4 + qsizetype(size))
        return f;
    const char *mask = bytes.constData() + head;
    head += 4;
    f.payload = bytes.mid(head, qsizetype(size));
    // The four mask bytes repeat over the payload, so byte 5 is undone with mask byte 1.
    for (qsizetype i = 0; i < f.payload.size(); ++i)
        f.payload[i] = char(f.payload[i] ^ mask[i % 4]);
    f.length = head + qsizetype(size);
    f.status = WsFrame::Status::Ok;
    return f;
}

QByteArray ServerFrame(int opcode, const QByteArray &payload)
{
    QByteArray out;
    out.reserve(payload.size() + 10);
    out.append(char(0x80 | (opcode & 0x0f)));
    const quint64 size = quint64(payload.size());
    if (size < 126) {
        out.append(char(size));
    } else if (size <= 0xffff) {
        out.append(char(126));
        out.append(char(size >> 8)).append(char(size & 0xff));
    } else {
        out.append(char(127));
        for (int i = 7; i >= 0; --i)
            out.append(char((size >> (8 * i)) & 0xff));
    }
    return out + payload;
}

QByteArray ClosePayload(quint16 code, const QByteArray &reason)
{
    QByteArray out;
    out.append(char(code >> 8)).append(char(code & 0xff));
    // A control frame carries at most 125 bytes and the code takes 2, which leaves 123 for the
    // reason.
    return out + reason.left(123);
}

} // namespace pelmar
