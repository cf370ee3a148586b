/*
 * Shows the tournament's categories beside the entries of the chosen one, and turns the operator's
 * clicks into edits of the competition. The two sides share m_category, the chosen category's id,
 * with 0 for a new one not stored yet. Refresh fills both tables and the category fields from what
 * the competition holds in memory. The click handlers do not write to the tables: they store
 * through the competition, which reads the file again and emits changed(), and that leads back to
 * Refresh. A StoredCategory pointer therefore holds only until the next edit, so what is needed
 * afterwards is copied first or looked up again by id.
 */
#include "competition/EntriesWindow.h"

#include "app/Pelmar.h"
#include "bout/BoutTime.h"
#include "competition/Competition.h"
#include "lang/CompetitionTexts.h"
#include "platform/Dialogs.h"
#include "tournamentdb/EntryImport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pelmar {

namespace {

namespace ct = lang::competition;
using tournamentdb::CategoryRow;
using tournamentdb::EntryRow;
using tournamentdb::StoredCategory;

// A registrations file is a few thousand rows; anything this big is the wrong file.
constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

// The formats a category may ask for, in the list's order.
constexpr bracket::Format Choosable[] = {bracket::Format::Repechage, bracket::Format::OneBronze,
                                         bracket::Format::RoundRobin};

// The switch has no default, so a compiler that checks enum switches can point out a format added
// later without a text. Walkover leaves the switch and shares the last return with any value
// outside the enum.
const lang::Tri &FormatText(bracket::Format format)
{
    switch (format) {
    case bracket::Format::Repechage: return ct::FormatRepechage;
    case bracket::Format::OneBronze: return ct::FormatOneBronze;
    case bracket::Format::RoundRobin: return ct::FormatRoundRobin;
    case bracket::Format::Final: return ct::FormatFinal;
    case bracket::Format::BestOfThree: return ct::FormatBestOfThree;
    case bracket::Format::Walkover: break;
    }
    return ct::FormatWalkover;
}

// "MM:SS" as milliseconds; false for anything else.
bool ReadTime(const QString &text, std::int64_t *ms)
{
    // Minutes may have one or two digits, seconds need two and stop at 59: "2:05" gives (2 * 60 +
    // 5) * 1000 = 125000, while "1:75" is refused. The target is written only on a match, so a
    // refused text leaves the caller's value as it was.
    static const QRegularExpression form(QStringLiteral(R"(^\s*(\d{1,2}):([0-5]\d)\s*$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return false;
    *ms = (m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong()) * 1000;
    return true;
}

// Sixteen hexadecimal digits, padded with zeros, so seeds of any size have the same width: 255
// reads 00000000000000FF.
QString SeedText(std::uint64_t seed) { return QStringLiteral("%1").arg(seed, 16, 16, QLatin1Char('0')).toUpper(); }

// A read-only table cell. The row's id travels in the first column's cell under UserRole, and the
// selection handlers read it back from there; without an id nothing is attached, and reading the
// role gives 0.
QTableWidgetItem *Cell(const QString &text, int id = 0)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (id)
        item->setData(Qt::UserRole, id);
    return item;
}

// The key by which two names count as one: outer spaces go, inner runs of space shrink to one, and
// case is folded, so "  Under  18" and "UNDER 18" both become "under 18". It is for comparing
// only; what gets stored keeps its own capitals.
QString SameName(const QString &name) { return name.simplified().toCaseFolded(); }

} // namespace

// The labels beside the fields, each with its text.
static const lang::Tri *const LabelTexts[] = {&ct::CategoryName, &ct::BoutType, &ct::MatchTime, &ct::WarningTime,
                                               &ct::ExtensionTime, &ct::FormatLabel, &ct::AreaLabel, &ct::EntryName, &ct::Club,
                                               &ct::Country, &ct::Seed};

// Builds the widgets, then the two columns, then the connections, and leaves the texts and the
// first filling to SetLanguage at the end.
TFNevezesek::TFNevezesek(TPelmarform &console) : QWidget(&console, Qt::Window), f(console)
{
    setObjectName(QStringLiteral("FNevezesek"));
    resize(1040, 620);

    // Gives a widget its object name in the expression that makes it. It returns a plain QWidget,
    // so each caller casts back to the type it has just created.
    auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    // Labels get no text here: SetLanguage pairs them with LabelTexts by position. The order of
    // the addRow calls below must match that table, seven for the category and then four for the
    // entry, and a further label without a text of its own would read past the table's end.
    auto label = [this]() {
        auto *l = new QLabel(this);
        m_labels << l;
        return l;
    };

    // The categories: their list, then the fields of the one chosen.
    TKategoriak = static_cast<QTableWidget *>(named(new QTableWidget(0, 4, this), "TKategoriak"));
    TKategoriak->setSelectionBehavior(QAbstractItemView::SelectRows);
    TKategoriak->setSelectionMode(QAbstractItemView::SingleSelection);
    TKategoriak->verticalHeader()->hide();
    TKategoriak->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    EKatNev = static_cast<QLineEdit *>(named(new QLineEdit(this), "EKatNev"));
    EKatNev->setMaxLength(80);
    CBTipus = static_cast<QComboBox *>(named(new QComboBox(this), "CBTipus"));
    CBTipus->addItems({QStringLiteral("1 pont"), QStringLiteral("3 pont")});
    EMerkIdo = static_cast<QLineEdit *>(named(new QLineEdit(QStringLiteral("02:00"), this), "EMerkIdo"));
    EFigyIdo = static_cast<QLineEdit *>(named(new QLineEdit(QStringLiteral("00:15"), this), "EFigyIdo"));
    EHosszIdo = static_cast<QLineEdit *>(named(new QLineEdit(QStringLiteral("01:00"), this), "EHosszIdo"));
    // The mask keeps letters out but still lets 75 seconds or a half-filled time through, so
    // ReadTime judges the text again on saving.
    for (QLineEdit *e : {EMerkIdo, EFigyIdo, EHosszIdo})
        e->setInputMask(QStringLiteral("99:99"));
    CBForma = static_cast<QComboBox *>(named(new QComboBox(this), "CBForma"));
    CBKorMerkozes = static_cast<QCheckBox *>(named(new QCheckBox(this), "CBKorMerkozes"));
    CBKorMerkozes->setChecked(true);
    CBHarom = static_cast<QCheckBox *>(named(new QCheckBox(this), "CBHarom"));
    SETerulet = static_cast<QSpinBox *>(named(new QSpinBox(this), "SETerulet"));
    // The same limits as the console's own question for its area, so a category can be given any
    // area a console can take.
    SETerulet->setRange(0, 99);
    BBtnUjKat = static_cast<QPushButton *>(named(new QPushButton(this), "BBtnUjKat"));
    BBtnKatMent = static_cast<QPushButton *>(named(new QPushButton(this), "BBtnKatMent"));
    BBtnSorsol = static_cast<QPushButton *>(named(new QPushButton(this), "BBtnSorsol"));
    LSorsolas = static_cast<QLabel *>(named(new QLabel(this), "LSorsolas"));
    LSorsolas->setWordWrap(true);
    LSorsolas->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *categoryForm = new QFormLayout;
    categoryForm->addRow(label(), EKatNev);
    categoryForm->addRow(label(), CBTipus);
    categoryForm->addRow(label(), EMerkIdo);
    categoryForm->addRow(label(), EFigyIdo);
    categoryForm->addRow(label(), EHosszIdo);
    categoryForm->addRow(label(), CBForma);
    categoryForm->addRow(label(), SETerulet);
    categoryForm->addRow(CBKorMerkozes);
    categoryForm->addRow(CBHarom);
    auto *categoryButtons = new QHBoxLayout;
    categoryButtons->addWidget(BBtnUjKat);
    categoryButtons->addWidget(BBtnKatMent);
    categoryButtons->addWidget(BBtnSorsol);
    auto *left = new QVBoxLayout;
    left->addWidget(TKategoriak, 1);
    left->addLayout(categoryForm);
    left->addLayout(categoryButtons);
    left->addWidget(LSorsolas);

    // The chosen category's entries, and the fields of a new one.
    TVersenyzok = static_cast<QTableWidget *>(named(new QTableWidget(0, 5, this), "TVersenyzok"));
    TVersenyzok->setSelectionBehavior(QAbstractItemView::SelectRows);
    TVersenyzok->setSelectionMode(QAbstractItemView::SingleSelection);
    TVersenyzok->verticalHeader()->hide();
    TVersenyzok->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    TVersenyzok->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    ENev = static_cast<QLineEdit *>(named(new QLineEdit(this), "ENev"));
    EEgyesulet = static_cast<QLineEdit *>(named(new QLineEdit(this), "EEgyesulet"));
    EOrszag = static_cast<QLineEdit *>(named(new QLineEdit(this), "EOrszag"));
    for (QLineEdit *e : {ENev, EEgyesulet})
        e->setMaxLength(80);
    EOrszag->setMaxLength(3);
    SEKiemeles = static_cast<QSpinBox *>(named(new QSpinBox(this), "SEKiemeles"));
    // 0 stands for an entry without a seed, which the table shows as an empty cell.
    SEKiemeles->setRange(0, 8);
    BBtnHozzaad = static_cast<QPushButton *>(named(new QPushButton(this), "BBtnHozzaad"));
    BBtnVisszalep = static_cast<QPushButton *>(named(new QPushButton(this), "BBtnVisszalep"));
    BBtnImport = static_cast<QPushButton *>(named(new QPushButton(this), "BBtnImport"));
    auto *entryForm = new QFormLayout;
    entryForm->addRow(label(), ENev);
    entryForm->addRow(label(), EEgyesulet);
    entryForm->addRow(label(), EOrszag);
    entryForm->addRow(label(), SEKiemeles);
    auto *entryButtons = new QHBoxLayout;
    entryButtons->addWidget(BBtnHozzaad);
    entryButtons->addWidget(BBtnVisszalep);
    entryButtons->addStretch();
    entryButtons->addWidget(BBtnImport);
    auto *right = new QVBoxLayout;
    right->addWidget(TVersenyzok, 1);
    right->addLayout(entryForm);
    right->addLayout(entryButtons);

    LUzenet = static_cast<QLabel *>(named(new QLabel(this), "LUzenet"));
    LUzenet->setWordWrap(true);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto *all = new QVBoxLayout(this);
    all->addLayout(columns, 1);
    all->addWidget(LUzenet);

    // The id is read from the row's first cell, whichever cell was clicked, and is passed by value
    // because Refresh replaces the cells. An emptied selection is ignored, so the chosen category
    // stays; the new-category button is what sets it to 0.
    connect(TKategoriak, &QTableWidget::itemSelectionChanged, this, [this] {
        const QList<QTableWidgetItem *> chosen = TKategoriak->selectedItems();
        if (!chosen.isEmpty())
            selectCategory(TKategoriak->item(chosen.first()->row(), 0)->data(Qt::UserRole).toInt());
    });
    connect(BBtnUjKat, &QPushButton::clicked, this, [this] { selectCategory(0); });
    connect(BBtnKatMent, &QPushButton::clicked, this, &TFNevezesek::SaveCategoryClick);
    connect(BBtnSorsol, &QPushButton::clicked, this, &TFNevezesek::DrawClick);
    connect(BBtnHozzaad, &QPushButton::clicked, this, &TFNevezesek::AddEntryClick);
    connect(ENev, &QLineEdit::returnPressed, this, &TFNevezesek::AddEntryClick);
    connect(BBtnVisszalep, &QPushButton::clicked, this, &TFNevezesek::WithdrawClick);
    connect(BBtnImport, &QPushButton::clicked, this, [this] {
        QFileDialog dialog(this, BBtnImport->text(), QString(), QStringLiteral("CSV (*.csv *.txt);;* (*)"));
        dialog.setObjectName(QStringLiteral("OpenEntryList"));
        // Qt's own dialog is used, so the object name set above belongs to the widget really on
        // screen.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            ImportFile(dialog.selectedFiles().constFirst());
    });
    // A hidden window skips the work and misses nothing, since the console calls Refresh before it
    // shows the window again.
    connect(f.Competition, &TCompetition::changed, this, [this] {
        if (isVisible())
            Refresh();
    });
    // Last, because it writes to nearly all the widgets made above and ends with the first
    // Refresh.
    SetLanguage(f.LanguageIndex);
}

// Sets the texts again for a language and ends with Refresh, as the table cells and the draw's
// description are translated too. The constructor relies on it for the format list, which is empty
// until it has run.
void TFNevezesek::SetLanguage(int language)
{
    m_language = language;
    setWindowTitle(lang::say(ct::EntriesWindow, language));
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(lang::say(*LabelTexts[i], language));
    TKategoriak->setHorizontalHeaderLabels({lang::say(ct::Categories, language), lang::say(ct::FormatLabel, language),
                                            lang::say(ct::EntriesColumn, language), lang::say(ct::DrawnColumn, language)});
    TVersenyzok->setHorizontalHeaderLabels({lang::say(ct::EntryName, language), lang::say(ct::Club, language),
                                            lang::say(ct::Country, language), lang::say(ct::Seed, language),
                                            QString()});
    // Clearing the list loses its current row, so the index is kept and put back once the
    // translated items are in. On the first call the list is still empty and the index is -1,
    // which becomes 0. Items follow the order of Choosable, and saving relies on that to turn the
    // index back into a format.
    const int format = CBForma->currentIndex();
    CBForma->clear();
    for (bracket::Format choosable : Choosable)
        CBForma->addItem(lang::say(FormatText(choosable), language));
    CBForma->setCurrentIndex(format < 0 ? 0 : format);
    CBKorMerkozes->setText(lang::say(ct::PoolWhenSmall, language));
    CBHarom->setText(lang::say(ct::BestOfThree, language));
    BBtnUjKat->setText(lang::say(ct::NewCategory, language));
    BBtnKatMent->setText(lang::say(ct::SaveCategory, language));
    BBtnSorsol->setText(lang::say(ct::DrawButton, language));
    BBtnHozzaad->setText(lang::say(ct::AddEntry, language));
    BBtnVisszalep->setText(lang::say(ct::Withdraw, language));
    BBtnImport->setText(lang::say(ct::ImportEntries, language));
    Refresh();
}

// Fills the whole window from the competition's memory. It can be called at any time: the chosen
// category is found by its id, so it stays chosen even when its row has moved.
void TFNevezesek::Refresh()
{
    // Filling and selecting rows would emit itemSelectionChanged, whose handler calls
    // selectCategory and so Refresh again, without end. Only the table's own signals are blocked;
    // the view still shows the selection.
    const QSignalBlocker quiet(TKategoriak);
    const auto &categories = f.Competition->categories();
    // The chosen category may be gone after a read; the window then falls back to a new one
    // instead of holding on to a dead id.
    if (m_category && !f.Competition->category(m_category))
        m_category = 0;
    TKategoriak->setRowCount(int(categories.size()));
    for (int row = 0; row < int(categories.size()); ++row) {
        const StoredCategory &c = categories[std::size_t(row)];
        // Withdrawn entries do not count: nine entered with one withdrawn shows 8, and the format
        // below is chosen for 8.
        int active = 0;
        for (const EntryRow &e : c.entries)
            active += e.withdrawn ? 0 : 1;
        // A drawn category shows the format it was drawn with, even if entries have withdrawn
        // since. Before the draw the column shows what the present number of entries and the
        // category's choice would give, so it can change as entries come in.
        const bracket::Format format = c.draw ? c.draw->format : bracket::chooseFormat(active, c.category.choice);
        TKategoriak->setItem(row, 0, Cell(c.category.name, c.category.id));
        TKategoriak->setItem(row, 1, Cell(lang::say(FormatText(format), m_language)));
        TKategoriak->setItem(row, 2, Cell(QString::number(active)));
        TKategoriak->setItem(row, 3, Cell(lang::say(c.draw ? ct::Yes : ct::No, m_language)));
        if (c.category.id == m_category)
            TKategoriak->selectRow(row);
    }
    // Without a chosen category no row may stay marked, or the list would point at one category
    // while the fields describe a new one.
    if (!m_category)
        TKategoriak->clearSelection();
    showCategory();
    showEntries();
}

// Passing 0 starts a new category: the fields take their defaults and the cursor goes to the name.
// Nothing is stored until it is saved.
void TFNevezesek::selectCategory(int id)
{
    m_category = id;
    Refresh();
    if (!id)
        EKatNev->setFocus();
}

// Fills the category's fields, decides which controls can be used, and describes the draw. The
// format list must already have its items, since the stored format is shown by index.
void TFNevezesek::showCategory()
{
    const StoredCategory *c = f.Competition->category(m_category);
    CategoryRow row = c ? c->category : CategoryRow{};
    if (!c) {
        // A new category starts with 2:00 for the bout, 0:15 for the warning and 1:00 for the
        // extension, the same values an import gives to the categories it makes.
        row.matchMs = 120000;
        row.warningMs = 15000;
        row.extensionMs = 60000;
    }
    EKatNev->setText(row.name);
    CBTipus->setCurrentIndex(row.boutType);
    EMerkIdo->setText(ClockText(row.matchMs));
    EFigyIdo->setText(ClockText(row.warningMs));
    EHosszIdo->setText(ClockText(row.extensionMs));
    for (int i = 0; i < int(std::size(Choosable)); ++i)
        if (Choosable[i] == row.choice.preferred)
            CBForma->setCurrentIndex(i);
    CBKorMerkozes->setChecked(row.choice.poolWhenSmall);
    CBHarom->setChecked(row.choice.bestOfThree);
    SETerulet->setValue(row.area);
    // A category under way keeps its draw, so its format with it.
    const bool underWay = c && f.Competition->underWay(c->category.id);
    // For a new category the format controls are open but the draw button is not, as there is no
    // stored category to draw. For a stored one all four are open until a bout is under way, and
    // then all four close.
    for (QWidget *w : std::initializer_list<QWidget *>{CBForma, CBKorMerkozes, CBHarom, BBtnSorsol})
        w->setEnabled(!underWay && (c || w != BBtnSorsol));
    // Entries can be added only to a stored category that has no draw, as a later one would have
    // no place in it. The withdraw button is left out on purpose of this list: entries may still
    // withdraw after the draw.
    for (QWidget *w : std::initializer_list<QWidget *>{BBtnHozzaad, ENev, EEgyesulet, EOrszag, SEKiemeles})
        w->setEnabled(c && !c->draw);

    QStringList lines;
    if (c && c->draw) {
        lines << lang::say(ct::Drawn, m_language)
                     .arg(c->category.name, SeedText(c->draw->seed), lang::say(FormatText(c->draw->format), m_language));
        // An id without an entry is shown as its number, so the line about a clash still comes out
        // whole.
        const auto name = [this](int id) {
            const EntryRow *e = f.Competition->entry(id);
            return e ? e->name : QString::number(id);
        };
        // The draw keeps no clashes: they are worked out again from the same entries and seed.
        std::vector<bracket::Entry> entries;
        // Withdrawn entries are left out, so after a withdrawal the list may differ from the one
        // the draw was made from; the comparison of lines below catches that.
        for (const EntryRow &e : c->entries)
            if (!e.withdrawn)
                entries.push_back(e.entry());
        // The stored format is passed, not one chosen afresh, because the number of active entries
        // may have changed since the draw.
        const bracket::Draw again = bracket::makeDraw(entries, c->draw->format, c->draw->seed);
        // The clashes count only if the repeated draw gives exactly the stored lines. If it does
        // not, none are listed, since they would describe pairings that are not in the bracket.
        if (again.lines == c->draw->lines)
            for (const bracket::DrawClash &clash : again.clashes) {
                QStringList names;
                for (int id : clash.entries)
                    names << name(id);
                // Two questions pick one of four texts: club or country, and first bout or further
                // on. Two entries of one club meeting in their first bout get ClashClub; a shared
                // country at the wider distance gets ClashCountryQuarter.
                const lang::Tri &text = clash.what == bracket::Shared::Club
                                            ? (clash.where == bracket::Apart::FirstBout ? ct::ClashClub : ct::ClashClubQuarter)
                                            : (clash.where == bracket::Apart::FirstBout ? ct::ClashCountry
                                                                                        : ct::ClashCountryQuarter);
                lines << lang::say(text, m_language).arg(QString::fromStdString(clash.name), names.join(QStringLiteral(", ")));
            }
    }
    // Set even when there are no lines, so the description of a category shown before does not
    // stay behind.
    LSorsolas->setText(lines.join(u'\n'));
}

// Withdrawn entries stay in the list with a mark in the last column. Without a chosen category the
// list is empty and the table loses its rows.
void TFNevezesek::showEntries()
{
    const StoredCategory *c = f.Competition->category(m_category);
    const QList<EntryRow> entries = c ? c->entries : QList<EntryRow>{};
    TVersenyzok->setRowCount(int(entries.size()));
    for (int row = 0; row < entries.size(); ++row) {
        const EntryRow &e = entries[row];
        TVersenyzok->setItem(row, 0, Cell(e.name, e.id));
        TVersenyzok->setItem(row, 1, Cell(e.club));
        TVersenyzok->setItem(row, 2, Cell(e.country));
        TVersenyzok->setItem(row, 3, Cell(e.seed ? QString::number(e.seed) : QString()));
        TVersenyzok->setItem(row, 4, Cell(e.withdrawn ? lang::say(ct::WithdrawnMark, m_language) : QString()));
    }
}

void TFNevezesek::tell(const QString &text) { LUzenet->setText(text); }

// While the question is open, events go on being handled, so the competition may read its
// categories again. Callers must not use a StoredCategory pointer from before the question once it
// returns.
bool TFNevezesek::ask(const QString &text)
{
    // Over this window, No by default: Return and Escape keep things as they are.
    QMessageBox box(QMessageBox::Question, windowTitle(), text, QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("PelmarMessageBox"));
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// Checks the fields into a local row and stores it only when all of them are good, so a bad time
// leaves the category untouched. Returns whether everything was stored.
bool TFNevezesek::SaveCategoryClick()
{
    const StoredCategory *c = f.Competition->category(m_category);
    // Starting from the stored row keeps what the form does not edit, such as the id and the place
    // in the order.
    CategoryRow row = c ? c->category : CategoryRow{};
    row.name = EKatNev->text().simplified();
    if (row.name.isEmpty()) {
        ShowError(lang::say(ct::NameNeeded, m_language), this);
        return false;
    }
    // Fields with their targets, and below them their names, both in the same order: one index
    // finds the text to read, the value to write and the name to show when the time is bad.
    const std::pair<QLineEdit *, std::int64_t *> times[] = {
        {EMerkIdo, &row.matchMs}, {EFigyIdo, &row.warningMs}, {EHosszIdo, &row.extensionMs}};
    const lang::Tri *names[] = {&ct::MatchTime, &ct::WarningTime, &ct::ExtensionTime};
    for (int i = 0; i < 3; ++i)
        if (!ReadTime(times[i].first->text(), times[i].second)) {
            ShowError(lang::say(ct::BadTime, m_language).arg(lang::say(*names[i], m_language)), this);
            return false;
        }
    row.boutType = CBTipus->currentIndex();
    // A list without a current item reports -1, which would index before the array, so it counts
    // as the first format.
    row.choice.preferred = Choosable[std::max(0, CBForma->currentIndex())];
    row.choice.poolWhenSmall = CBKorMerkozes->isChecked();
    row.choice.bestOfThree = CBHarom->isChecked();
    // A new category goes to the end: with five stored it gets 6. An existing one keeps its place.
    if (!c)
        row.order = int(f.Competition->categories().size()) + 1;
    QString error;
    const int area = SETerulet->value();
    // The category goes first because storing gives a new row the id that setCategoryArea needs.
    // The area is a transaction of its own, made only when it differs from the row's; if it fails,
    // the other fields are already stored and the error is still shown.
    if (!f.Competition->storeCategory(&row, &error) ||
        (area != row.area && !f.Competition->setCategoryArea(row.id, area, &error))) {
        ShowError(lang::say(ct::NotStored, m_language).arg(error), this);
        return false;
    }
    // By the row's id, so a category just created becomes the chosen one and its entries can be
    // added at once.
    selectCategory(row.id);
    return true;
}

// Also runs on Return in the name field. Returns false without a message when there is no stored
// category or it is already drawn, the same condition that disables the fields.
bool TFNevezesek::AddEntryClick()
{
    const StoredCategory *c = f.Competition->category(m_category);
    const QString name = ENev->text().simplified();
    if (!c || c->draw)
        return false;
    if (name.isEmpty()) {
        ShowError(lang::say(ct::NameNeeded, m_language), this);
        return false;
    }
    // Withdrawn entries are passed over, so someone who withdrew can be entered again without a
    // question. Only this category is searched; the same name in another one is no duplicate.
    const bool entered = std::any_of(c->entries.begin(), c->entries.end(), [&name](const EntryRow &e) {
        return !e.withdrawn && SameName(e.name) == SameName(name);
    });
    if (entered && !ask(lang::say(ct::DuplicateName, m_language).arg(name, c->category.name)))
        return false;
    EntryRow row;
    row.categoryId = m_category;
    row.name = name;
    row.club = EEgyesulet->text().simplified();
    row.country = EOrszag->text().trimmed().toUpper();
    row.seed = SEKiemeles->value();
    QString error;
    if (!f.Competition->storeEntry(&row, &error)) {
        ShowError(lang::say(ct::NotStored, m_language).arg(error), this);
        return false;
    }
    // Only the name and the seed are cleared. Club and country stay for the next entry, and with
    // the cursor back in the name field a whole club can be typed one name after another.
    ENev->clear();
    SEKiemeles->setValue(0);
    ENev->setFocus();
    return true;
}

// Withdraws the selected entry at once, without a question; with no row selected nothing happens.
bool TFNevezesek::WithdrawClick()
{
    const QList<QTableWidgetItem *> chosen = TVersenyzok->selectedItems();
    if (chosen.isEmpty())
        return false;
    const int id = TVersenyzok->item(chosen.first()->row(), 0)->data(Qt::UserRole).toInt();
    QString error;
    if (!f.Competition->withdraw(id, &error)) {
        ShowError(lang::say(ct::NotStored, m_language).arg(error), this);
        return false;
    }
    return true;
}

// Draws the chosen category, asking first only when that would replace a draw it already has.
bool TFNevezesek::DrawClick()
{
    const StoredCategory *c = f.Competition->category(m_category);
    if (!c)
        return false;
    // Copied before the question and the draw, because either can lead to a new read that leaves c
    // pointing at a category no longer there, and the error text below still needs the name.
    const QString name = c->category.name;
    if (c->draw && !ask(lang::say(ct::Redraw, m_language).arg(name)))
        return false;
    QString error;
    // No seed is given, so each press makes a new random draw. The competition may refuse even
    // though the button was open, and its reason is shown.
    if (!f.Competition->drawCategory(m_category, std::nullopt, &error)) {
        ShowError(lang::say(ct::DrawRefused, m_language).arg(name, error), this);
        return false;
    }
    return true;
}

// Works in two steps: the file is parsed and summed up for the operator without storing anything,
// and only after a Yes are its categories and entries written. Returns true when the whole list
// went in.
bool TFNevezesek::ImportFile(const QString &path)
{
    QFile file(path);
    // The size is checked before anything is read, so a huge file is turned away without being
    // loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileBytes) {
        ShowError(lang::say(ct::NothingImported, m_language) + QStringLiteral("\n") + file.errorString(), this);
        return false;
    }
    const tournamentdb::EntryListParse parse = tournamentdb::ParseEntryList(file.readAll());
    // Any of these turns the whole file down, even if some rows could be read. Columns are named
    // only when the parser lists them as missing; otherwise the general text is shown.
    if (!parse.missing.isEmpty() || parse.noHeader || parse.spreadsheet) {
        QStringList columns;
        for (tournamentdb::EntryColumn c : parse.missing)
            columns << lang::say(c == tournamentdb::EntryColumn::Name ? ct::EntryName : ct::Categories, m_language);
        ShowError(columns.isEmpty() ? lang::say(ct::NothingImported, m_language)
                                    : lang::say(ct::ImportMissing, m_language).arg(columns.join(QStringLiteral(", "))),
                  this);
        return false;
    }
    if (parse.entries.isEmpty()) {
        ShowError(lang::say(ct::NothingImported, m_language), this);
        return false;
    }
    // What the file brings, for the operator to take or leave.
    QSet<QString> known, added;
    for (const StoredCategory &c : f.Competition->categories())
        known.insert(SameName(c.category.name));
    // Collected as a set, so a new category with twenty rows in the file counts once in the
    // summary.
    for (const tournamentdb::ImportedEntry &e : parse.entries)
        if (!known.contains(SameName(e.category)))
            added.insert(SameName(e.category));
    // The file name is filled in last: each arg() replaces the lowest place mark still left, so a
    // name containing "%1" would otherwise swallow the value after it.
    QString text = lang::say(ct::ImportSummary, m_language)
                       .arg(parse.entries.size())
                       .arg(added.size())
                       .arg(QFileInfo(path).fileName());
    if (!parse.bad.isEmpty()) {
        text += QStringLiteral("\n\n") + lang::say(ct::ImportBadRows, m_language).arg(parse.bad.size());
        // At most 15 bad rows are listed, each cut to 60 characters, to keep the question on the
        // screen. The number above gives the full count: with 40 bad rows it says 40 and lists 15.
        for (const tournamentdb::BadEntryRow &bad : parse.bad.mid(0, 15))
            text += QStringLiteral("\n  %1: %2").arg(bad.line).arg(bad.text.left(60));
    }
    if (!parse.duplicates.isEmpty()) {
        QStringList names;
        for (const tournamentdb::DuplicateEntry &d : parse.duplicates)
            names << d.name + QStringLiteral(" (") + d.category + u')';
        text += QStringLiteral("\n\n") + lang::say(ct::ImportDuplicates, m_language).arg(names.join(QStringLiteral(", ")));
    }
    if (!ask(text))
        return false;

    // Built after the question, from the categories as they stand now. It also takes in the
    // categories made in the loop, which the competition's own list does not show until the batch
    // ends.
    QHash<QString, int> ids;
    for (const StoredCategory &c : f.Competition->categories())
        ids.insert(SameName(c.category.name), c.category.id);
    int stored = 0;
    QString error;
    // The loop below leaves by break and never by return, so that endBatch is reached on failure
    // too; otherwise the competition would go on putting off its reads.
    f.Competition->beginBatch();
    for (const tournamentdb::ImportedEntry &e : parse.entries) {
        // An unknown name gets a place in the map with id 0, and the reference lets the new id be
        // written into it, so later rows of the same category find it instead of making it again.
        int &id = ids[SameName(e.category)];
        if (!id) {
            CategoryRow row;
            row.name = e.category.simplified();
            row.matchMs = 120000;
            row.warningMs = 15000;
            row.extensionMs = 60000;
            // The map already holds this category's own place, so its size is the next number:
            // with three known categories the first new one gets 4.
            row.order = int(ids.size());
            if (!f.Competition->storeCategory(&row, &error))
                break;
            id = row.id;
        }
        EntryRow row;
        row.categoryId = id;
        row.name = e.name;
        row.club = e.club;
        row.country = e.country.trimmed().toUpper();
        row.seed = e.seed;
        // The first failure ends the import. Rows stored before it stay, as each was a transaction
        // of its own.
        if (!f.Competition->storeEntry(&row, &error))
            break;
        ++stored;
    }
    f.Competition->endBatch();
    // Told on failure too, so the operator knows how far it got: if the 41st entry fails, the line
    // says 40 and the error follows.
    tell(lang::say(ct::Imported, m_language).arg(stored));
    if (!error.isEmpty()) {
        ShowError(lang::say(ct::NotStored, m_language).arg(error), this);
        return false;
    }
    return true;
}

} // namespace pelmar
