/*
 * Checks that font bytes hold a well-formed table directory and reads each face's names through
 * FreeType and fontconfig. checkTableDirectory() runs first in inspect() and Contents::read(), so
 * FreeType and HarfBuzz are only given bytes whose every table lies within them. inspect() then
 * opens each face on this thread's own FreeType library, taking FreeType's PostScript name and, on
 * request, fontconfig's names through faceFromPattern(). postScriptNameFromNameTable() reads that
 * name from a lone name table, and Contents keeps a HarfBuzz blob of a checked file with its face
 * count.
 */
#include "fonts/fontfile.h"

#include <QFile>
#include <QtEndian>

#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>
#include <fontconfig/fcfreetype.h>
#include <hb-ot.h>
#include <hb.h>

namespace FontFile {

namespace {

// Packs four characters big-endian, the way sfnt stores tags, so a tag compares directly with
// u32() of the file's bytes.
constexpr quint32 tag(char a, char b, char c, char d)
{
    return quint32(quint8(a)) << 24 | quint32(quint8(b)) << 16 | quint32(quint8(c)) << 8 | quint32(quint8(d));
}

// The three values isSfntTag() accepts begin a single font's directory, while kCollection begins a
// collection header.
constexpr quint32 kTrueType = 0x00010000;
constexpr quint32 kOpenType = tag('O', 'T', 'T', 'O');
constexpr quint32 kAppleTrueType = tag('t', 'r', 'u', 'e');
constexpr quint32 kCollection = tag('t', 't', 'c', 'f');
// More faces than any real collection holds; keeps a corrupt count from costing much.
constexpr quint32 kMaxFaces = 4096;

bool isSfntTag(quint32 t)
{
    return t == kTrueType || t == kOpenType || t == kAppleTrueType;
}

// Unaligned big-endian reads; callers must first check that the bytes lie inside the data.
quint32 u32(const uchar *p)
{
    return qFromBigEndian<quint32>(p);
}

quint16 u16(const uchar *p)
{
    return qFromBigEndian<quint16>(p);
}

// The 12-byte header holds the version tag and, at byte 4, the table count; 16-byte records
// follow, with offset and length at bytes 8 and 12. Sums are 64-bit, so a 32-bit offset plus
// length cannot wrap: 10 tables need 12 + 160 bytes from offset, and each table must end at or
// before size. A record's first four bytes, its tag, name the failing table.
QString checkSfntDirectory(const uchar *data, quint64 size, quint64 offset)
{
    if (offset + 12 > size)
        return QStringLiteral("table directory beyond the end of the file");
    const uchar *dir = data + offset;
    if (!isSfntTag(u32(dir)))
        return QStringLiteral("not a TrueType or OpenType font");
    const quint64 tables = u16(dir + 4);
    if (tables == 0)
        return QStringLiteral("no tables");
    if (offset + 12 + 16 * tables > size)
        return QStringLiteral("table directory beyond the end of the file");
    for (quint64 i = 0; i < tables; ++i) {
        const uchar *record = dir + 12 + 16 * i;
        const quint64 tableOffset = u32(record + 8);
        const quint64 length = u32(record + 12);
        if (tableOffset + length > size)
            return QStringLiteral("table '%1' beyond the end of the file (file cut short?)")
                .arg(QString::fromLatin1(reinterpret_cast<const char *>(record), 4));
    }
    return {};
}

// A failed FT_Init_FreeType leaves library null, which freeTypeLibrary() passes on and inspect()
// reports.
struct Library
{
    FT_Library library = nullptr;
    Library() { FT_Init_FreeType(&library); }
    ~Library()
    {
        if (library)
            FT_Done_FreeType(library);
    }
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;
};

// Reads every value of the object until fontconfig has no more, keeping first-seen order and
// dropping empty and repeated ones.
QStringList fcStrings(FcPattern *pattern, const char *object)
{
    QStringList values;
    FcChar8 *value = nullptr;
    for (int n = 0; FcPatternGetString(pattern, object, n, &value) == FcResultMatch; ++n) {
        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(value));
        if (!text.isEmpty() && !values.contains(text))
            values.append(text);
    }
    return values;
}

// The names fontconfig reads from a face FreeType has open.
void readNames(FT_Face face, Face &out)
{
    FcPattern *pattern = FcFreeTypeQueryFace(face, reinterpret_cast<const FcChar8 *>(""), unsigned(out.index), nullptr);
    if (!pattern)
        return;
    // faceFromPattern() replaces the whole Face, so FreeType's PostScript name is saved and put
    // back over fontconfig's; index comes from the pattern.
    const QString postScriptName = out.postScriptName;
    out = faceFromPattern(pattern);
    out.postScriptName = postScriptName;
    FcPatternDestroy(pattern);
}

// This thread's FreeType library (FreeType objects must not cross threads).
FT_Library freeTypeLibrary()
{
    // Made on first use in each thread and freed when that thread ends.
    thread_local Library library;
    return library.library;
}

} // namespace

