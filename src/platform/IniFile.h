#pragma once
// A Windows-style initialisation file: [Section] lines and Key=Value lines. Reading parses
// integers as the private-profile functions do; writing keeps every other section, key,
// comment and line as it was.

#include <QString>
#include <QStringList>

namespace pelmar {

class TIniFile {
public:
    explicit TIniFile(QString path);
    // Why the file was not read as it should be; a missing file is no problem (nothing to read).
    enum class ReadProblem { None, Unreadable, Folder, NotText };
    ReadProblem readProblem() const { return m_problem; }
    QString readErrorString() const { return m_readError; } // the system's reason, Unreadable only
    // Text has no control characters but tab and the line ends.
    static bool looksLikeText(const QByteArray &bytes);
    // The same reading of a file's contents, with no file behind it.
    static TIniFile FromBytes(const QByteArray &bytes);

    QString path() const { return m_path; }
    QString readString(const QString &section, const QString &key, const QString &def) const;
    // Decimal, or hexadecimal after "0x" or "$"; anything else gives def.
    int readInteger(const QString &section, const QString &key, int def) const;
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    bool hasSection(const QString &section) const { return findSection(section) >= 0; }
    // Takes the section out (every copy of it) with every line up to the next section.
    void eraseSection(const QString &section);
    // The file's contents as save() writes them.
    QByteArray bytes() const;
    // Writes the file atomically; false (with errorString()) when it cannot be written.
    bool save();
    QString errorString() const { return m_error; }

    static bool parseInteger(const QString &text, int *value);

private:
    TIniFile() = default;
    void parse(const QByteArray &bytes);
    int findSection(const QString &section) const;
    int findKey(int sectionLine, const QString &key) const;

    QString m_path;
    QStringList m_lines;
    QString m_error;
    ReadProblem m_problem = ReadProblem::None;
    QString m_readError;
};

} // namespace pelmar
