#pragma once
// The console's side of the results: every decided bout stored as one result before the
// decision shows, updated as its closing story lines are written, and sent on to the
// tournament's server when one is set. A result that cannot be stored is kept aside and the
// operator told once; the bout itself is never held up.

#include "results/LocalResults.h"
#include "results/ResultExport.h"
#include "results/ServerLink.h"

#include <QObject>
#include <QString>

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

    // The console's hooks: the bout was decided; a story line was written while it is
    // decided; Reset begins the next bout.
    void Decided();
    void StoryGrew();
    void Reset();
    // The current bout's id; empty until it is decided.
    QString boutId() const { return m_boutId; }
    // A resumed bout goes on under the id it had.
    void setBoutId(const QString &id) { m_boutId = id; }

    // The tournament's server: none while its database is empty.
    void setServer(const ServerConfig &config);
    ServerConfig server() const { return m_server; }
    TServerLink *link() const { return m_link.get(); }
    void setServerPassword(const QString &password);

    // Export: every result this console can reach (the server's, all areas, when one is set
    // and answers; otherwise its own). A problem is told to the operator; false then.
    QList<BoutResult> resultsForExport(QString *warning);
    bool ExportCsv(const QString &file);
    bool PrintSheet(QPrinter &printer, SheetGrouping by);

    // The status-bar sign in the console's language.
    void UpdateSign();

    // Menu commands.
    void ExportCsvClick();
    void SheetClick(SheetGrouping by);
    void ServerClick();

private:
    void store();
    void tell(const QString &text);
    void serverStatus(bool reaching, int waiting, const QString &error, bool loginRefused);

    TPelmarform &f;
    std::unique_ptr<TLocalResults> m_local;
    std::unique_ptr<TServerLink> m_link;
    ServerConfig m_server;
    QString m_password; // typed by the operator; never written anywhere
    QString m_consoleId, m_boutId;
    bool m_storeFailureTold = false, m_loginRefusalTold = false;
};

} // namespace pelmar
