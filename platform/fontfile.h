#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct FT_LibraryRec_;

// Reading font files with FreeType, without Qt's font classes: whether bytes hold a
// usable font, and the names of its faces.
namespace FontFile {

// This thread's FreeType library (FreeType objects must not cross threads).
[[nodiscard]] FT_LibraryRec_ *freeTypeLibrary();

struct Face
{
    int index = 0;
    QString postScriptName;
    QString family; // as FreeType reports it (the typographic family where there is one)
    QString style;
    QStringList familyNames; // every family name in the name table (ids 1 and 16), any language
    QStringList fullNames;   // every full name (id 4), any language
    int weight = 400;        // OS/2 weight class
    bool italic = false;
};

struct Inspection
{
    QList<Face> faces;
    QString error; // empty when the data is a usable font

    [[nodiscard]] bool ok() const { return error.isEmpty(); }
};

// Checks that data is a usable font: an sfnt font (TrueType or OpenType) or a
// collection of them whose table directories lie wholly inside the data, that
// FreeType opens every face, and that every face has a PostScript name. A font cut
// short passes FreeType alone, hence the directory check. With withNames, the
// faces' names are read too.
[[nodiscard]] Inspection inspect(const QByteArray &data, bool withNames = false);

// The same for a file, read through a memory mapping.
[[nodiscard]] Inspection inspectFile(const QString &path, bool withNames = false);

// The table directories alone: an empty text when every table of every face lies
// inside the data, else what is wrong.
[[nodiscard]] QString checkTableDirectory(const QByteArray &data);

// The PostScript name (id 6) in the bytes of a 'name' table, empty when absent.
[[nodiscard]] QString postScriptNameFromNameTable(const QByteArray &nameTable);

} // namespace FontFile
