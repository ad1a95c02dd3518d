#pragma once
// Percent-escapes for the program's own INI files. The reader splits lines at CR and LF, trims
// blanks around names and values, and takes a line starting with ";", "#" or "[" for a comment or
// a section: text that would change the file's shape that way is written as "%XX" instead (the
// UTF-8 bytes of the character), and so is "%" itself, so that reading back gives exactly what
// was written.

#include <QString>
#include <QStringView>

namespace varnook {

enum class TIniEscapeKind
{
    Name,    // a key: "=" and a leading ";", "#" or "[" too
    Segment, // a part of a section name: "]" and "\" too
    Data     // a value after a tag of its own: a leading blank stays
};

QString EscapeIniText(QStringView AText, TIniEscapeKind AKind);
// Undoes EscapeIniText; a "%" not followed by two hex digits stays as it is.
QString UnescapeIniText(QStringView AText);

// Whether the text holds a line break or another control character that the file cannot keep.
bool HasIniControlCharacter(QStringView AText);

} // namespace varnook
