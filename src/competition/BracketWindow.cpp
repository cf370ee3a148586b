/*
 * Lists one category's bouts, shows them drawn by TBracketTree, and lets the operator load a bout,
 * give a walkover, correct a result or release a taken bout. The shared state is m_category and
 * the current row of the list: a click in the tree moves that row, and the row's change marks and
 * scrolls the tree. Refresh rebuilds all the views from f.Competition, and the competition's
 * changed signal leads back to it while the window is visible. Walkovers and corrections are first
 * tried on a copy of the bracket and then appended to f.Competition, so the bracket on show is not
 * edited here.
 */
#include "competition/BracketWindow.h"

#include "app/Pelmar.h"
#include "competition/BracketTree.h"
#include "competition/Competition.h"
#include "lang/CompetitionTexts.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelmar {

namespace {

namespace ct = lang::competition;
using bracket::BoutState;
using bracket::BracketBout;
using bracket::Refusal;
using bracket::Stage;
using tournamentdb::StoredCategory;

// Ladders are counted from 0 and shown as letters: 0 gives A, 1 gives B, and a negative ladder is
// raised to 0 and gives A too. Decider leaves the switch and takes the return at the end, so a
// stage without a case would get that text as well.
QString StageText(const BracketBout &b, int language)
{
    switch (b.stage) {
    case Stage::Main: return lang::say(ct::StageMain, language).arg(b.round);
    case Stage::Repechage: return lang::say(ct::StageRepechage, language).arg(QChar(u'A' + std::max(0, b.ladder)));
    case Stage::Bronze: return lang::say(ct::StageBronze, language);
    case Stage::Final: return lang::say(ct::StageFinal, language);
    case Stage::Pool: return lang::say(ct::StagePool, language);
    case Stage::Decider: break;
    }
    return lang::say(ct::StageDecider, language);
}

// Scores are whole numbers of half points throughout this window, so 3 stands for one and a half;
// only here and in the correction dialog are they turned into points.
QString Points(int halves) { return QString::fromStdString(bracket::pointsText(halves)); }

} // namespace

