// The tournament commands on the console: the card of the bout on the console, shown beside
// SHIRO and AKA and on the board; the bout list, imported from CSV and kept in the data folder
// with its done marks; loading the next bout. A decided bout's card never changes (its result
// is stored from it), so another bout is loaded only in the reset state.

#include "app/Pelmar.h"

#include "display/Kijelzo.h"
#include "lang/TournamentTexts.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/StatusBar.h"
#include "results/ResultRecorder.h"
#include "tournament/Contestants.h"
#include "tournament/DoneJournal.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUuid>

namespace pelmar {

namespace {

namespace tt = lang::tournament;

// A bout list is a few hundred rows; anything this big is the wrong file.
constexpr qint64 MaxListBytes = 16 * 1024 * 1024;

QString clubAndCountry(const Fighter &f)
{
    QStringList parts;
    if (!f.club.isEmpty())
        parts << f.club;
    if (!f.country.isEmpty())
        parts << f.country;
    return parts.join(QStringLiteral(", "));
}

QString fighterLine(const Fighter &f)
{
    const QString extra = clubAndCountry(f);
    return extra.isEmpty() ? f.name : f.name + QStringLiteral(" (") + extra + u')';
}

// "SHIRO" alone without a name, as the label always read; with one, the name beside it.
void label(QLabel *l, const char *word, const Fighter &f)
{
    const QString plain = QLatin1String(word);
    if (f.name.isEmpty()) {
        l->setText(plain);
        l->setToolTip(QString());
        return;
    }
    const QString full = plain + QStringLiteral("  ") + fighterLine(f);
    l->setText(QFontMetrics(l->font()).elidedText(full, Qt::ElideRight, l->width() - 6));
    l->setToolTip(full);
}

} // namespace

void TPelmarform::setupTournament()
{
    bssspTournament = bsSkinStatusBar1->addSign(QStringLiteral("bssspTournament"), 440);
    bssspTournament->setStyleSheet(QStringLiteral("color: #0048a0; font-weight: bold;"));
    TTournamentNotice = new QTimer(this);
    TTournamentNotice->setObjectName(QStringLiteral("TTournamentNotice"));
    TTournamentNotice->setSingleShot(true);
    TTournamentNotice->setInterval(8000);
    connect(TTournamentNotice, &QTimer::timeout, bssspTournament, &QLabel::hide);

    connect(Versenyzok, &QAction::triggered, this, &TPelmarform::VersenyzokClick);
    connect(SorsolasBe, &QAction::triggered, this, &TPelmarform::SorsolasBeClick);
    connect(KovetkezoMerkozes, &QAction::triggered, this, &TPelmarform::KovetkezoMerkozesClick);

    // Made now, hidden: its next-bout button is what the key table's key clicks.
    FContestants = new TContestants(this);
    connect(this, &TPelmarform::LanguageChanged, FContestants, &TContestants::SetLanguage);
    FContestants->hide();
    LoadBoutListFrom(BoutListPath());
}

bool TPelmarform::LoadBoutListFrom(const QString &path)
{
    BoutListFile = path;
    BoutList.clear();
    BoutListId.clear();
    CardEntry = -1;
    QFile file(path);
    bool read = false;
    if (file.open(QIODevice::ReadOnly))
        read = DeserializeBoutList(file.read(MaxListBytes), &BoutList, &BoutListId);
    QFile journal(DoneJournalPath(path));
    if (read && journal.open(QIODevice::ReadOnly))
        ApplyDoneMarks(journal.readAll(), BoutListId, &BoutList);
    if (FContestants)
        FContestants->ShowList();
    return read;
}

bool TPelmarform::SaveBoutList()
{
    BoutListId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString error;
    QDir().mkpath(QFileInfo(BoutListFile).absolutePath());
    if (SaveAtomically(BoutListFile, SerializeBoutList(BoutList, BoutListId), &error)) {
        // The old list's marks: they carry its id and would mark nothing, but need not stay.
        QFile::remove(DoneJournalPath(BoutListFile));
        return true;
    }
    // The list works on in memory; the operator learns it will not survive a restart.
    TournamentNotice(lang::say(tt::ListNotKept, LanguageIndex).arg(error));
    return false;
}

bool TPelmarform::KeepDoneMark(int entry)
{
    QString error;
    if (AppendDoneMark(DoneJournalPath(BoutListFile), BoutListId, entry, BoutList[entry].resultId, &error))
        return true;
    TournamentNotice(lang::say(tt::ListNotKept, LanguageIndex).arg(error));
    return false;
}

bool TPelmarform::SetCard(const BoutCard &given, int entry)
{
    BoutCard card = given;
    StripControls(&card);
    if (BoutDecided() && !(card == Card && entry == CardEntry))
        return false;
    Card = card;
    CardEntry = entry;
    // A card emptied, or a list's bout loaded, is no bracket's bout any more; a name mended in
    // the contestants window keeps the bout where it is.
    if ((card.isEmpty() || entry >= 0) && CardCategory > 0) {
        CardCategory = CardBracketBout = 0;
        BracketLinkChanged();
    }
    ShowCardOnDisplay();
    if (FContestants)
        FContestants->ShowCard();
    BoutChanged();
    return true;
}

void TPelmarform::ShowCardOnDisplay()
{
    label(LabelShiro, "SHIRO", Card.shiro);
    label(LabelAka, "AKA", Card.aka);
    if (!Display)
        return;
    Display->ShiroName = Card.shiro.name;
    Display->AkaName = Card.aka.name;
    Display->ShiroClub = Card.shiro.club;
    Display->AkaClub = Card.aka.club;
    Display->ShiroCountry = Card.shiro.country;
    Display->AkaCountry = Card.aka.country;
    Display->ShowNames(CBInvert->isChecked());
}

bool TPelmarform::ReadyForNewBout() const { return !Model->started() && !Model->decided(); }

bool TPelmarform::LoadBout(int entry)
{
    if (entry < 0 || entry >= BoutList.size())
        return false;
    if (!ReadyForNewBout()) {
        TournamentNotice(lang::say(tt::NotReady, LanguageIndex));
        return false;
    }
    // A decided bout is played again only by the command that says it replaces the result.
    if (BoutList[entry].done) {
        TournamentNotice(lang::say(tt::AlreadyDone, LanguageIndex).arg(BoutList[entry].card.boutNumber));
        return false;
    }
    const BoutCard &card = BoutList[entry].card;
    SetCard(card, entry);
    if (FContestants)
        FContestants->ShowList();
    TournamentNotice(lang::say(tt::Loaded, LanguageIndex).arg(card.boutNumber, card.shiro.name, card.aka.name));
    return true;
}

bool TPelmarform::ReplayBout(int entry)
{
    if (entry < 0 || entry >= BoutList.size() || !BoutList[entry].done)
        return false;
    if (!ReadyForNewBout()) {
        TournamentNotice(lang::say(tt::NotReady, LanguageIndex));
        return false;
    }
    BoutEntry &e = BoutList[entry];
    // The result the replay replaces: the one its mark names, or for a mark of an older version
    // the newest result of this console for the same bout.
    QString winner;
    if (Results) {
        QString error;
        BoutResult found;
        for (const BoutResult &r : Results->local().all(&error)) {
            BoutCard stored;
            stored.category = r.category;
            stored.boutNumber = r.boutNumber;
            stored.shiro.name = r.shiroName;
            stored.aka.name = r.akaName;
            const bool match = e.resultId.isEmpty() ? r.consoleId == Results->consoleId() && SameBout(stored, e.card) &&
                                                          (found.boutId.isEmpty() || r.decidedAt > found.decidedAt)
                                                    : r.boutId == e.resultId;
            if (match)
                found = r;
        }
        if (!found.boutId.isEmpty()) {
            e.resultId = found.boutId;
            const QString name = found.winner == QLatin1String("shiro") ? found.shiroName
                                 : found.winner == QLatin1String("aka") ? found.akaName
                                                                        : QString();
            if (!name.isEmpty())
                winner = lang::say(tt::ReplayWinner, LanguageIndex).arg(name);
        }
    }
    QMessageBox box(QMessageBox::Question, lang::say(tt::ReplayCaption, LanguageIndex),
                    lang::say(tt::ReplayQuestion, LanguageIndex)
                        .arg(e.card.boutNumber, e.card.shiro.name, e.card.aka.name, winner),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("PelmarMessageBox"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
        return false;
    const BoutCard card = e.card;
    SetCard(card, entry);
    if (FContestants)
        FContestants->ShowList();
    TournamentNotice(lang::say(tt::Loaded, LanguageIndex).arg(card.boutNumber, card.shiro.name, card.aka.name));
    return true;
}

void TPelmarform::KovetkezoMerkozesClick()
{
    if (NextBracketBout())
        return;
    const int next = NextPendingBout(BoutList);
    if (next < 0) {
        TournamentNotice(lang::say(tt::ListDone, LanguageIndex));
        return;
    }
    LoadBout(next);
}

void TPelmarform::VersenyzokClick()
{
    FContestants->ShowCard();
    FContestants->ShowList();
    FContestants->show();
    FContestants->raise();
    FContestants->activateWindow();
}

void TPelmarform::SorsolasBeClick()
{
    if (BoutUnderWay()) {
        ShowMessage(lang::say(tt::ImportDuringBout, LanguageIndex));
        return;
    }
    QFileDialog dialog(this, lang::say(tt::Import, LanguageIndex), QString(),
                       QStringLiteral("CSV (*.csv *.txt);;* (*)"));
    dialog.setObjectName(QStringLiteral("OpenBoutList"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    ImportBoutListFile(dialog.selectedFiles().constFirst());
}

bool TPelmarform::ImportBoutListFile(const QString &path)
{
    // The new list would take the bout on the console out of its place, like Open its story.
    if (BoutUnderWay()) {
        ShowMessage(lang::say(tt::ImportDuringBout, LanguageIndex));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowError(lang::say(tt::CannotReadList, LanguageIndex).arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    if (file.size() > MaxListBytes) {
        ShowError(lang::say(tt::TooBig, LanguageIndex).arg(QDir::toNativeSeparators(path)));
        return false;
    }
    const BoutListParse parse = ParseBoutList(file.readAll());
    if (parse.spreadsheet) {
        ShowError(lang::say(tt::Spreadsheet, LanguageIndex));
        return false;
    }
    if (parse.noHeader) {
        ShowError(lang::say(tt::NoHeader, LanguageIndex));
        return false;
    }
    if (!parse.missing.isEmpty()) {
        QStringList names;
        for (BoutColumn c : parse.missing)
            names << lang::say(c == BoutColumn::ShiroName ? tt::ShiroNameColumn : tt::AkaNameColumn, LanguageIndex);
        ShowError(lang::say(tt::MissingColumns, LanguageIndex).arg(names.join(QStringLiteral(", "))));
        return false;
    }
    if (parse.bouts.isEmpty()) {
        QString text = lang::say(tt::NothingToImport, LanguageIndex);
        if (!parse.bad.isEmpty())
            text += u'\n' + BadRowsText(parse.bad.mid(0, 20), LanguageIndex);
        ShowError(text);
        return false;
    }
    int open = 0;
    for (const BoutEntry &e : BoutList)
        open += e.done ? 0 : 1;
    QList<BoutEntry> bouts = parse.bouts;
    QList<int> conflicts;
    const int kept = CarryDoneMarks(BoutList, &bouts, &conflicts);
    TBoutListPreview preview(QFileInfo(path).fileName(), parse, bouts, kept, conflicts, open, LanguageIndex, this);
    if (preview.exec() != QDialog::Accepted)
        return false;
    const bool saved = ImportBoutList(bouts);
    // After a failed save the notice says so; it stays.
    if (saved)
        TournamentNotice(lang::say(tt::Imported, LanguageIndex).arg(bouts.size()).arg(kept));
    return saved;
}

bool TPelmarform::ImportBoutList(const QList<BoutEntry> &list)
{
    // The card on the console stays; it is the new list's bout where the list names it.
    int entry = -1;
    if (CardEntry >= 0)
        for (int i = 0; i < list.size() && entry < 0; ++i)
            if (SameBout(list[i].card, Card))
                entry = i;
    BoutList = list;
    CardEntry = entry;
    const bool kept = SaveBoutList();
    if (FContestants)
        FContestants->ShowList();
    BoutChanged();
    return kept;
}

void TPelmarform::TournamentNotice(const QString &text)
{
    // The status bar cuts it short where there is no room; the tooltip keeps it whole.
    bssspTournament->setText(text);
    bssspTournament->setToolTip(text);
    bssspTournament->show();
    TTournamentNotice->start();
    if (FContestants)
        FContestants->LabelNotice->setText(text);
}

void TPelmarform::CardBoutDecided()
{
    if (FContestants)
        FContestants->ShowCard(); // read-only from now on
    if (CardEntry < 0 || CardEntry >= BoutList.size())
        return;
    // The result is stored under the id the mark keeps; a replay reuses the id of the result it
    // replaces.
    BoutEntry &e = BoutList[CardEntry];
    if (Results) {
        if (Results->boutId().isEmpty())
            Results->setBoutId(e.resultId.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : e.resultId);
        e.resultId = Results->boutId();
    }
    e.done = true;
    KeepDoneMark(CardEntry);
    if (FContestants)
        FContestants->ShowList();
}

void TPelmarform::CardBoutReset()
{
    if (Card.isEmpty() && CardEntry < 0 && CardCategory == 0)
        return;
    BoutCard next;
    next.tournament = Card.tournament;
    next.area = Card.area;
    next.category = Card.category;
    // Reset ends the bracket's bout on the console: the next one comes from Next bout.
    if (CardCategory > 0) {
        CardCategory = CardBracketBout = 0;
        BracketLinkChanged();
    }
    SetCard(next);
}

QString TPelmarform::CardStoryLine() const
{
    if (!Card.hasNames())
        return {};
    return lang::pick(tt::StoryNames, LanguageIndex) + QStringLiteral("SHIRO ") + fighterLine(Card.shiro) +
           QStringLiteral(" - AKA ") + fighterLine(Card.aka);
}

} // namespace pelmar
