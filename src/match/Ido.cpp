// The times dialog. Nothing here is saved: every run starts at 03:00, 00:30 and 01:00 with the
// extension on, and the console learns the times only through OK or Cancel.

#include "match/Ido.h"

#include "app/Pelmar.h"
#include "bout/BoutTime.h"
#include "lang/Texts.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace pelmar {

TFIdo *FIdo = nullptr;

namespace {

// First minute digit optional, the other three required, colon kept in the text.
const QString TimeMask = QStringLiteral("09:99;_");

QLineEdit *TimeEdit(const char *name, const char *text, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setInputMask(TimeMask);
    edit->setText(QLatin1String(text));
    edit->setAlignment(Qt::AlignCenter);
    QFont font = edit->font();
    font.setPointSize(13);
    font.setBold(true);
    edit->setFont(font);
    edit->setFixedWidth(78);
    return edit;
}

// The edit's text with every digit in its place, a blank digit read as 0 ("_3:00" is 03:00).
// The edit's own text() drops blanks and so loses the places.
QString TimeText(const QLineEdit *edit)
{
    QString text = edit->displayText();
    for (QChar &c : text)
        if (c == QLatin1Char('_') || c == QLatin1Char(' '))
            c = QLatin1Char('0');
    return text;
}

struct Time {
    int minutes = 0;
    int seconds = 0;
};

Time Read(const QLineEdit *edit)
{
    Time t;
    TFIdo::ReadTime(TimeText(edit), &t.minutes, &t.seconds);
    return t;
}

} // namespace

