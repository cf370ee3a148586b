/*
 * Puts the board server in the operator's hands: a menu action and a small window switch it on and
 * off, and its address, port and state are kept in the settings. Both go through SwitchNetBoard,
 * which makes the server at the first switch-on, ties it to the tournament, starts or closes it,
 * and then brings the menu tick, the settings and the window into line. The window writes the
 * operator's choice into the console's fields, and Refresh reads the result back from there and
 * from the server.
 */
#include "net/NetBoard.h"

#include "app/Pelmar.h"
#include "competition/Competition.h"
#include "lang/NetTexts.h"
#include "net/BoardServer.h"
#include "net/QrCode.h"
#include "net/TournamentJson.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QNetworkInterface>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace pelmar {

namespace {
const QString Section = QStringLiteral("BoardServer");
const QString Everywhere = QStringLiteral("0.0.0.0");

// This computer's addresses a browser elsewhere can reach, IPv4 first.
QList<QHostAddress> LocalAddresses()
{
    QList<QHostAddress> v4, v6;
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        // Loopback is left out here because other computers cannot reach it; fillAddresses offers
        // it separately.
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &e : i.addressEntries()) {
            const QHostAddress a = e.ip();
            if (a.protocol() == QAbstractSocket::IPv4Protocol)
                v4 << a;
            else if (a.protocol() == QAbstractSocket::IPv6Protocol && !a.isLinkLocal())
                v6 << a;
        }
    }
    return v4 + v6;
}
} // namespace

// The first IPv4 address if there is one, else the first IPv6 one, else loopback, so the result is
// never empty.
QString DefaultNetBoardAddress()
{
    const QList<QHostAddress> local = LocalAddresses();
    return local.isEmpty() ? QHostAddress(QHostAddress::LocalHost).toString() : local.first().toString();
}

QString NetBoardUrl(const QString &listenAddress, int port)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(listenAddress == Everywhere ? DefaultNetBoardAddress() : listenAddress);
    url.setPort(port);
    url.setPath(QStringLiteral("/"));
    return url.toString();
}

void TPelmarform::ReadNetBoardSettings(const TIniFile &ini)
{
    // A marker no real address equals tells a missing key from an empty value. With the key
    // missing the fields keep their defaults, and NetBoardKnown stays false so that nothing is
    // written back.
    const QString absent = QStringLiteral("\x01");
    const QString address = ini.readString(Section, QStringLiteral("Address"), absent);
    NetBoardKnown = address != absent;
    if (!NetBoardKnown)
        return;
    // Text that is no IP address becomes empty, and SwitchNetBoard then picks the default address
    // at the next start.
    NetBoardAddress = QHostAddress(address).isNull() ? QString() : address;
    const int port = ini.readInteger(Section, QStringLiteral("Port"), 8080);
    NetBoardPort = port >= 1 && port <= 65535 ? port : 8080;
    NetBoardOn = ini.readInteger(Section, QStringLiteral("On"), 0) == 1;
}

void TPelmarform::WriteNetBoardSettings(TIniFile &ini) const
{
    // Until the server has been switched on once, or its settings were found at reading, the
    // section is not written at all.
    if (!NetBoardKnown)
        return;
    ini.writeString(Section, QStringLiteral("Address"), NetBoardAddress);
    ini.writeInteger(Section, QStringLiteral("Port"), NetBoardPort);
    ini.writeInteger(Section, QStringLiteral("On"), NetBoardOn ? 1 : 0);
}

void TPelmarform::setupNetBoard()
{
    Verseny->addSeparator();
    KijelzoHalozat = new QAction(QStringLiteral("KijelzoHalozat"), this);
    KijelzoHalozat->setObjectName(QStringLiteral("KijelzoHalozat"));
    KijelzoHalozat->setCheckable(true);
    Verseny->addAction(KijelzoHalozat);
    // triggered comes from the user's click and not from setChecked, so SwitchNetBoard can set the
    // tick without being called again.
    connect(KijelzoHalozat, &QAction::triggered, this, &TPelmarform::KijelzoHalozatClick);
}

