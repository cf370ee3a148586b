#pragma once
// The story file format: Windows-1250 text, every line (the last one too) ended by CR LF,
// nothing else; a story with a character the code page cannot hold (a Cyrillic name) is UTF-8
// with a byte order mark instead, so no name turns into question marks. Reading is lenient:
// CR LF, LF and CR all end a line, and a file that is valid UTF-8 with non-ASCII text (written
// by another editor, or with the mark) is read as UTF-8.

#include "platform/AtomicFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QPlainTextEdit;

namespace pelmar {

class TPelmarform;

// The story as lines, exactly as the memo holds them.
QStringList StoryLines(const QPlainTextEdit &memo);
// `unicode` tells whether the bytes are UTF-8 rather than the code page.
QByteArray StoryFileBytes(const QStringList &lines, bool *unicode = nullptr);
QStringList StoryLinesFromBytes(const QByteArray &bytes);

// Replaces the story by the lines of a file and names the story after it, as opening it
// from the menu does. On a read error the operator is told which file and why, and nothing
// changes.
bool OpenStoryFile(TPelmarform &console, const QString &path);

// "Pelmar - " + the story's file name.
QString StoryCaption(const QString &storyFileName);

} // namespace pelmar
