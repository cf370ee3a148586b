#pragma once
// The console's side of the results: every decided bout stored as one result, the last
// follower of the bout's feed (after the journal, the boards and the pages), updated as its
// closing story lines are written, and sent on to the
// tournament's server when one is set. A result that cannot be stored is kept aside and the
// operator told once; the bout itself is never held up. One that even the fallback folder
// refuses (a full disk) waits in memory, is tried again at every store and on a timer, shows
// a sign meanwhile, and is never dropped at exit without a question.

#include "results/LocalResults.h"
#include "results/ResultExport.h"
#include "results/ServerLink.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class QSqlDatabase;
class QTimer;

#include <functional>
#include <memory>

namespace pelmar {

class TPelmarform;

class TResultRecorder : public QObject {
    Q_OBJECT
public:
    explicit TResultRecorder(TPelmarform &console);
    ~TResultRecorder() override;

    // The results file; the user's data folder unless set (before the first result).
    void setPath(const QString &path);
    QString path() const { return m_local->path(); }
    void setConsoleId(const QString &id) { m_consoleId = id; }
    QString consoleId() const { return m_consoleId; }
    TLocalResults &local() { return *m_local; }

    // Told of every change of the bout: a decided bout is stored, again whenever it changes
    // (its closing story lines, a resumed bout).
    void Follow();
    // The bout has just been decided: the id its result is stored under (kept if it has one).
    void NameBout();
    // Reset begins the next bout: the next decision is a result of its own.
    void Reset();
    // Work that goes into each result's own transaction, so that both land or neither (the
    // bracket's record of the decision); none by default. Given the result being stored.
    using InTransaction = std::function<bool(QSqlDatabase &db, const BoutResult &result, QString *error)>;
    void setInTransaction(InTransaction work) { m_inTransaction = std::move(work); }
    // The current bout's id; empty until it is decided.
    QString boutId() const { return m_boutId; }
    // A resumed bout goes on under the id it had.
    void setBoutId(const QString &id) { m_boutId = id; }

    // The tournament's server: none while its database is empty.
    void setServer(const ServerConfig &config);
    ServerConfig server() const { return m_server; }
    TServerLink *link() const { return m_link.get(); }
    void setServerPassword(const QString &password);
    // For the tournament's own connection to the same server; kept in memory only.
    QString serverPassword() const { return m_password; }

    // Export: every result this console can reach (the server's, all areas, when one is set
    // and answers; otherwise its own). A problem is told to the operator; false then.
    QList<BoutResult> resultsForExport(QString *warning);
    bool ExportCsv(const QString &file);
    bool PrintSheet(QPrinter &printer, SheetGrouping by);

    // The status-bar sign in the console's language.
    void UpdateSign();

    // Results decided but on no disk yet; how often they are tried again meanwhile.
    int unsaved() const { return int(m_unsaved.size()); }
    void setRetryInterval(int ms);
    // At exit: true when nothing would be lost, or the operator chose to lose it.
    bool MayClose();

    // Menu commands.
    void ExportCsvClick();
    void SheetClick(SheetGrouping by);
    void ServerClick();

protected:
    // Stops the console's close while MayClose says no.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void store();
    void flushUnsaved();
    void resultRefused(const BoutResult &result, const QString &reason);
    void tell(const QString &text);
    void serverStatus(bool reaching, int waiting, const QString &error, bool loginRefused);

    TPelmarform &f;
    std::unique_ptr<TLocalResults> m_local;
    std::unique_ptr<TServerLink> m_link;
    ServerConfig m_server;
    InTransaction m_inTransaction;
    QString m_password; // typed by the operator; never written anywhere
    QString m_consoleId, m_boutId;
    // What the stored result was made of, so an unchanged bout is not stored again.
    QString m_storedKey;
    QList<BoutResult> m_unsaved; // the newest of each bout, oldest bout first
    QSet<QString> m_refusalsTold; // bout ids
    QTimer *m_retry = nullptr;
    bool m_storeFailureTold = false, m_loginRefusalTold = false;
};

} // namespace pelmar
