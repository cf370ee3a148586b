// The service panel. It only reads the bout: the undo arrays on request, the extension flag
// and the times every half second while it is open.

#include "aids/Undonf.h"

#include "app/Pelmar.h"
#include "match/Ido.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace pelmar {

// Null until the panel's creator assigns it; the constructor does not. The console's service
// button shows the panel through this pointer.
TService *Service = nullptr;

namespace {

// Hands the widget back with its own type, so creating, naming and storing it fit in one
// expression.
template <typename W> W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// Read-only but not disabled, so the text can still be selected and copied.
QLineEdit *valueEdit(QWidget *parent, const char *name, const QString &text, int x, int y, int w)
{
    auto *e = named(new QLineEdit(text, parent), name);
    e->setGeometry(x, y, w, 21);
    e->setReadOnly(true);
    return e;
}

// "m:" and its number, as the right column shows each of the eight times.
QLineEdit *timeEdit(QWidget *parent, const char *name, const char *label, int x, int y)
{
    // Label and field take 14 + 42 = 56 pixels. The second column starts 62 to the right of the
    // first, which leaves a gap of 6.
    auto *l = new QLabel(QLatin1String(label), parent);
    l->setGeometry(x, y, 14, 21);
    auto *e = valueEdit(parent, name, QString(), x + 14, y, 42);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

// 0, 0,5, 1: the general number format with a decimal comma.
QString generalNumber(float value) { return QString::number(double(value), 'g', 7).replace(u'.', u','); }

template <typename T, typename F>
void fill(QPlainTextEdit *memo, const std::array<T, UndoCapacity> &values, F format)
{
    // One line for each slot of the array, used or not, so the same line in all three memos means
    // the same undo record.
    QStringList lines;
    lines.reserve(UndoCapacity);
    for (const T &v : values)
        lines << format(v);
    memo->setPlainText(lines.join(u'\n'));
}

} // namespace

TService::TService(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Service"));
    setWindowTitle(QStringLiteral("Szerviz panel"));
    // A tool window is a top-level window even with a parent, so the panel floats beside the
    // console instead of being drawn inside it.
    setWindowFlags(Qt::Tool);
    setFixedSize(346, 447);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    setFont(font);

    Button1 = named(new QPushButton(QStringLiteral("Undo tömb"), this), "Button1");
    Button2 = named(new QPushButton(QStringLiteral("Kék tömb"), this), "Button2");
    Button3 = named(new QPushButton(QStringLiteral("Piros tömb"), this), "Button3");
    Memo2 = named(new QPlainTextEdit(this), "Memo2");
    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    Memo3 = named(new QPlainTextEdit(this), "Memo3");
    int x = 0;
    // The numbers cross: Button1 belongs to Memo2 and Button2 to Memo1. The columns start at 0, 73
    // and 146 and end at 219, just before the right column at 224.
    for (auto [button, memo] : {std::pair{Button1, Memo2}, {Button2, Memo1}, {Button3, Memo3}}) {
        button->setGeometry(x + 1, 1, 71, 21);
        memo->setGeometry(x, 22, 73, 425);
        memo->setReadOnly(true);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        x += 73;
    }

    const int col = 224, colWidth = 118;
    BitBtn1 = named(new QPushButton(QStringLiteral("Logikai kapcsolók reset"), this), "BitBtn1");
    BitBtn1->setGeometry(col - 2, 1, colWidth + 4, 25);
    Edit1 = valueEdit(this, "Edit1", QStringLiteral("tmbbool1"), col, 34, colWidth);
    Edit3 = valueEdit(this, "Edit3", QStringLiteral("tmbbool2"), col, 58, colWidth);
    // Until the first refresh they read as idle fields.
    for (QLineEdit *e : {Edit1, Edit3}) {
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Window));
        e->setPalette(pal);
    }
    Label1 = named(new QLabel(QStringLiteral("Hosszabbítás:"), this), "Label1");
    Label1->setGeometry(col, 88, colWidth, 16);
    Edit2 = valueEdit(this, "Edit2", QString(), col, 104, colWidth);
    Em = timeEdit(this, "Em", "m:", col, 142);
    Es = timeEdit(this, "Es", "s:", col + 62, 142);
    Ec = timeEdit(this, "Ec", "c:", col, 168);
    Ev = timeEdit(this, "Ev", "v:", col + 62, 168);
    Eb = timeEdit(this, "Eb", "b:", col, 194);
    En = timeEdit(this, "En", "n:", col + 62, 194);
    EFm = timeEdit(this, "EFm", "m:", col, 420);
    EFs = timeEdit(this, "EFs", "s:", col + 62, 420);

    ServiceTimer = new QTimer(this);
    ServiceTimer->setObjectName(QStringLiteral("TService"));
    // Only configured here; FormActivate() starts it when the panel is shown.
    ServiceTimer->setInterval(500);

    connect(Button1, &QPushButton::clicked, this, &TService::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TService::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TService::Button3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TService::BitBtn1Click);
    connect(ServiceTimer, &QTimer::timeout, this, &TService::TServiceTimer);

    // Centred on the primary screen: at 1920 x 1080 the panel's 346 x 447 goes to 787, 316.
    // Without a screen the position is left to the system.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
}

