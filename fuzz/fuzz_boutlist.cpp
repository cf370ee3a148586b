// Reading a CSV bout list, on any bytes: UTF-8, Windows-1250 or UTF-16, any separator, quotes
// open or doubled, rows of any length. Nothing crashes, hangs or trips a sanitizer; every bout
// kept has both names and no control character in any field; every row is either a bout or a
// bad row, never both, and each is counted once; and the kept list reads back as it was stored.

#include "tournament/BoutList.h"

#include <cstdint>
#include <cstdlib>

using namespace pelmar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const BoutListParse p = ParseBoutList(bytes);
    if (!p.usable() && (!p.bouts.isEmpty() || !p.bad.isEmpty()))
        std::abort();
    int last = 0;
    QList<int> lines;
    for (const BoutEntry &e : p.bouts) {
        if (e.card.shiro.name.isEmpty() || e.card.aka.name.isEmpty() || e.done)
            std::abort();
        const BoutCard &c = e.card;
        for (const QString *f : {&c.tournament, &c.area, &c.category, &c.boutNumber, &c.shiro.name, &c.shiro.club,
                                 &c.shiro.country, &c.aka.name, &c.aka.club, &c.aka.country})
            if (HasControls(*f))
                std::abort();
        if (e.line <= last)
            std::abort();
        last = e.line;
        lines << e.line;
    }
    for (const BadRow &b : p.bad)
        if (b.line < 2 || lines.contains(b.line))
            std::abort();
    for (int line : p.cleaned)
        if (!lines.contains(line))
            std::abort();
    QList<BoutEntry> back;
    QString id;
    if (!DeserializeBoutList(SerializeBoutList(p.bouts, QStringLiteral("fuzz")), &back, &id) || back != p.bouts ||
        id != QStringLiteral("fuzz"))
        std::abort();
    // A new import of the same list keeps a mark on every bout that was done.
    QList<BoutEntry> done = p.bouts, again = p.bouts;
    for (BoutEntry &e : done)
        e.done = true;
    if (CarryDoneMarks(done, &again) != again.size())
        std::abort();
    return 0;
}
