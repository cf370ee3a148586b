/*
 * Shows the bindings of the active control profile in a table and changes them by capturing the
 * next key press or pad button. A button arms the capture through wait(); the application event
 * filter or padDown() then takes the input, ends the waiting and passes it to SetKey() or
 * SetPad(). These look for a clash, change the active map in place, call ControlsChanged() on the
 * console and refill the table. The table's current row names the command throughout, so it has to
 * stay put between arming and input.
 */
#include "aids/Remap.h"

#include "aids/ControlMap.h"
#include "app/Pelmar.h"
#include "lang/ControlTexts.h"
#include "platform/Dialogs.h"
#include "platform/Gamepad.h"
#include "platform/PadButtons.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pelmar {

namespace {
// The order must match the header labels and the texts array in fill(), which writes its cells by
// the plain numbers 0 to 2.
enum Column { CommandCol, KeyCol, PadCol };
}

TFRemap::TFRemap(TPelmarform &console, QWidget *parent) : QDialog(parent), m_console(console)
{
    using namespace lang::controls;
    // The captions made here keep the language the window was built with; messages and prompts
    // read LanguageIndex again each time.
    const int l = console.LanguageIndex;
    setObjectName(QStringLiteral("FRemap"));
    setWindowTitle(lang::pick(Window, l));

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(lang::pick(Profile, l)));
    CBProfil = new QComboBox;
    CBProfil->setObjectName(QStringLiteral("CBProfil"));
    top->addWidget(CBProfil, 1);
    // Qualified because inside the class the plain name would find the method NewProfile before
    // the text; RestoreDefaults below is qualified for the same reason.
    BBtnUjProfil = new QPushButton(lang::pick(lang::controls::NewProfile, l));
    BBtnUjProfil->setObjectName(QStringLiteral("BBtnUjProfil"));
    BBtnProfilTorles = new QPushButton(lang::pick(DeleteProfile, l));
    BBtnProfilTorles->setObjectName(QStringLiteral("BBtnProfilTorles"));
    top->addWidget(BBtnUjProfil);
    top->addWidget(BBtnProfilTorles);

    // The row number is the command's index in KeyTable. currentCommand() relies on this, so rows
    // must not be sorted or moved.
    TKiosztas = new QTableWidget(KeyCount, 3);
    TKiosztas->setObjectName(QStringLiteral("TKiosztas"));
    TKiosztas->setHorizontalHeaderLabels({lang::pick(CommandColumn, l), lang::pick(KeyColumn, l), lang::pick(PadColumn, l)});
    TKiosztas->verticalHeader()->hide();
    TKiosztas->setSelectionBehavior(QAbstractItemView::SelectRows);
    TKiosztas->setSelectionMode(QAbstractItemView::SingleSelection);
    TKiosztas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TKiosztas->horizontalHeader()->setSectionResizeMode(CommandCol, QHeaderView::Stretch);
    TKiosztas->setColumnWidth(KeyCol, 110);
    TKiosztas->setColumnWidth(PadCol, 170);

    LUzenet = new QLabel;
    LUzenet->setObjectName(QStringLiteral("LUzenet"));
    LUzenet->setWordWrap(true);

    auto button = [this](const lang::Tri &text, const char *name) {
        auto *b = new QPushButton(lang::pick(text, m_console.LanguageIndex));
        b->setObjectName(QLatin1String(name));
        // A push button in a dialog is auto-default unless told otherwise, and Enter can then
        // press it. The six buttons made here opt out.
        b->setAutoDefault(false);
        return b;
    };
    BBtnUjBillentyu = button(NewKey, "BBtnUjBillentyu");
    BBtnNincsBillentyu = button(NoKey, "BBtnNincsBillentyu");
    BBtnUjGomb = button(NewButton, "BBtnUjGomb");
    BBtnNincsGomb = button(NoButton, "BBtnNincsGomb");
    BBtnAlap = button(lang::controls::RestoreDefaults, "BBtnAlap");
    BBtnBezar = button(Close, "BBtnBezar");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BBtnUjBillentyu, BBtnNincsBillentyu, BBtnUjGomb, BBtnNincsGomb})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(BBtnAlap);
    buttons->addWidget(BBtnBezar);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(TKiosztas, 1);
    layout->addWidget(LUzenet);
    layout->addLayout(buttons);
    resize(640, 620);

    connect(BBtnUjBillentyu, &QPushButton::clicked, this, [this] { wait(Waiting::Key); });
    connect(BBtnUjGomb, &QPushButton::clicked, this, [this] { wait(Waiting::Button); });
    // Unbinding is an ordinary SetKey() with an empty combination, so it gets the same
    // announcement and refill as a new key. The pad counterpart below works alike.
    connect(BBtnNincsBillentyu, &QPushButton::clicked, this, [this] {
        if (currentCommand() >= 0)
            SetKey(currentCommand(), QKeyCombination());
    });
    connect(BBtnNincsGomb, &QPushButton::clicked, this, [this] {
        if (currentCommand() >= 0)
            SetPad(currentCommand(), PadChord());
    });
    connect(BBtnAlap, &QPushButton::clicked, this, &TFRemap::RestoreDefaults);
    connect(BBtnBezar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BBtnUjProfil, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QString name = QInputDialog::getText(this, windowTitle(),
                                                   lang::pick(NewProfileName, m_console.LanguageIndex),
                                                   QLineEdit::Normal, QString(), &ok);
        // ok tells a cancelled prompt from a confirmed empty name; the latter goes on to
        // NewProfile(), where add() decides about it.
        if (ok)
            NewProfile(name.trimmed());
    });
    connect(BBtnProfilTorles, &QPushButton::clicked, this, [this] {
        const QString name = m_console.Controls->current();
        if (AskQuestion(lang::say(DeleteProfileQuestion, m_console.LanguageIndex).arg(name), windowTitle(),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return;
        if (m_console.Controls->remove(name)) {
            m_console.ControlsChanged();
            fill();
        }
    });
    // activated comes only from the operator's choice. currentIndexChanged would also fire while
    // fill() clears and refills the box, and would choose profiles by itself.
    connect(CBProfil, &QComboBox::activated, this, [this](int index) {
        m_console.ChooseControlProfile(CBProfil->itemText(index));
        fill();
    });
    if (TGamepads *pads = TGamepads::instance()) {
        connect(pads, &TGamepads::buttonDown, this, &TFRemap::padDown);
        connect(pads, &TGamepads::buttonUp, this, &TFRemap::padUp);
    }
    // Installed on the application because a key press goes to the focused child, often the table,
    // and not to the dialog first.
    qApp->installEventFilter(this);
    fill();
    // Gives the table a current row from the start, so the buttons have a command to act on.
    TKiosztas->selectRow(0);
}

TFRemap::~TFRemap() { qApp->removeEventFilter(this); }

// Rereads everything from the profiles instead of patching single cells, so each change can end
// with the same call. Row count and selection are left alone, which keeps the operator on the same
// command.
void TFRemap::fill()
{
    const TControlProfiles &profiles = *m_console.Controls;
    CBProfil->clear();
    CBProfil->addItems(profiles.names());
    CBProfil->setCurrentText(profiles.current());
    // With one profile left there is nothing to fall back on: a count of 1 disables deleting, 2
    // enables it.
    BBtnProfilTorles->setEnabled(profiles.names().size() > 1);
    const TControlMap &map = profiles.active();
    for (int i = 0; i < KeyCount; ++i) {
        const PadChord pad = map.pad(i);
        QString button = pad.displayText();
        if (KeyTable[i].grave && !pad.isEmpty() && !pad.isChord())
            button = lang::pick(lang::controls::Held, m_console.LanguageIndex).arg(button);
        const QString texts[] = {CommandText(KeyTable[i]), TControlMap::keyText(map.key(i)), button};
        for (int c = 0; c < 3; ++c) {
            // Cells are created on the first call only; later calls just replace their text.
            if (!TKiosztas->item(i, c))
                TKiosztas->setItem(i, c, new QTableWidgetItem);
            TKiosztas->item(i, c)->setText(texts[c]);
        }
    }
}

// Returns -1 when no row is current. Callers test for it or pass it to SetKey() and SetPad(),
// which refuse a negative command.
int TFRemap::currentCommand() const
{
    const int row = TKiosztas->currentRow();
    return row >= 0 && row < KeyCount ? row : -1;
}

// Arms or ends a capture and keeps the prompt in step with it. Without a current row any request
// turns into Nothing, and a second request replaces the first: Key followed by Button waits for
// the pad alone.
void TFRemap::wait(Waiting what)
{
    m_waiting = currentCommand() >= 0 ? what : Waiting::Nothing;
    const int l = m_console.LanguageIndex;
    LUzenet->setText(m_waiting == Waiting::Key      ? lang::pick(lang::controls::PressKey, l)
                     : m_waiting == Waiting::Button ? lang::pick(lang::controls::PressButton, l)
                                                    : QString());
}

bool TFRemap::eventFilter(QObject *watched, QEvent *event)
{
    // Presses meant for other windows, such as a message box above this one, pass untouched. The
    // widget test comes first because the cast depends on it.
    if (m_waiting == Waiting::Nothing || event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        static_cast<QWidget *>(watched)->window() != this)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_unknown: return true; // a modifier alone: wait for the key it goes with
    case Qt::Key_Escape:
        // Bare Escape cancels the capture, while Shift+Escape goes on and can be bound like
        // another key.
        if (key->modifiers() == Qt::NoModifier) {
            wait(Waiting::Nothing);
            return true;
        }
        break;
    default: break;
    }
    if (m_waiting == Waiting::Key) {
        const QKeyCombination pressed = TControlMap::keyOf(*key);
        // Ended before SetKey(), which may open an error box. After a clash the operator has to
        // start the capture again.
        wait(Waiting::Nothing);
        SetKey(currentCommand(), pressed);
    }
    // The press is swallowed even when a pad button is awaited; otherwise arrows would move the
    // current row in the middle of a capture.
    return true;
}