QString checkTableDirectory(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const quint64 size = quint64(bytes.size());
    // Twelve bytes cover both the sfnt header and a collection header up to its face count.
    if (size < 12)
        return QStringLiteral("too short to be a font");
    if (u32(data) != kCollection)
        return checkSfntDirectory(data, size, 0);

    // A collection header has its face count at byte 8, then one 32-bit offset per face from byte
    // 12, each of which must point at a valid sfnt directory. A count of 0 or above kMaxFaces is
    // refused before any offset is read, so 5000 faces fail at once.
    const quint64 faces = u32(data + 8);
    if (faces == 0 || faces > kMaxFaces)
        return QStringLiteral("collection with %1 faces").arg(faces);
    if (12 + 4 * faces > size)
        return QStringLiteral("collection header beyond the end of the file");
    for (quint64 i = 0; i < faces; ++i) {
        if (QString error = checkSfntDirectory(data, size, u32(data + 12 + 4 * i)); !error.isEmpty())
            return error;
    }
    return {};
}

// Any face that fails to open or lacks a PostScript name sets error and ends the inspection,
// though faces appended before it stay in result.faces. faceCount is 1 until the first face gives
// the real count.
Inspection inspect(const QByteArray &data, bool withNames)
{
    Inspection result;
    result.error = checkTableDirectory(data);
    if (!result.error.isEmpty())
        return result;

    FT_Library library = freeTypeLibrary();
    if (!library) {
        result.error = QStringLiteral("FreeType is not available");
        return result;
    }
    const auto *bytes = reinterpret_cast<const FT_Byte *>(data.constData());
    FT_Long faceCount = 1;
    for (FT_Long index = 0; index < faceCount; ++index) {
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(library, bytes, FT_Long(data.size()), index, &face) != 0) {
            result.error = QStringLiteral("FreeType cannot open face %1").arg(index);
            return result;
        }
        faceCount = face->num_faces;
        Face info;
        info.index = int(index);
        const char *postScriptName = FT_Get_Postscript_Name(face);
        info.postScriptName = QString::fromLatin1(postScriptName ? postScriptName : "");
        if (withNames)
            readNames(face, info);
        FT_Done_Face(face);
        // Tested after readNames(), on the FreeType name it put back, so fontconfig cannot supply
        // a missing one.
        if (info.postScriptName.isEmpty()) {
            result.error = QStringLiteral("face %1 has no PostScript name").arg(index);
            return result;
        }
        result.faces.append(std::move(info));
    }
    return result;
}

Inspection inspectFile(const QString &path, bool withNames)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Inspection result;
        result.error = file.errorString();
        return result;
    }
    const qint64 size = file.size();
    // Refused here rather than passed to map(), which cannot map zero bytes.
    if (size == 0) {
        Inspection result;
        result.error = QStringLiteral("too short to be a font");
        return result;
    }
    // A mapping spares reading the whole file when only the names are wanted.
    if (uchar *mapped = file.map(0, size)) {
        const Inspection result =
            inspect(QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), qsizetype(size)), withNames);
        file.unmap(mapped);
        return result;
    }
    return inspect(file.readAll(), withNames);
}

