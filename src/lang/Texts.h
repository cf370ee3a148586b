#pragma once
// Every text of the program that depends on the language, as tables indexed by
// LanguageIndex (0 Hungarian, 1 English, 2 German). Literals are kept exactly as the
// program has always written them, odd spellings included: story files and operators rely
// on them. Nothing is loaded at run time.

#include <QString>

#include <array>

namespace pelmar::lang {

enum LanguageIndex { Hungarian = 0, English = 1, German = 2 };

// One text in the three languages, as UTF-8.
struct Tri {
    const char *hu;
    const char *en;
    const char *de;
};

// The text for a language; empty for any index outside 0..2.
QString pick(const Tri &text, int languageIndex);
// A message for the operator: never empty, whatever the index (story lines use pick).
QString say(const Tri &text, int languageIndex);
inline QString u(const char *utf8) { return QString::fromUtf8(utf8); }

// ---- Match story literals -------------------------------------------------------------
namespace story {
extern const Tri Header;           // whole line
extern const char *const Start;    // clock + literal, all languages
extern const Tri ClockStop;        // clock + literal
extern const Tri ExtensionStarted; // whole line
extern const Tri TenSecondCount;   // clock + literal
extern const Tri TwoMinuteCount;   // clock + literal
extern const Tri ShiroWins;        // clock + literal
extern const Tri AkaWins;          // clock + literal
extern const Tri Draw;             // clock + literal
extern const Tri FinalResult;      // literal + score pair, whole line
extern const Tri Undo;             // clock + literal
extern const Tri UndoWord;         // clock + undo word + release label + score pair
extern const Tri ShiroShikkaku;    // clock + literal + score pair
extern const Tri AkaShikkaku;      // clock + literal + score pair
extern const Tri WonSuffix;        // ends a third-step penalty line: " nyert //" ...
extern const char *const ChosenShiro; // winner chosen after the ten-second count, all languages
extern const char *const ChosenAka;
// A bout brought back after the console ended without closing: clock + literal, %1 the time
// of the resumption.
extern const Tri Resumed;
} // namespace story

// ---- Message boxes --------------------------------------------------------------------
namespace msg {
extern const Tri ExtraTime;            // Vége grants the extension
extern const Tri ContestantArrived;    // two-minute count stopped
extern const Tri ContestantContinues;  // ten-second count stopped
// Combined questions: the same in every language.
extern const char *const SaveQuestion;
extern const char *const SaveCaption;
extern const char *const UndoQuestion;
extern const char *const UndoCaption;
extern const char *const EndQuestion;
extern const char *const EndCaption;
// Times dialog checks: Hungarian whatever the language.
extern const char *const NoExtensionTick;
extern const char *const SecondsTooLarge;
extern const char *const WarningTooLate;
// Story files and the crash journal: %1 the file, %2 the system's reason.
extern const Tri CannotRead;
extern const Tri CannotWrite;
extern const Tri SavedAsUnicode; // %1 the story file: saved as UTF-8, the code page lacks its letters
// Why a file given as text is not read (%2 of CannotRead).
extern const Tri IsAFolder;
extern const Tri NotText;
extern const Tri TooLarge; // %1 the largest size read, in MB
// Settings.ini could not be read: %1 the file, %2 why; %3 where a damaged file was put aside
// (SettingsDamaged only).
extern const Tri SettingsUnreadable;
extern const Tri SettingsDamaged;
extern const Tri JournalFailed;
extern const Tri StoryRecovered; // %1 the story saved from the journal of a run that did not end
extern const Tri PrintFailed;    // %1 the printer or the file printed to
// A horn file chosen but not loaded; %1 is the file as chosen.
extern const Tri HornMissing;
extern const Tri HornUnplayable;
// No sound device at all: the notice (once per outage) and the status-bar sign while it lasts.
extern const Tri HornsNoDevice;
extern const Tri HornsNoDeviceSign;
// Refusals of a scoring action; nothing has changed when they are shown.
extern const Tri UndoListFull;    // %1: how many awards the undo list holds
// Opening a story would mix it with the bout under way.
extern const Tri OpenDuringBout;
// Help → Manual: %1 the manual's full path.
extern const Tri NoPdfViewer;
extern const Tri ManualMissing;
// At start, after a run that ended during a bout: bring the bout back?
extern const Tri ResumeQuestion;
// Reset asked for while a bout runs undecided.
extern const Tri ResetQuestion;
// %1: how many bout records of the journal were cut short or damaged and skipped.
extern const Tri ResumeDamaged;
// The sign in the status bar while bout changes cannot be journalled.
extern const Tri NotJournalledSign;
} // namespace msg

// ---- Dialog captions taken at activation ----------------------------------------------
namespace times {
extern const Tri Window;
extern const Tri MatchTime;
extern const Tri WarningTime;
extern const Tri ExtraTime;
extern const Tri ExtraSwitch;
} // namespace times

namespace winner {
extern const Tri Question;
extern const Tri Window;
} // namespace winner

// ---- Console captions set by the language commands, in the order they are set ----------
struct Caption {
    const char *objectName;
    Tri text;
};
extern const std::array<Caption, 43> Captions;
// Captions of the commands this console adds to the menus, set the same way after them.
extern const std::array<Caption, 6> AddedCaptions;

// ---- Words of the scoreboard's hall layout ----------------------------------------------
namespace hall {
extern const char *const Shiro; // block captions, the same in every language
extern const char *const Aka;
extern const Tri Winner;
extern const Tri Draw;
extern const Tri Shikkaku;
extern const Tri Extension;
extern const Tri ExtensionNext; // time up at a level score, the extension still to be started
extern const Tri TimeUp;
extern const Tri TenSecond;
} // namespace hall

} // namespace pelmar::lang
