// The console's frame: construction, creation steps, status clock, the start-up step that
// applies the remembered settings, and closing.

#include "app/Pelmar.h"

#include "app/Colours.h"
#include "app/Pelmarmain.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "platform/PreciseTimer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

namespace pelmar {

TPelmarform *Pelmarform = nullptr;

TPelmarform::TPelmarform(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Pelmarform"));
    StoryFileName = QStringLiteral("Blank");
    setWindowTitle(QStringLiteral("Pelmar - Blank"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    Model = new Bout(this);
    setupBout();
    setupLayout();
    setupLook();
    setupFrame();
    setupClock();
    setupEndOfBout();
    setupScoring();
    setupDisplay();
    setupCounters();
    setupRecord();
    setupSound();
    setupLanguage();
    setupAids();
    setupTournament();
    setupResults();
    setupCompetition();
    setupNetBoard();
    FormCreate();
}

TPelmarform::~TPelmarform() = default;

void TPelmarform::setupFrame()
{
    connect(Timer1, &QTimer::timeout, this, &TPelmarform::Timer1Timer);
    connect(TSettings, &QTimer::timeout, this, &TPelmarform::TSettingsTimer);
    for (int i = 0; i < 2; ++i)
        connect(rgTipus->item(i), &QRadioButton::clicked, this, [this] {
            SettingChanged();
            BoutChanged();
        });
    Timer1Timer();
}

void TPelmarform::FormCreate()
{
    Panel2->setColor(ShiroWhite);
    Panel3->setColor(AkaRed);

    CLBUndo->clear();

    // The area's own pair replaces these a second later; a missing file is reported then.
    Duda->setFileName(QStringLiteral("Duda/Duda1/D1a.wav"));
    Duda->open();
    Duda2->setFileName(QStringLiteral("Duda/Duda2/D1b.wav"));
    Duda2->open();

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().x() + screen->geometry().width() / 2 - width() / 2, screen->geometry().y() + 30);

    CBS->setCurrentIndex(0);
    CBT->setCurrentIndex(8);

    ExePath = QCoreApplication::applicationFilePath();
    SettingsPath = QFileInfo(ExePath).absolutePath() + QStringLiteral("/Settings.ini");
    ReadSettings();
}

QString TPelmarform::StatusClockText(const QDateTime &now)
{
    return now.toString(QStringLiteral("yyyy.MM.dd.   HH:mm:ss"));
}

void TPelmarform::Timer1Timer() { bssspClock->setText(StatusClockText(QDateTime::currentDateTime())); }

void TPelmarform::TSettingsTimer()
{
    SettingsApplied = false; // the file's own choices are not changes to write back
    switch (LanguageIndex) {
    case 0: MagyarClick(); break;
    case 2: NemetClick(); break;
    default: AngolClick(); break;
    }
    AreaCommand(SoundChoice >= 1 && SoundChoice <= 5 ? SoundChoice : 0);
    switch (DisplaySizeMode) {
    case 0: FixClick(); break;
    case 2: MeretezhetoClick(); break;
    default: FixFullClick(); break;
    }
    if (rgTipus->isEnabled()) // not once a bout has begun
        rgTipus->setItemIndex(BoutType);
    ColourDisplayPanels();
    // The hall layout, as chosen last time.
    CsarnokNezet->setChecked(HallLayout);
    CsarnokNezetClick();
    if (NetBoardOn && !KijelzoHalozat->isChecked())
        KijelzoHalozatClick(true);
    if (SettingsProblem) {
        const QString notice = SettingsProblem(LanguageIndex);
        SettingsProblem = nullptr;
        ShowError(notice);
    }
    TSettings->stop();
    SettingsApplied = true;
}

void TPelmarform::FormClose()
{
    WriteSettings();
    // The clean exit: the story was saved or the operator chose to let it go.
    DiscardJournal();
    if (FPelmarMain)
        FPelmarMain->close();
    QCoreApplication::quit();
}

void TPelmarform::closeEvent(QCloseEvent *event)
{
    // An unsaved story is never dropped without a question; Cancel keeps the console and the
    // bout exactly as they were.
    if (!SavePrompt()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

} // namespace pelmar
