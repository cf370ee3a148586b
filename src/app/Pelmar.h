#pragma once
// The operator console: the view of the bout that the operator works, and the windows, timers
// and services around it.
//
// Floors, from the bottom up (a folder includes only its own floor or those below; main.cpp
// and ProgramWindows.cpp beside it, which make the windows, may include any):
//   platform/  our layer over Qt: controls, dialogs, files, timers, the status bar, the codec
//   lang/      every text in the three languages, as tables (beside platform/)
//   bout/      the bout itself (Bout): scores, penalties, undo record, clock, counts, phase,
//              decision and their rules, the penalty table, the time type, the card, the
//              snapshot and the feed its followers read; no widget
//   bracket/   the tournament's rules (beside bout/): formats, the draw, brackets, placings,
//              the call order; plain data, no widget, no storage
//   app/       the console: this declaration, its frame, layout, look, settings and language
//   display/   the scoreboard in its two layouts, and the penalty lamps' table
//   scoring/, results/, match/, counters/, journal/, sound/, tournament/, tournamentdb/,
//              sheets/, competition/, aids/, net/: the handler folders, each above the ones
//              before it; tournamentdb/ keeps the tournament (categories, entries, draws, bracket
//              records) in the results database, sheets/ prints it
//
// The bout is the model's (bout/Bout.h); every handler turns its click, key or tick into one of
// the model's commands. After each change the console shows the model (ShowBout, ShowClock,
// ShowCount, and ShowPhase with the one table of the controls each phase enables) and pushes the
// fixed scoreboard; then the bout's feed tells the followers in a fixed order: the crash journal,
// the hall board, the network pages, the results.
//
// The class is declared here once; its members are defined in the folder of their subsystem,
// each folder starting with a setupX() that wires its controls to its handlers:
//   app/        construction, layout, look, status clock, settings, language commands, closing
//   match/      Start/Pause/Reset, the clock tick, end of bout and extension, times dialog,
//               the winner choice, the snapshot the journal and the pages read
//   scoring/    points, penalties, disqualification, undo: the model's commands and its view
//   display/    mirroring onto the scoreboard, display switch and size modes, message board,
//               the hall layout
//   counters/   ten-second count and pie, two-minute count
//   journal/    the match story, its file and print commands, and the crash journal
//   sound/      horns and competition areas
//   aids/       service button, help menu, keyboard and game controller control, the remap
//               window and the operator profiles
//   results/    every decided bout stored as one result, its export, the tournament's server
//   tournament/ the contestants window, the bout list and the names on both screens
//   competition/ the entries and categories window, the draw, the bracket window, Next bout
//              from the brackets and each decision's record in its bracket
//   net/        the board for browsers and the phone remote

#include "bout/Bout.h"
#include "bout/BoutTime.h"
#include "platform/Lazy.h"
#include "bout/BoutCard.h"
#include "bout/BoutEntry.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QColorDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTimer;

namespace pelmar {

class TCheckListBox;
class TIniFile;
class TLimitedEdit;
class TMediaPlayer;
class TPanel;
class TPie;
class TPreciseTimer;
class TRadioGroup;
class TResultRecorder;
class TStatusBar;
class TStoryJournal;

constexpr int UndoCapacity = Bout::UndoCapacity;

class TPelmarform : public QWidget {
    Q_OBJECT
public:
    explicit TPelmarform(QWidget *parent = nullptr);
    ~TPelmarform() override;

    // ---- Bout state (Pelmar.cpp) --------------------------------------------------------
    // The bout: scores, penalties, undo record, clock, counts, phase, decision and their rules
    // (bout/Bout.h). The console shows what it holds after every change.
    Bout *Model = nullptr;
    // The bout as the journal, the boards, the pages and the results follow it (bout/BoutFeed.h):
    // told after every change, in that order.
    class BoutFeed *Feed = nullptr;
    // The model with what it reads of the console (language, bout type, the clock as shown,
    // the times dialog's times), ready for a command.
    Bout &Command();
    QString StoryFileName;
    QString ExePath;
    QString SettingsPath;
    int LanguageIndex = 0;
    int SoundChoice = 0;
    int DisplaySizeMode = 0;
    // Bout type as read from Settings.ini (0 "1 pont", 1 "3 pont"); the start-up step selects
    // it in rgTipus, which holds it from then on.
    int BoutType = 0;
    // Who fights and where the bout belongs (tournament/BoutCard.h); empty without tournament data.
    BoutCard Card;

