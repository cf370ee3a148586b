#pragma once
// Printing the match story: one story line per printed line, wrapped when longer than the
// page, with the story's file name, the date and the page number on every page, on the
// console's one printer (app/StoryPrinter.h).

#include "app/StoryPrinter.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QPrinter;

namespace pelmar {

class TPelmarform;

// The printer setup dialog on the console's printer.
void ShowPrinterSetup(TPelmarform &console);
// The print dialog; when it is accepted the story goes to the chosen printer or file.
void PrintStoryWithDialog(TPelmarform &console);
// Lays the lines out on printer's pages; the pages printed, or -1 when the printer would not
// start.
int PrintStory(QPrinter &printer, const QStringList &lines, const QString &title, const QDate &date);

} // namespace pelmar
