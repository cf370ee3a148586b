#pragma once
// Reading the text files organisers export from their spreadsheets: the bytes decoded whatever
// the spreadsheet wrote, the lines with their numbers, fields split as spreadsheets quote them,
// and header names folded so that any spelling of a column matches.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace pelmar {

// Longer than any name, club or country a board shows; a longer field is a sign of a file that
// is not what it claims to be.
inline constexpr int MaxCsvFieldLength = 200;

// Lower case, accents and everything but letters and digits dropped: "SHIRO név" and
// "shiro_nev" both become "shironev", "Weiß Verein" "weissverein".
QString FoldHeader(const QString &text);

// UTF-8 (with or without a byte order mark), UTF-16 (as spreadsheets write "Unicode text") or
// Windows-1250; encoding gets which one was read.
QString DecodeCsvText(const QByteArray &bytes, QString *encoding);

// A spreadsheet's own file saved under a .csv name: zip (xlsx, ods) or the old binary format.
bool IsSpreadsheetFile(const QByteArray &bytes);

// Outside quotes, the separator the header uses most: comma, semicolon or tab; a comma when it
// uses none.
QChar GuessCsvSeparator(QStringView header);

// One line split at the separator; false when the quoting is broken.
bool SplitCsvLine(QStringView line, QChar separator, QStringList *fields);

// The lines of a text with their numbers; \r\n, \n and a lone \r all end a line.
class CsvLines {
public:
    explicit CsvLines(const QString &text) : text_(text) {}
    bool next(QStringView *line);
    int number() const { return number_; }

private:
    const QString &text_;
    qsizetype pos_ = 0;
    int number_ = 0;
};

} // namespace pelmar
