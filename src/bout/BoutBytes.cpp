// The bout snapshot as bytes, for the crash journal. Apart from the console code so that the
// journal reader can be built and fuzzed on its own.

#include "bout/BoutSnapshot.h"

#include <QDataStream>
#include <QIODevice>

namespace pelmar {

namespace {

constexpr quint32 SnapshotMagic = 0x50424f55; // "PBOU"
// DeserializeBout accepts this number alone, so any change to the fields, their order or their
// widths needs a new one; bytes written under another number are then refused whole.
constexpr quint16 SnapshotVersion = 1;
// No list of a bout comes near this; a larger count is damage, not data.
constexpr quint32 MaxListLength = 4096;

QDataStream &operator<<(QDataStream &out, const Fighter &x) { return out << x.name << x.club << x.country; }
QDataStream &operator>>(QDataStream &in, Fighter &x) { return in >> x.name >> x.club >> x.country; }

// The count goes first as 32 bits, whatever the width of size(). A list must stay within
// MaxListLength, since readList refuses a longer one and the whole snapshot with it.
template <typename T> void writeList(QDataStream &out, const QList<T> &list)
{
    out << quint32(list.size());
    for (const T &item : list)
        out << item;
}

// Element by element with the stream checked each time: a damaged count can neither allocate
// nor loop beyond the bytes there are.
template <typename T> bool readList(QDataStream &in, QList<T> *list)
{
    quint32 n = 0;
    in >> n;
    // The status is tested before the count is used, because a failed read leaves nothing to trust
    // in n. A count of 4096 still passes, 4097 does not.
    if (in.status() != QDataStream::Ok || n > MaxListLength)
        return false;
    list->clear();
    for (quint32 i = 0; i < n; ++i) {
        T item{};
        in >> item;
        if (in.status() != QDataStream::Ok)
            return false;
        // A failure further on leaves the list partly filled, so callers must discard it when
        // false comes back.
        list->append(item);
    }
    return true;
}

// No count is written: the length 18 is part of the format, and another array size needs a new
// SnapshotVersion.
QDataStream &operator<<(QDataStream &out, const std::array<bool, 18> &a)
{
    for (bool b : a)
        out << b;
    return out;
}
QDataStream &operator>>(QDataStream &in, std::array<bool, 18> &a)
{
    for (bool &b : a)
        in >> b;
    return in;
}
QDataStream &operator<<(QDataStream &out, const std::array<QRgb, 18> &a)
{
    for (QRgb c : a)
        out << quint32(c);
    return out;
}
QDataStream &operator>>(QDataStream &in, std::array<QRgb, 18> &a)
{
    for (QRgb &c : a) {
        quint32 v = 0;
        in >> v;
        c = v;
    }
    return in;
}

} // namespace

// The bytes carry no field names or tags, so DeserializeBout must read exactly this sequence.
// Plain ints and enums are cast to qint32 to fix their width at four bytes.
QByteArray SerializeBout(const BoutSnapshot &s)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Pins how Qt types such as QString and QDateTime are encoded, so that a later Qt library
    // still reads the same bytes. The reader sets the same version.
    out.setVersion(QDataStream::Qt_6_0);
    // Without this a float would take eight bytes instead of four. Writer and reader must agree,
    // or every field after the first score shifts.
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    out << SnapshotMagic << SnapshotVersion;
    out << s.card.tournament << s.card.area << s.card.category << s.card.boutNumber << s.card.shiro << s.card.aka;
    out << qint32(s.boutType) << s.shiroScore << s.akaScore << s.shiroText << s.akaText << s.penalties
        << s.shiroShown << s.akaShown << s.lamps;
    out << qint32(s.undoCount);
    writeList(out, s.undoLines);
    writeList(out, s.undoTicked);
    writeList(out, s.shiroPoints);
    writeList(out, s.akaPoints);
    writeList(out, s.undoCodes);
    out << qint32(s.matchMinutes) << qint32(s.matchSeconds) << qint32(s.warningMinutes) << qint32(s.warningSeconds)
        << qint32(s.extensionMinutes) << qint32(s.extensionSeconds) << s.extensionSwitch << s.matchTimeText
        << s.warningTimeText << s.extensionTimeText;
    out << s.clockText << qint32(s.clockMinutes) << qint32(s.clockSeconds) << s.clockRunning << s.clockPaused
        << s.clockKeptMs << s.clockRunMs << s.extensionGranted;
    out << s.tenSecondActive << s.tenSecondRunning << qint32(s.countMinutes) << qint32(s.countSeconds)
        << qint32(s.pieStart) << qint32(s.pieSweep) << qint32(s.pieEnd) << s.pieRunning << s.twoMinuteActive
        << s.twoMinuteRunning;
    out << s.decided << qint32(s.how) << qint32(s.winner) << s.shiroBlinks << s.akaBlinks << s.startedAt
        << s.decidedAt;
    // Two maps in a fixed order, each as a count followed by name and state. QMap iterates by key,
    // so equal maps give equal bytes.
    for (const QMap<QString, bool> *map : {&s.enabled, &s.enabledOwn}) {
        out << quint32(map->size());
        for (auto it = map->cbegin(); it != map->cend(); ++it)
            out << it.key() << it.value();
    }
    out << s.displayOn << s.swapped << s.messageOn << s.messageText;
    out << s.storyFileName << s.storyModified;
    out << qint32(s.cardEntry) << s.cardListId << s.resultId;
    return bytes;
}

