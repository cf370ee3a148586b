/*
 * Shows the bout card and the draw in a window beside the console, and previews an import in a
 * dialog before it is taken. The console owns the card and the list: an edit is collected by
 * fieldEdited and offered through SetCard, which may refuse it, and ShowCard and ShowList copy the
 * console's state back into the widgets. They must therefore run after that state changes, or the
 * window shows old data. Fields, captions and table cells are tied together by column number, so
 * their orders have to agree. The preview dialog only displays what it is given and ends as
 * accepted or rejected.
 */
#include "tournament/Contestants.h"

#include "app/Pelmar.h"
#include "lang/TournamentTexts.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableWidget>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace pelmar {

namespace {

namespace tt = lang::tournament;

// The card's fields as the window lays them out: the bout's four, then SHIRO's and AKA's three
// side by side. Fields[i] edits column i of BoutColumn.
struct CardField {
    BoutColumn column;
    const char *objectName;
    int maxLength;
};
// Read by position in the constructor. A column added to BoutColumn without an entry here would
// get a zeroed one, with a maximum length of 0, and its field would accept no text.
constexpr CardField CardFields[BoutColumnCount] = {
    {BoutColumn::Tournament, "ETournament", 80},    {BoutColumn::Area, "EArea", 20},
    {BoutColumn::Category, "ECategory", 60},        {BoutColumn::BoutNumber, "EBoutNumber", 12},
    {BoutColumn::ShiroName, "EShiroName", 80},      {BoutColumn::ShiroClub, "EShiroClub", 80},
    {BoutColumn::ShiroCountry, "EShiroCountry", 8}, {BoutColumn::AkaName, "EAkaName", 80},
    {BoutColumn::AkaClub, "EAkaClub", 80},          {BoutColumn::AkaCountry, "EAkaCountry", 8},
};
// Pointers to the texts in all languages, so SetLanguage can choose again at each change.
constexpr const lang::Tri *BoutCaptions[4] = {&tt::Tournament, &tt::Area, &tt::Category, &tt::BoutNumber};
// One set serves both sides, because the caption stands in the grid's first column with SHIRO and
// AKA beside it.
constexpr const lang::Tri *FighterCaptions[3] = {&tt::Name, &tt::Club, &tt::Country};

// Returns a reference into the card, so it serves as source in ShowCard and as target in
// fieldEdited. The last return is reached only by a number outside the enumeration; the loops here
// stay below BoutColumnCount.
QString &field(BoutCard &card, int column)
{
    switch (BoutColumn(column)) {
    case BoutColumn::Tournament: return card.tournament;
    case BoutColumn::Area: return card.area;
    case BoutColumn::Category: return card.category;
    case BoutColumn::BoutNumber: return card.boutNumber;
    case BoutColumn::ShiroName: return card.shiro.name;
    case BoutColumn::ShiroClub: return card.shiro.club;
    case BoutColumn::ShiroCountry: return card.shiro.country;
    case BoutColumn::AkaName: return card.aka.name;
    case BoutColumn::AkaClub: return card.aka.club;
    case BoutColumn::AkaCountry: return card.aka.country;
    }
    return card.tournament;
}

// Name "A", club "B" and country "HUN" give "A (B, HUN)". With only one of the two the comma goes,
// and with neither the brackets go too.
QString fighterText(const Fighter &f)
{
    QStringList extra;
    if (!f.club.isEmpty())
        extra << f.club;
    if (!f.country.isEmpty())
        extra << f.country;
    return extra.isEmpty() ? f.name : f.name + QStringLiteral(" (") + extra.join(QStringLiteral(", ")) + u')';
}

// The list's columns: done mark, number, category, SHIRO, AKA.
void fillRow(QTableWidget *table, int row, const BoutEntry &e)
{
    // The order must match the headers set in boutTable and again in SetLanguage.
    const QStringList cells{e.done ? QStringLiteral("✔") : QString(), e.card.boutNumber, e.card.category,
                            fighterText(e.card.shiro), fighterText(e.card.aka)};
    for (int c = 0; c < cells.size(); ++c) {
        auto *item = new QTableWidgetItem(cells[c]);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        // The table takes ownership and deletes the item that was in the cell, so a row can be
        // filled again and again.
        table->setItem(row, c, item);
    }
}

// Shared by the window and the preview, so fillRow can serve both.
QTableWidget *boutTable(QWidget *parent, int language)
{
    auto *t = new QTableWidget(0, 5, parent);
    t->setHorizontalHeaderLabels({lang::pick(tt::DoneColumn, language), QStringLiteral("#"),
                                  lang::pick(tt::Category, language), QStringLiteral("SHIRO"),
                                  QStringLiteral("AKA")});
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The load and replay buttons act on a single row, the current one.
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Keeps control characters out of what is typed or pasted into a field: tabs and line breaks
// become spaces, the rest go.
class ControlFree : public QValidator {
  public:
    using QValidator::QValidator;
    // Repairs the text instead of refusing it: QLineEdit takes over the changed text and cursor,
    // while an Invalid answer would throw away a whole paste because of one character. A tab
    // between "A" and "B" becomes "A B".
    State validate(QString &input, int &pos) const override
    {
        if (!HasControls(input))
            return Acceptable;
        QString out;
        // Each character dropped in front of the cursor moves it back by one; a character replaced
        // by a space does not, since the length stays the same. With one dropped before position
        // 3, the cursor ends at 2.
        int cursor = pos;
        for (int i = 0; i < input.size(); ++i) {
            const char16_t u = input[i].unicode();
            if (u == u'\t' || u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f')
                out += u' ';
            else if (!HasControls(QStringView(input).mid(i, 1)))
                out += input[i];
            else if (i < pos)
                --cursor;
        }
        input = out;
        pos = cursor;
        return Acceptable;
    }
};

} // namespace

// A tab would be invisible in the summary, so it is named by a word; other separators are shown as
// they are.
QString SeparatorText(QChar separator, int language)
{
    return separator == u'\t' ? lang::say(tt::Tab, language) : QString(separator);
}

// A new RowProblem needs a case here, or its rows are listed with an empty reason.
QString RowProblemText(RowProblem problem, int language)
{
    switch (problem) {
    case RowProblem::BrokenQuoting: return lang::say(tt::BrokenQuoting, language);
    case RowProblem::TooManyFields: return lang::say(tt::TooManyFields, language);
    case RowProblem::NoNames: return lang::say(tt::NoNames, language);
    case RowProblem::TooLong: return lang::say(tt::TooLong, language);
    }
    return {};
}

QString BadRowsText(const QList<BadRow> &bad, int language)
{
    QStringList lines;
    // The reason and the row's text go in with one arg() call, which substitutes both in a single
    // pass. A "%2" within the reason is therefore not taken for a place to fill.
    for (const BadRow &b : bad)
        lines << lang::say(tt::BadLine, language).arg(b.line).arg(RowProblemText(b.problem, language), b.text);
    return lines.join(u'\n');
}

// Builds the widgets first and fills them last, since SetLanguage, ShowCard and ShowList touch
// nearly all of them. The console's card, list and language are read here already, so they must be
// ready before this window is created. As its child, the window is deleted with the console.
TContestants::TContestants(TPelmarform *console) : QWidget(console, Qt::Window), m_console(console)
{
    setObjectName(QStringLiteral("FContestants"));
    // Closing only hides it, and never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Rows 0 to 3 hold the bout's fields, row 4 the side headings and rows 5 to 7 the contestants'
    // fields. Column 0 is for captions, 1 for SHIRO and 2 for AKA.
    auto *grid = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        m_boutLabels[size_t(i)] = new QLabel(this);
        grid->addWidget(m_boutLabels[size_t(i)], i, 0);
    }
    auto *shiro = new QLabel(QStringLiteral("SHIRO"), this);
    auto *aka = new QLabel(QStringLiteral("AKA"), this);
    for (QLabel *l : {shiro, aka})
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
    grid->addWidget(shiro, 4, 1);
    grid->addWidget(aka, 4, 2);
    for (int i = 0; i < 3; ++i) {
        m_fighterLabels[size_t(i)] = new QLabel(this);
        grid->addWidget(m_fighterLabels[size_t(i)], 5 + i, 0);
    }
    for (int i = 0; i < BoutColumnCount; ++i) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(CardFields[i].objectName));
        e->setMaxLength(CardFields[i].maxLength);
        // The field is the validator's parent and deletes it; setValidator alone does not take
        // ownership.
        e->setValidator(new ControlFree(e));
        Fields[size_t(i)] = e;
        // The bout's fields span both side columns. From index 4 on they are placed by threes:
        // AkaClub is 8, so its row is 5 + 4 % 3 = 6 and its column 1 + 4 / 3 = 2.
        if (i < 4)
            grid->addWidget(e, i, 1, 1, 2);
        else
            grid->addWidget(e, 5 + (i - 4) % 3, 1 + (i - 4) / 3);
        // textEdited comes only from the user's typing and not from setText, so ShowCard can fill
        // the fields without calling fieldEdited in return.
        connect(e, &QLineEdit::textEdited, this, &TContestants::fieldEdited);
    }

    m_listLabel = new QLabel(this);
    // The language is provisional: SetLanguage at the end of the constructor sets the headers
    // again.
    TBoutList = boutTable(this, lang::Hungarian);
    TBoutList->setObjectName(QStringLiteral("TBoutList"));
    auto button = [this](const char *name) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    BBtnImport = button("BBtnImport");
    BBtnLoadBout = button("BBtnLoadBout");
    BBtnNextBout = button("BBtnNextBout");
    BBtnClearCard = button("BBtnClearCard");
    BBtnReplay = button("BBtnReplay");
    LabelNotice = new QLabel(this);
    LabelNotice->setObjectName(QStringLiteral("LabelNotice"));
    LabelNotice->setWordWrap(true);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BBtnImport, BBtnLoadBout, BBtnNextBout, BBtnClearCard})
        buttons->addWidget(b);
    auto *replay = new QHBoxLayout;
    replay->addWidget(BBtnReplay);
    replay->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_listLabel);
    layout->addWidget(TBoutList, 1);
    layout->addLayout(buttons);
    layout->addLayout(replay);
    layout->addWidget(LabelNotice);
    resize(640, 560);

    // These two need nothing from this window and go straight to the console. Loading and
    // replaying need the selected row, so they pass through lambdas.
    connect(BBtnImport, &QPushButton::clicked, console, &TPelmarform::SorsolasBeClick);
    connect(BBtnNextBout, &QPushButton::clicked, console, &TPelmarform::KovetkezoMerkozesClick);
    connect(BBtnLoadBout, &QPushButton::clicked, this, [this] {
        // The current row is -1 while none is chosen, and then the click does nothing.
        const int row = TBoutList->currentRow();
        if (row >= 0)
            m_console->LoadBout(row);
    });
    connect(TBoutList, &QTableWidget::cellDoubleClicked, this, [this](int row) { m_console->LoadBout(row); });
    connect(BBtnClearCard, &QPushButton::clicked, this, [this] {
        // No list entry is passed, unlike in fieldEdited, so the emptied card no longer belongs to
        // a bout of the list. A false result means the console kept its card, and the operator is
        // told why.
        if (!m_console->SetCard(BoutCard{}))
            m_console->TournamentNotice(lang::say(tt::Decided, m_console->LanguageIndex));
    });
    // The window's own key for the next bout: the console's keys do not reach here, where
    // letters are names being typed.
    auto *next = new QShortcut(QKeySequence(Qt::Key_F2), this);
    // Goes through the button because click() does nothing on a disabled one, so the key follows
    // the state set in ShowList.
    connect(next, &QShortcut::activated, BBtnNextBout, &QPushButton::click);
    connect(BBtnReplay, &QPushButton::clicked, this, [this] {
        const int row = TBoutList->currentRow();
        if (row >= 0)
            m_console->ReplayBout(row);
    });
    // The replay button carries the selected bout's number, so it has to follow each change of the
    // current cell.
    connect(TBoutList, &QTableWidget::currentCellChanged, this, &TContestants::showReplay);

    // The language comes first, because ShowList ends in showReplay, which words its button in
    // m_language.
    SetLanguage(console->LanguageIndex);
    ShowCard();
    ShowList();
}

