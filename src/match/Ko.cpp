#include "match/Ko.h"

#include "app/Pelmar.h"
#include "lang/Texts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <utility>

namespace pelmar {

TKOform *KOform = nullptr;

namespace {

// The two sides' button looks, as on the console: blue for SHIRO, orange-red for AKA.
const char *const ShiroButtonStyle =
    "QPushButton { color: white; font-weight: bold; border: 1px solid #1c3f7a; border-radius: 4px;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #6e9ee8, stop:1 #2455a6); }"
    "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #86b2f2, stop:1 "
    "#2f66bf); }"
    "QPushButton:pressed { background: #1c4488; }";
const char *const AkaButtonStyle =
    "QPushButton { color: white; font-weight: bold; border: 1px solid #8a2a08; border-radius: 4px;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffa04a, stop:1 #d2400e); }"
    "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffb36b, stop:1 "
    "#e2501c); }"
    "QPushButton:pressed { background: #b0360c; }";

QPushButton *sideButton(TKOform *form, const char *name, const char *caption, int x, const char *style) {
    auto *b = new QPushButton(QString::fromLatin1(caption), form);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, 78, 130, 36);
    b->setStyleSheet(QLatin1String(style));
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TKOform::TKOform(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("KOform"));
    // A dialog frame with a caption but no caption buttons: the two answers are the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(339, 128);
    setWindowTitle(lang::u(lang::winner::Window.hu));

    Label1 = new QLabel(lang::u(lang::winner::Question.hu), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(14, 14, 311, 48);
    Label1->setFrameShape(QFrame::Panel);
    Label1->setFrameShadow(QFrame::Sunken);
    Label1->setAlignment(Qt::AlignCenter);
    // Arial is drawn with its metric twin.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(20);
    font.setBold(true);
    Label1->setFont(font);

    BBtnAO = sideButton(this, "BBtnAO", "SHIRO", 30, ShiroButtonStyle);
    BBtnAKA = sideButton(this, "BBtnAKA", "AKA", 179, AkaButtonStyle);
    for (QLabel **name : {&LShiroName, &LAkaName}) {
        *name = new QLabel(this);
        (*name)->setObjectName(name == &LShiroName ? QStringLiteral("LShiroName") : QStringLiteral("LAkaName"));
        (*name)->setGeometry(name == &LShiroName ? 30 : 179, 118, 130, 20);
        (*name)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        (*name)->hide();
    }
    connect(BBtnAO, &QPushButton::clicked, this, &TKOform::BBtnAOClick);
    connect(BBtnAKA, &QPushButton::clicked, this, &TKOform::BBtnAKAClick);
}

void TKOform::FormActivate() {
    if (!Pelmarform)
        return;
    // The referees point at people, not colours: their names under the buttons, when known.
    const BoutCard &card = Pelmarform->Card;
    const bool named = card.hasNames();
    for (auto [label, fighter] : {std::pair{LShiroName, &card.shiro}, std::pair{LAkaName, &card.aka}}) {
        label->setText(label->fontMetrics().elidedText(fighter->name, Qt::ElideRight, label->width()));
        label->setToolTip(fighter->name);
        label->setVisible(named);
    }
    setFixedSize(339, named ? 146 : 128);
    const QString question = lang::pick(lang::winner::Question, Pelmarform->LanguageIndex);
    if (question.isEmpty())
        return; // an unknown language leaves the texts as they are
    Label1->setText(question);
    setWindowTitle(lang::pick(lang::winner::Window, Pelmarform->LanguageIndex));
}

void TKOform::BBtnAOClick() {
    Pelmarform->Command().choose(Contestant::Shiro);
    accept();
}

void TKOform::BBtnAKAClick() {
    Pelmarform->Command().choose(Contestant::Aka);
    accept();
}

void TKOform::showEvent(QShowEvent *event) {
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormActivate();
    QDialog::showEvent(event);
}

// Escape and the window's close do nothing: the referees' decision must be recorded.
void TKOform::reject() {}

} // namespace pelmar
