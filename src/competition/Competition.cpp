/*
 * Holds a tournament's categories, brackets and taken bouts in memory, read from a local SQLite
 * file or from a PostgreSQL server shared between consoles. Changes are written to the database
 * first, then the copy is read again and signals tell the listeners. Starts and decisions of bouts
 * wait in two queues until the database has answered for them, with a timer repeating the tries. A
 * decision has to be queued by expect() before decisionInTransaction() or a retry can find it.
 * While the object is quiet, work on the server is put off and caught up afterwards.
 */
#include "competition/Competition.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTimer>

#include <set>

namespace pelmar {

using namespace tournamentdb;

namespace {

// The pause between tries, and the longest a TCP probe may take. The probe's limit is the shorter
// one, so a probe begun at one tick is over before the next.
constexpr int RetryMs = 5000;
constexpr int ProbeMs = 1500;

} // namespace

// The object's own address makes the connection name unique among living objects, so two of them
// do not share one Qt connection. The timer is set up here but starts when something has to wait.
TCompetition::TCompetition(QObject *parent)
    : QObject(parent), m_connection(QStringLiteral("pelmar-competition-%1").arg(quintptr(this)))
{
    m_retry = new QTimer(this);
    m_retry->setInterval(RetryMs);
    connect(m_retry, &QTimer::timeout, this, &TCompetition::retry);
}

TCompetition::~TCompetition()
{
    if (QSqlDatabase::contains(m_connection)) {
        // Passing false keeps Qt from opening a closed connection merely to close it. The handle
        // is a temporary, gone before removeDatabase(), which expects no handle to be left in use.
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

QSqlDatabase TCompetition::db() const { return QSqlDatabase::database(m_connection, false); }

// A Qt connection keeps the driver it was added with, so going from file to server replaces the
// connection under the same name. Take handles after this call: one held across the removal would
// no longer be usable.
void TCompetition::useDriver(const QString &driver)
{
    if (QSqlDatabase::contains(m_connection)) {
        if (db().driverName() == driver)
            return;
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
    QSqlDatabase::addDatabase(driver, m_connection);
}

bool TCompetition::openServer(const ServerConfig &config, const QString &password, QString *error)
{
    if (m_open && onServer() && config == m_server && password == m_password)
        return true;
    // Closed until the schema is in place, so a failure on the way leaves the tournament not open.
    // The side and the server's data are set before reach(), which depends on them.
    m_open = false;
    m_side = Side::Server;
    m_server = config;
    m_password = password;
    m_path = QStringLiteral("postgresql://%1:%2/%3").arg(config.host).arg(config.port).arg(config.database);
    useDriver(QStringLiteral("QPSQL"));
    QSqlDatabase d = db();
    if (!d.isValid()) {
        if (error)
            *error = QStringLiteral("the PostgreSQL driver of Qt SQL is not installed");
        return false;
    }
    d.close();
    d.setHostName(config.host);
    d.setPort(config.port);
    d.setDatabaseName(config.database);
    d.setUserName(config.user);
    d.setPassword(password);
    // A server that does not answer is given up quickly; the console goes on meanwhile.
    // A host gone from the network is noticed within seconds, not at the system's TCP timeout.
    d.setConnectOptions(QStringLiteral("connect_timeout=3;application_name=pelmar;tcp_user_timeout=3000;"
                                       "keepalives_idle=2;keepalives_interval=1;keepalives_count=2"));
    // Opening again with the same driver keeps the driver object; without the unique connection a
    // second opening would make every notification arrive twice.
    connect(d.driver(), &QSqlDriver::notification, this, &TCompetition::noticed, Qt::UniqueConnection);
    if (!reach(error))
        return false;
    if (!MigrateTournament(d, Side::Server, error)) {
        d.close();
        return false;
    }
    // Set before the first read, because reload() refuses to work while the tournament is not
    // open.
    m_open = true;
    return reload(error);
}

// Makes sure the connection can be used. A local file needs to be open and no more; a server is
// asked with a small query, since an open handle proves nothing about the link.
bool TCompetition::reach(QString *error)
{
    QSqlDatabase d = db();
    if (d.isOpen() && onServer()) {
        // A link the server dropped (a restart) still looks open: asked once, made again.
        QSqlQuery ping(d);
        if (ping.exec(QStringLiteral("SELECT 1")))
            return true;
        ping.finish();
        d.close();
    }
    if (d.isOpen())
        return true;
    // The subscription belongs to the server session, so it is made anew after each opening here.
    // If it fails, the link still counts as reached and the failure is logged.
    if (d.open()) {
        // Every change another console commits is heard at once, with nothing asked meanwhile.
        if (onServer() && !d.driver()->subscribeToNotification(QString::fromLatin1(ChangeChannel)))
            qWarning("Pelmar: changes on the tournament's server are not heard: %s",
                     qPrintable(results::ErrorText(d.driver()->lastError())));
        return true;
    }
    if (error)
        *error = results::ErrorText(d.lastError());
    return false;
}

// The payload is read as a category id: "7" reads category 7 again, while an empty or non-numeric
// one becomes 0 and reads the whole tournament.
void TCompetition::noticed(const QString &name, QSqlDriver::NotificationSource, const QVariant &payload)
{
    if (!m_open || !onServer() || name != QLatin1String(ChangeChannel))
        return;
    // One flag stands for however many notices arrive in the quiet time; setQuiet(false) answers
    // them with a single full reading.
    if (m_quiet) {
        m_noticedMeanwhile = true;
        return;
    }
    const int id = payload.toString().toInt();
    if (id > 0)
        reloadCategory(id);
    else
        reload();
}

bool TCompetition::open(const QString &path, QString *error)
{
    if (m_open && path == m_path && !onServer())
        return true;
    m_open = false;
    m_path = path;
    m_side = Side::Local;
    m_server = {};
    m_password.clear();
    useDriver(QStringLiteral("QSQLITE"));
    QSqlDatabase d = db();
    if (!d.isValid()) {
        if (error)
            *error = QStringLiteral("the SQLite driver of Qt SQL is not installed");
        return false;
    }
    d.close();
    d.setDatabaseName(path);
    // The results' own connection writes to the same file: each waits for the other.
    d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!d.open()) {
        if (error)
            *error = results::ErrorText(d.lastError());
        return false;
    }
    {
        QSqlQuery q(d);
        // Write-ahead logging lets other connections read while one writes; full synchronisation
        // has a commit reach the disk before it counts as done.
        for (const char *pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"})
            if (!q.exec(QLatin1String(pragma))) {
                if (error)
                    *error = results::ErrorText(q.lastError());
                d.close();
                return false;
            }
    }
    if (!MigrateTournament(d, results::Side::Local, error)) {
        d.close();
        return false;
    }
    m_open = true;
    return reload(error);
}

// Batches may be nested, and the outermost one does the reading. With two begun and three changes
// stored, the first call goes from 2 to 1 and does nothing, the second reaches 0 and reads once. A
// call without an open batch is ignored.
void TCompetition::endBatch()
{
    if (m_batch > 0 && --m_batch == 0 && m_stale)
        reload();
}

// Replaces the whole copy, so pointers got earlier from category(), entry() or take() must not be
// used after it. Inside a batch it returns true without having read anything: the reading is
// merely owed.
bool TCompetition::reload(QString *error)
{
    if (!m_open)
        return false;
    if (m_batch > 0) {
        m_stale = true;
        return true;
    }
    m_stale = false;
    QSqlDatabase d = db();
    QString why;
    std::vector<StoredCategory> read = LoadTournament(d, &why);
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    // Reached after a reading without error; otherwise the earlier categories stay as they were.
    m_categories = std::move(read);
    m_takes = LoadTakes(d, &why);
    emit changed();
    // Counted by index, with the size asked at each step, because a walkover appends a record and
    // that reading may replace the vector during the loop.
    for (std::size_t i = 0; i < m_categories.size(); ++i)
        walkOverWithdrawn(m_categories[i].category.id);
    return true;
}

// Reads one category in place and spares the others. An id not yet in the copy, such as a category
// just made on another console, or an open batch leads to reload() instead.
bool TCompetition::reloadCategory(int id, QString *error)
{
    if (!m_open)
        return false;
    const auto it = std::find_if(m_categories.begin(), m_categories.end(),
                                 [id](const StoredCategory &c) { return c.category.id == id; });
    if (m_batch > 0 || it == m_categories.end())
        return reload(error);
    QSqlDatabase d = db();
    std::optional<StoredCategory> read = LoadCategory(d, id, error);
    if (!read)
        return false;
    *it = std::move(*read);
    m_takes = LoadTakes(d, error);
    emit categoryChanged(id);
    emit changed();
    walkOverWithdrawn(id);
    return true;
}

// Gives a ready bout that has not started to the opponent when exactly one of its two entries has
// withdrawn. It repeats because one walkover can make the next bout ready: if B gains A's bout but
// has withdrawn too, B's next bout goes to C once C is known.
void TCompetition::walkOverWithdrawn(int categoryId)
{
    if (m_walking)
        return; // the appends below read the category again themselves
    m_walking = true;
    for (;;) {
        // Looked up afresh in each round, since append() reads the category again and the earlier
        // pointer may no longer hold.
        const StoredCategory *c = category(categoryId);
        if (!c || !c->bracket || c->refusedRecord >= 0)
            break;
        const auto withdrawn = [c](int entry) {
            const auto e = std::find_if(c->entries.begin(), c->entries.end(),
                                        [entry](const EntryRow &r) { return r.id == entry; });
            return e != c->entries.end() && e->withdrawn;
        };
        const auto &bouts = c->bracket->bouts();
        // Both gone: the operator decides what the bout becomes.
        const auto b = std::find_if(bouts.begin(), bouts.end(), [&](const bracket::BracketBout &x) {
            return x.state == bracket::BoutState::Ready && !x.started && withdrawn(x.entryA) != withdrawn(x.entryB);
        });
        if (b == bouts.end())
            break;
        const bracket::Record walkover{bracket::RecordKind::Decided, b->number,
                                       {bracket::Outcome::Walkover, withdrawn(b->entryA) ? b->entryB : b->entryA, {}, {}},
                                       QDateTime::currentMSecsSinceEpoch(), {}};
        QString error;
        // Anything but Stored ends the loop; otherwise the same bout could be found again without
        // end.
        if (append(categoryId, walkover, &error) != Append::Stored) {
            qWarning("Pelmar: a withdrawn entry's bout is not walked over: %s", qPrintable(error));
            break;
        }
    }
    m_walking = false;
}

const StoredCategory *TCompetition::category(int id) const
{
    for (const StoredCategory &c : m_categories)
        if (c.category.id == id)
            return &c;
    return nullptr;
}

// Searches across the categories and takes the first match, so entry ids have to be unique in the
// whole tournament, not just within a category.
const EntryRow *TCompetition::entry(int id) const
{
    for (const StoredCategory &c : m_categories)
        for (const EntryRow &e : c.entries)
            if (e.id == id)
                return &e;
    return nullptr;
}

bool TCompetition::drawn() const
{
    return std::any_of(m_categories.begin(), m_categories.end(), [](const StoredCategory &c) { return c.bracket.has_value(); });
}

// A start is a record just as a decision is, so a category counts as under way from its first
// started bout, while one merely drawn does not.
bool TCompetition::underWay(int categoryId) const
{
    const StoredCategory *c = category(categoryId);
    return c && !c->records.empty();
}

// The two vectors run in parallel, because callOrder() answers with positions in the list it was
// given. If categories 4, 9 and 12 exist and 9 has no bracket, ids is {4, 12} and position 1 means
// category 12. Area 0 takes in the categories of all areas.
std::vector<TCompetition::Call> TCompetition::callList(const std::vector<int> &justFought, Call skip) const
{
    std::vector<const bracket::Bracket *> brackets;
    std::vector<int> ids;
    for (const StoredCategory &c : m_categories)
        if (c.bracket && (m_area == 0 || c.category.area == m_area)) {
            brackets.push_back(&*c.bracket);
            ids.push_back(c.category.id);
        }
    std::vector<Call> calls;
    for (const bracket::Call &call : bracket::callOrder(brackets, justFought)) {
        const Call c{ids[std::size_t(call.category)], call.bout};
        const Take *held = take(c.categoryId, c.bout);
        // Another console's bout is not this one's to call.
        if (!(c == skip) && (!held || held->consoleId == m_consoleId))
            calls.push_back(c);
    }
    return calls;
}

// The bout is chosen in the database and not from callList(), whose copy may be behind another
// console's take. The error is cleared first, so an empty answer with an empty error means there
// was nothing to take or no tournament is open.
std::optional<TCompetition::Call> TCompetition::takeNext(Call skip, QString *error)
{
    if (error)
        error->clear();
    if (!m_open)
        return std::nullopt;
    if (!reach(error))
        return std::nullopt;
    QSqlDatabase d = db();
    const std::optional<Take> take = TakeNextBout(d, m_area, m_consoleId, m_lastFought, skip.categoryId, skip.bout,
                                                  QDateTime::currentMSecsSinceEpoch(), error);
    if (!take) {
        if (error && !error->isEmpty() && onServer())
            d.close(); // the link may be gone: made again at the next try
        return std::nullopt;
    }
    // Taken afresh (after a release, too): its start is recorded again when it begins.
    m_startsTried.erase({take->categoryId, take->bout});
    reloadCategory(take->categoryId);
    return Call{take->categoryId, take->bout};
}

// True means the row was written; the reading afterwards does not change the answer. storeEntry(),
// withdraw() and setCategoryArea() follow the same pattern.
bool TCompetition::storeCategory(CategoryRow *row, QString *error)
{
    QSqlDatabase d = db();
    if (!m_open || !StoreCategory(d, row, error))
        return false;
    reload();
    return true;
}

bool TCompetition::storeEntry(EntryRow *row, QString *error)
{
    QSqlDatabase d = db();
    if (!m_open || !StoreEntry(d, row, error))
        return false;
    reload();
    return true;
}

// The reading that follows also gives the entry's ready bout to the opponent, through
// walkOverWithdrawn(). Within a batch this happens when the batch ends.
bool TCompetition::withdraw(int entryId, QString *error)
{
    QSqlDatabase d = db();
    if (!m_open || !WithdrawEntry(d, entryId, error))
        return false;
    reload();
    return true;
}

bool TCompetition::setCategoryArea(int categoryId, int area, QString *error)
{
    QSqlDatabase d = db();
    if (!m_open || !SetCategoryArea(d, categoryId, area, error))
        return false;
    reload();
    return true;
}

// Null means that nobody is known to hold the bout. The pointer holds until the takes are read
// again.
const Take *TCompetition::take(int categoryId, int bout) const
{
    const auto it = std::find_if(m_takes.begin(), m_takes.end(),
                                 [&](const Take &t) { return t.categoryId == categoryId && t.bout == bout; });
    return it == m_takes.end() ? nullptr : &*it;
}

bool TCompetition::release(int categoryId, int bout, QString *error)
{
    QSqlDatabase d = db();
    if (!m_open || !ReleaseBout(d, categoryId, bout, QDateTime::currentMSecsSinceEpoch(), error))
        return false;
    reloadCategory(categoryId);
    return true;
}

// Withdrawn entries are left out before the format is chosen: nine entries with one withdrawn are
// drawn as eight. The seed is optional, so 0 is a seed like any other and not a sign for a random
// one.
bool TCompetition::drawCategory(int categoryId, std::optional<std::uint64_t> seed, QString *error)
{
    const StoredCategory *c = category(categoryId);
    if (!m_open || !c) {
        if (error)
            *error = QStringLiteral("no such category");
        return false;
    }
    std::vector<bracket::Entry> entries;
    for (const EntryRow &e : c->entries)
        if (!e.withdrawn)
            entries.push_back(e.entry());
    const bracket::Format format = bracket::chooseFormat(int(entries.size()), c->category.choice);
    const bracket::Draw draw =
        bracket::makeDraw(entries, format, seed ? *seed : QRandomGenerator::system()->generate64());
    QSqlDatabase d = db();
    if (!StoreDraw(d, categoryId, draw, error))
        return false;
    reload();
    return true;
}

// The record's number follows from the copy in memory: with six records known, this one is the
// seventh. The category is read again whatever the answer, so that after a refusal or failure the
// next number rests on a fresh count.
Append TCompetition::append(int categoryId, const bracket::Record &record, QString *error)
{
    const StoredCategory *c = category(categoryId);
    if (!m_open || !c) {
        if (error)
            *error = QStringLiteral("no such category");
        return Append::Failed;
    }
    QSqlDatabase d = db();
    const Append a = AppendRecord(d, categoryId, int(c->records.size()) + 1, record, error);
    reloadCategory(categoryId);
    return a;
}

void TCompetition::setQuiet(bool quiet)
{
    if (quiet == m_quiet)
        return;
    m_quiet = quiet;
    // Queued rather than called directly, so the caller finishes before any database work begins.
    if (!quiet && onServer() && (!m_waiting.isEmpty() || !m_startsWaiting.empty()))
        QMetaObject::invokeMethod(this, &TCompetition::retry, Qt::QueuedConnection);
    if (!quiet && m_noticedMeanwhile) {
        m_noticedMeanwhile = false;
        QMetaObject::invokeMethod(this, [this] { reload(); }, Qt::QueuedConnection);
    }
}

// May be called repeatedly for the same bout: the first call alone gets past the set, until
// takeNext() removes the bout from it. A start that cannot be stored now joins the queue and the
// timer.
void TCompetition::markStarted(int categoryId, int bout)
{
    if (!m_open || !m_startsTried.insert({categoryId, bout}).second)
        return;
    if ((m_quiet && onServer()) || !storeStarted(categoryId, bout)) {
        m_startsWaiting.insert({categoryId, bout});
        if (!m_retry->isActive())
            m_retry->start();
    }
}

// True means that no further try is needed, which includes starts that have become pointless: the
// bout is another console's, already started, or no longer ready. False keeps the start in the
// queue.
bool TCompetition::storeStarted(int categoryId, int bout)
{
    QString error;
    if (!reach(&error)) {
        qWarning("Pelmar: the bracket bout's start waits for the server: %s", qPrintable(error));
        return false;
    }
    QSqlDatabase d = db();
    if (!m_consoleId.isEmpty()) {
        const Holder holder = BoutHolder(d, categoryId, bout, m_consoleId, &error);
        if (holder == Holder::Another || holder == Holder::Released)
            return true; // not this console's bout any more: its decision will be refused
        if (holder == Holder::Unknown) {
            if (onServer())
                d.close();
            return false;
        }
    }
    const StoredCategory *c = category(categoryId);
    const bracket::BracketBout *b = c && c->bracket ? c->bracket->bout(bout) : nullptr;
    if (!b || b->started || b->state != bracket::BoutState::Ready)
        return true;
    if (append(categoryId, {bracket::RecordKind::Started, bout, {}, QDateTime::currentMSecsSinceEpoch(), {}}, &error) ==
        Append::Failed) {
        qWarning("Pelmar: the bracket bout's start is not recorded: %s", qPrintable(error));
        if (onServer())
            d.close();
        return false;
    }
    return true;
}

// Only remembers the decision; nothing is written yet. A second decision under the same result id
// replaces the first.
void TCompetition::expect(const QString &resultId, const Decision &decision)
{
    if (!resultId.isEmpty())
        m_waiting.insert(resultId, decision);
}

// Works inside the caller's transaction and leaves commit and rollback to it. The category is
// loaded through the same handle rather than taken from memory, so the checks and the record's
// number rest on what the transaction sees. Stored and Refused are final; Failed may be tried
// again.
TCompetition::Fate TCompetition::record(QSqlDatabase &d, const QString &resultId, const Decision &decision,
                                        QString *error)
{
    // A decision without a console has nothing to link and counts as linked.
    const auto linked = [&] {
        return decision.consoleId.isEmpty() ||
               LinkResultInTransaction(d, decision.categoryId, decision.record.bout, decision.consoleId, resultId, error);
    };
    std::optional<StoredCategory> c = LoadCategory(d, decision.categoryId, error);
    if (!c)
        return Fate::Failed;
    if (!c->bracket)
        return Fate::Refused;
    if (!decision.consoleId.isEmpty()) {
        switch (BoutHolder(d, decision.categoryId, decision.record.bout, decision.consoleId, error)) {
        case Holder::Unknown:
            return Fate::Failed;
        case Holder::Another:
            if (error)
                *error = QStringLiteral("another console holds the bout");
            return Fate::Refused;
        case Holder::Released:
            if (error)
                *error = QStringLiteral("the bout was taken from this console at the desk");
            return Fate::Refused;
        case Holder::Nobody:
        case Holder::This:
            break;
        }
    }
    // Stored before (by the result's earlier store, or another try): the same decision is done.
    const bracket::BracketBout *b = c->bracket->bout(decision.record.bout);
    // Checked before appending, so a repeated try adds no second record. If a commit landed but
    // its answer was lost, the next try finds the same result here and ends as Stored; a different
    // result is refused.
    if (b && b->state == bracket::BoutState::Decided) {
        if (b->result && *b->result == decision.record.result)
            return linked() ? Fate::Stored : Fate::Failed;
        if (error)
            *error = QStringLiteral("the bout is decided otherwise in its bracket");
        return Fate::Refused;
    }
    switch (AppendRecordInTransaction(d, decision.categoryId, int(c->records.size()) + 1, decision.record, error)) {
    case Append::Stored:
    case Append::AlreadyStored:
        return linked() ? Fate::Stored : Fate::Failed;
    case Append::Refused:
        return Fate::Refused;
    case Append::Failed:
        break;
    }
    return Fate::Failed;
}

bool TCompetition::decisionInTransaction(QSqlDatabase &d, const QString &resultId, QString *error)
{
    const auto it = m_waiting.constFind(resultId);
    if (it == m_waiting.cend())
        return true;
    if (onServer()) {
        // The bracket is on the server, out of this file's transaction: the decision goes
        // there on its own, now and again until it has landed.
        QMetaObject::invokeMethod(this, &TCompetition::retry, Qt::QueuedConnection);
        return true;
    }
    // The decision stays queued after this. The later try finds the bout decided if the
    // transaction was committed, and writes the decision itself if it was rolled back.
    const Fate fate = record(d, resultId, *it, error);
    // Settled once the transaction is over, from what the file then holds.
    QMetaObject::invokeMethod(this, &TCompetition::retry, Qt::QueuedConnection);
    // A refusal returns true as well, so it does not count as a failed write of the result; the
    // later try reports it.
    return fate != Fate::Failed;
}

// On the server this does nothing while quiet; setQuiet(false) calls it again. A local file skips
// the probe, as does an empty host or one beginning with a slash, which PostgreSQL's client takes
// for a socket directory that TCP cannot reach.
void TCompetition::retry()
{
    if (!m_open || (m_quiet && onServer()))
        return;
    // A lost server is knocked on without waiting: a connect that hangs (a host gone from the
    // network) must not hold up the console's clock.
    if (onServer() && !db().isOpen() && !m_server.host.isEmpty() && !m_server.host.startsWith(QLatin1Char('/'))) {
        probe();
        return;
    }
    retryNow();
}

void TCompetition::probe()
{
    if (m_probe)
        return;
    m_probe = new QTcpSocket(this);
    // Connection, error and time limit compete, and the first one settles the probe. It clears
    // m_probe before aborting the socket, so later signals no longer match and return. The socket
    // is deleted later because this may be running inside its own signal.
    const auto done = [this, socket = m_probe](bool up) {
        if (m_probe != socket)
            return;
        m_probe = nullptr;
        socket->abort();
        socket->deleteLater();
        if (up)
            retryNow();
        else if ((!m_waiting.isEmpty() || !m_startsWaiting.empty()) && !m_retry->isActive())
            m_retry->start();
    };
    connect(m_probe, &QTcpSocket::connected, this, [done] { done(true); });
    connect(m_probe, &QTcpSocket::errorOccurred, this, [done] { done(false); });
    // Bound to the socket, so the timer's call is dropped if the socket has already been deleted.
    QTimer::singleShot(ProbeMs, m_probe, [done] { done(false); });
    m_probe->connectToHost(m_server.host, quint16(m_server.port));
}

void TCompetition::retryNow()
{
    if (!m_open)
        return;
    // Starts go before decisions: once a bout is decided it is no longer ready, and storeStarted()
    // would drop its start unrecorded.
    for (auto it = m_startsWaiting.begin(); it != m_startsWaiting.end();)
        it = storeStarted(it->first, it->second) ? m_startsWaiting.erase(it) : std::next(it);
    std::set<int> settled;
    // keys() gives a copy, so settle() can take decisions out of the queue during the loop. Each
    // decision has a transaction of its own, and one that fails does not undo the others.
    for (const QString &id : m_waiting.keys()) {
        QSqlDatabase d = db();
        QString error;
        Fate fate = Fate::Failed;
        if (!reach(&error)) {
            // Out of reach: everything waits for the next try.
        } else if (d.transaction()) {
            fate = record(d, id, m_waiting.value(id), &error);
            // A refused decision is rolled back as well, since record() may have written before it
            // was refused. A failed commit keeps the decision queued.
            if (fate != Fate::Stored)
                d.rollback();
            else if (!d.commit())
                fate = Fate::Failed;
        } else {
            error = results::ErrorText(d.lastError());
        }
        if (fate == Fate::Failed) {
            qWarning("Pelmar: a decided bout is not in its bracket yet: %s", qPrintable(error));
            if (onServer())
                d.close(); // the link may be gone: made again at the next try
            continue;
        }
        // The category is noted before settle() removes the decision. As a set, it has a category
        // with several settled decisions read once, after the loop.
        settled.insert(m_waiting.value(id).categoryId);
        settle(id, fate, error);
    }
    if (m_waiting.isEmpty() && m_startsWaiting.empty())
        m_retry->stop();
    else if (!m_retry->isActive())
        m_retry->start();
    for (int category : settled)
        reloadCategory(category);
}

// Takes the decision off the queue for good, whether stored or refused, and announces refusals
// alone. The name is empty if the category is no longer in memory.
void TCompetition::settle(const QString &resultId, Fate fate, const QString &error)
{
    const Decision d = m_waiting.take(resultId);
    if (fate != Fate::Refused)
        return;
    const StoredCategory *c = category(d.categoryId);
    emit refused(c ? c->category.name : QString(), d.record.bout, error);
}

} // namespace pelmar