// Changes only the wording; the card's and the list's contents stay as they are.
void TContestants::SetLanguage(int index)
{
    setWindowTitle(lang::say(tt::Window, index));
    for (int i = 0; i < 4; ++i)
        m_boutLabels[size_t(i)]->setText(lang::say(*BoutCaptions[i], index));
    for (int i = 0; i < 3; ++i)
        m_fighterLabels[size_t(i)]->setText(lang::say(*FighterCaptions[i], index));
    m_listLabel->setText(lang::say(tt::ListCaption, index));
    TBoutList->setHorizontalHeaderLabels({lang::say(tt::DoneColumn, index), QStringLiteral("#"),
                                          lang::say(tt::Category, index), QStringLiteral("SHIRO"),
                                          QStringLiteral("AKA")});
    BBtnImport->setText(lang::say(tt::Import, index));
    BBtnLoadBout->setText(lang::say(tt::LoadSelected, index));
    BBtnNextBout->setText(lang::say(tt::NextBout, index) + QStringLiteral(" (F2)"));
    BBtnClearCard->setText(lang::say(tt::Clear, index));
    // Must be stored before showReplay below, which reads it.
    m_language = index;
    showReplay();
}

// Sets the button's visibility from the whole list, but its text and enabled state from the
// current row alone.
void TContestants::showReplay()
{
    // Shown once the list has a decided bout; it acts on the selected one.
    const QList<BoutEntry> &list = m_console->BoutList;
    const int row = TBoutList->currentRow();
    // Checked against the console's list and not the table: while ShowList changes the row count,
    // the current cell can change before the table agrees with the list.
    const bool valid = row >= 0 && row < list.size();
    BBtnReplay->setVisible(std::any_of(list.cbegin(), list.cend(), [](const BoutEntry &e) { return e.done; }));
    BBtnReplay->setText(lang::say(tt::ReplayButton, m_language).arg(valid ? list[row].card.boutNumber : QString()));
    // `valid` is tested first, so list[row] is not touched for a row outside the list.
    BBtnReplay->setEnabled(valid && list[row].done);
}

