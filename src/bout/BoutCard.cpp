#include "bout/BoutCard.h"

namespace pelmar {

namespace {
// C0, DEL and C1; and the byte order mark, which a file glued after another leaves inside a
// field, invisible on every screen, and which the kept list's JSON would not give back.
bool isControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFEFF; }
} // namespace

bool HasControls(QStringView text)
{
    for (QChar c : text)
        if (isControl(c.unicode()))
            return true;
    return false;
}

QString WithoutControls(const QString &text)
{
    if (!HasControls(text))
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f')
            out += u' ';
        else if (!isControl(u))
            out += c;
    }
    return out.trimmed();
}

bool StripControls(BoutCard *card)
{
    bool stripped = false;
    for (QString *field : {&card->tournament, &card->area, &card->category, &card->boutNumber, &card->shiro.name,
                           &card->shiro.club, &card->shiro.country, &card->aka.name, &card->aka.club,
                           &card->aka.country})
        if (HasControls(*field)) {
            *field = WithoutControls(*field);
            stripped = true;
        }
    return stripped;
}

} // namespace pelmar