    // ---- Menus (app/ConsoleLayout.cpp builds them) ----------------------------------------
    QMenuBar *bsSkinMainMenuBar1 = nullptr;
    QMenu *Fajl = nullptr;
    QAction *Uj = nullptr, *Megnyitas = nullptr, *Ment = nullptr, *MentMN = nullptr;
    QAction *NyomtatoB = nullptr, *Nyomtatas = nullptr, *Kilepes = nullptr;
    QMenu *Szerkesztes = nullptr;
    QMenu *Nyelv = nullptr;
    QAction *Magyar = nullptr, *Angol = nullptr, *Nemet = nullptr;
    QAction *Ido = nullptr;
    QMenu *Kuzdoter = nullptr;
    QAction *ZADU1A1 = nullptr, *ZADU2B1 = nullptr, *ZADU3C1 = nullptr, *ZADU4D1 = nullptr;
    QAction *ZADU5E1 = nullptr, *ZADU6F1 = nullptr, *CustomSound = nullptr;
    QMenu *Kijelzo = nullptr;
    QAction *Fix = nullptr, *FixFull = nullptr, *Meretezheto = nullptr;
    QAction *Szin = nullptr;
    QMenu *Verseny = nullptr; // tournament commands (src/tournament/)
    QMenu *Sugo = nullptr;
    QAction *Leiras = nullptr, *Tonbolt = nullptr, *Nevjegy = nullptr;
    // Our own additions: the keyboard window and the maintenance command.
    QAction *Billentyuzet = nullptr;
    QAction *Szerviz = nullptr;

    // ---- Score panels and story ---------------------------------------------------------
    TPanel *sColor = nullptr; // the surface band behind the controls
    TPanel *Panel2 = nullptr; // SHIRO, white
    QLineEdit *EKek = nullptr;
    QPushButton *BBtnSkek = nullptr;
    QLabel *LabelShiro = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QScrollBar *bsSkinScrollBar1 = nullptr;
    TPanel *Panel3 = nullptr; // AKA, red
    QLineEdit *EPiros = nullptr;
    QPushButton *BBtnSpiros = nullptr;
    QLabel *LabelAka = nullptr;

    // ---- Scoring groups -----------------------------------------------------------------
    QGroupBox *GBAO = nullptr;
    QPushButton *BBtnAO1 = nullptr, *BBtnAO2 = nullptr;
    QPushButton *BBtnB0 = nullptr, *BBtnB1 = nullptr, *BBtnB3 = nullptr;
    QPushButton *BBtnB20 = nullptr, *BBtnB21 = nullptr, *BBtnB23 = nullptr;
    QPushButton *BBtnSM1 = nullptr, *BBtnSM2 = nullptr, *BBtnSM3 = nullptr;
    TRadioGroup *rgTipus = nullptr;
    QGroupBox *GBAKA = nullptr;
    QPushButton *BBtnAKA1 = nullptr, *BBtnAKA2 = nullptr;
    QPushButton *BBtnBP0 = nullptr, *BBtnBP1 = nullptr, *BBtnBP3 = nullptr;
    QPushButton *BBtnBP20 = nullptr, *BBtnBP21 = nullptr, *BBtnBP23 = nullptr;
    QPushButton *BBtnPM1 = nullptr, *BBtnPM2 = nullptr, *BBtnPM3 = nullptr;

    // ---- Hidden controls ----------------------------------------------------------------
    QPushButton *BBtnService = nullptr;
    QComboBox *CBT = nullptr;
    QComboBox *CBS = nullptr;
    QPushButton *BitBtn2 = nullptr; // "H 1x"
    QPushButton *BitBtn3 = nullptr; // "H 2x"
    TMediaPlayer *Duda = nullptr;   // horn 1
    TMediaPlayer *Duda2 = nullptr;  // horn 2

