/*
 * Carries a decided bout from the console into the local results file, and from there to the
 * server, a CSV file or a printed sheet. The feed calls Follow, which lets an unchanged bout pass;
 * store puts the newest content into m_unsaved, and flushUnsaved moves it into the local file and
 * wakes the link. The link reads that same file on a thread of its own, so the file is where the
 * two sides meet. Export runs the other way: the server's list with this console's unsent and
 * refused results laid over it, or the local file alone.
 */
#include "results/ResultRecorder.h"

#include "app/Pelmar.h"
#include "app/StoryPrinter.h"
#include "lang/ResultTexts.h"
#include "bout/BoutFeed.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include "bout/BoutSnapshot.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/StatusBar.h"

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTimer>
#include <QUuid>

namespace pelmar {

// Results is made first because the connections below need it as their receiver; it is a child of
// the form, so Qt deletes it with the form. The status-bar sign is made last, and UpdateSign does
// nothing while there is none.
void TPelmarform::setupResults()
{
    Results = new TResultRecorder(*this);
    Results->setObjectName(QStringLiteral("Results"));
    // The decided bout has its result's id at once, so the journal keeps it with the decision.
    connect(Model, &Bout::decidedNow, Results, &TResultRecorder::NameBout);
    // NameBout runs at the decision itself and Follow at the feed's Results stage. Whichever comes
    // first makes the id, and the other keeps it.
    Feed->follow(BoutFeed::Stage::Results, Results, [this] { Results->Follow(); });
    connect(this, &TPelmarform::LanguageChanged, Results, &TResultRecorder::UpdateSign);
    Verseny->addSeparator();
    auto item = [this](const char *name) {
        auto *action = new QAction(QLatin1String(name), this);
        action->setObjectName(QLatin1String(name));
        Verseny->addAction(action);
        return action;
    };
    EredmenyCsv = item("EredmenyCsv");
    EredmenyKategoria = item("EredmenyKategoria");
    EredmenyTatami = item("EredmenyTatami");
    Verseny->addSeparator();
    EredmenySzerver = item("EredmenySzerver");
    connect(EredmenyCsv, &QAction::triggered, Results, &TResultRecorder::ExportCsvClick);
    connect(EredmenyKategoria, &QAction::triggered, Results, [this] { Results->SheetClick(SheetGrouping::Category); });
    connect(EredmenyTatami, &QAction::triggered, Results, [this] { Results->SheetClick(SheetGrouping::Area); });
    connect(EredmenySzerver, &QAction::triggered, Results, &TResultRecorder::ServerClick);

    // Beside the horn sign; shown only while a server is set.
    bssspResults = bsSkinStatusBar1->addSign(QStringLiteral("bssspResults"), 440);
}

// Setting a server starts its link, and the link sends as soon as its thread runs, so results left
// unsent in the local file go out without waiting for another bout.
void TPelmarform::ReadResultsSettings(const TIniFile &ini)
{
    // A damaged file names no server: results stay on this console until one is set again.
    if (Results && ini.readProblem() == TIniFile::ReadProblem::None)
        Results->setServer(ServerConfig::Read(ini));
}

void TPelmarform::WriteResultsSettings(TIniFile &ini) const
{
    if (Results)
        Results->server().write(ini);
}

// The connection name carries a fresh UUID because Qt keeps SQL connections by name for the whole
// process, and a second one of the same name would replace the first. The timer is only prepared
// here; flushUnsaved runs it while something waits. The event filter lets the recorder see the
// form's close before the form does.
TResultRecorder::TResultRecorder(TPelmarform &console)
    : QObject(&console), f(console),
      m_local(std::make_unique<TLocalResults>(TLocalResults::DefaultPath(),
                                              QStringLiteral("pelmar-results-") + QUuid::createUuid().toString(QUuid::Id128))),
      m_consoleId(TLocalResults::ConsoleId())
{
    m_retry = new QTimer(this);
    m_retry->setInterval(5000);
    connect(m_retry, &QTimer::timeout, this, &TResultRecorder::flushUnsaved);
    console.installEventFilter(this);
}

// Both steps are needed to stop a close: ignore() tells Qt that the window stays open, and
// returning true keeps the event from the form's own handler, which could accept it again.
bool TResultRecorder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &f && event->type() == QEvent::Close && !MayClose()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TResultRecorder::setRetryInterval(int ms) { m_retry->setInterval(ms); }

TResultRecorder::~TResultRecorder() = default;

// The new store is built while the old one still exists, so it needs a connection name of its own.
void TResultRecorder::setPath(const QString &path)
{
    const QString connection = QStringLiteral("pelmar-results-") + QUuid::createUuid().toString(QUuid::Id128);
    m_local = std::make_unique<TLocalResults>(path, connection);
    // The link was given the old path when it was made, so it has to be built anew to read the new
    // file. It gets a copy of the configuration because setServer assigns m_server while its
    // argument is still in use.
    if (m_server.isSet())
        setServer(ServerConfig(m_server));
}

void TResultRecorder::NameBout()
{
    // Decided again before Reset, it is still the same bout: its result is updated.
    if (m_boutId.isEmpty())
        m_boutId = QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void TResultRecorder::Follow()
{
    const BoutSnapshot s = f.Feed->snapshot();
    if (!s.decided)
        return;
    NameBout();
    // Everything a result holds that can change once the bout is decided.
    const QString key = QStringList{m_boutId, QString::number(int(s.how)), QString::number(int(s.winner)),
                                    s.shiroText, s.akaText, s.decidedAt.toString(Qt::ISODateWithMs),
                                    QString::number(f.Memo1->document()->blockCount()), s.card.shiro.name,
                                    s.card.aka.name, s.card.category, s.card.boutNumber}
                            .join(QChar(0x1f));
    if (key == m_storedKey)
        return;
    // Noted before the store and whatever comes of it: a result that fails waits in m_unsaved,
    // where the timer takes it up again, so Follow need not repeat it.
    m_storedKey = key;
    store();
}

// Call it when the feed no longer shows the old bout as decided; otherwise the next Follow would
// give that bout a second id and store it twice. Results in m_unsaved stay, as they carry their
// own ids.
void TResultRecorder::Reset()
{
    m_boutId.clear();
    m_storedKey.clear();
}

// Replacing in place keeps the order: with A and B waiting, a changed A takes A's slot and the
// list still holds two.
void TResultRecorder::store()
{
    const BoutResult result = MakeResult(f.Feed->snapshot(true), m_consoleId, m_boutId);
    // Only the newest content of a bout waits; it goes after the bouts that waited before it.
    const auto same = std::find_if(m_unsaved.begin(), m_unsaved.end(),
                                   [&](const BoutResult &r) { return r.boutId == result.boutId; });
    if (same != m_unsaved.end())
        *same = result;
    else
        m_unsaved << result;
    flushUnsaved();
}

// Tries every waiting result once and leaves in the list those that reached no disk. With three
// waiting and the second failing without a fallback file, the first and third are erased, the
// second stays, the timer starts and the operator is told. Later passes that fail again are silent
// until one goes through without an error, which arms the message again. Called by store, by the
// timer and by MayClose.
void TResultRecorder::flushUnsaved()
{
    bool stored = false;
    QString firstError, firstKept;
    // The loop has no step of its own: erase returns the next element, and a result that stays is
    // passed over with ++r.
    for (auto r = m_unsaved.begin(); r != m_unsaved.end();) {
        QString error, keptIn;
        TLocalResults::AlsoStore also;
        // Stays empty when no extra work is set. It refers to the loop's iterator, so it is good
        // for this one store call.
        if (m_inTransaction)
            also = [this, &r](QSqlDatabase &db, QString *why) { return m_inTransaction(db, *r, why); };
        if (m_local->store(*r, also, &error, &keptIn)) {
            stored = true;
        } else {
            qWarning("Pelmar: result not in %s: %s", qPrintable(m_local->path()), qPrintable(error));
            if (firstError.isEmpty()) {
                firstError = error;
                firstKept = keptIn;
            }
            // A fallback file is on the disk too: the next store that works brings it in.
            if (keptIn.isEmpty()) {
                ++r;
                continue;
            }
        }
        r = m_unsaved.erase(r);
    }
    // One kick serves the whole pass, since the sender reads what is unsent from the file itself.
    if (stored && m_link)
        m_link->kick();
    if (m_unsaved.isEmpty())
        m_retry->stop();
    else if (!m_retry->isActive())
        m_retry->start();
    UpdateSign();
    if (firstError.isEmpty()) {
        m_storeFailureTold = false;
        return;
    }
    if (m_storeFailureTold)
        return;
    m_storeFailureTold = true;
    tell(firstKept.isEmpty() ? lang::say(lang::results::StoreHeld, f.LanguageIndex).arg(m_local->path(), firstError)
                             : lang::say(lang::results::StoreFailed, f.LanguageIndex).arg(m_local->path(), firstError, firstKept));
}

// Anything but Yes keeps the console open, and No is the default button, so a stray Enter does not
// lose results.
bool TResultRecorder::MayClose()
{
    if (m_unsaved.isEmpty())
        return true;
    flushUnsaved(); // the disk may have room by now
    if (m_unsaved.isEmpty())
        return true;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Pelmar"),
                    lang::say(lang::results::CloseUnsaved, f.LanguageIndex).arg(m_unsaved.size()).arg(m_local->path()),
                    QMessageBox::Yes | QMessageBox::No, &f);
    box.setObjectName(QStringLiteral("PelmarMessageBox"));
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// The text is copied into the queued call. With the recorder as its context, Qt drops the message
// if the recorder is destroyed first.
void TResultRecorder::tell(const QString &text)
{
    // After the handler that decided the bout has finished: the decision shows first.
    QMetaObject::invokeMethod(this, [text] { ShowError(text); }, Qt::QueuedConnection);
}

// The old link goes first, and its destructor waits for its thread, so two senders do not push the
// same file at once. What the operator has been told is forgotten, because it concerned the former
// link.
void TResultRecorder::setServer(const ServerConfig &config)
{
    m_link.reset();
    m_server = config;
    m_loginRefusalTold = false;
    m_refusalsTold.clear();
    if (config.isSet()) {
        m_link = std::make_unique<TServerLink>(config, m_local->path(), m_password);
        // The link's thread is already running here, but its signals reach this thread through the
        // event queue, so none is missed before these connections are made.
        connect(m_link.get(), &TServerLink::statusChanged, this, &TResultRecorder::serverStatus);
        connect(m_link.get(), &TServerLink::resultRefused, this, &TResultRecorder::resultRefused);
    }
    UpdateSign();
}

// A new password may be refused as well, and that is news again, so the flag is cleared. Without a
// link the password is kept for the next one.
void TResultRecorder::setServerPassword(const QString &password)
{
    m_password = password;
    m_loginRefusalTold = false;
    if (m_link)
        m_link->setPassword(password);
}

// Tells of a refused login once until the server has been reached. Refused, network down, refused
// again gives one message; after a successful round the next refusal is told anew. A server that
// is merely out of reach changes the sign and nothing else.
void TResultRecorder::serverStatus(bool reaching, int, const QString &error, bool loginRefused)
{
    UpdateSign();
    if (reaching || !loginRefused) {
        if (reaching)
            m_loginRefusalTold = false;
        return;
    }
    if (m_loginRefusalTold)
        return;
    m_loginRefusalTold = true;
    const QString who = QStringLiteral("%1@%2/%3").arg(m_server.user, m_server.host, m_server.database);
    tell(lang::say(lang::results::LoginRefused, f.LanguageIndex).arg(who, error));
}

void TResultRecorder::resultRefused(const BoutResult &r, const QString &reason)
{
    UpdateSign();
    // Its closing lines store a bout again and the server may refuse each copy: told once.
    if (m_refusalsTold.contains(r.boutId))
        return;
    m_refusalsTold.insert(r.boutId);
    const QString who = QStringLiteral("%1 – %2").arg(r.shiroName, r.akaName);
    tell(lang::say(lang::results::ResultRefused, f.LanguageIndex).arg(r.boutNumber, r.category, who, reason));
}

// The states are tested by weight, and the first that applies decides the sign: results on no
// disk, no server set, then what the link last reported.
void TResultRecorder::UpdateSign()
{
    QLabel *sign = f.bssspResults;
    if (!sign)
        return;
    const int language = f.LanguageIndex;
    const QString alarm = QStringLiteral("color: #c80000; font-weight: bold;");
    // A result on no disk at all outweighs everything the server could say.
    if (!m_unsaved.isEmpty()) {
        sign->setText(lang::say(lang::results::SignNotSaved, language).arg(m_unsaved.size()));
        sign->setStyleSheet(alarm);
        sign->show();
        return;
    }
    if (!m_link) {
        sign->hide();
        return;
    }
    const int waiting = std::max(0, m_link->waiting());
    const int refused = m_link->refused();
    // The sign has room for one thing: what is refused shows while the server is reached,
    // and stays in the tooltip while it is not.
    const QString refusedText = refused > 0 ? lang::say(lang::results::SignRefused, language).arg(refused) : QString();
    // With nothing waiting and two results refused, the sign is red and counts the two; with none
    // refused it is green.
    if (m_link->reaching() && waiting == 0) {
        sign->setText(refused > 0 ? refusedText : lang::say(lang::results::SignReaching, language));
        sign->setStyleSheet(refused > 0 ? alarm : QStringLiteral("color: #006400;"));
    } else {
        sign->setText(lang::say(m_link->loginRefused() ? lang::results::SignLoginRefused : lang::results::SignNotReaching,
                                language)
                          .arg(waiting));
        sign->setStyleSheet(alarm);
    }
    // Set even when empty, so that an old refusal does not linger in the tooltip.
    sign->setToolTip(refusedText);
    sign->show();
}

// Gives the server's list corrected by this console's own, or the local results when the server
// gives an error. If the server holds ten results and two wait here, one of them a newer copy of a
// bout it has, the copy replaces the old entry, the other is appended, and eleven come back with
// both named in the warning. A warning does not mean an empty list; callers pass an empty string
// and show what it then holds.
QList<BoutResult> TResultRecorder::resultsForExport(QString *warning)
{
    QString error;
    if (m_link) {
        QList<BoutResult> all = m_link->fetchAll(&error);
        if (error.isEmpty()) {
            // What this console holds and the server does not (waiting, or refused there) is
            // this console's newest word on those bouts: it goes in, and the operator is told.
            QStringList reasons, missing;
            const QList<BoutResult> waiting = m_local->unsent(&error);
            const QList<BoutResult> refused = m_local->refused(&error, &reasons);
            // The console id is compared too, since the server's list holds the results of other
            // consoles as well.
            const auto add = [&](const BoutResult &r, const QString &line) {
                const auto held = std::find_if(all.begin(), all.end(), [&](const BoutResult &s) {
                    return s.consoleId == r.consoleId && s.boutId == r.boutId;
                });
                if (held != all.end())
                    *held = r;
                else
                    all << r;
                missing << line;
            };
            const int language = f.LanguageIndex;
            for (const BoutResult &r : waiting)
                add(r, lang::say(lang::results::MissingWaiting, language).arg(r.boutNumber, r.category));
            // Goes by index because the reasons run parallel to the results; value() gives an
            // empty text should one be absent.
            for (qsizetype i = 0; i < refused.size(); ++i)
                add(refused[i], lang::say(lang::results::MissingRefused, language)
                                    .arg(refused[i].boutNumber, refused[i].category, reasons.value(i)));
            if (!missing.isEmpty())
                *warning = lang::say(lang::results::ServerExportMissing, language).arg(missing.join(QLatin1Char('\n')));
            if (!error.isEmpty())
                *warning += (warning->isEmpty() ? QString() : QStringLiteral("\n")) + m_local->path() +
                            QStringLiteral(": ") + error;
            return all;
        }
        *warning = lang::say(lang::results::ServerExportFailed, f.LanguageIndex).arg(error);
        // The server's error is already in the warning. Cleared, it cannot be taken for an error
        // of the local file below.
        error.clear();
    }
    const QList<BoutResult> own = m_local->all(&error);
    if (!error.isEmpty())
        *warning += (warning->isEmpty() ? QString() : QStringLiteral("\n")) + m_local->path() + QStringLiteral(": ") + error;
    return own;
}

// A warning does not stop the export: the operator sees it and the file is still written, even
// from an empty list. False means that saving failed.
bool TResultRecorder::ExportCsv(const QString &file)
{
    QString warning, error;
    const QList<BoutResult> list = resultsForExport(&warning);
    if (!warning.isEmpty())
        ShowError(warning);
    if (!SaveAtomically(file, ResultsCsv(list), &error)) {
        ShowError(lang::say(lang::results::ExportFailed, f.LanguageIndex).arg(file, error));
        return false;
    }
    return true;
}

// Unlike the CSV export, an empty list ends here with a message, and nothing is printed. False
// covers both that case and a printer that fails.
bool TResultRecorder::PrintSheet(QPrinter &printer, SheetGrouping by)
{
    QString warning;
    const QList<BoutResult> list = resultsForExport(&warning);
    if (!warning.isEmpty())
        ShowError(warning);
    if (list.isEmpty()) {
        ShowMessage(lang::say(lang::results::NothingToExport, f.LanguageIndex));
        return false;
    }
    if (!PrintResultsSheet(printer, list, by, f.LanguageIndex, QDate::currentDate())) {
        // Printing to a file sets an output file name, so the message names that file, and
        // otherwise the printer.
        ShowError(lang::say(lang::msg::PrintFailed, f.LanguageIndex)
                      .arg(printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName()));
        return false;
    }
    return true;
}

void TResultRecorder::ExportCsvClick()
{
    const QString file = QFileDialog::getSaveFileName(&f, f.EredmenyCsv->text(), QStringLiteral("results.csv"),
                                                      QStringLiteral("CSV (*.csv)"));
    if (!file.isEmpty())
        ExportCsv(file);
}

// The printer is held by reference, so the dialog's choices are made on the very object that
// PrintSheet prints to.
void TResultRecorder::SheetClick(SheetGrouping by)
{
    QPrinter &printer = StoryPrinter(f);
    QPrintDialog dialog(&printer, &f);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() == QDialog::Accepted)
        PrintSheet(printer, by);
}

// Changes nothing until the dialog is accepted. The password field is filled from memory, and the
// password is not among the settings written at the end.
void TResultRecorder::ServerClick()
{
    using namespace lang::results;
    const int language = f.LanguageIndex;
    QDialog dialog(&f);
    dialog.setObjectName(QStringLiteral("ResultServerDialog"));
    dialog.setWindowTitle(lang::say(ServerWindow, language));
    auto *form = new QFormLayout(&dialog);
    auto *host = new QLineEdit(m_server.host, &dialog);
    auto *port = new QSpinBox(&dialog);
    // The range has to come before the value: a spin box starts with 0 to 99 and would cut 5432
    // down to 99. A stored port beyond the range is shown as the nearest limit.
    port->setRange(1, 65535);
    port->setValue(m_server.port);
    auto *database = new QLineEdit(m_server.database, &dialog);
    auto *user = new QLineEdit(m_server.user, &dialog);
    auto *password = new QLineEdit(m_password, &dialog);
    password->setEchoMode(QLineEdit::Password);
    for (auto [widget, name] : {std::pair<QWidget *, const char *>{host, "Host"}, {port, "Port"}, {database, "Database"},
                                {user, "User"}, {password, "Password"}})
        widget->setObjectName(QLatin1String(name));
    form->addRow(lang::say(ServerHost, language), host);
    form->addRow(lang::say(ServerPort, language), port);
    form->addRow(lang::say(ServerDatabase, language), database);
    form->addRow(lang::say(ServerUser, language), user);
    form->addRow(lang::say(ServerPassword, language), password);
    auto *note = new QLabel(lang::say(ServerPasswordNote, language), &dialog);
    note->setWordWrap(true);
    form->addRow(note);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ServerConfig config;
    config.host = host->text().trimmed();
    config.port = port->value();
    config.database = database->text().trimmed();
    config.user = user->text().trimmed();
    // Set before setServer, which hands m_password to the new link for its first login. It is not
    // trimmed like the other fields, as a space may belong to it.
    m_password = password->text();
    if (config != m_server) {
        setServer(config);
    } else {
        // Same server, so the link lives on. The password and the retry are queued to the sender
        // in this order, so refused results are offered under the new login.
        setServerPassword(m_password);
        // Confirmed again: what the server refused is offered to it once more.
        m_refusalsTold.clear();
        if (m_link)
            m_link->retryRefused();
    }
    f.WriteSettings();
}

} // namespace pelmar
