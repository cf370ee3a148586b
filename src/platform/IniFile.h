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
    // The same reading of a file's contents, with no file behind it.
    static TIniFile FromBytes(const QByteArray &bytes);

    QString path() const { return m_path; }
    QString readString(const QString &section, const QString &key, const QString &def) const;
    // Decimal, or hexadecimal after "0x" or "$"; anything else gives def.
    int readInteger(const QString &section, const QString &key, int def) const;
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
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
};

} // namespace pelmar
