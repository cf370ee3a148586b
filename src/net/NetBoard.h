#pragma once
// The console's side of the board on the network: the switch in the tournament menu, the
// window that shows the address to type with its QR code and the remote's PIN, and the
// [BoardServer] settings.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace pelmar {

class TPelmarform;

class TNetBoardWindow : public QDialog {
    Q_OBJECT
public:
    explicit TNetBoardWindow(TPelmarform &console);
    // Shows what the server is doing now: off, or its address, QR code, PIN and pages.
    void Refresh();
    void SetLanguage(int index);

    QComboBox *CBAddress = nullptr;
    QSpinBox *SEPort = nullptr;
    QPushButton *BBtnSwitch = nullptr;
    QLabel *LAddress = nullptr;
    QLabel *LQr = nullptr;
    QLabel *LPin = nullptr;
    QPushButton *BBtnNewPin = nullptr;
    QLabel *LClients = nullptr;

private:
    void fillAddresses();
    TPelmarform &f;
    QLabel *m_addressCaption = nullptr, *m_portCaption = nullptr;
};

// The address to listen on by default: this computer's first address on the local network,
// else the loopback address.
QString DefaultNetBoardAddress();
// The address a browser types for a listening address ("all addresses" shows the default one).
QString NetBoardUrl(const QString &listenAddress, int port);

} // namespace pelmar