// Keeps m_held up to date whether or not a capture is on, so a button held before arming still
// counts for a chord. Pad numbers are ignored, so all pads share one list.
void TFRemap::padDown(int pad, const QString &button)
{
    Q_UNUSED(pad);
    // Copied before the new button joins the list, so that it does not become its own partner.
    // With L held, X gives {L, X}; with nothing held, {"", X}; with A then B held, C pairs with B,
    // the last one.
    const QStringList before = m_held;
    if (!m_held.contains(button))
        m_held << button;
    // While another modal window is on top, presses are recorded but not bound.
    if (m_waiting != Waiting::Button || QApplication::activeModalWidget() != this)
        return;
    wait(Waiting::Nothing);
    // A button held when this one came down makes a chord with it.
    SetPad(currentCommand(), before.isEmpty() ? PadChord{QString(), button} : PadChord{before.last(), button});
}

// Without this a released button would still be taken as held and turn the next single press into
// a chord.
void TFRemap::padUp(int pad, const QString &button)
{
    Q_UNUSED(pad);
    m_held.removeAll(button);
}

bool TFRemap::SetKey(int command, QKeyCombination key)
{
    if (command < 0)
        return false;
    TControlMap &map = m_console.Controls->active();
    // 0 is a valid command index, so a clash is tested with >= 0 and not by truth.
    if (const int other = map.keyClash(command, key); other >= 0) {
        ShowError(lang::say(lang::controls::Clash, m_console.LanguageIndex)
                      .arg(TControlMap::keyText(key), CommandText(KeyTable[other])),
                  this);
        return false;
    }
    map.setKey(command, key);
    m_console.ControlsChanged();
    fill();
    return true;
}