    // ---- Settings, undo, counters, clock ------------------------------------------------
    QGroupBox *GBSet = nullptr;
    QCheckBox *CBdisplay = nullptr;
    QCheckBox *CBInvert = nullptr;
    QPushButton *bsssbUzi = nullptr; // latched
    QFrame *PanelUzi = nullptr;
    TLimitedEdit *bssreUzi = nullptr;
    QGroupBox *Undobox = nullptr;
    TCheckListBox *CLBUndo = nullptr;
    QPushButton *BBtnUndo = nullptr;
    QComboBox *CBnev = nullptr;
    QComboBox *CBPont = nullptr;
    QGroupBox *GB10 = nullptr;
    QPushButton *BBtn10mp = nullptr;
    TPie *Pie1 = nullptr;
    QPushButton *BitBtn1 = nullptr; // "2perc"
    QGroupBox *GroupBox1 = nullptr;
    QPushButton *BBtnH = nullptr;
    QPushButton *BBtnVege = nullptr;
    QPushButton *BBtnReset = nullptr;
    QFrame *Panel4 = nullptr;
    QLineEdit *Edit2 = nullptr; // the bout clock as shown
    QPushButton *BBtnStart = nullptr;
    QPushButton *BBtnPause = nullptr;
    // The status bar lays out its signs (platform/StatusBar.h): the clock first, then the
    // signs that are up, side by side; their owners only set their text and show or hide them.
    TStatusBar *bsSkinStatusBar1 = nullptr;
    QLabel *bssspClock = nullptr;

    // ---- Timers ---------------------------------------------------------------------------
    QTimer *Timer1 = nullptr;
    QTimer *TSettings = nullptr;
    TPreciseTimer *Tmerkozesido = nullptr;
    QTimer *Tkek = nullptr;
    QTimer *Tpiros = nullptr;
    QTimer *T10mp = nullptr;
    QTimer *TimerPie = nullptr;
    QTimer *Time1perc = nullptr;
    QTimer *TBill = nullptr;

    // ---- Dialogs (each made when first used) -------------------------------------------
    TLazy<QFileDialog> SaveDialog1;
    TLazy<QFileDialog> OpenDialog1;
    TLazy<QFileDialog> OpenDialog3; // "Wav-1"
    TLazy<QFileDialog> OpenDialog4; // "Wav-2"
    TLazy<QColorDialog> bssCD;

    // ---- app/: frame (Pelmar.cpp, Settings.cpp) ---------------------------------------------
    void FormCreate();
    void Timer1Timer();
    void TSettingsTimer();
    void FormClose();
    void ReadSettings();
    bool WriteSettings();
    // The operator changed a remembered choice: Settings.ini follows at once, so that a crash
    // or a power cut keeps it. Nothing is written while the start-up step applies the file.
    void SettingChanged();
    bool SettingsApplied = false;
    // Why Settings.ini was not read, told by the start-up step in the language it set; null
    // when it was read (or there was none).
    std::function<QString(int languageIndex)> SettingsProblem;
    static QString StatusClockText(const class QDateTime &now);

    // ---- match/ (Clock.cpp, EndOfBout.cpp) -------------------------------------------------
    void BBtnStartClick();
    void BBtnPauseClick();
    void BBtnResetClick();
    // Reset without its question, for a caller that has already had it confirmed.
    void ResetBout();
    void TmerkozesidoTimer();
    void BBtnVegeClick();
    void BBtnHClick();
    void IdoClick();
    void CBTChange();
    void DisableBoutControls();
    void EnableBoutControls();
    // The two lists above (the first less the display switches).
    QList<QWidget *> ScoringSet() const;
    QList<QWidget *> PlaySet() const;
    // The controls of the bout's phase (one table, match/BoutControls.cpp), applied when the
    // phase changes (or, `entered`, when it is entered again, as Reset does), and the buttons the
    // bout offers.
    void ShowPhase(bool entered = false);
    Phase ShownPhase = Phase::Idle;
    // The clock text and the bout clock's timer; the counts' timers and the pie.
    void ShowClock();
    void ShowCount();
    bool PieSweeping = false;
    // Everything that follows the bout (journal, boards, pages, results) is told of a change.
    void BoutChanged();
    // A decided bout stays decided until Reset: every decision (a win on points, a third
    // penalty step, Shikkaku, Vége's result, the extension naming a leader, the referees'
    // choice) ends in DecideBout, which stops the bout's clock and counts and leaves only
    // Reset, the display and the menus to act. Handlers that could revive a bout refuse
    // while BoutDecided holds (match/BoutControls.cpp).
    bool BoutDecided() const { return Model->decided(); }
    void DecideBout(Decision how, Contestant winner);
    // The console's part of a decision, when the model has just made one.
    void BoutDecidedNow();
    // Every control that shows the model's scores, penalties and undo ticks, and the board.
    void ShowBout();
    // Started and neither decided nor reset: the story belongs to this bout.
    bool BoutUnderWay() const;
    // The clock text on both screens at once.
    void SetClockText(const QString &text);

