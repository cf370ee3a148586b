// The two horns and the competition areas: seven radio items of the Kuzdoter menu, each
// loading a pair of recordings (or, for Custom, two files the operator picks), and the two
// test buttons. A horn that cannot be loaded is reported once, when it is chosen, and then
// stays silent: no bout handler ever waits for or fails on a horn. Without any sound device
// the console says so once and shows a sign until a retry finds one.

#include "app/Pelmar.h"

#include "lang/Texts.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "platform/PreciseTimer.h"
#include "platform/StatusBar.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <array>

namespace pelmar {

namespace {

struct HornArea {
    QAction *TPelmarform::*item;
    const char *horn1; // empty for Custom: picked in "Wav-1"
    const char *horn2; // picked in "Wav-2"
};

constexpr int CustomArea = 6;
// How often a missing sound device is looked for while the console is idle.
constexpr int DeviceRetryMs = 5000;

const std::array<HornArea, 7> Areas{{
    {&TPelmarform::ZADU1A1, "Duda/Duda1/D1a.wav", "Duda/Duda2/D1b.wav"},
    {&TPelmarform::ZADU2B1, "Duda/Duda1/D2a.wav", "Duda/Duda2/D2b.wav"},
    {&TPelmarform::ZADU3C1, "Duda/Duda1/D3a.wav", "Duda/Duda2/D3b.wav"},
    {&TPelmarform::ZADU4D1, "Duda/Duda1/D4a.wav", "Duda/Duda2/D4b.wav"},
    {&TPelmarform::ZADU5E1, "Duda/Duda1/D5a.wav", "Duda/Duda2/D5b.wav"},
    {&TPelmarform::ZADU6F1, "Duda/Duda1/D6a.wav", "Duda/Duda2/D6b.wav"},
    {&TPelmarform::CustomSound, "", ""},
}};

// Opens `name` in the horn; a file that is missing or cannot be played is named in an error
// box in the console's language, and the horn stays silent until a later choice loads one.
void loadHorn(TMediaPlayer *horn, const QString &name, int languageIndex)
{
    horn->setFileName(name);
    if (horn->open())
        return;
    qWarning("Pelmar: %s", qPrintable(horn->lastError()));
    const bool missing = TMediaPlayer::resolve(name).isEmpty();
    const lang::Tri &text = missing ? lang::msg::HornMissing : lang::msg::HornUnplayable;
    ShowError(lang::pick(text, languageIndex).arg(name));
}

// The file picked in one of the Custom dialogs; empty when it was cancelled.
QString pickWav(QFileDialog *dialog)
{
    if (dialog->exec() != QDialog::Accepted)
        return {};
    return dialog->selectedFiles().value(0);
}

} // namespace

void TPelmarform::setupSound()
{
    const std::array<void (TPelmarform::*)(), 7> commands{
        &TPelmarform::ZADU1A1Click, &TPelmarform::ZADU2B1Click, &TPelmarform::ZADU3C1Click,
        &TPelmarform::ZADU4D1Click, &TPelmarform::ZADU5E1Click, &TPelmarform::ZADU6F1Click,
        &TPelmarform::CustomSoundClick};
    for (std::size_t i = 0; i < Areas.size(); ++i)
        connect(this->*Areas[i].item, &QAction::triggered, this, commands[i]);
    connect(BitBtn2, &QPushButton::clicked, this, &TPelmarform::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TPelmarform::BitBtn3Click);

    // ---- Horns without a sound device ----
    // Right of the status clock.
    bssspHorns = bsSkinStatusBar1->addSign(QStringLiteral("bssspHorns"), 136);
    bssspHorns->setStyleSheet(QStringLiteral("color: #c80000; font-weight: bold;"));
    connect(this, &TPelmarform::LanguageChanged, this, &TPelmarform::UpdateHornSign);
    THornRetry = new QTimer(this);
    THornRetry->setObjectName(QStringLiteral("THornRetry"));
    THornRetry->setInterval(DeviceRetryMs);
    connect(THornRetry, &QTimer::timeout, this, [this] {
        // Not while a bout or a count runs: a retry holds the user interface for a few
        // milliseconds, and the next idle moment comes soon enough.
        if (!Tmerkozesido->isActive() && !T10mp->isActive() && !Time1perc->isActive())
            TMediaPlayer::retryDevice();
    });
    // No horn sounds at Start, so a retry there holds up nothing that matters.
    connect(BBtnStart, &QPushButton::clicked, this, [] {
        if (TMediaPlayer::silentFallback())
            TMediaPlayer::retryDevice();
    });
    connect(TMediaPlayer::watch(), &TAudioDeviceWatch::availabilityChanged, this,
            &TPelmarform::HornDeviceChanged, Qt::QueuedConnection);
    // A console made after the outage began (the device belongs to the process) shows it too.
    if (TMediaPlayer::silentFallback())
        QTimer::singleShot(0, this, [this] { HornDeviceChanged(TMediaPlayer::hasAudioDevice()); });
}

void TPelmarform::HornDeviceChanged(bool available)
{
    if (available) {
        THornRetry->stop();
        bssspHorns->hide();
        HornOutageReported = false; // a later outage is reported again
        return;
    }
    if (TMediaPlayer::hasAudioDevice())
        return; // came back before this news arrived
    UpdateHornSign();
    bssspHorns->show();
    THornRetry->start();
    if (HornOutageReported)
        return;
    if (!isVisible()) {
        // At start-up the notice waits for the console, rather than pop up over the splash.
        QTimer::singleShot(250, this, [this] {
            if (TMediaPlayer::silentFallback())
                HornDeviceChanged(false);
        });
        return;
    }
    HornOutageReported = true;
    // Over the console, not wherever the mouse is (at start-up that can be the hall monitor).
    ShowError(lang::say(lang::msg::HornsNoDevice, LanguageIndex), this);
}

void TPelmarform::UpdateHornSign()
{
    if (bssspHorns)
        bssspHorns->setText(lang::say(lang::msg::HornsNoDeviceSign, LanguageIndex));
}

void TPelmarform::ZADU1A1Click() { AreaCommand(0); }
void TPelmarform::ZADU2B1Click() { AreaCommand(1); }
void TPelmarform::ZADU3C1Click() { AreaCommand(2); }
void TPelmarform::ZADU4D1Click() { AreaCommand(3); }
void TPelmarform::ZADU5E1Click() { AreaCommand(4); }
void TPelmarform::ZADU6F1Click() { AreaCommand(5); }
void TPelmarform::CustomSoundClick() { AreaCommand(CustomArea); }

void TPelmarform::AreaCommand(int index)
{
    for (const HornArea &area : Areas)
        (this->*area.item)->setChecked(false);
    SoundChoice = index;
    (this->*Areas[index].item)->setChecked(true);
    // CBS carries the choice to the loader; setting it from code runs nothing by itself.
    CBS->setCurrentIndex(index);
    CBSChange();
    SettingChanged();
}

void TPelmarform::CBSChange()
{
    // An area choice is a good moment to look for a missing device: the horns load anyway.
    if (TMediaPlayer::silentFallback())
        TMediaPlayer::retryDevice();
    const int index = CBS->currentIndex();
    if (index >= 0 && index < CustomArea) {
        loadHorn(Duda, QLatin1String(Areas[index].horn1), LanguageIndex);
        loadHorn(Duda2, QLatin1String(Areas[index].horn2), LanguageIndex);
        return;
    }
    if (index != CustomArea)
        return;
    const QString first = pickWav(OpenDialog3);
    if (first.isEmpty()) {
        // No Custom pair without a horn 1: back to the first area (which loads its pair),
        // whatever was chosen before.
        ZADU1A1Click();
        return;
    }
    loadHorn(Duda, first, LanguageIndex);
    // Cancelling "Wav-2" keeps horn 2 as it was.
    const QString second = pickWav(OpenDialog4);
    if (!second.isEmpty())
        loadHorn(Duda2, second, LanguageIndex);
}

// The test buttons look for a missing device first: that is what they are pressed for.
void TPelmarform::BitBtn2Click()
{
    if (TMediaPlayer::silentFallback())
        TMediaPlayer::retryDevice();
    Duda->play();
}

void TPelmarform::BitBtn3Click()
{
    if (TMediaPlayer::silentFallback())
        TMediaPlayer::retryDevice();
    Duda2->play();
}

} // namespace pelmar