void TPelmarform::KijelzoHalozatClick(bool on)
{
    // The window is made before the switch, so that a server created there finds it and connects
    // to its Refresh.
    if (!FNetBoard) {
        FNetBoard = new TNetBoardWindow(*this);
        connect(this, &TPelmarform::LanguageChanged, FNetBoard, &TNetBoardWindow::SetLanguage);
    }
    SwitchNetBoard(on);
    FNetBoard->show();
    FNetBoard->raise();
}

bool TPelmarform::SwitchNetBoard(bool on)
{
    // The server is made once and kept when switched off, so the connections below are made once
    // too. Switching off before any start creates nothing.
    if (!BoardServer && on) {
        BoardServer = new TBoardServer(*this);
        // The bracket pages follow the tournament made on this console, from the first change.
        // After a record of one bracket only that category goes, with the call list: the whole
        // tournament of a championship is hundreds of KB and tens of ms to make, every decision.
        // The changed() that follows it is then already told; a full reload sends everything.
        const auto told = std::make_shared<bool>(false);
        // Reading the flag also lowers it, so one category message cancels one full send. The flag
        // is shared through a pointer because both lambdas are copied into their connections and
        // must see the same one.
        const auto publishTournament = [this, told] {
            if (std::exchange(*told, false))
                return;
            if (BoardServer && Competition && Competition->isOpen())
                BoardServer->setTournament(TournamentJson(Competition->categories()));
        };
        // The flag goes up only if the kept tournament had that category. If not, it stays down
        // and the changed() that follows sends everything. This signal has to come before its
        // changed(): a flag raised afterwards would swallow the next change.
        connect(Competition, &TCompetition::categoryChanged, BoardServer, [this, told](int id) {
            const tournamentdb::StoredCategory *category = Competition->isOpen() ? Competition->category(id) : nullptr;
            *told = category && BoardServer->setTournamentCategory(TournamentCategoryJson(*category),
                                                                   TournamentCallsJson(Competition->categories()));
        });
        connect(Competition, &TCompetition::changed, BoardServer, publishTournament);
        // A tournament already open when the server is made would otherwise not reach the bracket
        // pages until its next change.
        publishTournament();
        if (FNetBoard)
            connect(BoardServer, &TBoardServer::clientsChanged, FNetBoard, &TNetBoardWindow::Refresh);
    }
    bool ok = true;
    if (BoardServer) {
        // Closing comes first when switching on as well, so a call with on while serving moves the
        // server to the address and port now in the fields. Every connected page is dropped by
        // that.
        BoardServer->close();
        if (on) {
            // The default is fixed here and saved below, so later starts use the same address even
            // if the order of the interfaces changes.
            if (NetBoardAddress.isEmpty())
                NetBoardAddress = DefaultNetBoardAddress();
            NetBoardKnown = true;
            ok = BoardServer->listen(QHostAddress(NetBoardAddress), quint16(NetBoardPort));
            if (!ok)
                ShowError(lang::say(lang::net::CannotListen, LanguageIndex)
                              .arg(QStringLiteral("%1:%2").arg(NetBoardAddress).arg(NetBoardPort),
                                   BoardServer->errorString()));
        }
    }
    // The click has already ticked the action, so a failed start has to take the tick off again. A
    // switch from the window's button reaches the menu this way too.
    KijelzoHalozat->setChecked(on && ok);
    // Written at once, not only at exit: after a crash the pages find their server again.
    if (NetBoardKnown) {
        // A start that failed is saved as off, though its address and port are kept.
        NetBoardOn = on && ok;
        WriteSettings();
    }
    if (FNetBoard)
        FNetBoard->Refresh();
    return ok;
}