    // ---- scoring/ (Points.cpp, Penalties.cpp, Shikkaku.cpp, Undo.cpp) -----------------------
    void BBtnAO1Click();
    void BBtnAO2Click();
    void BBtnAKA1Click();
    void BBtnAKA2Click();
    void TkekTimer();
    void TpirosTimer();
    void BBtnB0Click();
    void BBtnB1Click();
    void BBtnB3Click();
    void BBtnB20Click();
    void BBtnB21Click();
    void BBtnB23Click();
    void BBtnSM1Click();
    void BBtnSM2Click();
    void BBtnSM3Click();
    void BBtnBP0Click();
    void BBtnBP1Click();
    void BBtnBP3Click();
    void BBtnBP20Click();
    void BBtnBP21Click();
    void BBtnBP23Click();
    void BBtnPM1Click();
    void BBtnPM2Click();
    void BBtnPM3Click();
    void BBtnSkekClick();
    void BBtnSpirosClick();
    void CLBUndoClickCheck();
    // The 18 penalty buttons in table order (see bout/Penalties.h).
    std::array<QPushButton *, 18> PenaltyButtons() const;
    // AKA's score text, ":", SHIRO's score text.
    QString ScorePair() const;

    // ---- display/ (Mirror.cpp, Modes.cpp, MessageBoard.cpp) --------------------------------
    void ShowScoresOnDisplay();
    void ShowPenaltyLightsOnDisplay();
    void ShowClockOnDisplay();
    // The board's blocks in their own colours, SHIRO's white on the left (the start-up step).
    void ColourDisplayPanels();
    void CBInvertClick();
    void CBdisplayClick();
    void FixClick();
    void FixFullClick();
    void MeretezhetoClick();
    void SzinClick();
    void bssreUziChange();
    void bsssbUziClick();

    // ---- counters/ (TenSecond.cpp, TwoMinute.cpp) -------------------------------------------
    void BBtn10mpClick();
    void T10mpTimer();
    void TimerPieTimer();
    void BitBtn1Click();
    void Time1percTimer();

    // ---- journal/ (Story.cpp, StoryFiles.cpp) ----------------------------------------------
    // Appends one line to the match story (and to the crash journal).
    void AppendStoryLine(const QString &line);
    // The clean exit: the crash journal goes, nothing is left to recover.
    void DiscardJournal();
    void UjClick();
    void MegnyitasClick();
    void MentClick();
    void MentMNClick();
    void NyomtatoBClick();
    void NyomtatasClick();
    void KilepesClick();
    // Story files saved as UTF-8 because the code page cannot hold their text; told once each.
    QSet<QString> StoryUnicodeTold;

    // ---- sound/ (Horns.cpp) ---------------------------------------------------------------
    void ZADU1A1Click();
    void ZADU2B1Click();
    void ZADU3C1Click();
    void ZADU4D1Click();
    void ZADU5E1Click();
    void ZADU6F1Click();
    void CustomSoundClick();
    void CBSChange();
    void BitBtn2Click();
    void BitBtn3Click();
    // Horns without a sound device (Horns.cpp): a sign beside the status clock while no
    // device opens, retried every few seconds (THornRetry runs only then) and at Start, an
    // area choice and the test buttons.
    QLabel *bssspHorns = nullptr;
    QTimer *THornRetry = nullptr;
    bool HornOutageReported = false; // the notice is shown once per outage
    void HornDeviceChanged(bool available);
    void UpdateHornSign();

    // ---- app/ (Language.cpp) --------------------------------------------------------------
    void MagyarClick();
    void AngolClick();
    void NemetClick();

    // ---- aids/ (Service.cpp, Help.cpp, Keyboard.cpp) ----------------------------------------
    void BBtnServiceClick();
    void SzervizClick(); // maintenance command: reveals BBtnService
    void LeirasClick();
    void TonboltClick();
    void NevjegyClick();
    void BillentyuzetClick();
    void TBillTimer();