// The undo record's column of one kind, in points, zero past its last award.
static std::array<float, UndoCapacity> UndoColumn(int UndoEntry::*halves)
{
    // Starts as all zeros, so slots past the last entry need no handling. The member pointer
    // selects which contestant's halves are read, letting one function serve both columns.
    std::array<float, UndoCapacity> column{};
    const auto &entries = Pelmarform->Model->undoEntries();
    // Bounded by both sizes; entries beyond UndoCapacity are not shown. Awards are kept in whole
    // halves: 1 becomes 0.5 and is printed as "0,5", 2 becomes 1.
    for (int i = 0; i < entries.size() && i < UndoCapacity; ++i)
        column[size_t(i)] = float(entries[i].*halves) / 2.0f;
    return column;
}

// Every award is a point award: its code column has always read 0.
void TService::Button1Click()
{
    fill(Memo2, std::array<int, UndoCapacity>{}, [](int v) { return QString::number(v); });
}

// A snapshot taken on the click. The refresh timer leaves the memos alone, so a later award
// appears only after another click.
void TService::Button2Click() { fill(Memo1, UndoColumn(&UndoEntry::shiroHalves), generalNumber); }

void TService::Button3Click() { fill(Memo3, UndoColumn(&UndoEntry::akaHalves), generalNumber); }

// Touches the panel alone and nothing in the bout: the two fields turn white with their text
// unchanged, and the extension flag is read again. The timer calls it on every tick too.
void TService::BitBtn1Click()
{
    for (QLineEdit *e : {Edit1, Edit3}) {
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, Qt::white);
        e->setPalette(pal);
    }
    Edit2->setText(Pelmarform->Model->extensionGranted() ? QStringLiteral("True") : QStringLiteral("False"));
}

void TService::TServiceTimer()
{
    BitBtn1Click();
    // While FIdo is null the six time fields keep the text they had; the clock fields below are
    // still updated.
    if (FIdo) {
        Em->setText(QString::number(FIdo->MatchMinutes));
        Es->setText(QString::number(FIdo->MatchSeconds));
        Ec->setText(QString::number(FIdo->WarningMinutes));
        Ev->setText(QString::number(FIdo->WarningSeconds));
        Eb->setText(QString::number(FIdo->ExtensionMinutes));
        En->setText(QString::number(FIdo->ExtensionSeconds));
    }
    int minutes = 0, seconds = 0;
    // Splits the running clock into the two numbers through the pointers.
    ToClockForm(Pelmarform->Model->clock(), &minutes, &seconds);
    EFm->setText(QString::number(minutes));
    EFs->setText(QString::number(seconds));
}

// Reached from both showEvent() and changeEvent(), often twice in one opening. Starting a running
// timer would restart its interval, hence the check. The direct call fills the fields at once
// instead of half a second later.
void TService::FormActivate()
{
    if (!ServiceTimer->isActive())
        ServiceTimer->start();
    TServiceTimer();
}

void TService::FormClose() { ServiceTimer->stop(); }

void TService::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormActivate();
}

// Hiding is what stops the refresh. Losing the focus does not, so the times keep running while the
// operator works on the console.
void TService::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    FormClose();
}

void TService::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The event comes for gaining and for losing activation; only the first refreshes.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

} // namespace pelmar
