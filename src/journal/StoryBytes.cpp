// A story file's bytes and the lines they hold; apart from the console so that a reader of
// bytes alone (the fuzzer) builds without it.

#include "platform/Codepage1250.h"
#include "journal/StoryFiles.h"

#include <QStringDecoder>

#include <algorithm>

namespace pelmar {

QByteArray StoryFileBytes(const QStringList &lines, bool *unicode)
{
    const bool fits = std::all_of(lines.cbegin(), lines.cend(), [](const QString &l) { return FitsWindows1250(l); });
    if (unicode)
        *unicode = !fits;
    QByteArray bytes;
    if (!fits)
        bytes = "\xEF\xBB\xBF";
    for (const QString &line : lines)
        bytes += (fits ? EncodeWindows1250(line) : line.toUtf8()) + "\r\n";
    return bytes;
}

QStringList StoryLinesFromBytes(const QByteArray &file)
{
    // The mark a story saved as UTF-8 begins with; the text is read as UTF-8 all the same.
    const bool marked = file.startsWith("\xEF\xBB\xBF");
    const QByteArray bytes = marked ? file.mid(3) : file;
    QString text;
    bool ascii = !marked;
    for (const char c : bytes)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (!ascii) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        text = utf8.decode(bytes);
        if (utf8.hasError()) // not UTF-8: a story file as it should be
            text.clear();
    }
    if (ascii || text.isNull())
        text = DecodeWindows1250(bytes);

    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

} // namespace pelmar