    // ---- aids/ (Controls.cpp, Pad.cpp, Remap.cpp) -------------------------------------------
    // The operator's keys and pad buttons for the key table's commands, in named profiles
    // kept in Settings.ini (aids/ControlMap.h). A pad button acts as its key does: a click on
    // its control, and only when that control can be clicked.
    std::shared_ptr<class TControlProfiles> Controls;
    QAction *BillentyuzetKiosztas = nullptr; // Edit: "Keyboard and controller…"
    QMenu *Profilok = nullptr;               // Edit: the operator profiles to choose from
    QLabel *bssspPad = nullptr;              // the controllers, once one has been plugged in
    void BillentyuzetKiosztasClick();
    void ChooseControlProfile(const QString &name);
    // After a remap or a profile choice: in force at once and written to Settings.ini.
    void ControlsChanged();
    void ReadControlSettings(const TIniFile &ini);
    void WriteControlSettings(TIniFile &ini) const;
    // Gives the command of a key or a pad button: its control is clicked when it can be. The
    // keyboard window shows `given` and marks `markedKey`; a key's `heldKey` swallows its
    // repeats once it has given the command.
    bool GiveCommand(int command, const QString &given, int markedKey, int heldKey = 0);
    void PadButtonDown(int pad, const QString &button);
    void PadButtonUp(int pad, const QString &button);
    void PadAttached(const QString &name);
    void PadDetached(int pad, const QString &name);
    // A command that ends the bout or cannot be taken back, on a single pad button, acts once
    // the button has been held this long.
    static constexpr int PadHoldMs = 500;
    QTimer *TPadHold = nullptr;

signals:
    // After every language choice, once the console's own captions follow it: each window or
    // sign that keeps a text up connects here where it is made.
    void LanguageChanged(int index);

protected:
    void closeEvent(class QCloseEvent *event) override;
    bool eventFilter(QObject *watched, class QEvent *event) override;

private:
    // One per area of the window, each next to the handlers it wires.
    void setupLayout();  // app/ConsoleLayout.cpp: every control at its place
    void setupLook();    // app/Skins.cpp
    void setupFrame();   // app/Pelmar.cpp
    void setupBout();    // match/BoutControls.cpp: the feed and the model's notices
    void setupClock();   // match/Clock.cpp
    void setupEndOfBout(); // match/EndOfBout.cpp
    void setupScoring(); // scoring/
    void setupDisplay(); // display/
    void setupCounters(); // counters/
    void setupRecord();  // journal/
    void setupSound();   // sound/
    void setupLanguage(); // app/Language.cpp
    void setupAids();    // aids/
    void setupTournament(); // tournament/
    bool SaveBoutList();
    bool KeepDoneMark(int entry);

    void AwardPoints(bool shiro, int halves);
    void PenaltyClick(int index);
    void Disqualify(bool shiro);
    void AreaCommand(int index);
    void SetLanguage(int index);
    void SetDisplaySizeMode(int mode);
    void KeepConsoleAboveBoard();
    bool SavePrompt();
    bool WriteStory(const QString &path);

public:
    // Crash journal of the story (journal/StoryJournal.h); null when it cannot be kept.
    TStoryJournal *Journal = nullptr;
    // Last key handled by keyboard control, for the keyboard window.
    int LastKeyCode = 0;

    // ---- Hall layout of the scoreboard (display/HallSwitch.cpp) ------------------------------
    // A scaled layout for a big screen, chosen in the display menu and kept in Settings.ini;
    // with it off the board keeps its fixed layout.
    bool HallLayout = false;
    QAction *CsarnokNezet = nullptr;
    void CsarnokNezetClick();