// hb_face_create_for_tables calls nameTableOnly for each table it wants, returning a new reference
// to the blob for 'name' and null for any other, so the face sees a font of one table. The
// read-only blob wraps table's bytes, so table must live until the blob is destroyed, after the
// face. The text is returned untrimmed.
QString postScriptNameFromNameTable(const QByteArray &table)
{
    // A face of this one table: HarfBuzz picks the record and decodes it.
    hb_blob_t *blob = hb_blob_create(table.constData(), unsigned(table.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    const auto nameTableOnly = [](hb_face_t *, hb_tag_t tag, void *data) -> hb_blob_t * {
        return tag == HB_TAG('n', 'a', 'm', 'e') ? hb_blob_reference(static_cast<hb_blob_t *>(data)) : nullptr;
    };
    hb_face_t *face = hb_face_create_for_tables(nameTableOnly, blob, nullptr);
    unsigned int length = hb_ot_name_get_utf16(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, nullptr, nullptr);
    QString name;
    if (length > 0) {
        std::vector<uint16_t> text(length + 1);
        unsigned int size = length + 1;
        hb_ot_name_get_utf16(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, text.data());
        name = QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(size));
    }
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return name;
}

// Fields the pattern lacks keep Face's defaults; index is left as it is when FC_INDEX is absent.
Face faceFromPattern(FcPattern *pattern)
{
    Face face;
    FcPatternGetInteger(pattern, FC_INDEX, 0, &face.index);
    FcChar8 *postScriptName = nullptr;
    if (FcPatternGetString(pattern, FC_POSTSCRIPT_NAME, 0, &postScriptName) == FcResultMatch)
        face.postScriptName = QString::fromUtf8(reinterpret_cast<const char *>(postScriptName));
    face.familyNames = fcStrings(pattern, FC_FAMILY);
    face.family = face.familyNames.value(0);
    face.style = fcStrings(pattern, FC_STYLE).value(0);
    face.fullNames = fcStrings(pattern, FC_FULLNAME);
    // A variable font gives its weight as a range: its default instance stands for it.
    FcValue weight;
    // fontconfig's weight scale is converted to OpenType's, so FC_WEIGHT_BOLD becomes 700; a value
    // of any other type leaves weight at its default.
    if (FcPatternGet(pattern, FC_WEIGHT, 0, &weight) == FcResultMatch) {
        if (weight.type == FcTypeInteger)
            face.weight = FcWeightToOpenType(weight.u.i);
        else if (weight.type == FcTypeDouble)
            face.weight = qRound(FcWeightToOpenTypeDouble(weight.u.d));
    }
    // Any slant but roman, oblique included, sets italic, and a pattern without one stays roman.
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
    face.italic = slant != FC_SLANT_ROMAN;
    return face;
}

// Takes over the caller's blob reference, released in the destructor.
Contents::Contents(hb_blob_t *blob, int faceCount)
    : m_blob(blob)
    , m_faceCount(faceCount)
{
}

Contents::~Contents()
{
    hb_blob_destroy(m_blob);
}

// Null when the file cannot be read or its table directory is malformed; on the second path the
// blob is released before returning.
std::shared_ptr<const Contents> Contents::read(const QString &path)
{
    // HarfBuzz maps the file (or reads it where it cannot) and keeps it for its faces.
    hb_blob_t *blob = hb_blob_create_from_file_or_fail(QFile::encodeName(path).constData());
    if (!blob)
        return nullptr;
    unsigned int length = 0;
    const char *data = hb_blob_get_data(blob, &length);
    if (!checkTableDirectory(QByteArray::fromRawData(data, qsizetype(length))).isEmpty()) {
        hb_blob_destroy(blob);
        return nullptr;
    }
    // hb_face_count gives 1 for a single font and the header's count for a collection.
    return std::shared_ptr<const Contents>(new Contents(blob, int(hb_face_count(blob))));
}

} // namespace FontFile