void TContestants::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window like any dialog; it changes nothing (what was typed is on the
    // card already).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TContestants::showEvent(QShowEvent *event)
{
    // The first time over the middle of the console, on its screen, never over its menu bar's
    // corner; after that where the operator put it.
    if (!m_placed) {
        // Set at the first showing, so a window closed and opened again is not moved back to the
        // middle.
        m_placed = true;
        const QRect console = m_console->frameGeometry();
        QRect r(QPoint(0, 0), frameGeometry().size());
        r.moveCenter(console.center());
        if (const QScreen *screen = m_console->screen()) {
            const QRect area = screen->availableGeometry();
            // The inner max keeps the upper limit from falling below the lower one, which
            // std::clamp does not allow. On an area from 0 to 1279, a window 1400 wide gets max(0,
            // -121) = 0 and starts at the left edge.
            r.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() - r.width())));
            r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() - r.height())));
        }
        move(r.topLeft());
    }
    QWidget::showEvent(event);
}

void TContestants::ShowCard()
{
    // A copy, since field() asks for a card it may change; the references taken below point into
    // this copy.
    BoutCard card = m_console->Card;
    const bool locked = m_console->BoutDecided();
    for (int i = 0; i < BoutColumnCount; ++i) {
        QLineEdit *e = Fields[size_t(i)];
        // Writing only a differing field also leaves the cursor alone, which setText would move to
        // the end in the middle of typing.
        const QString &text = field(card, i);
        // The card keeps a field trimmed; the field being typed in keeps its spaces.
        if (e->text().trimmed() != text)
            e->setText(text);
        // Read-only rather than disabled, so a decided bout's text can still be selected and
        // copied.
        e->setReadOnly(locked);
    }
    BBtnClearCard->setEnabled(!locked);
}

