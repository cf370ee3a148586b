#include "results/ResultRecorder.h"

#include "app/Pelmar.h"
#include "lang/ResultTexts.h"
#include "match/BoutSnapshot.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "record/StoryPrint.h"

#include <QAction>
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
#include <QUuid>

namespace pelmar {

void TPelmarform::setupResults()
{
    Results = new TResultRecorder(*this);
    Results->setObjectName(QStringLiteral("Results"));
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
    bssspResults = new QLabel(bsSkinStatusBar1);
    bssspResults->setObjectName(QStringLiteral("bssspResults"));
    bssspResults->setGeometry(440, 1, 230, 19);
    bssspResults->hide();
}

TResultRecorder::TResultRecorder(TPelmarform &console)
    : QObject(&console), f(console),
      m_local(std::make_unique<TLocalResults>(TLocalResults::DefaultPath(),
                                              QStringLiteral("pelmar-results-") + QUuid::createUuid().toString(QUuid::Id128))),
      m_consoleId(TLocalResults::ConsoleId())
{
}

TResultRecorder::~TResultRecorder() = default;

void TResultRecorder::setPath(const QString &path)
{
    const QString connection = QStringLiteral("pelmar-results-") + QUuid::createUuid().toString(QUuid::Id128);
    m_local = std::make_unique<TLocalResults>(path, connection);
    if (m_server.isSet())
        setServer(ServerConfig(m_server));
}

void TResultRecorder::Decided()
{
    // Decided again before Reset, it is still the same bout: its result is updated.
    if (m_boutId.isEmpty())
        m_boutId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    store();
}

void TResultRecorder::StoryGrew()
{
    if (!m_boutId.isEmpty())
        store();
}

void TResultRecorder::Reset() { m_boutId.clear(); }

void TResultRecorder::store()
{
    const BoutResult result = MakeResult(CaptureBout(f), m_consoleId, m_boutId);
    QString error, keptIn;
    if (m_local->store(result, &error, &keptIn)) {
        m_storeFailureTold = false;
        if (m_link)
            m_link->kick();
        return;
    }
    qWarning("Pelmar: result not in %s: %s", qPrintable(m_local->path()), qPrintable(error));
    if (m_storeFailureTold)
        return;
    m_storeFailureTold = true;
    tell(keptIn.isEmpty() ? lang::say(lang::results::StoreLost, f.LanguageIndex).arg(m_local->path(), error)
                          : lang::say(lang::results::StoreFailed, f.LanguageIndex).arg(m_local->path(), error, keptIn));
}

void TResultRecorder::tell(const QString &text)
{
    // After the handler that decided the bout has finished: the decision shows first.
    QMetaObject::invokeMethod(this, [text] { ShowError(text); }, Qt::QueuedConnection);
}

void TResultRecorder::setServer(const ServerConfig &config)
{
    m_link.reset();
    m_server = config;
    m_loginRefusalTold = false;
    if (config.isSet()) {
        m_link = std::make_unique<TServerLink>(config, m_local->path());
        if (!m_password.isEmpty())
            m_link->setPassword(m_password);
        connect(m_link.get(), &TServerLink::statusChanged, this, &TResultRecorder::serverStatus);
    }
    UpdateSign();
}

void TResultRecorder::setServerPassword(const QString &password)
{
    m_password = password;
    m_loginRefusalTold = false;
    if (m_link)
        m_link->setPassword(password);
}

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

void TResultRecorder::UpdateSign()
{
    QLabel *sign = f.bssspResults;
    if (!sign)
        return;
    if (!m_link) {
        sign->hide();
        return;
    }
    const int language = f.LanguageIndex;
    const int waiting = std::max(0, m_link->waiting());
    if (m_link->reaching() && waiting == 0) {
        sign->setText(lang::say(lang::results::SignReaching, language));
        sign->setStyleSheet(QStringLiteral("color: #006400;"));
    } else {
        sign->setText(lang::say(m_link->loginRefused() ? lang::results::SignLoginRefused : lang::results::SignNotReaching,
                                language)
                          .arg(waiting));
        sign->setStyleSheet(QStringLiteral("color: #c80000; font-weight: bold;"));
    }
    sign->show();
}

QList<BoutResult> TResultRecorder::resultsForExport(QString *warning)
{
    QString error;
    if (m_link) {
        const QList<BoutResult> all = m_link->fetchAll(&error);
        if (error.isEmpty())
            return all;
        *warning = lang::say(lang::results::ServerExportFailed, f.LanguageIndex).arg(error);
        error.clear();
    }
    const QList<BoutResult> own = m_local->all(&error);
    if (!error.isEmpty())
        *warning += (warning->isEmpty() ? QString() : QStringLiteral("\n")) + m_local->path() + QStringLiteral(": ") + error;
    return own;
}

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

void TResultRecorder::SheetClick(SheetGrouping by)
{
    QPrinter &printer = StoryPrinter(f);
    QPrintDialog dialog(&printer, &f);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() == QDialog::Accepted)
        PrintSheet(printer, by);
}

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
    m_password = password->text();
    if (config != m_server)
        setServer(config);
    else
        setServerPassword(m_password);
    f.WriteSettings();
}

} // namespace pelmar
