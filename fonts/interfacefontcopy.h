#pragma once

#include <QByteArray>
#include <QString>

// A copy of one face of the interface's font that maps no character whose
// default presentation is emoji, under a family name of its own. Qt 6.4 draws
// each character with the first font of a list that has a glyph for it, with
// no notion of emoji presentation; the interface's sans-serif (DejaVu Sans, say)
// has outline glyphs for some emoticons, which then win over the colour emoji
// font listed after it. The copy leaves those characters to the colour font.
//
// Every table but 'cmap' and 'name' is the face's own, byte for byte (glyph ids
// are unchanged), so text draws and lays out exactly as in the face itself.
// Any thread.
namespace InterfaceFontCopy {

// The family name of the copies of a family's faces.
[[nodiscard]] QString family(const QString &sourceFamily);

struct Result
{
    QByteArray font;  // a single-face sfnt font; empty on failure
    QString error;    // what went wrong, when the font is empty
    int unmapped = 0; // characters no longer mapped
};

// The face faceIndex of fontData (an sfnt font or collection), its emoji
// characters unmapped and every name of sourceFamily in its 'name' table
// renamed to family(sourceFamily).
[[nodiscard]] Result withoutEmoji(const QByteArray &fontData, int faceIndex, const QString &sourceFamily);

// The 'name' table nameTable with the family renamed: family names (ids 1, 16
// and 21) become newFamily where they do not contain oldFamily, which is
// replaced everywhere it stands (full and unique names too); PostScript names
// replace oldFamily without its spaces. Records in an encoding not read here
// that carry such a name are dropped. Empty when the table cannot be read.
[[nodiscard]] QByteArray renamedNameTable(const QByteArray &nameTable, const QString &oldFamily,
                                          const QString &newFamily);

} // namespace InterfaceFontCopy
