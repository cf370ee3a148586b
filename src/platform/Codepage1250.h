#pragma once
// Windows-1250, the code page of the story files since the first installations. Qt's own
// converters do not offer it, so the upper half is a table here.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace pelmar {

// Whether the code page holds every character of the text.
bool FitsWindows1250(QStringView text);
// One byte per character; a character the code page cannot hold becomes '?'.
QByteArray EncodeWindows1250(QStringView text);
// Every byte has a character: the five bytes the code page leaves free map to the control
// characters of the same value, as Windows maps them, so they survive a round trip.
QString DecodeWindows1250(QByteArrayView bytes);

} // namespace pelmar
