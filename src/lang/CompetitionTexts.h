#pragma once
// The texts of the tournament made on the console: its menu commands, the entries and
// categories window, the draw, the bracket window and Next bout from the brackets.

#include "lang/Texts.h"

namespace pelmar::lang::competition {

// Captions of the tournament menu's commands, set by the language commands.
extern const std::array<Caption, 9> Captions;

// Next bout and the results: %1 the file, %2 the reason.
extern const Tri CannotOpen;
extern const Tri NoReadyBout;
extern const Tri AllDecided;
extern const Tri NotReadyBout; // %1 the bout number
// %1 category, %2 bout number, %3 the reason.
extern const Tri BracketRefused;

// The entries and categories window.
extern const Tri EntriesWindow;
extern const Tri Categories;
extern const Tri CategoryName;
extern const Tri BoutType;
extern const Tri MatchTime;
extern const Tri WarningTime;
extern const Tri ExtensionTime;
extern const Tri FormatLabel;
extern const Tri AreaLabel;
extern const Tri PoolWhenSmall;
extern const Tri BestOfThree;
extern const Tri NewCategory;
extern const Tri SaveCategory;
extern const Tri DrawButton;
extern const Tri Entries;
extern const Tri EntryName;
extern const Tri Club;
extern const Tri Country;
extern const Tri Seed;
extern const Tri AddEntry;
extern const Tri Withdraw;
extern const Tri ImportEntries;
extern const Tri EntriesColumn;
extern const Tri DrawnColumn;
extern const Tri WithdrawnMark;
extern const Tri Yes;
extern const Tri No;
// The formats, as the category chooses them and as a drawn bracket has them.
extern const Tri FormatRepechage;
extern const Tri FormatOneBronze;
extern const Tri FormatRoundRobin;
extern const Tri FormatFinal;
extern const Tri FormatBestOfThree;
extern const Tri FormatWalkover;
// Questions and refusals: %1 the category.
extern const Tri Redraw;
extern const Tri DrawRefused;          // %1 category, %2 reason
extern const Tri Drawn;                // %1 category, %2 the seed, %3 the format
extern const Tri ClashClub;            // %1 the club, %2 the names: kept together in the first bout
extern const Tri ClashClubQuarter;
extern const Tri ClashCountry;
extern const Tri ClashCountryQuarter;
extern const Tri DuplicateName;        // %1 name, %2 category
extern const Tri NameNeeded;
extern const Tri BadTime;              // %1 the field
extern const Tri NotStored;            // %1 the reason
extern const Tri ImportSummary;        // %1 entries, %2 categories new, %3 the file
extern const Tri ImportBadRows;        // %1 how many
extern const Tri ImportDuplicates;     // %1 "name (category)" list
extern const Tri ImportMissing;        // %1 the columns
extern const Tri NothingImported;
extern const Tri Imported;             // %1 entries

// The bracket window.
extern const Tri BracketWindow;
extern const Tri BoutColumn;
extern const Tri StageColumn;
extern const Tri ResultColumn;
extern const Tri StateColumn;
extern const Tri StageMain;            // %1 the round
extern const Tri StageRepechage;       // %1 the ladder's letter
extern const Tri StageBronze;
extern const Tri StageFinal;
extern const Tri StagePool;
extern const Tri StageDecider;
extern const Tri StateWaiting;
extern const Tri StateReady;
extern const Tri StateRunning;
extern const Tri StateDecided;
extern const Tri StateNotNeeded;
extern const Tri ByWalkover;           // %1 the winner
extern const Tri DrawResult;
extern const Tri Bye;
extern const Tri CallList;
extern const Tri Placings;
extern const Tri Standings;            // the pool table's heading
extern const Tri StandingsHeader;      // "Name\tPts\tW\tD\tL\tScored\tPen."
extern const Tri NotDrawn;
extern const Tri LoadBout;
extern const Tri WalkoverButton;
extern const Tri CorrectButton;
extern const Tri WalkoverQuestion;     // %1 bout: who wins without the bout?
extern const Tri CorrectWindow;
extern const Tri CorrectWinner;
extern const Tri CorrectScore;
extern const Tri CorrectReason;
extern const Tri ReasonNeeded;
extern const Tri NotTaken;       // %1 why (the database is out of reach)
extern const Tri AreaWindow;
extern const Tri AreaQuestion;
extern const Tri AreaNeedsServer;
extern const Tri ServerOutOfReach; // %1 the server's words
extern const Tri ReleaseButton;
extern const Tri TakenBy;         // %1 the console
extern const Tri NotTakenBout;
extern const Tri ReleaseQuestion; // %1 the bout, %2 the console
extern const Tri StillOnConsole; // a correction of the bout the console holds would be overwritten
extern const Tri Refused;              // %1 why the bracket refused
extern const Tri RefusedNotReady;
extern const Tri RefusedDecided;
extern const Tri RefusedNotDecided;
extern const Tri RefusedLaterStarted;
extern const Tri RefusedOther;
extern const Tri OkButton;
extern const Tri CancelButton;

// The bracket window's drawn tree.
extern const Tri TreeTab;
extern const Tri ListTab;
extern const Tri SemiFinal;
extern const Tri TreeWinner;           // the column after the final
extern const Tri WinnerOf;             // %1 bout number
extern const Tri LoserOf;              // %1 bout number
extern const Tri BeatenByFinalist;     // %1 the round
extern const Tri Nobody;
extern const Tri WalkoverShort;

} // namespace pelmar::lang::competition
