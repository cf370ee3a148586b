#pragma once
// WebSocket frames as the board server reads them from pages and writes them back: pure
// functions of bytes, so the server's socket code stays small and they can be tried alone.

#include <QByteArray>

namespace pelmar {

enum WsOpcode { WsContinuation = 0x0, WsText = 0x1, WsBinary = 0x2, WsClose = 0x8, WsPing = 0x9, WsPong = 0xA };

struct WsFrame {
    enum class Status {
        Incomplete, // more bytes needed
        Ok,
        Bad,        // against the protocol: unmasked, reserved bits or opcodes, a broken control frame
        TooBig,     // a data frame larger than allowed
    };
    Status status = Status::Incomplete;
    bool fin = false;
    int opcode = 0;
    QByteArray payload;   // unmasked
    qsizetype length = 0; // bytes the whole frame took
};

// The first frame a client sent, at the start of the bytes. A client must mask every frame.
WsFrame ReadClientFrame(const QByteArray &bytes, qsizetype maxPayload);
// A whole unmasked frame from the server.
QByteArray ServerFrame(int opcode, const QByteArray &payload);
// A close frame's payload: the code and a short reason.
QByteArray ClosePayload(quint16 code, const QByteArray &reason);

} // namespace pelmar
