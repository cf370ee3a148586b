// Loading a story file, on any bytes: UTF-8 or Windows-1250, CR LF, LF or CR line ends, or
// neither. Nothing crashes, hangs or trips a sanitizer; no line the memo gets holds a line
// end; the code page gives every byte back as it was; and the story saved from what was read
// has as many lines when it is read again.

#include "platform/Codepage1250.h"
#include "journal/StoryFiles.h"

#include <cstdint>
#include <cstdlib>

using namespace pelmar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QStringList lines = StoryLinesFromBytes(bytes);
    for (const QString &line : lines)
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')))
            std::abort();
    if (EncodeWindows1250(DecodeWindows1250(bytes)) != bytes)
        std::abort();
    if (StoryLinesFromBytes(StoryFileBytes(lines)).size() != lines.size())
        std::abort();
    return 0;
}