// Rewrites each row from the console's list, so changed done marks appear without tracking which
// row they belong to.
void TContestants::ShowList()
{
    const QList<BoutEntry> &list = m_console->BoutList;
    // Held back until all rows are filled, so a long list is not repainted cell by cell.
    TBoutList->setUpdatesEnabled(false);
    TBoutList->setRowCount(int(list.size()));
    for (int i = 0; i < list.size(); ++i)
        fillRow(TBoutList, i, list[i]);
    TBoutList->setUpdatesEnabled(true);
    // A card that belongs to no entry of the list leaves the operator's selection where it is.
    if (m_console->CardEntry >= 0 && m_console->CardEntry < list.size())
        TBoutList->selectRow(m_console->CardEntry);
    // With a list or drawn brackets the key always answers, if only to say they are done;
    // without either it is free, as it always was.
    BBtnLoadBout->setEnabled(!list.isEmpty());
    BBtnNextBout->setEnabled(!list.isEmpty() || m_console->BracketsDrawn());
    // Called outright, because selecting the row that is already current sends no signal, although
    // its done mark may have changed.
    showReplay();
}

void TContestants::fieldEdited()
{
    // Starts from the console's card and replaces the ten columns, whichever field was typed in.
    // Trimming here is what lets ShowCard compare trimmed text and leave a typed space in place.
    BoutCard card = m_console->Card;
    for (int i = 0; i < BoutColumnCount; ++i)
        field(card, i) = Fields[size_t(i)]->text().trimmed();
    // A correction (a misspelt name) leaves the card the list's bout, which its decision marks
    // done; Clear is how a card stops being one.
    if (!m_console->SetCard(card, m_console->CardEntry)) {
        // After a refusal the fields still hold the rejected text, so they are set back to the
        // console's card before the notice.
        ShowCard();
        m_console->TournamentNotice(lang::say(tt::Decided, m_console->LanguageIndex));
    }
}