TFIdo::TFIdo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FIdo"));
    // A small tool window without caption buttons: it is left through OK or Cancel only.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setWindowTitle(lang::pick(lang::times::Window, lang::Hungarian));

    Label1 = new QLabel(lang::pick(lang::times::MatchTime, lang::Hungarian), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(lang::pick(lang::times::WarningTime, lang::Hungarian), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(lang::pick(lang::times::ExtraTime, lang::Hungarian), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    MEMIdo = TimeEdit("MEMIdo", "03:00", this);
    MEF = TimeEdit("MEF", "00:30", this);
    MEH = TimeEdit("MEH", "01:00", this);
    for (QLabel *label : {Label1, Label2, Label3})
        label->setBuddy(label == Label1 ? MEMIdo : label == Label2 ? MEF : MEH);

    CBH = new QCheckBox(lang::pick(lang::times::ExtraSwitch, lang::Hungarian), this);
    CBH->setObjectName(QStringLiteral("CBH"));
    CBH->setLayoutDirection(Qt::RightToLeft); // caption on the left of the box
    CBH->setChecked(true);

    BBtnOk = new QPushButton(QStringLiteral("OK"), this);
    BBtnOk->setObjectName(QStringLiteral("BBtnOk"));
    BBtnOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BBtnOk->setDefault(true);
    BBtnC = new QPushButton(QStringLiteral("Cancel"), this);
    BBtnC->setObjectName(QStringLiteral("BBtnC"));
    BBtnC->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    BBtnC->setAutoDefault(false);
    for (QPushButton *b : {BBtnOk, BBtnC}) {
        b->setMinimumWidth(86);
        b->setCursor(Qt::PointingHandCursor);
    }

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(8);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(MEMIdo, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(MEF, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(MEH, 2, 1);
    grid->addWidget(CBH, 3, 0, 1, 2, Qt::AlignRight);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BBtnOk);
    buttons->addWidget(BBtnC);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(12);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(CBH, &QCheckBox::toggled, this, &TFIdo::CBHClick);
    connect(BBtnOk, &QPushButton::clicked, this, &TFIdo::BBtnOkClick);
    connect(BBtnC, &QPushButton::clicked, this, &TFIdo::BBtnCClick);
}

void TFIdo::showEvent(QShowEvent *event)
{
    FormActivate();
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TFIdo::FormActivate()
{
    Accepted = false;
    const int language = Pelmarform ? Pelmarform->LanguageIndex : lang::Hungarian;
    if (language < lang::Hungarian || language > lang::German)
        return;
    setWindowTitle(lang::pick(lang::times::Window, language));
    Label1->setText(lang::pick(lang::times::MatchTime, language));
    Label2->setText(lang::pick(lang::times::WarningTime, language));
    Label3->setText(lang::pick(lang::times::ExtraTime, language));
    CBH->setText(lang::pick(lang::times::ExtraSwitch, language));
}

void TFIdo::CBHClick()
{
    MEH->setEnabled(CBH->isChecked());
    MEH->setText(CBH->isChecked() ? QStringLiteral("01:00") : QStringLiteral("00:00"));
}

void TFIdo::ReadTime(const QString &text, int *minutes, int *seconds)
{
    auto number = [](QStringView digits) {
        int value = 0;
        for (QChar c : digits)
            value = value * 10 + (c.isDigit() ? c.digitValue() : 0);
        return value;
    };
    const QStringView t(text);
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        *minutes = number(t.left(2));
        *seconds = number(t.mid(3, 2));
        return;
    }
    *minutes = number(t.left(colon).right(2));
    *seconds = number(t.mid(colon + 1, 2));
}

namespace {
// Times confirmed or cancelled serve the next bout. A bout under way or decided keeps its
// clock and its extension (the clock would show a time it is not running, and a cleared
// extension would let the next point of an extension pass without deciding it), and a count
// keeps the clock it shows.
bool clockIsFree()
{
    return Pelmarform && Pelmarform->Model->clockFree();
}
} // namespace

void TFIdo::BBtnOkClick()
{
    if (TimeText(MEH) == QStringLiteral("00:00") && CBH->isChecked()) {
        ShowMessage(QString::fromUtf8(lang::msg::NoExtensionTick));
        return;
    }
    Accepted = true;

    const Time match = Read(MEMIdo);
    const Time warning = Read(MEF);
    const Time extension = Read(MEH);
    const QString matchText = TimeText(MEMIdo);
    // Equal-length "MM:SS" texts compare as the times they show.
    const bool inOrder = matchText > TimeText(MEF);

    if (match.seconds <= 59 && warning.seconds <= 59 && extension.seconds <= 59 && inOrder) {
        MatchMinutes = match.minutes;
        MatchSeconds = match.seconds;
        WarningMinutes = warning.minutes;
        WarningSeconds = warning.seconds;
        ExtensionMinutes = extension.minutes;
        ExtensionSeconds = extension.seconds;
        ToClockForm(&MatchMinutes, &MatchSeconds);
        ToClockForm(&ExtensionMinutes, &ExtensionSeconds);
        if (clockIsFree()) {
            Pelmarform->Model->setExtensionGranted(false);
            Pelmarform->SetClockText(matchText);
        } else if (Pelmarform) {
            Pelmarform->BoutChanged(); // the times a bout under way goes on with
        }
        closeDialog(QDialog::Accepted);
        return;
    }

    // Refused times are not kept: the clock text still shows the times confirmed before, and
    // those are the times the clock will run. Each failed check speaks in turn; the focus only
    // moves when there is a dialog on screen to move it in.
    const QString tooLarge = QString::fromUtf8(lang::msg::SecondsTooLarge);
    const bool onScreen = isVisible();
    const auto refuse = [onScreen](const QString &text, QLineEdit *edit) {
        ShowMessage(text);
        if (onScreen && edit->isVisible()) {
            edit->setFocus();
            edit->selectAll();
        }
    };
    if (match.seconds > 59)
        refuse(tooLarge, MEMIdo);
    if (warning.seconds > 59)
        refuse(tooLarge, MEF);
    if (extension.seconds > 59)
        refuse(tooLarge, MEH);
    if (!inOrder)
        refuse(QString::fromUtf8(lang::msg::WarningTooLate), MEF);
}

void TFIdo::BBtnCClick()
{
    Accepted = false;
    MatchMinutes = 2;
    MatchSeconds = 60;
    if (clockIsFree())
        Pelmarform->SetClockText(QStringLiteral("03:00"));
    else if (Pelmarform)
        Pelmarform->BoutChanged();
    closeDialog(QDialog::Rejected);
}

void TFIdo::FormClose()
{
    if (!Accepted)
        BBtnCClick();
}

void TFIdo::done(int result)
{
    QDialog::done(result);
    FormClose();
}

void TFIdo::closeDialog(int result)
{
    // Hidden (Reset, the two-minute count) there is nothing to close.
    if (isVisible())
        QDialog::done(result);
}

} // namespace pelmar
