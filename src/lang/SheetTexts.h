#pragma once
// The texts of the printed tournament sheets: brackets, the draw sheet, results by category,
// the medal table and the certificates.

#include "lang/Texts.h"

namespace pelmar::lang::sheets {

// Titles of the sheets.
extern const Tri BracketsTitle;
extern const Tri DrawTitle;
extern const Tri ResultsTitle;
extern const Tri MedalsTitle;
extern const Tri CertificateTitle;
// Every page: %1 the page number.
extern const Tri Page;
extern const Tri Continued;
// How the dates are written, as QDate formats with the language's month names.
extern const Tri DateFormat;
// The formats, by bracket::Format's order: walkover, final, best of three, pool, repechage, one bronze.
extern const std::array<Tri, 6> FormatNames;
extern const Tri FormatLabel; // %1 the format
extern const Tri EntriesCount; // %1 how many
// Bracket columns and parts: %1 the round's number.
extern const Tri Round;
extern const Tri SemiFinal;
extern const Tri Final;
extern const Tri Winner;
extern const Tri Repechage; // %1 A or B
extern const Tri BronzeBout;
extern const Tri PoolBouts;
extern const Tri DecidingBout;
extern const Tri FinalBouts;
extern const Tri NoBoutWinner; // %1 the one entry
extern const Tri LinesRange;   // %1 the first line, %2 the last
// What stands on a side before it is known: %1 a bout number or a round.
extern const Tri WinnerOf;
extern const Tri LoserOf;
extern const Tri BeatenByFinalist;
extern const Tri Nobody;
extern const Tri Bye;
// Results written short.
extern const Tri Walkover;
extern const Tri Draw;
extern const Tri WinLetter;
extern const Tri DrawLetter;
extern const Tri LossLetter;
// Columns.
extern const Tri Line;
extern const Tri Position;
extern const Tri Seed;
extern const Tri Name;
extern const Tri Club;
extern const Tri Country;
extern const Tri Place;
extern const Tri Points;
extern const Tri Scored;
extern const Tri Penalties;
extern const Tri Bout;
extern const Tri Contestants;
extern const Tri Result;
extern const Tri Gold;
extern const Tri Silver;
extern const Tri Bronze;
extern const Tri Total;
extern const Tri Rank;
extern const Tri ByClub;
extern const Tri ByCountry;
// The draw sheet: %1 the seed as it is typed back.
extern const Tri DrawSeed;
extern const Tri NotDrawn;
extern const Tri ClashesHeading;
extern const Tri NoClashes;
// One clash: %1 the club or country, %2 ClashClub/ClashCountry, %3 ClashFirstBout/ClashQuarter,
// %4 the names.
extern const Tri ClashLine;
extern const Tri ClashClub;
extern const Tri ClashCountry;
extern const Tri ClashFirstBout;
extern const Tri ClashQuarter;
// Results and certificates.
extern const Tri NotEnded;
extern const Tri NothingEnded;
extern const Tri NoCategories;
extern const Tri PlaceText; // %1 the place
extern const Tri CategoryLabel; // %1 the category
extern const Tri PrinterFailed;

} // namespace pelmar::lang::sheets