TNetBoardWindow::TNetBoardWindow(TPelmarform &console) : QDialog(&console), f(console)
{
    setObjectName(QStringLiteral("NetBoardWindow"));
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    CBAddress = new QComboBox(this);
    CBAddress->setObjectName(QStringLiteral("CBAddress"));
    SEPort = new QSpinBox(this);
    SEPort->setObjectName(QStringLiteral("SEPort"));
    SEPort->setRange(1, 65535);
    m_addressCaption = new QLabel(this);
    m_portCaption = new QLabel(this);
    form->addRow(m_addressCaption, CBAddress);
    form->addRow(m_portCaption, SEPort);
    layout->addLayout(form);
    BBtnSwitch = new QPushButton(this);
    BBtnSwitch->setObjectName(QStringLiteral("BBtnSwitch"));
    layout->addWidget(BBtnSwitch);

    LAddress = new QLabel(this);
    LAddress->setObjectName(QStringLiteral("LAddress"));
    LAddress->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LAddress->setWordWrap(true);
    LAddress->setTextFormat(Qt::RichText);
    setMinimumWidth(380);
    // A font has either a pixel size or a point size, and pixelSize() is -1 when it was set in
    // points. Both branches enlarge by 1.4; in pixels the result is cut to a whole number, so 13
    // becomes 18.
    QFont big = LAddress->font();
    if (big.pixelSize() > 0)
        big.setPixelSize(big.pixelSize() * 7 / 5);
    else
        big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    LAddress->setFont(big);
    layout->addWidget(LAddress);
    LQr = new QLabel(this);
    LQr->setObjectName(QStringLiteral("LQr"));
    LQr->setAlignment(Qt::AlignCenter);
    layout->addWidget(LQr);
    auto *pinRow = new QHBoxLayout;
    LPin = new QLabel(this);
    LPin->setObjectName(QStringLiteral("LPin"));
    LPin->setFont(big);
    BBtnNewPin = new QPushButton(this);
    BBtnNewPin->setObjectName(QStringLiteral("BBtnNewPin"));
    pinRow->addWidget(LPin, 1);
    pinRow->addWidget(BBtnNewPin);
    layout->addLayout(pinRow);
    LClients = new QLabel(this);
    LClients->setObjectName(QStringLiteral("LClients"));
    layout->addWidget(LClients);

    // The list has to be filled before SetLanguage at the end, which looks up the entry for all
    // addresses to caption it.
    fillAddresses();
    // The direction comes from the server's real state and not from the button's text, so a start
    // that failed is simply tried again at the next click.
    connect(BBtnSwitch, &QPushButton::clicked, this, [this] {
        f.NetBoardAddress = CBAddress->currentData().toString();
        f.NetBoardPort = SEPort->value();
        f.SwitchNetBoard(!(f.BoardServer && f.BoardServer->isListening()));
    });
    // A new address or port while serving: the server moves there at once.
    auto moved = [this] {
        // editingFinished also comes when the field merely loses focus. Without this comparison
        // that would restart the server and drop its pages. While the server is off, the new
        // values just wait in the console's fields.
        const QString address = CBAddress->currentData().toString();
        if (address == f.NetBoardAddress && SEPort->value() == f.NetBoardPort)
            return;
        f.NetBoardAddress = address;
        f.NetBoardPort = SEPort->value();
        if (f.BoardServer && f.BoardServer->isListening())
            f.SwitchNetBoard(true);
    };
    // activated reports only the user's own choice, so setCurrentIndex in fillAddresses does not
    // move the server.
    connect(CBAddress, &QComboBox::activated, this, moved);
    connect(SEPort, &QSpinBox::editingFinished, this, moved);
    connect(BBtnNewPin, &QPushButton::clicked, this, [this] {
        if (f.BoardServer)
            f.BoardServer->newPin();
        Refresh();
    });
    // This is for a server that existed before the window. If the window comes first,
    // SwitchNetBoard makes the connection, so there is exactly one either way.
    if (f.BoardServer)
        connect(f.BoardServer, &TBoardServer::clientsChanged, this, &TNetBoardWindow::Refresh);
    SetLanguage(f.LanguageIndex);
}

