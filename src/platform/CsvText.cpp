#include "platform/CsvText.h"

#include "platform/Codepage1250.h"

#include <QStringDecoder>

namespace pelmar {

QString FoldHeader(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD).toLower();
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c == u'ß')
            out += QStringLiteral("ss");
        else if (c.isLetterOrNumber() && c.category() != QChar::Mark_NonSpacing)
            out += c;
        else if (c == u'#')
            out += QStringLiteral("nr");
    }
    return out;
}

bool IsSpreadsheetFile(const QByteArray &bytes)
{
    return bytes.startsWith("PK\x03\x04") || bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

bool CsvLines::next(QStringView *line)
{
    const qsizetype n = text_.size();
    if (pos_ >= n)
        return false;
    qsizetype end = pos_;
    while (end < n && text_[end] != u'\n' && text_[end] != u'\r')
        ++end;
    *line = QStringView(text_).mid(pos_, end - pos_);
    pos_ = end;
    if (pos_ < n && text_[pos_] == u'\r')
        ++pos_;
    if (pos_ < n && text_[pos_] == u'\n')
        ++pos_;
    ++number_;
    return true;
}

// One line of the file split at the separator; quotes as spreadsheets write them ("" inside a
// quoted field is one quote). A quote never spans lines: a name has no line break, and a
// quote left open must not swallow the rows after it.
bool SplitCsvLine(QStringView line, QChar separator, QStringList *fields)
{
    fields->clear();
    QString field;
    qsizetype i = 0;
    const qsizetype n = line.size();
    for (;;) {
        field.clear();
        // Spaces before an opening quote are a spreadsheet's padding.
        qsizetype j = i;
        while (j < n && line[j] == u' ')
            ++j;
        if (j < n && line[j] == u'"') {
            i = j + 1;
            bool closed = false;
            while (i < n) {
                if (line[i] == u'"') {
                    if (i + 1 < n && line[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                field += line[i++];
            }
            if (!closed)
                return false;
            while (i < n && line[i] == u' ')
                ++i;
            if (i < n && line[i] != separator)
                return false; // text glued to the closing quote
        } else {
            while (i < n && line[i] != separator) {
                if (line[i] == u'"')
                    return false; // a quote inside an unquoted field: the quoting is broken
                field += line[i++];
            }
        }
        fields->append(field.trimmed());
        if (i >= n)
            return true;
        ++i; // the separator
    }
}

// Outside quotes, the separator the header uses most: comma, semicolon or (as spreadsheets
// write "Unicode text") tab; a comma when it uses none.
QChar GuessCsvSeparator(QStringView header)
{
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (QChar c : header) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u';')
            ++semicolons;
        else if (!quoted && c == u'\t')
            ++tabs;
    }
    if (tabs > commas && tabs > semicolons)
        return u'\t';
    return semicolons > commas ? QChar(u';') : QChar(u',');
}

QString DecodeCsvText(const QByteArray &bytes, QString *encoding)
{
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF")) {
        *encoding = QStringLiteral("UTF-8");
        return QString::fromUtf8(view.sliced(3));
    }
    // A spreadsheet's "Unicode text" is UTF-16; text has no NUL byte in any other encoding.
    const bool le = view.startsWith("\xFF\xFE"), be = view.startsWith("\xFE\xFF");
    if (le || be || view.contains('\0')) {
        const bool little = le || (!be && view.size() > 1 && view[1] == '\0');
        *encoding = QStringLiteral("UTF-16");
        QStringDecoder decoder(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return QString(decoder(view.sliced(le || be ? 2 : 0)));
    }
    // Windows-1250 text with accents is almost never valid UTF-8, and plain ASCII is both.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(view);
    if (!decoder.hasError()) {
        *encoding = QStringLiteral("UTF-8");
        return text;
    }
    *encoding = QStringLiteral("Windows-1250");
    return DecodeWindows1250(view);
}

} // namespace pelmar