// Builds the widgets first, then the layouts, then the connections, and asks for the texts last.
// The console is both the Qt parent, which deletes this window, and the source of the competition
// and of the bout now loaded (f).
TFAgrak::TFAgrak(TPelmarform &console) : QWidget(&console, Qt::Window), f(console)
{
    setObjectName(QStringLiteral("FAgrak"));
    resize(1200, 760);

    CBKategoria = new QComboBox(this);
    CBKategoria->setObjectName(QStringLiteral("CBKategoria"));
    // The tree first: the operator reads the bracket as drawn; the list stays a tab away.
    TCNezet = new QTabWidget(this);
    TCNezet->setObjectName(QStringLiteral("TCNezet"));
    SAAgrajz = new QScrollArea(TCNezet);
    SAAgrajz->setObjectName(QStringLiteral("SAAgrajz"));
    // Gives the tree the width of the view instead of its own size hint; the tree derives its zoom
    // from that width, so the bracket grows and shrinks with the window.
    SAAgrajz->setWidgetResizable(true);
    SAAgrajz->setBackgroundRole(QPalette::Base);
    TAgrajz = new TBracketTree;
    TAgrajz->setObjectName(QStringLiteral("TAgrajz"));
    // The tree is made without a parent; setWidget makes the scroll area its owner, which is why
    // nothing here deletes it.
    SAAgrajz->setWidget(TAgrajz);
    TMerkozesek = new QTreeWidget(TCNezet);
    TMerkozesek->setObjectName(QStringLiteral("TMerkozesek"));
    TMerkozesek->setColumnCount(6);
    TMerkozesek->setRootIsDecorated(false);
    TMerkozesek->setAlternatingRowColors(true);
    // The number and the stage take only the width of their text, leaving the rest to be shared by
    // both contestants and the result, whose texts are the long ones.
    TMerkozesek->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    TMerkozesek->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    TMerkozesek->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    TMerkozesek->header()->setSectionResizeMode(3, QHeaderView::Stretch);
    TMerkozesek->header()->setSectionResizeMode(4, QHeaderView::Stretch);
    LAllas = new QLabel(this);
    LAllas->setObjectName(QStringLiteral("LAllas"));
    LAllas->setTextFormat(Qt::PlainText);
    LAllas->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The standings are lined up with padding spaces, so their columns only stay straight in a
    // font of fixed width.
    QFont fixed(QStringLiteral("Liberation Mono"));
    fixed.setPointSize(10);
    LAllas->setFont(fixed);
    LBHivas = new QListWidget(this);
    LBHivas->setObjectName(QStringLiteral("LBHivas"));
    LBHivas->setWordWrap(true);
    LCallCaption = new QLabel(this);
    BBtnBetolt = new QPushButton(this);
    BBtnBetolt->setObjectName(QStringLiteral("BBtnBetolt"));
    BBtnKiken = new QPushButton(this);
    BBtnKiken->setObjectName(QStringLiteral("BBtnKiken"));
    BBtnJavit = new QPushButton(this);
    BBtnJavit->setObjectName(QStringLiteral("BBtnJavit"));
    BBtnFelszabadit = new QPushButton(this);
    BBtnFelszabadit->setObjectName(QStringLiteral("BBtnFelszabadit"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BBtnBetolt);
    buttons->addWidget(BBtnKiken);
    buttons->addWidget(BBtnJavit);
    buttons->addWidget(BBtnFelszabadit);
    buttons->addStretch();
    auto *left = new QVBoxLayout;
    left->addWidget(CBKategoria);
    TCNezet->addTab(SAAgrajz, QString());
    TCNezet->addTab(TMerkozesek, QString());
    left->addWidget(TCNezet, 3);
    left->addLayout(buttons);
    left->addWidget(LAllas, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(LCallCaption);
    right->addWidget(LBHivas, 1);
    auto *all = new QHBoxLayout(this);
    // The tree wants the width: the call list keeps a quarter.
    all->addLayout(left, 3);
    all->addLayout(right, 1);

    connect(CBKategoria, &QComboBox::activated, this,
            [this](int index) { selectCategory(CBKategoria->itemData(index).toInt()); });
    connect(BBtnBetolt, &QPushButton::clicked, this, &TFAgrak::LoadClick);
    connect(BBtnKiken, &QPushButton::clicked, this, &TFAgrak::WalkoverClick);
    connect(BBtnJavit, &QPushButton::clicked, this, &TFAgrak::CorrectClick);
    connect(BBtnFelszabadit, &QPushButton::clicked, this, &TFAgrak::ReleaseClick);
    // LoadClick reads the current row, not the item handed over by the signal; the first press of
    // the double click has already made that row current.
    connect(TMerkozesek, &QTreeWidget::itemDoubleClicked, this, [this] { LoadClick(); });
    // The list holds the choice; the tree shows it and hands its clicks to it.
    connect(TMerkozesek, &QTreeWidget::currentItemChanged, this, [this] {
        TAgrajz->setSelectedBout(selectedBout());
        if (!m_filling)
            showInTree(selectedBout());
    });
    connect(TAgrajz, &TBracketTree::boutClicked, this, &TFAgrak::selectBout);
    connect(TAgrajz, &TBracketTree::boutActivated, this, [this](int number) {
        selectBout(number);
        LoadClick();
    });
    connect(LBHivas, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        selectCategory(item->data(Qt::UserRole).toInt());
        selectBout(item->data(Qt::UserRole + 1).toInt());
    });
    // A decision elsewhere (the console, another window) shows at once.
    connect(f.Competition, &TCompetition::changed, this, [this] {
        // A hidden window skips the rebuilding and keeps its old rows until Refresh runs again.
        if (isVisible())
            Refresh();
    });
    // Has to stay last: it sets texts on the tabs, buttons and headers made above, and its Refresh
    // fills the combo box, both bout views, the standings and the call list.
    SetLanguage(f.LanguageIndex);
}

// Keeps the language for the texts made later, sets the fixed ones, and ends with Refresh because
// the rows, the standings and the drawn tree hold texts in the old language.
void TFAgrak::SetLanguage(int language)
{
    m_language = language;
    setWindowTitle(lang::say(ct::BracketWindow, language));
    TMerkozesek->setHeaderLabels({lang::say(ct::BoutColumn, language), lang::say(ct::StageColumn, language),
                                  QStringLiteral("SHIRO"), QStringLiteral("AKA"), lang::say(ct::ResultColumn, language),
                                  lang::say(ct::StateColumn, language)});
    TCNezet->setTabText(0, lang::say(ct::TreeTab, language));
    TCNezet->setTabText(1, lang::say(ct::ListTab, language));
    LCallCaption->setText(lang::say(ct::CallList, language));
    BBtnBetolt->setText(lang::say(ct::LoadBout, language));
    BBtnKiken->setText(lang::say(ct::WalkoverButton, language));
    BBtnJavit->setText(lang::say(ct::CorrectButton, language));
    BBtnFelszabadit->setText(lang::say(ct::ReleaseButton, language));
    Refresh();
}

// The two special ids are handled before the lookup, since they stand for no entry: Nobody reads
// as a bye, NotKnown as an ellipsis. An id the competition doesn't have is shown as its number, so
// a row is never left without a name. A country is added in brackets, as in "Name (HUN)", and left
// out when empty.
QString TFAgrak::entryName(int id) const
{
    if (id == bracket::Nobody)
        return lang::say(ct::Bye, m_language);
    if (id == bracket::NotKnown)
        return QStringLiteral("…");
    const tournamentdb::EntryRow *e = f.Competition->entry(id);
    if (!e)
        return QString::number(id);
    return e->country.isEmpty() ? e->name : e->name + QStringLiteral(" (") + e->country + u')';
}

// The id needs no check here: Refresh falls back to the first category when the competition
// doesn't have it, and moves the combo box to whatever category is used in the end.
void TFAgrak::selectCategory(int id)
{
    m_category = id;
    Refresh();
}

// 0 means that no row is current; the callers treat it as no bout. The number is read from the
// row's data and not from its text, so the display can change freely.
int TFAgrak::selectedBout() const
{
    const QTreeWidgetItem *item = TMerkozesek->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

// Making the row current fires currentItemChanged, which marks the bout in the tree and scrolls to
// it. A number not in the list, such as that of a bye, leaves the choice as it was.
void TFAgrak::selectBout(int number)
{
    for (int i = 0; i < TMerkozesek->topLevelItemCount(); ++i)
        if (TMerkozesek->topLevelItem(i)->data(0, Qt::UserRole).toInt() == number)
            TMerkozesek->setCurrentItem(TMerkozesek->topLevelItem(i));
}

// The margins are half the box plus 12 pixels on each side of its centre, so the whole box comes
// into view and not just its middle. A box 200 wide and 60 high gets margins of 112 and 42. A bout
// without a box gives an empty rectangle and the view stays put.
void TFAgrak::showInTree(int number)
{
    const QRect box = TAgrajz->boxRect(number);
    if (!box.isEmpty())
        SAAgrajz->ensureVisible(box.center().x(), box.center().y(), box.width() / 2 + 12, box.height() / 2 + 12);
}

// Rebuilds everything from the competition and carries over only the category and the number of
// the chosen bout. Rows are deleted and made anew, so no pointer to a row of either list may be
// kept across a call.
void TFAgrak::Refresh()
{
    const auto &categories = f.Competition->categories();
    // The chosen category may have gone since the last call; the first one takes its place, or 0
    // when there are none, and then the lookup below finds nothing and the views stay empty.
    if (!f.Competition->category(m_category))
        m_category = categories.empty() ? 0 : categories.front().category.id;
    {
        // Clearing and filling move the current index several times; blocked signals keep those
        // steps from reaching anyone as if the operator had made them. The block ends with the
        // braces.
        const QSignalBlocker quiet(CBKategoria);
        CBKategoria->clear();
        for (const StoredCategory &c : categories) {
            CBKategoria->addItem(c.category.name, c.category.id);
            if (c.category.id == m_category)
                CBKategoria->setCurrentIndex(CBKategoria->count() - 1);
        }
    }

    // Must be read before the list is cleared, as the choice lives only in the current row. The
    // flag then keeps the row changes made while filling from scrolling the tree, so a refresh
    // doesn't pull the view away from where the operator is reading.
    const int chosen = selectedBout();
    m_filling = true;
    TMerkozesek->clear();
    const StoredCategory *c = f.Competition->category(m_category);
    QStringList table;
    if (c && c->bracket) {
        const bool onConsole = f.CardCategory == m_category;
        for (const BracketBout &b : c->bracket->bouts()) {
            // Byes and unneeded bouts are no bouts: the list shows what is fought.
            if (b.state == BoutState::NotNeeded || (b.result && b.result->outcome == bracket::Outcome::NoBout))
                continue;
            auto *item = new QTreeWidgetItem(TMerkozesek);
            item->setData(0, Qt::UserRole, b.number);
            item->setText(0, QString::number(b.number));
            item->setText(1, StageText(b, m_language));
            item->setText(2, entryName(b.entryA));
            item->setText(3, entryName(b.entryB));
            QString result;
            // A bout without a result keeps an empty column. A draw shows its word, since it has
            // no winner to name, and a walkover shows who it went to but no score, because nothing
            // was fought.
            if (b.result) {
                if (b.result->outcome == bracket::Outcome::Draw)
                    result = lang::say(ct::DrawResult, m_language);
                else if (b.result->outcome == bracket::Outcome::Walkover)
                    result = lang::say(ct::ByWalkover, m_language).arg(entryName(b.result->winner));
                else
                    result = entryName(b.result->winner);
                if (b.result->outcome != bracket::Outcome::Walkover)
                    result += QStringLiteral("  %1 : %2").arg(Points(b.result->score[0]), Points(b.result->score[1]));
            }
            item->setText(4, result);
            // The console's bout number only counts when its category is the one shown; otherwise
            // 0 is passed, so bout 7 of another category can't mark bout 7 here as running. The
            // mark is asked before the state: a ready bout that is on the console reads as
            // running, though it is still set in bold below, which goes by the state.
            const BoutMark mark = MarkOf(b, onConsole ? f.CardBracketBout : 0);
            const lang::Tri &state = mark == BoutMark::Running        ? ct::StateRunning
                                     : mark == BoutMark::Ready        ? ct::StateReady
                                     : b.state == BoutState::Decided  ? ct::StateDecided
                                     : b.state == BoutState::Waiting  ? ct::StateWaiting
                                                                      : ct::StateNotNeeded;
            QString stateText = lang::say(state, m_language);
            // Several areas: who holds a bout not yet decided.
            if (const tournamentdb::Take *held = f.Competition->take(m_category, b.number);
                held && b.state == BoutState::Ready)
                stateText += QStringLiteral(" · ") + lang::say(ct::TakenBy, m_language).arg(held->consoleId);
            item->setText(5, stateText);
            // Marked by the words and by weight, not by colour alone.
            if (b.state == BoutState::Ready) {
                QFont bold = item->font(0);
                bold.setBold(true);
                for (int col = 0; col < 6; ++col)
                    item->setFont(col, bold);
            }
            // Restores the choice by number, since the old row is gone. When the bout has left the
            // list, or the new category has no such number, nothing is chosen here.
            if (b.number == chosen)
                TMerkozesek->setCurrentItem(item);
        }
        const std::vector<bracket::Standing> standings = c->bracket->standings();
        if (!standings.empty()) {
            table << lang::say(ct::Standings, m_language);
            // The header is one translated text with its seven titles parted by tabs. value()
            // gives an empty string for a title that isn't there, so a shorter translation leaves
            // a blank column instead of reading past the end.
            const QStringList head = lang::say(ct::StandingsHeader, m_language).split(u'\t');
            table << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                         .arg(head.value(0), -28)
                         .arg(head.value(1), 5)
                         .arg(head.value(2), 4)
                         .arg(head.value(3), 4)
                         .arg(head.value(4), 4)
                         .arg(head.value(5), 7)
                         .arg(head.value(6), 9);
            // The widths must match those of the header line above. A negative width pads on the
            // right, a positive one on the left: the name fills 28 places and points of 12 become
            // three spaces and "12". Names are cut at 28 because padding alone would let a longer
            // one push the numbers out of line. The equals sign for a tie follows the last column.
            for (const bracket::Standing &s : standings)
                table << QStringLiteral("%1 %2 %3 %4 %5 %6 %7%8")
                             .arg(entryName(s.entry).left(28), -28)
                             .arg(s.points, 5)
                             .arg(s.wins, 4)
                             .arg(s.draws, 4)
                             .arg(s.losses, 4)
                             .arg(Points(s.scored), 7)
                             .arg(s.penalties, 9)
                             .arg(s.tied ? QStringLiteral(" =") : QString());
        }
        const std::vector<bracket::Placing> placings = c->bracket->placings();
        if (!placings.empty()) {
            if (!table.isEmpty())
                table << QString();
            table << lang::say(ct::Placings, m_language);
            for (const bracket::Placing &p : placings)
                table << QStringLiteral("%1. %2").arg(p.place).arg(entryName(p.entry));
        }
    } else if (c) {
        // Only for a category that exists but has no bracket yet; with no category at all the text
        // stays empty and the label is hidden.
        table << lang::say(ct::NotDrawn, m_language);
    }
    LAllas->setText(table.join(u'\n'));
    // Until there is a table or placings the tree takes the room.
    LAllas->setVisible(!table.isEmpty());
    // The tree is given its bracket after the list is filled, and then the choice again, so that
    // both views show the same bout even when the earlier one was not found.
    TAgrajz->setBracket(c, c && f.CardCategory == m_category ? f.CardBracketBout : 0, m_language);
    TAgrajz->setSelectedBout(selectedBout());
    m_filling = false;

    LBHivas->clear();
    // The bout on the console is called already.
    for (const TCompetition::Call &call :
         f.Competition->callList(f.Competition->lastFought(), {f.CardCategory, f.CardBracketBout})) {
        // A call names its bout only by category and number, so both are looked up again; a call
        // whose bracket or bout is not found is passed over and takes none of the places in the
        // list.
        const StoredCategory *cc = f.Competition->category(call.categoryId);
        const BracketBout *b = cc && cc->bracket ? cc->bracket->bout(call.bout) : nullptr;
        if (!b)
            continue;
        auto *item = new QListWidgetItem(QStringLiteral("%1 #%2: %3 – %4")
                                             .arg(cc->category.name)
                                             .arg(call.bout)
                                             .arg(entryName(b->entryA), entryName(b->entryB)),
                                         LBHivas);
        item->setData(Qt::UserRole, call.categoryId);
        item->setData(Qt::UserRole + 1, call.bout);
        // Counted after adding, so the list stops at exactly 12 entries, taken in the order in
        // which callList gives them.
        if (LBHivas->count() >= 12)
            break;
    }
}

// Turns a refusal code into a sentence for the operator. Codes without a case of their own share
// the general text at the end, so a new code needs a case here only if it deserves its own
// wording.
QString TFAgrak::refusalText(int refusal) const
{
    switch (Refusal(refusal)) {
    case Refusal::NotReady: return lang::say(ct::RefusedNotReady, m_language);
    case Refusal::AlreadyDecided: return lang::say(ct::RefusedDecided, m_language);
    case Refusal::NotDecided: return lang::say(ct::RefusedNotDecided, m_language);
    case Refusal::LaterBoutStarted: return lang::say(ct::RefusedLaterStarted, m_language);
    default: break;
    }
    return lang::say(ct::RefusedOther, m_language);
}

// With no row chosen the number is 0 and the console isn't asked at all; otherwise the answer is
// whatever LoadBracketBout reports.
bool TFAgrak::LoadClick()
{
    const int bout = selectedBout();
    return bout && f.LoadBracketBout(m_category, bout);
}

// Asks who gets the walkover and leaves the deciding to Walkover. No chosen bout ends it without a
// message, while a bout that isn't ready is refused before the question is put.
bool TFAgrak::WalkoverClick()
{
    const StoredCategory *c = f.Competition->category(m_category);
    const BracketBout *b = c && c->bracket ? c->bracket->bout(selectedBout()) : nullptr;
    if (!b)
        return false;
    if (b->state != BoutState::Ready) {
        ShowError(lang::say(ct::Refused, m_language).arg(refusalText(int(Refusal::NotReady))), this);
        return false;
    }
    // The tournament may be read again while the question is open: what it asks about is kept.
    const int number = b->number, entryA = b->entryA, entryB = b->entryB;
    QMessageBox box(QMessageBox::Question, windowTitle(), lang::say(ct::WalkoverQuestion, m_language).arg(number),
                    QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("PelmarMessageBox"));
    QPushButton *a = box.addButton(entryName(entryA), QMessageBox::AcceptRole);
    QPushButton *other = box.addButton(entryName(entryB), QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(lang::say(ct::CancelButton, m_language), QMessageBox::RejectRole);
    a->setObjectName(QStringLiteral("WalkoverA"));
    other->setObjectName(QStringLiteral("WalkoverB"));
    // Both Enter and Escape, as well as closing the box, end in cancel, so a walkover needs a
    // deliberate press on a name.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // Both names have the same role, so only the button itself tells which contestant was chosen;
    // comparing pointers also holds when both names read alike.
    if (box.clickedButton() == a)
        return Walkover(number, entryA);
    if (box.clickedButton() == other)
        return Walkover(number, entryB);
    return false;
}

// Decides the bout without asking, for the winner's entry id. It looks the category up anew, since
// the question may have been open for a while, and returns true only once the record is stored.
bool TFAgrak::Walkover(int number, int winner)
{
    const StoredCategory *c = f.Competition->category(m_category);
    if (!c || !c->bracket)
        return false;
    // The bout on the console stays the console's: it is decided there.
    if (f.CardCategory == m_category && f.CardBracketBout == number && f.Model->started()) {
        ShowError(lang::say(ct::Refused, m_language).arg(refusalText(int(Refusal::NotReady))), this);
        return false;
    }
    // The rules are tried on a copy: a refusal leaves the real bracket untouched and nothing is
    // stored. The same time goes into the trial and the record, so both describe the same
    // decision.
    bracket::Bracket trial = *c->bracket;
    const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
    if (const Refusal r = trial.walkover(number, winner, now); r != Refusal::None) {
        ShowError(lang::say(ct::Refused, m_language).arg(refusalText(int(r))), this);
        return false;
    }
    QString error;
    // The fields given as {} take their defaults, so a walkover is stored without a score and
    // without a reason; Correct puts its reason in the last of them.
    const tournamentdb::Append a =
        f.Competition->append(m_category, {bracket::RecordKind::Decided, number, {bracket::Outcome::Walkover, winner, {}, {}}, now, {}}, &error);
    if (a != tournamentdb::Append::Stored) {
        ShowError(lang::say(ct::NotStored, m_language).arg(error), this);
        return false;
    }
    // A walkover of the bout loaded but not begun takes it off the console.
    if (f.CardCategory == m_category && f.CardBracketBout == number) {
        // Done only after the record is stored, so a failed append leaves the bout loaded. The
        // link is cleared before BracketLinkChanged, so that whoever reacts already finds 0. The
        // new card keeps the tournament, area and category and empties the other three fields.
        f.CardCategory = f.CardBracketBout = 0;
        f.BracketLinkChanged();
        f.SetCard(BoutCard{f.Card.tournament, f.Card.area, f.Card.category, {}, {}, {}});
    }
    return true;
}

// Gives up the hold a console has on the chosen bout, naming the holder in the question. No is the
// default, because the other console may still be using the bout.
bool TFAgrak::ReleaseClick()
{
    const int number = selectedBout();
    const tournamentdb::Take *held = f.Competition->take(m_category, number);
    if (!held) {
        ShowError(lang::say(ct::NotTakenBout, m_language), this);
        return false;
    }
    const QString holder = held->consoleId; // the tournament may be read again while asking
    QMessageBox box(QMessageBox::Question, windowTitle(), lang::say(ct::ReleaseQuestion, m_language).arg(number).arg(holder),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("PelmarMessageBox"));
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
        return false;
    QString error;
    if (!f.Competition->release(m_category, number, &error)) {
        ShowError(lang::say(ct::NotStored, m_language).arg(error), this);
        return false;
    }
    return true;
}

// Asks for the new winner, score and reason, starting from the stored result, and hands them to
// Correct. A bout without a result is refused here, as the dialog has nothing to start from.
bool TFAgrak::CorrectClick()
{
    const StoredCategory *c = f.Competition->category(m_category);
    const BracketBout *b = c && c->bracket ? c->bracket->bout(selectedBout()) : nullptr;
    if (!b || !b->result) {
        ShowError(lang::say(ct::Refused, m_language).arg(refusalText(int(Refusal::NotDecided))), this);
        return false;
    }
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("CorrectDialog"));
    dialog.setWindowTitle(lang::say(ct::CorrectWindow, m_language));
    auto *winner = new QComboBox(&dialog);
    winner->setObjectName(QStringLiteral("CBGyoztes"));
    // Each choice carries its entry id, so the answer can be read after the dialog without going
    // back to the bout, which may be gone by then.
    winner->addItem(entryName(b->entryA), b->entryA);
    winner->addItem(entryName(b->entryB), b->entryB);
    winner->setCurrentIndex(b->result->winner == b->entryB ? 0 : 1); // a correction most often turns it round
    auto points = [&dialog](const char *name, int halves) {
        auto *box = new QDoubleSpinBox(&dialog);
        box->setObjectName(QLatin1String(name));
        box->setRange(0, 99);
        box->setDecimals(1);
        box->setSingleStep(0.5);
        // The boxes show points while the result holds halves: 3 halves appear as 1.5, and one
        // step of 0.5 is one half.
        box->setValue(halves / 2.0);
        return box;
    };
    QDoubleSpinBox *scoreA = points("SEPontA", b->result->score[0]);
    QDoubleSpinBox *scoreB = points("SEPontB", b->result->score[1]);
    auto *reason = new QLineEdit(&dialog);
    reason->setObjectName(QStringLiteral("EIndok"));
    reason->setMaxLength(200);
    auto *scores = new QHBoxLayout;
    scores->addWidget(scoreA);
    scores->addWidget(new QLabel(QStringLiteral(":"), &dialog));
    scores->addWidget(scoreB);
    auto *form = new QFormLayout(&dialog);
    form->addRow(lang::say(ct::CorrectWinner, m_language), winner);
    form->addRow(lang::say(ct::CorrectScore, m_language), scores);
    form->addRow(lang::say(ct::CorrectReason, m_language), reason);
    auto *answer = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    answer->button(QDialogButtonBox::Ok)->setText(lang::say(ct::OkButton, m_language));
    answer->button(QDialogButtonBox::Cancel)->setText(lang::say(ct::CancelButton, m_language));
    form->addRow(answer);
    connect(answer, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(answer, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    const int number = b->number; // the tournament may be read again while the dialog is open
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Back to halves: 1.5 gives 3. One decimal can be typed, so a value between the steps is
    // rounded to the nearest half: 1.3 doubles to 2.6 and is stored as 3, which is 1.5 points.
    return Correct(number, winner->currentData().toInt(), int(std::lround(scoreA->value() * 2)),
                   int(std::lround(scoreB->value() * 2)), reason->text());
}

// Replaces the result of a decided bout, with scores in halves. A reason is compulsory, and the
// bout must be off the console even if it hasn't begun there, which is stricter than Walkover.
// True means that the correction is stored.
bool TFAgrak::Correct(int number, int winner, int scoreA, int scoreB, const QString &reason)
{
    const StoredCategory *c = f.Competition->category(m_category);
    if (!c || !c->bracket)
        return false;
    if (reason.simplified().isEmpty()) {
        ShowError(lang::say(ct::ReasonNeeded, m_language), this);
        return false;
    }
    // The console stores its bout's result again while it holds it, which would undo the change.
    if (f.CardCategory == m_category && f.CardBracketBout == number) {
        ShowError(lang::say(ct::StillOnConsole, m_language), this);
        return false;
    }
    const BracketBout *b = c->bracket->bout(number);
    bracket::Result result;
    // A correction always makes a win, even when the old result was a draw or a walkover, which is
    // why the dialog offers just the two contestants.
    result.outcome = bracket::Outcome::Win;
    result.winner = winner;
    result.score = {scoreA, scoreB};
    // The dialog doesn't ask for penalties, so they are carried over from the old result; without
    // this the correction would reset them to their default.
    if (b && b->result)
        result.penalties = b->result->penalties;
    bracket::Bracket trial = *c->bracket;
    const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
    // Surrounding blanks go and inner runs shrink to one space, so "  wrong   side " is stored as
    // "wrong side". The trial and the record get this same text, and it can't be empty, as blank
    // reasons were turned away above.
    const std::string why = reason.simplified().toStdString();
    if (const Refusal r = trial.correct(number, result, now, why); r != Refusal::None) {
        ShowError(lang::say(ct::Refused, m_language).arg(refusalText(int(r))), this);
        return false;
    }
    QString error;
    if (f.Competition->append(m_category, {bracket::RecordKind::Corrected, number, result, now, why}, &error) !=
        tournamentdb::Append::Stored) {
        ShowError(lang::say(ct::NotStored, m_language).arg(error), this);
        return false;
    }
    return true;
}

} // namespace pelmar
