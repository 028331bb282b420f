#pragma once

#include "fonts/fontformat.h"

#include <QList>
#include <QString>
#include <QStringList>

struct FontAxis
{
    QString tag;
    QString name;
    double minimum = 0;
    double defaultValue = 0;
    double maximum = 0;
};

struct FontInstance
{
    QString name;           // its style name, such as "Bold Condensed"
    QString postScriptName; // empty when the font names none
    QList<double> coordinates; // one per axis, in axis order
};

struct FontFeature
{
    QString tag;
    QString name; // the font's own name for it, else its registered name, else empty
};

// What one face of a font file says about itself.
struct FaceDetails
{
    int index = 0;
    QString family;         // as fontconfig lists the face
    QString style;          // as fontconfig lists the face
    QString fullName;
    QString postScriptName;
    QString version;        // the name table's version text, as "Version 1.100"
    QString revision;       // the head table's revision, as "1.100"
    QString designer;
    QString designerUrl;
    QString manufacturer;
    QString vendorId;       // the four-letter vendor code of the OS/2 table
    QString vendorUrl;
    QString copyright;
    QString licence;
    QString licenceUrl;
    QString outlines;       // "TrueType" or "CFF", as FreeType tells them
    int glyphCount = 0;
    QStringList languages;  // the languages fontconfig finds the face covers
    QList<FontAxis> axes;   // empty for a font that is not variable
    QList<FontInstance> instances;
    QList<FontFeature> features; // GSUB and GPOS features, by tag
};

struct FontDetails
{
    QString fileName;
    qint64 fileSize = 0;
    FontFormat::Kind format = FontFormat::Kind::Unknown;
    QList<FaceDetails> faces; // each face of a collection, in order
    QString error;            // why no face could be read; empty when faces holds them

    [[nodiscard]] QString formatName() const { return FontFormat::displayName(format); }
};

// Reads every face of a font file, with FreeType (the file, its outlines and
// glyphs), fontconfig (names as it lists them, languages covered) and HarfBuzz (the
// name table's texts, variation axes and instances, layout features). Any thread.
namespace FontInspector {

[[nodiscard]] FontDetails inspect(const QString &path);
// The same for a font already in memory, shown under that file name.
[[nodiscard]] FontDetails inspectData(const QByteArray &data, const QString &fileName);

// The registered name of an OpenType feature tag ("liga" -> "Standard Ligatures",
// "ss03" -> "Stylistic Set 3"); empty for a tag not registered.
[[nodiscard]] QString featureName(const QString &tag);

} // namespace FontInspector