// Everything is read into a local snapshot and copied out only at the end, so *result is untouched
// whenever false is returned.
bool DeserializeBout(const QByteArray &bytes, BoutSnapshot *result)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    // Needs no status test: input too short for the header leaves a zero in one of the two, which
    // matches neither constant.
    if (magic != SnapshotMagic || version != SnapshotVersion)
        return false;
    BoutSnapshot s;
    qint32 boutType = 0, undoCount = 0, how = 0, winner = 0;
    qint32 times[6]{}, clockMinutes = 0, clockSeconds = 0, counts[5]{};
    in >> s.card.tournament >> s.card.area >> s.card.category >> s.card.boutNumber >> s.card.shiro >> s.card.aka;
    in >> boutType >> s.shiroScore >> s.akaScore >> s.shiroText >> s.akaText >> s.penalties >> s.shiroShown >>
        s.akaShown >> s.lamps;
    in >> undoCount;
    // A stream error stays set until it is reset, so a failure in the fields read above also ends
    // here.
    if (!readList(in, &s.undoLines) || !readList(in, &s.undoTicked) || !readList(in, &s.shiroPoints) ||
        !readList(in, &s.akaPoints) || !readList(in, &s.undoCodes))
        return false;
    for (qint32 &t : times)
        in >> t;
    in >> s.extensionSwitch >> s.matchTimeText >> s.warningTimeText >> s.extensionTimeText;
    in >> s.clockText >> clockMinutes >> clockSeconds >> s.clockRunning >> s.clockPaused >> s.clockKeptMs >>
        s.clockRunMs >> s.extensionGranted;
    in >> s.tenSecondActive >> s.tenSecondRunning;
    for (qint32 &c : counts)
        in >> c;
    in >> s.pieRunning >> s.twoMinuteActive >> s.twoMinuteRunning;
    in >> s.decided >> how >> winner >> s.shiroBlinks >> s.akaBlinks >> s.startedAt >> s.decidedAt;
    for (QMap<QString, bool> *map : {&s.enabled, &s.enabledOwn}) {
        quint32 count = 0;
        in >> count;
        if (in.status() != QDataStream::Ok || count > MaxListLength)
            return false;
        for (quint32 i = 0; i < count; ++i) {
            QString name;
            bool on = false;
            in >> name >> on;
            if (in.status() != QDataStream::Ok)
                return false;
            // A name that occurs twice keeps its last state.
            map->insert(name, on);
        }
    }
    in >> s.displayOn >> s.swapped >> s.messageOn >> s.messageText;
    // A resumed board shows the message as its switch puts it up.
    s.boardMessageText = s.messageText;
    in >> s.storyFileName >> s.storyModified;
    qint32 cardEntry = -1;
    in >> cardEntry >> s.cardListId >> s.resultId;
    // Any entry below -1 becomes -1, the typed card: -7 turns into -1, while 0 and above stay as
    // read.
    s.cardEntry = cardEntry < -1 ? -1 : cardEntry;
    // Catches a short read since the last status test, and also bytes left over after the final
    // field.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    // Values no console can hold are damage that happened to pass the checksum's test.
    if (how < int(Decision::None) || how > int(Decision::Referees) || winner < int(Contestant::None) ||
        winner > int(Contestant::Aka) || undoCount < 0 || undoCount > SnapshotUndoCapacity ||
        s.undoTicked.size() != s.undoLines.size())
        return false;
    s.boutType = boutType;
    s.undoCount = undoCount;
    s.matchMinutes = times[0];
    s.matchSeconds = times[1];
    s.warningMinutes = times[2];
    s.warningSeconds = times[3];
    s.extensionMinutes = times[4];
    s.extensionSeconds = times[5];
    s.clockMinutes = clockMinutes;
    s.clockSeconds = clockSeconds;
    s.countMinutes = counts[0];
    s.countSeconds = counts[1];
    s.pieStart = counts[2];
    s.pieSweep = counts[3];
    s.pieEnd = counts[4];
    // The casts to the enums come only after the range check above, so no value outside their
    // limits gets into the snapshot.
    s.how = Decision(how);
    s.winner = Contestant(winner);
    *result = s;
    return true;
}

// The order of the tests decides, since several conditions can hold at once: a decision outranks
// both counts, and the counts outrank the clock.
Phase PhaseOf(const BoutSnapshot &s)
{
    // The control's own switch comes first, then its effective state; a name in neither map reads
    // as false, so a decided bout without a "CBdisplay" entry is Ended.
    const auto own = [&s](const char *name) {
        const QString key = QLatin1String(name);
        return s.enabledOwn.value(key, s.enabled.value(key));
    };
    if (s.decided)
        // A decision by the bout's course locks the display switches; a call leaves them.
        return own("CBdisplay") ? Phase::Called : Phase::Ended;
    // Tested before startedAt because this count runs between bouts, where no start time need be
    // set; the other way round it would read as Idle.
    if (s.twoMinuteActive)
        return Phase::Waiting;
    if (!s.startedAt.isValid())
        return Phase::Idle;
    // Must precede the clock test: the count can be on while the clock stands at 00:00, and that
    // is TenSecond, not TimeOut.
    if (s.tenSecondActive)
        return Phase::TenSecond;
    // Minutes and seconds are taken together: 1:00 gives 60 and goes on, 0:00 gives 0 and is a
    // time out.
    if (s.clockMinutes * 60 + s.clockSeconds <= 0)
        return Phase::TimeOut;
    // A clock that ran comes back stopped, as Pause stops it.
    return s.clockPaused || s.clockRunning ? Phase::Paused : Phase::Running;
}

} // namespace pelmar
