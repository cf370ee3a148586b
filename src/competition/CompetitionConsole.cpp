// The tournament's commands on the console: its two windows, Next bout from the brackets, and
// each decided bracket bout's record, stored in the transaction of its result.

#include "app/Pelmar.h"

#include "bout/BoutFeed.h"
#include "bout/BoutTime.h"
#include "competition/BracketWindow.h"
#include "competition/Competition.h"
#include "competition/EntriesWindow.h"
#include "lang/CompetitionTexts.h"
#include "lang/TournamentTexts.h"
#include "match/Ido.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "app/StoryPrinter.h"
#include "sheets/TournamentSheets.h"
#include "results/ResultRecorder.h"
#include "tournament/Contestants.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QPrintDialog>
#include <QPrinter>

namespace pelmar {

namespace {

namespace ct = lang::competition;

// The tournament's file is the results file: opened when first needed, so a console that never
// makes a tournament never touches it before its first result.
constexpr const char *AreaSection = "Tournament";

bool OpenCompetition(TPelmarform &f)
{
    if (!f.Competition || !f.Results)
        return false;
    QString error;
    // An area's console works the tournament on the results' server, with every other area.
    if (f.Competition->area() > 0) {
        const ServerConfig server = f.Results->server();
        if (!server.isSet()) {
            f.TournamentNotice(lang::say(ct::AreaNeedsServer, f.LanguageIndex));
            return false;
        }
        if (f.Competition->openServer(server, f.Results->serverPassword(), &error))
            return true;
        f.TournamentNotice(lang::say(ct::ServerOutOfReach, f.LanguageIndex).arg(error));
        return false;
    }
    if (f.Competition->open(f.Results->path(), &error))
        return true;
    f.TournamentNotice(lang::say(ct::CannotOpen, f.LanguageIndex).arg(f.Results->path(), error));
    return false;
}


// A results file that already holds a tournament is opened at start, so Next bout takes its
// brackets at once; one without is left exactly as it is.
bool HoldsTournament(const QString &path)
{
    if (!QFile::exists(path))
        return false;
    bool made = false;
    const QString connection = QStringLiteral("pelmar-competition-peek");
    {
        QSqlDatabase peek = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        peek.setDatabaseName(path);
        peek.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (peek.open()) {
            QSqlQuery q(peek);
            made = q.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'tournament_schema_version'")) && q.next();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return made;
}

void OpenIfMade(TPelmarform &f)
{
    // The settings are read by now.
    f.Competition->setArea(TIniFile(f.SettingsPath).readInteger(QLatin1String(AreaSection), QStringLiteral("Area"), 0));
    if (f.Results && !f.Competition->isOpen() && (f.Competition->area() > 0 || HoldsTournament(f.Results->path())))
        OpenCompetition(f);
}

// The console's area: 0 alone on its results file, else one area of the server's tournament.
// Changed only between bouts, so no bout is left between two tournaments.
void AreaClick(TPelmarform &f)
{
    if (!f.ReadyForNewBout()) {
        f.TournamentNotice(lang::say(lang::tournament::NotReady, f.LanguageIndex));
        return;
    }
    bool ok = false;
    const int area = QInputDialog::getInt(&f, lang::say(ct::AreaWindow, f.LanguageIndex),
                                          lang::say(ct::AreaQuestion, f.LanguageIndex), f.Competition->area(), 0, 99, 1, &ok);
    if (!ok || area == f.Competition->area())
        return;
    f.Competition->setArea(area);
    TIniFile ini(f.SettingsPath);
    ini.writeInteger(QLatin1String(AreaSection), QStringLiteral("Area"), area);
    if (!ini.save())
        qWarning("Pelmar: the area is not kept in the settings: %s", qPrintable(ini.errorString()));
    // The bracket bout of the other tournament leaves the console.
    if (f.CardCategory > 0) {
        f.CardCategory = f.CardBracketBout = 0;
        f.BracketLinkChanged();
        f.SetCard(BoutCard{f.Card.tournament, f.Card.area, f.Card.category, {}, {}, {}});
    }
    if (area > 0 || f.Competition->onServer() || HoldsTournament(f.Results->path()))
        OpenCompetition(f);
}

const bracket::BracketBout *CardBout(const TPelmarform &f)
{
    if (f.CardCategory <= 0 || !f.Competition)
        return nullptr;
    const tournamentdb::StoredCategory *c = f.Competition->category(f.CardCategory);
    return c && c->bracket ? c->bracket->bout(f.CardBracketBout) : nullptr;
}

// The decided bout on the console as its bracket's record: SHIRO stands on the bracket's first
// side, AKA on its second.
void ExpectDecision(TPelmarform &f)
{
    const bracket::BracketBout *b = CardBout(f);
    if (!b || !f.Model->decided() || !f.Results || f.Results->boutId().isEmpty())
        return;
    bracket::Result result;
    if (f.Model->how() == Decision::Draw || f.Model->winner() == Contestant::None) {
        result.outcome = bracket::Outcome::Draw;
    } else {
        result.outcome = bracket::Outcome::Win;
        result.winner = f.Model->winner() == Contestant::Shiro ? b->entryA : b->entryB;
    }
    result.score = {f.Model->shiro().halves, f.Model->aka().halves};
    for (int i = 0; i < PenaltyCount; ++i)
        if (f.Model->penalties()[std::size_t(i)])
            ++result.penalties[PenaltySteps[std::size_t(i)].shiro ? 0 : 1];
    const QDateTime at = f.Model->decidedAt().isValid() ? f.Model->decidedAt() : QDateTime::currentDateTime();
    f.Competition->expect(f.Results->boutId(),
                          {f.CardCategory, {bracket::RecordKind::Decided, b->number, result, at.toMSecsSinceEpoch(), {}},
                           f.Results->consoleId()});
    f.Competition->setLastFought({b->entryA, b->entryB});
}

Fighter FighterOf(const TCompetition &competition, int entryId)
{
    Fighter fighter;
    if (const tournamentdb::EntryRow *e = competition.entry(entryId)) {
        fighter.name = e->name;
        fighter.club = e->club;
        fighter.country = e->country;
    }
    return fighter;
}

struct SheetCommand {
    const char *name;
    sheets::TournamentSheet sheet;
};
const SheetCommand SheetCommands[] = {
    {"LapAgrak", sheets::TournamentSheet::Brackets},     {"LapSorsolas", sheets::TournamentSheet::Draw},
    {"LapEredmenyek", sheets::TournamentSheet::Results}, {"LapEremtabla", sheets::TournamentSheet::Medals},
    {"LapOklevelek", sheets::TournamentSheet::Certificates},
};

void PrintSheetClick(TPelmarform &f, sheets::TournamentSheet sheet)
{
    if (!OpenCompetition(f))
        return;
    QPrinter &printer = StoryPrinter(f);
    QPrintDialog dialog(&printer, &f);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    const sheets::SheetHeading heading{f.Card.tournament, QDate::currentDate()};
    if (!sheets::PrintTournamentSheet(printer, sheet, f.Competition->categories(), heading, f.LanguageIndex, &error))
        ShowError(error);
}

} // namespace

void TPelmarform::setupCompetition()
{
    Competition = new TCompetition(this);
    Competition->setObjectName(QStringLiteral("Competition"));

    // Beside the bout list's commands, before the results'.
    const QList<QAction *> actions = Verseny->actions();
    const int after = int(actions.indexOf(KovetkezoMerkozes));
    QAction *before = after >= 0 && after + 1 < actions.size() ? actions[after + 1] : nullptr;
    auto item = [&](const char *name) {
        auto *action = new QAction(QLatin1String(name), this);
        action->setObjectName(QLatin1String(name));
        Verseny->insertAction(before, action);
        return action;
    };
    Nevezesek = item("Nevezesek");
    Agrak = item("Agrak");
    connect(item("Terulet"), &QAction::triggered, this, [this] { AreaClick(*this); });
    connect(Nevezesek, &QAction::triggered, this, &TPelmarform::NevezesekClick);
    connect(Agrak, &QAction::triggered, this, &TPelmarform::AgrakClick);
    // The printed sheets of the tournament made here, each through the print dialog (a PDF too).
    auto *sheetMenu = new QMenu(QStringLiteral("Versenylapok"), this);
    sheetMenu->setObjectName(QStringLiteral("Versenylapok"));
    Verseny->insertMenu(before, sheetMenu);
    for (const SheetCommand &command : SheetCommands) {
        auto *action = sheetMenu->addAction(QLatin1String(command.name));
        action->setObjectName(QLatin1String(command.name));
        const sheets::TournamentSheet sheet = command.sheet;
        connect(action, &QAction::triggered, this, [this, sheet] { PrintSheetClick(*this, sheet); });
    }

    // The decision's record goes in with its result, or waits with it.
    Results->setInTransaction([this](QSqlDatabase &db, const BoutResult &result, QString *error) {
        return Competition->decisionInTransaction(db, result.boutId, error);
    });
    // A bout loaded but not begun that its bracket decided meanwhile (a withdrawal, a walkover)
    // leaves the console, so that nobody fights it.
    connect(Competition, &TCompetition::changed, this, [this] {
        if (CardCategory <= 0 || Model->started())
            return;
        const bracket::BracketBout *b = CardBout(*this);
        if (!b || b->state != bracket::BoutState::Decided)
            return;
        CardCategory = CardBracketBout = 0;
        BracketLinkChanged();
        SetCard(BoutCard{Card.tournament, Card.area, Card.category, {}, {}, {}});
    });
    // After the results' own handler, which names the result's id.
    connect(Model, &Bout::decidedNow, this, [this] { ExpectDecision(*this); });
    // A bracket bout that starts is no longer the next to call, and its result can no longer be
    // corrected behind it.
    Feed->follow(BoutFeed::Stage::Results, Competition, [this] {
        Competition->setQuiet(Model->started() && !Model->decided());
        if (CardCategory <= 0 || !Model->started())
            return;
        const bracket::BracketBout *b = CardBout(*this);
        if (!b || b->started || b->state != bracket::BoutState::Ready)
            return;
        Competition->markStarted(CardCategory, b->number);
    });
    QTimer::singleShot(0, this, [this] { OpenIfMade(*this); });
    // Next bout's key answers once a category is drawn.
    connect(Competition, &TCompetition::changed, this, [this] {
        if (FContestants)
            FContestants->ShowList();
    });
    connect(Competition, &TCompetition::refused, this, [this](const QString &category, int bout, const QString &reason) {
        ShowError(lang::say(ct::BracketRefused, LanguageIndex).arg(category).arg(bout).arg(reason));
    });
}

bool TPelmarform::NextBracketBout()
{
    if (!Competition || !Results)
        return false;
    // Without a tournament made here the bout list goes on as it always did, and the results
    // file is not touched.
    if (!Competition->isOpen() && Competition->area() == 0 && !HoldsTournament(Results->path()))
        return false;
    if (!OpenCompetition(*this) || !Competition->drawn())
        return false;
    if (!ReadyForNewBout()) {
        TournamentNotice(lang::say(lang::tournament::NotReady, LanguageIndex));
        return true;
    }
    QString error;
    Competition->setConsoleId(Results->consoleId());
    const std::optional<TCompetition::Call> call = Competition->takeNext({CardCategory, CardBracketBout}, &error);
    if (!error.isEmpty()) {
        TournamentNotice(lang::say(Competition->onServer() ? ct::ServerOutOfReach : ct::NotTaken, LanguageIndex).arg(error));
        return true;
    }
    if (!call) {
        const bool ended = std::all_of(Competition->categories().begin(), Competition->categories().end(),
                                       [](const tournamentdb::StoredCategory &c) { return !c.bracket || c.bracket->ended(); });
        TournamentNotice(lang::say(ended ? ct::AllDecided : ct::NoReadyBout, LanguageIndex));
        return true;
    }
    LoadBracketBout(call->categoryId, call->bout);
    return true;
}

bool TPelmarform::BracketsDrawn() const { return Competition && Competition->isOpen() && Competition->drawn(); }

bool TPelmarform::LoadBracketBout(int categoryId, int number)
{
    if (!OpenCompetition(*this))
        return false;
    if (!ReadyForNewBout()) {
        TournamentNotice(lang::say(lang::tournament::NotReady, LanguageIndex));
        return false;
    }
    const tournamentdb::StoredCategory *c = Competition->category(categoryId);
    const bracket::BracketBout *b = c && c->bracket ? c->bracket->bout(number) : nullptr;
    if (!b || b->state != bracket::BoutState::Ready) {
        TournamentNotice(lang::say(ct::NotReadyBout, LanguageIndex).arg(number));
        return false;
    }
    BoutCard card;
    card.tournament = Card.tournament;
    card.area = Card.area;
    card.category = c->category.name;
    card.boutNumber = QString::number(number);
    card.shiro = FighterOf(*Competition, b->entryA);
    card.aka = FighterOf(*Competition, b->entryB);
    if (!SetCard(card))
        return false;
    CardCategory = categoryId;
    CardBracketBout = number;
    BracketLinkChanged();

    // The category's bout type and times, as the times dialog's OK would take them.
    rgTipus->setItemIndex(c->category.boutType);
    if (FIdo && c->category.matchMs > 0) {
        FIdo->MEMIdo->setText(ClockText(c->category.matchMs));
        FIdo->MEF->setText(ClockText(c->category.warningMs));
        FIdo->CBH->setChecked(c->category.extensionMs > 0);
        FIdo->MEH->setEnabled(c->category.extensionMs > 0);
        FIdo->MEH->setText(ClockText(c->category.extensionMs));
        FIdo->BBtnOkClick();
    }
    if (FContestants)
        FContestants->ShowList();
    TournamentNotice(lang::say(lang::tournament::Loaded, LanguageIndex).arg(card.boutNumber, card.shiro.name, card.aka.name));
    BoutChanged();
    return true;
}

void TPelmarform::BracketLinkChanged()
{
    // Only a pool's bout may end level; every other bracket bout needs a winner.
    const bracket::BracketBout *b = CardCategory > 0 && OpenCompetition(*this) ? CardBout(*this) : nullptr;
    Model->setDrawAllowed(!b || b->stage == bracket::Stage::Pool);
    // A decided bout brought back from the journal: its record may not have reached the file.
    if (b && Model->decided())
        ExpectDecision(*this);
}

void TPelmarform::NevezesekClick()
{
    if (!OpenCompetition(*this))
        return;
    if (!FNevezesek) {
        FNevezesek = new TFNevezesek(*this);
        connect(this, &TPelmarform::LanguageChanged, FNevezesek, &TFNevezesek::SetLanguage);
    }
    FNevezesek->Refresh();
    FNevezesek->show();
    FNevezesek->raise();
    FNevezesek->activateWindow();
}

void TPelmarform::AgrakClick()
{
    if (!OpenCompetition(*this))
        return;
    if (!FAgrak) {
        FAgrak = new TFAgrak(*this);
        connect(this, &TPelmarform::LanguageChanged, FAgrak, &TFAgrak::SetLanguage);
    }
    FAgrak->Refresh();
    FAgrak->show();
    FAgrak->raise();
    FAgrak->activateWindow();
}

} // namespace pelmar