// `bouts` is the list that is shown and counted, and `conflicts` holds indexes into it, so the two
// must come from the same CarryDoneMarks call. From `parse` come the bad rows, encoding,
// separator, ignored headers and cleaned lines. Optional summary lines are added only when they
// have something to report.
TBoutListPreview::TBoutListPreview(const QString &file, const BoutListParse &parse, const QList<BoutEntry> &bouts,
                                   int kept, const QList<int> &conflicts, int openBouts, int language, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FBoutListPreview"));
    setWindowTitle(lang::say(tt::PreviewWindow, language).arg(file));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    Summary = new QLabel(this);
    Summary->setObjectName(QStringLiteral("Summary"));
    Summary->setWordWrap(true);
    QStringList summary{lang::say(tt::PreviewSummary, language).arg(bouts.size()).arg(parse.bad.size()),
                        lang::say(tt::PreviewEncoding, language)
                            .arg(parse.encoding, SeparatorText(parse.separator, language))};
    if (!parse.ignored.isEmpty())
        summary << lang::say(tt::PreviewIgnored, language).arg(parse.ignored.join(QStringLiteral(", ")));
    if (kept > 0)
        summary << lang::say(tt::KeptDone, language).arg(kept);
    if (!conflicts.isEmpty()) {
        QStringList numbers;
        // Shows the bout numbers the operator knows from the draw, not the positions in the list.
        for (int i : conflicts)
            numbers << bouts[i].card.boutNumber;
        summary << lang::say(tt::DecidedOtherwise, language).arg(numbers.join(QStringLiteral(", ")));
    }
    if (!parse.cleaned.isEmpty()) {
        QStringList lines;
        for (int line : parse.cleaned)
            lines << QString::number(line);
        summary << lang::say(tt::ControlsRemoved, language).arg(lines.join(QStringLiteral(", ")));
    }
    if (openBouts > 0)
        summary << lang::say(tt::ReplacesList, language).arg(openBouts);
    Summary->setText(summary.join(u'\n'));
    layout->addWidget(Summary);

    // The done column is hidden further down when it is not needed, not left out, so fillRow's
    // cell positions stay right.
    Rows = boutTable(this, language);
    Rows->setObjectName(QStringLiteral("Rows"));
    // A preview, not the whole list: the first rows tell whether the columns were read right.
    constexpr int PreviewRows = 200;
    // With 450 bouts the table shows 200, while the summary above still counts all 450.
    const int shown = int(std::min<qsizetype>(bouts.size(), PreviewRows));
    Rows->setRowCount(shown);
    for (int i = 0; i < shown; ++i)
        fillRow(Rows, i, bouts[i]);
    // The done column only when the list brings decided bouts along.
    if (kept == 0)
        Rows->hideColumn(0);
    layout->addWidget(Rows, 2);

    BadRows = new QPlainTextEdit(this);
    BadRows->setObjectName(QStringLiteral("BadRows"));
    BadRows->setReadOnly(true);
    BadRows->setPlainText(BadRowsText(parse.bad, language));
    // With no bad rows the box is hidden and the table gets its room; otherwise the two share the
    // height 2 to 1.
    BadRows->setVisible(!parse.bad.isEmpty());
    layout->addWidget(BadRows, 1);

    // Return is also the console's Pause key: no button here acts on it. Importing takes a
    // click or Alt with the button's letter.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BBtnTake = new QPushButton(lang::say(tt::ImportButton, language), this);
    BBtnTake->setObjectName(QStringLiteral("BBtnTake"));
    // A file whose rows were all rejected can be looked at, but not imported.
    BBtnTake->setEnabled(!bouts.isEmpty());
    BBtnCancel = new QPushButton(lang::say(tt::CancelButton, language), this);
    BBtnCancel->setObjectName(QStringLiteral("BBtnCancel"));
    for (QPushButton *b : {BBtnTake, BBtnCancel}) {
        // QDialog makes its push buttons auto-default, and Return would then press one of them, so
        // this has to be switched off for both.
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons->addWidget(b);
    }
    // The buttons only end the dialog with a result. Replacing the list is left to the code that
    // opened it.
    connect(BBtnTake, &QPushButton::clicked, this, &QDialog::accept);
    connect(BBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);
    resize(720, 520);
}

} // namespace pelmar
