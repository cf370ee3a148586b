/*
 * Keeps the file as a plain list of lines and answers each read or write by searching that list
 * afresh, so there is no index to hold in step with edits. Loading from a path or from bytes ends
 * in parse(), which fills the list; a lookup finds the section line first and then the key below
 * it. Writes touch only the list, and nothing reaches the disk until save() joins the lines again.
 */
#include "platform/IniFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include "platform/AtomicFile.h"

namespace pelmar {

TIniFile::TIniFile(QString path) : m_path(std::move(path))
{
    if (QFileInfo(m_path).isDir()) {
        m_problem = ReadProblem::Folder;
        return;
    }
    QFile f(m_path);
    if (!f.exists())
        return;
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    // Covers a failed open and a read that broke off; returning before parse() keeps a partial
    // read from passing as the contents.
    if (!f.isOpen() || f.error() != QFileDevice::NoError) {
        m_problem = ReadProblem::Unreadable;
        m_readError = f.errorString();
        return;
    }
    if (!looksLikeText(bytes))
        m_problem = ReadProblem::NotText;
    parse(bytes);
}

bool TIniFile::looksLikeText(const QByteArray &bytes)
{
    // Without the cast, a signed char of 0x80 or above would compare below 0x20 and accented
    // letters would count as control characters.
    return std::none_of(bytes.begin(), bytes.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
    });
}

TIniFile TIniFile::FromBytes(const QByteArray &bytes)
{
    TIniFile ini;
    ini.parse(bytes);
    return ini;
}

void TIniFile::parse(const QByteArray &bytes)
{
    // As a text-mode read has always done: every CR goes, LF ends a line.
    QByteArray text = bytes;
    text.removeIf([](char c) { return c == '\r'; });
    m_lines = QString::fromLocal8Bit(text).split(QLatin1Char('\n'));
    // "a\n" splits into "a" and an empty string; keeping the latter would add a blank line at
    // every save.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

static bool isSectionLine(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// The first copy of a repeated section wins, so keys in a later copy are not found.
int TIniFile::findSection(const QString &section) const
{
    QString name;
    for (int i = 0; i < m_lines.size(); ++i)
        if (isSectionLine(m_lines[i], &name) && name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TIniFile::findKey(int sectionLine, const QString &key) const
{
    QString name;
    for (int i = sectionLine + 1; i < m_lines.size(); ++i) {
        if (isSectionLine(m_lines[i], &name))
            break;
        const int eq = m_lines[i].indexOf(QLatin1Char('='));
        // The first match counts. A line starting with '=' has no key and is passed over.
        if (eq > 0 && m_lines[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TIniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const int s = findSection(section);
    if (s < 0)
        return def;
    const int k = findKey(s, key);
    if (k < 0)
        return def;
    // Cuts at the first '=' only: "a=b=c" reads as "b=c". A key with nothing after it gives an
    // empty string, not def.
    return m_lines[k].mid(m_lines[k].indexOf(QLatin1Char('=')) + 1).trimmed();
}

bool TIniFile::parseInteger(const QString &text, int *value)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t = t.mid(1);
    }
    int base = 10;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t = t.mid(2);
    } else if (t.startsWith(QLatin1Char('$'))) {
        base = 16;
        t = t.mid(1);
    }
    if (t.isEmpty())
        return false;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok, base);
    // The sign is already taken off, so a negative result means a second one, as in "--5".
    if (!ok || v < 0 || v > 0xFFFFFFFFLL)
        return false;
    if (base == 10) {
        // Every value writeInteger() can write reads back, the most negative one too.
        if (v > (negative ? 0x80000000LL : 0x7FFFFFFFLL))
            return false;
        *value = static_cast<int>(negative ? -v : v);
        return true;
    }
    // A hexadecimal value fills the 32 bits as written, as a signed integer would; a minus
    // sign negates those bits (wrapping, never overflowing).
    const auto bits = static_cast<quint32>(v);
    *value = static_cast<int>(negative ? 0u - bits : bits);
    // So "0xFFFFFFFF" gives -1, and "-0xFFFFFFFF" gives 1.
    return true;
}

int TIniFile::readInteger(const QString &section, const QString &key, int def) const
{
    int v = 0;
    // A missing key reads as an empty string, which parseInteger() refuses, so it gives def just
    // as malformed text does.
    return parseInteger(readString(section, key, QString()), &v) ? v : def;
}

void TIniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    int s = findSection(section);
    if (s < 0) {
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines << QString();
        m_lines << QStringLiteral("[%1]").arg(section);
        s = m_lines.size() - 1;
    }
    const QString line = key + QLatin1Char('=') + value;
    const int k = findKey(s, key);
    if (k >= 0) {
        m_lines[k] = line;
        return;
    }
    // Append after the section's last non-blank line.
    int insertAt = s + 1;
    QString name;
    // Blank lines before the next section stay below the new key: with [A], x=1, a blank line and
    // [B], a key new to A goes in at index 2.
    for (int i = s + 1; i < m_lines.size() && !isSectionLine(m_lines[i], &name); ++i)
        if (!m_lines[i].trimmed().isEmpty())
            insertAt = i + 1;
    m_lines.insert(insertAt, line);
}

void TIniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void TIniFile::eraseSection(const QString &section)
{
    // Every copy: a file edited by hand may name a section twice.
    for (int s = findSection(section); s >= 0; s = findSection(section)) {
        int end = s + 1;
        QString name;
        while (end < m_lines.size() && !isSectionLine(m_lines[end], &name))
            ++end;
        // Each pass removes at least the section line it found, so the loop ends.
        m_lines.erase(m_lines.begin() + s, m_lines.begin() + end);
    }
}

QByteArray TIniFile::bytes() const
{
    QByteArray bytes;
    for (const QString &l : m_lines)
        bytes += l.toLocal8Bit() + "\r\n";
    return bytes;
}

bool TIniFile::save() { return SaveAtomically(m_path, bytes(), &m_error); }

} // namespace pelmar
