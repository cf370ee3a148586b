#pragma once
// The results out of the program: a CSV file for spreadsheets and other programs, and a
// printed (or PDF) results sheet with a section per category or per area.

#include "results/BoutResult.h"

#include <QByteArray>
#include <QDate>
#include <QList>

class QPrinter;

namespace pelmar {

// UTF-8 with a byte-order mark (spreadsheets read accents right only with it), a header row,
// CRLF rows, every field quoted where it must be. A text that a spreadsheet would run as a
// formula starts with an apostrophe.
QByteArray ResultsCsv(const QList<BoutResult> &results);

enum class SheetGrouping { Category, Area };

// The sheet as rich text: one section per group, each starting on a page of its own.
QString ResultsSheetHtml(const QList<BoutResult> &results, SheetGrouping by, int languageIndex, const QDate &date);
// Prints it; false when the printer would not start.
bool PrintResultsSheet(QPrinter &printer, const QList<BoutResult> &results, SheetGrouping by, int languageIndex,
                       const QDate &date);

} // namespace pelmar
