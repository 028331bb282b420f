#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

struct _FcPattern;
struct hb_blob_t;

// Reading font files: whether bytes hold a usable font (FreeType), the names of its
// faces (as fontconfig reports them) and the file's bytes kept for later reads
// (HarfBuzz). Every function here may run on any thread.
namespace FontFile {

struct Face
{
    int index = 0;
    QString postScriptName;
    QString family; // fontconfig's first family, the one Qt lists the face under
    QString style;  // fontconfig's first style
    QStringList familyNames; // every family name in the name table (ids 1 and 16), any language
    QStringList fullNames;   // every full name (id 4), any language
    int weight = 400;        // on the OpenType scale
    bool italic = false;     // italic or oblique
};

// A face as a fontconfig pattern describes it (from fontconfig's font list, a folder
// cache or a query of the file).
[[nodiscard]] Face faceFromPattern(_FcPattern *pattern);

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

// A font file read once (mapped where the system can) with its table directories
// checked, kept so that later reads of its faces do not open the file again.
class Contents
{
public:
    // None when the file cannot be read or is not an sfnt font or collection whose
    // table directories lie inside it.
    [[nodiscard]] static std::shared_ptr<const Contents> read(const QString &path);

    ~Contents();
    Contents(const Contents &) = delete;
    Contents &operator=(const Contents &) = delete;

    [[nodiscard]] hb_blob_t *blob() const { return m_blob; }
    [[nodiscard]] int faceCount() const { return m_faceCount; }

private:
    Contents(hb_blob_t *blob, int faceCount);

    hb_blob_t *m_blob = nullptr;
    int m_faceCount = 0;
};

} // namespace FontFile