bool TFRemap::SetPad(int command, const PadChord &pad)
{
    if (command < 0)
        return false;
    TControlMap &map = m_console.Controls->active();
    if (const int other = map.padClash(command, pad); other >= 0) {
        const int l = m_console.LanguageIndex;
        const PadChord &has = map.pad(other);
        // An identical binding is reported with the command that has it; other clashes name a
        // single button. For a new chord {L, X} that is L, the held one; for L alone it is L as
        // the pressed one.
        ShowError(has == pad ? lang::say(lang::controls::Clash, l).arg(pad.displayText(), CommandText(KeyTable[other]))
                             : lang::say(lang::controls::ChordButton, l)
                                   .arg(PadButtonDisplayName(pad.isChord() ? pad.held : pad.pressed)),
                  this);
        return false;
    }
    map.setPad(command, pad);
    m_console.ControlsChanged();
    fill();
    return true;
}

void TFRemap::RestoreDefaults()
{
    // Overwrites the active profile only, and without asking; the other profiles keep their
    // bindings.
    m_console.Controls->active() = TControlMap();
    m_console.ControlsChanged();
    fill();
}

// A refused name leaves the profiles as they were and shows the error. On success fill() displays
// whichever profile is then current.
bool TFRemap::NewProfile(const QString &name)
{
    if (!m_console.Controls->add(name)) {
        ShowError(lang::say(lang::controls::BadProfileName, m_console.LanguageIndex), this);
        return false;
    }
    m_console.ControlsChanged();
    fill();
    return true;
}

} // namespace pelmar
