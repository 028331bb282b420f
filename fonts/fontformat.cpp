/*
 * Tells a font's kind from its first four bytes, names each kind, turns FreeType error codes into
 * text and unwraps a single-face WOFF or WOFF2 into a plain sfnt file. freeType() hands each
 * thread its own library, which unwrapWebFont opens the data with and whose failures freeTypeError
 * describes. The unwrapped tables are copied one by one into a HarfBuzz face builder, which writes
 * the new table directory.
 */
#include "fonts/fontformat.h"

#include <QtEndian>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb.h>

namespace FontFormat {

namespace {

// Packs four characters big-endian, first one highest, e.g. tag('a','b','c','d') == 0x61626364,
// matching the header word that sniff reads.
constexpr quint32 tag(char a, char b, char c, char d)
{
    return quint32(quint8(a)) << 24 | quint32(quint8(b)) << 16 | quint32(quint8(c)) << 8 | quint32(quint8(d));
}

struct Library
{
    FT_Library library = nullptr;
    // When FreeType cannot start, library stays null and freeType() returns that null.
    Library() { FT_Init_FreeType(&library); }
    ~Library()
    {
        if (library)
            FT_Done_FreeType(library);
    }
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;
};

// FreeType's own list of error texts (its library is built without FT_Error_String's).
struct ErrorText
{
    int code;
    const char *text;
};
#undef FTERRORS_H_
// These macros make FreeType's error header expand to one {code, text} pair per error, ended by a
// {0, nullptr} entry; the undef above lets the header be included again.
#define FT_ERRORDEF(e, v, s) {e, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST {0, nullptr}};
constexpr ErrorText kErrorTexts[] =
#include FT_ERRORS_H

} // namespace

Kind sniff(const QByteArray &data)
{
    if (data.size() < 4)
        return Kind::Unknown;
    // The first four bytes read big-endian; 0x00010000 is the TrueType sfnt version.
    switch (qFromBigEndian<quint32>(data.constData())) {
    case 0x00010000:
    case tag('t', 'r', 'u', 'e'):
        return Kind::TrueType;
    case tag('O', 'T', 'T', 'O'):
        return Kind::OpenTypeCff;
    case tag('t', 't', 'c', 'f'):
        return Kind::Collection;
    case tag('w', 'O', 'F', 'F'):
        return Kind::Woff;
    case tag('w', 'O', 'F', '2'):
        return Kind::Woff2;
    default:
        return Kind::Unknown;
    }
}

QString displayName(Kind kind)
{
    switch (kind) {
    case Kind::TrueType:
        return QStringLiteral("TrueType");
    case Kind::OpenTypeCff:
        return QStringLiteral("OpenType (CFF)");
    case Kind::Collection:
        return QStringLiteral("collection");
    case Kind::Woff:
        return QStringLiteral("WOFF");
    case Kind::Woff2:
        return QStringLiteral("WOFF2");
    case Kind::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

QString freeTypeError(int error)
{
    for (const ErrorText &entry : kErrorTexts) {
        // The text check skips the closing {0, nullptr} entry.
        if (entry.text && entry.code == error)
            return QString::fromLatin1(entry.text);
    }
    return QStringLiteral("FreeType error %1").arg(error);
}

FT_Library freeType()
{
    // Built on each thread's first call and freed when that thread ends, so no FreeType object is
    // shared between threads.
    thread_local Library library;
    return library.library;
}

Unwrapped unwrapWebFont(const QByteArray &data)
{
    Unwrapped result;
    FT_Library library = freeType();
    if (!library) {
        result.error = QStringLiteral("FreeType is not available");
        return result;
    }
    FT_Face face = nullptr;
    if (const FT_Error error = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte *>(data.constData()),
                                                  FT_Long(data.size()), 0, &face)) {
        result.error = freeTypeError(error);
        return result;
    }
    // A collection would need one builder per face, so only a lone sfnt face goes on.
    if (face->num_faces != 1 || !FT_IS_SFNT(face)) {
        result.error = face->num_faces != 1 ? QStringLiteral("a web font holding a collection is not supported")
                                            : QStringLiteral("not an OpenType web font");
        FT_Done_Face(face);
        return result;
    }

    // FreeType has the decompressed font in memory: take its tables one by one.
    hb_face_t *builder = hb_face_builder_create();
    FT_ULong count = 0;
    // With a null tag, FreeType only reports how many tables the face has.
    FT_Sfnt_Table_Info(face, 0, nullptr, &count);
    for (FT_UInt i = 0; i < count && result.error.isEmpty(); ++i) {
        FT_ULong tableTag = 0;
        FT_ULong length = 0;
        if (FT_Sfnt_Table_Info(face, i, &tableTag, &length) != 0)
            continue;
        // Sized by the length just reported; FT_Load_Sfnt_Table fills it whole.
        QByteArray table(qsizetype(length), Qt::Uninitialized);
        if (const FT_Error error =
                FT_Load_Sfnt_Table(face, tableTag, 0, reinterpret_cast<FT_Byte *>(table.data()), &length)) {
            result.error = QStringLiteral("table %1: %2").arg(i).arg(freeTypeError(error));
            break;
        }
        // Duplicated because table is freed when the loop iteration ends, while the builder keeps
        // the blob.
        hb_blob_t *blob = hb_blob_create(table.constData(), unsigned(table.size()), HB_MEMORY_MODE_DUPLICATE,
                                         nullptr, nullptr);
        hb_face_builder_add_table(builder, hb_tag_t(tableTag), blob);
        hb_blob_destroy(blob);
    }
    FT_Done_Face(face);
    if (result.error.isEmpty()) {
        // Referencing the builder's blob is what writes the collected tables out as one sfnt file.
        hb_blob_t *font = hb_face_reference_blob(builder);
        unsigned int length = 0;
        const char *bytes = hb_blob_get_data(font, &length);
        result.sfnt = QByteArray(bytes, qsizetype(length));
        hb_blob_destroy(font);
        // An empty blob means the builder could not write the tables, though no table failed to
        // load.
        if (result.sfnt.isEmpty())
            result.error = QStringLiteral("its tables could not be written out");
    }
    hb_face_destroy(builder);
    return result;
}

} // namespace FontFormat