// Each entry carries its address as data, and the other methods read that and not the text, so the
// caption of the last entry can change with the language.
void TNetBoardWindow::fillAddresses()
{
    CBAddress->clear();
    for (const QHostAddress &a : LocalAddresses())
        CBAddress->addItem(a.toString(), a.toString());
    CBAddress->addItem(QHostAddress(QHostAddress::LocalHost).toString(), QHostAddress(QHostAddress::LocalHost).toString());
    CBAddress->addItem(QString(), Everywhere); // captioned by the language
    // With no address chosen yet, the entry selected is the one SwitchNetBoard would take.
    const QString address = f.NetBoardAddress.isEmpty() ? DefaultNetBoardAddress() : f.NetBoardAddress;
    int i = CBAddress->findData(address);
    if (i < 0) {
        // A remembered address this computer no longer has is still shown, to be changed.
        CBAddress->insertItem(0, address, address);
        i = 0;
    }
    CBAddress->setCurrentIndex(i);
    SEPort->setValue(f.NetBoardPort);
}

void TNetBoardWindow::SetLanguage(int index)
{
    setWindowTitle(lang::say(lang::net::Window, index));
    m_addressCaption->setText(lang::say(lang::net::Address, index));
    m_portCaption->setText(lang::say(lang::net::Port, index));
    // Found by its data because its position varies with the number of local addresses and with a
    // remembered one put in front.
    CBAddress->setItemText(CBAddress->findData(Everywhere), lang::say(lang::net::AllAddresses, index));
    BBtnNewPin->setText(lang::say(lang::net::NewPin, index));
    // Refresh takes the language from the console and not from index, so LanguageIndex must
    // already hold the new value when this is called.
    Refresh();
}

// Can be called at any time, also before a server exists: it keeps no record of what changed and
// sets the texts from the current state.
void TNetBoardWindow::Refresh()
{
    const int lang = f.LanguageIndex;
    const bool on = f.BoardServer && f.BoardServer->isListening();
    BBtnSwitch->setText(lang::say(on ? lang::net::SwitchOff : lang::net::SwitchOn, lang));
    BBtnNewPin->setEnabled(on);
    if (!on) {
        LAddress->setText(lang::say(lang::net::Off, lang));
        LQr->clear();
        LPin->clear();
        LClients->clear();
        return;
    }
    // The port is the one the server reports. The URL ends in "/", so the page names below are
    // appended directly, as in "/board".
    const QString url = NetBoardUrl(f.NetBoardAddress, f.BoardServer->port());
    // The sentence, the address large, and the three pages under it with what each is.
    const QString sentence = lang::say(lang::net::OpenBoard, lang).arg(QString());
    QString pages;
    // Pairs each path with the key of its title in PageTexts. A key the table lacks adds no line,
    // so a new page needs an entry in both places.
    for (const auto &[path, title] : {std::pair{"board", "boardTitle"}, {"overlay", "overlayTitle"}, {"remote", "remoteTitle"}, {"brackets", "bracketsTitle"}})
        for (const lang::net::PageText &t : lang::net::PageTexts)
            if (qstrcmp(t.key, title) == 0)
                pages += QStringLiteral("<br>%1%2 — %3").arg(url, QLatin1String(path), lang::say(t.text, lang).toHtmlEscaped());
    // The label shows rich text, so the translated sentence is escaped; the page titles were
    // escaped when they were added. Passing all three values to one arg() keeps a percent sign in
    // one of them from being taken for a placeholder.
    LAddress->setText(QStringLiteral("%1<br><span style=\"font-size:x-large\">%2</span><span style=\"font-weight:normal\">%3</span>")
                          .arg(sentence.trimmed().toHtmlEscaped(), url, pages));
    if (LQr->property("url").toString() != url) {
        LQr->setPixmap(QPixmap::fromImage(QrCodeImage(url, 5)));
        LQr->setProperty("url", url);
    }
    LPin->setText(lang::say(lang::net::Pin, lang).arg(f.BoardServer->pin()));
    // The first number includes the remotes: 5 and 2 mean three pages that only watch and two
    // remotes past the PIN.
    LClients->setText(lang::say(lang::net::Clients, lang)
                          .arg(f.BoardServer->viewerCount())
                          .arg(f.BoardServer->remoteCount()));
}

} // namespace pelmar