    // ---- tournament/ (Tournament.cpp, Contestants.cpp) --------------------------------------
    // The contestants window, the bout list and the names on both screens. Without tournament
    // data none of it shows: the labels keep their words and the board its picture.
    class TContestants *FContestants = nullptr;
    QAction *Versenyzok = nullptr, *SorsolasBe = nullptr, *KovetkezoMerkozes = nullptr;
    QLabel *bssspTournament = nullptr; // a short notice about the bout list in the status bar
    QTimer *TTournamentNotice = nullptr;
    QList<BoutEntry> BoutList; // the imported draw with its done marks
    QString BoutListFile;      // where it is kept (the data folder)
    QString BoutListId;        // the import it came from; its done marks carry it
    int CardEntry = -1;        // the list entry on the console, -1 for a typed card
    // The card on the console, shown at once on its labels and the board. Refused (false)
    // once the bout is decided: its card feeds its stored result.
    bool SetCard(const BoutCard &card, int entry = -1);
    void ShowCardOnDisplay();
    // Neither under way nor decided: a new bout may be loaded.
    bool ReadyForNewBout() const;
    bool LoadBout(int entry);
    // A decided bout of the list loaded again after a question (default No); its next
    // decision replaces the result it has.
    bool ReplayBout(int entry);
    bool ImportBoutList(const QList<BoutEntry> &list);
    // Reads a CSV bout list, shows its preview and takes it when the operator says so.
    bool ImportBoutListFile(const QString &path);
    bool LoadBoutListFrom(const QString &path);
    void TournamentNotice(const QString &text);
    void VersenyzokClick();
    void SorsolasBeClick();
    void KovetkezoMerkozesClick();
    // From DecideBout: the list's bout on the console is done. From Reset: the next bout's
    // card starts without contestants (the tournament, area and category stay).
    void CardBoutDecided();
    void CardBoutReset();
    // The story line naming both contestants; empty without names.
    QString CardStoryLine() const;
    // ---- competition/ (CompetitionConsole.cpp, EntriesWindow.cpp, BracketWindow.cpp) ---------
    // The tournament made on this console: categories, entries, the draw, and brackets that
    // fill themselves, kept in the results file beside the results. Until a category is drawn
    // Next bout takes the bout list as before.
    class TCompetition *Competition = nullptr;
    class TFNevezesek *FNevezesek = nullptr;
    class TFAgrak *FAgrak = nullptr;
    QAction *Nevezesek = nullptr, *Agrak = nullptr;
    // The bracket bout on the console: its category's id and its number, 0 for none. The
    // journal keeps them with the bout, so a resumed bout still fills its bracket.
    int CardCategory = 0, CardBracketBout = 0;
    // Next bout with a drawn tournament: the next ready bout of the brackets by the call order;
    // false when no category is drawn, and the bout list's next bout is loaded instead.
    bool NextBracketBout();
    // A category of the tournament made here is drawn: Next bout takes the brackets' bouts.
    bool BracketsDrawn() const;
    bool LoadBracketBout(int categoryId, int bout);
    // The card's bracket link was set, restored or dropped: whether the bout may end level
    // follows it, and a decided bracket bout restored from the journal waits for its record.
    void BracketLinkChanged();
    void NevezesekClick();
    void AgrakClick();
    // ---- results/ (ResultRecorder.cpp) -------------------------------------------------------
    // Every decided bout as one result in the results file, sent on to the tournament's
    // server when one is set; export and results sheets from the tournament menu.
    TResultRecorder *Results = nullptr;
    QAction *EredmenyCsv = nullptr, *EredmenyKategoria = nullptr, *EredmenyTatami = nullptr;
    QAction *EredmenySzerver = nullptr;
    QLabel *bssspResults = nullptr; // whether results reach the server; only while one is set
    // The results server in Settings.ini, read and written with the console's other choices.
    void ReadResultsSettings(const TIniFile &ini);
    void WriteResultsSettings(TIniFile &ini) const;
    // ---- net/ (NetBoard.cpp) -------------------------------------------------------------
    // The scoreboard for browsers on the local network, off until switched on here; the
    // server is made when first switched on.
    QAction *KijelzoHalozat = nullptr;
    class TBoardServer *BoardServer = nullptr;
    class TNetBoardWindow *FNetBoard = nullptr;
    // [BoardServer] in Settings.ini: written once the server has been used or the file has it.
    QString NetBoardAddress;
    int NetBoardPort = 8080;
    bool NetBoardKnown = false;
    // Whether the server was on when the settings were last written: at start it is switched
    // on again (with a new PIN), so a console that ended without closing serves its pages again.
    bool NetBoardOn = false;
    void ReadNetBoardSettings(const TIniFile &ini);
    void WriteNetBoardSettings(TIniFile &ini) const;
    void KijelzoHalozatClick(bool on);
    // Starts or stops the server with the address and port above; false (with the message
    // shown) when it cannot listen.
    bool SwitchNetBoard(bool on);

private:
    void setupResults();
    void setupCompetition();
    void setupNetBoard();
    // Keys whose press gave a command and that are still down (aids/Keyboard.cpp), and the
    // last such key released with its time stamp: a held key gives its command once.
    QSet<int> KeysHeld;
    int ReleasedKey = 0;
    quint64 ReleasedAt = 0;
    // The pad buttons down, per controller, and the held button waiting to give its command.
    QHash<int, QStringList> PadHeld;
    int PadHoldPad = -1;
    QString PadHoldButton;
    int PadHoldCommand = -1;
    void setupControls();
    void ShowControlTexts(int language);
};

extern TPelmarform *Pelmarform;

} // namespace pelmar
