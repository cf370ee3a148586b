#pragma once
// Texts of the tournament commands: the contestants window, the bout list and its import.

#include "lang/Texts.h"

namespace pelmar::lang::tournament {

// The contestants window and its fields.
extern const Tri Window;
extern const Tri Tournament;
extern const Tri Area;
extern const Tri Category;
extern const Tri BoutNumber;
extern const Tri Name;
extern const Tri Club;
extern const Tri Country;
extern const Tri ListCaption;
extern const Tri DoneColumn;
extern const Tri Import;
extern const Tri LoadSelected;
extern const Tri NextBout;
extern const Tri Clear;

// The import's preview: %1 the file; the summary with %1 good and %2 bad rows.
extern const Tri PreviewWindow;
extern const Tri PreviewSummary;
extern const Tri PreviewEncoding; // %1 "UTF-8"/"Windows-1250", %2 the separator
extern const Tri PreviewIgnored;  // %1 the header names no column takes
extern const Tri BadLine;         // %1 the line number, %2 the problem, %3 the row
extern const Tri BrokenQuoting;
extern const Tri TooManyFields;
extern const Tri NoNames;
extern const Tri TooLong;
extern const Tri ImportButton;
extern const Tri ReplacesList; // %1 bouts of the old list not done yet
extern const Tri Tab;              // the tab separator's name
extern const Tri KeptDone;         // %1 bouts of the file the old list has decided: they stay done
extern const Tri DecidedOtherwise; // %1 bout numbers decided in the old list with other contestants
extern const Tri ControlsRemoved;  // %1 line numbers whose control characters were taken out
extern const Tri CancelButton;
extern const Tri Imported;         // %1 bouts loaded, %2 of them already done

// Replaying a decided bout: the button (%1 the bout number), its question (%1 the number,
// %2 SHIRO, %3 AKA, %4 the stored result's winner or empty), and the refusal of a plain load.
extern const Tri ReplayButton;
extern const Tri ReplayQuestion;
extern const Tri ReplayCaption;
extern const Tri ReplayWinner;     // %1 the stored winner's name, for %4 of the question
extern const Tri AlreadyDone;      // %1 the bout number

// Refusals and failures, each a clear sentence for the operator.
extern const Tri MissingColumns; // %1 the columns the header lacks
extern const Tri NoHeader;
extern const Tri NothingToImport;
extern const Tri CannotReadList; // %1 the file, %2 the reason
extern const Tri TooBig;         // %1 the file
extern const Tri ListNotKept;    // %1 the reason: the list works on but will not survive a restart
extern const Tri NotReady;       // another bout cannot be loaded during or after a bout
extern const Tri ListDone;       // every bout of the list is done
extern const Tri Loaded;         // %1 the bout number, %2 SHIRO, %3 AKA
extern const Tri Decided;        // the card of a decided bout cannot change
extern const Tri ImportDuringBout; // an import is refused while a bout is under way
extern const Tri Spreadsheet;      // a workbook renamed .csv

// Column names for the message about missing columns.
extern const Tri ShiroNameColumn;
extern const Tri AkaNameColumn;

// The story line at Start: this word, then both contestants.
extern const Tri StoryNames;

} // namespace pelmar::lang::tournament
