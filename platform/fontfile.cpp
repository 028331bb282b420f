/*
 * Checks font bytes and reads face names, using FreeType and small big-endian parsers. inspect
 * first checks the sfnt or collection table directories against the data size. It then opens every
 * face in memory through this thread's FreeType library, collecting each PostScript name and, on
 * request, the family, style, weight and name-table names. inspectFile feeds inspect a mapped or
 * fully read file, and postScriptNameFromNameTable parses a raw 'name' table on its own.
 */
#include "platform/fontfile.h"

#include <QFile>
#include <QtEndian>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

namespace FontFile {

namespace {

constexpr quint32 tag(char a, char b, char c, char d)
{
    // Packs four characters big-endian, as sfnt tags are stored: tag('t','t','c','f') gives
    // 0x74746366.
    return quint32(quint8(a)) << 24 | quint32(quint8(b)) << 16 | quint32(quint8(c)) << 8 | quint32(quint8(d));
}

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

quint32 u32(const uchar *p)
{
    return qFromBigEndian<quint32>(p);
}

quint16 u16(const uchar *p)
{
    return qFromBigEndian<quint16>(p);
}

QString checkSfntDirectory(const uchar *data, quint64 size, quint64 offset)
{
    // The first 12 bytes hold the sfnt version, the table count and three search fields, followed
    // by 16-byte table records.
    if (offset + 12 > size)
        return QStringLiteral("table directory beyond the end of the file");
    const uchar *dir = data + offset;
    if (!isSfntTag(u32(dir)))
        return QStringLiteral("not a TrueType or OpenType font");
    // The count is held as 64-bit, so offset plus 16 per table cannot wrap even for an offset near
    // 4 GiB.
    const quint64 tables = u16(dir + 4);
    if (tables == 0)
        return QStringLiteral("no tables");
    if (offset + 12 + 16 * tables > size)
        return QStringLiteral("table directory beyond the end of the file");
    for (quint64 i = 0; i < tables; ++i) {
        const uchar *record = dir + 12 + 16 * i;
        // Each record holds a tag, a checksum, an offset and a length. The offset and length are
        // widened so that their sum cannot overflow.
        const quint64 tableOffset = u32(record + 8);
        const quint64 length = u32(record + 12);
        if (tableOffset + length > size)
            return QStringLiteral("table '%1' beyond the end of the file (file cut short?)")
                .arg(QString::fromLatin1(reinterpret_cast<const char *>(record), 4));
    }
    return {};
}

struct Library
{
    FT_Library library = nullptr;
    // library stays null when initialisation fails, and inspect reports that null.
    Library() { FT_Init_FreeType(&library); }
    ~Library()
    {
        if (library)
            FT_Done_FreeType(library);
    }
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;
};

QString decodeName(const FT_SfntName &name)
{
    const auto *bytes = reinterpret_cast<const char *>(name.string);
    const int length = int(name.string_len);
    switch (name.platform_id) {
    case TT_PLATFORM_APPLE_UNICODE:
    case TT_PLATFORM_MICROSOFT: {
        // Microsoft names count only in the Unicode BMP, UCS-4 and symbol encodings. Any other
        // Microsoft encoding yields an empty name, which appendUnique drops.
        if (name.platform_id == TT_PLATFORM_MICROSOFT && name.encoding_id != TT_MS_ID_UNICODE_CS
            && name.encoding_id != TT_MS_ID_UCS_4 && name.encoding_id != TT_MS_ID_SYMBOL_CS)
            return {};
        // Read as big-endian 16-bit units, and an odd trailing byte is dropped: a 7-byte string
        // gives 3 units.
        QString text(length / 2, Qt::Uninitialized);
        for (int i = 0; i < length / 2; ++i)
            text[i] = QChar(u16(name.string + 2 * i));
        return text;
    }
    case TT_PLATFORM_MACINTOSH:
        if (name.encoding_id == TT_MAC_ID_ROMAN)
            return QString::fromLatin1(bytes, length);
        return {};
    default:
        return {};
    }
}

void appendUnique(QStringList &list, const QString &text)
{
    if (!text.isEmpty() && !list.contains(text))
        list.append(text);
}

void readNames(FT_Face face, Face &out)
{
    // A null FreeType name becomes an empty string.
    out.family = QString::fromUtf8(face->family_name ? face->family_name : "");
    out.style = QString::fromUtf8(face->style_name ? face->style_name : "");
    out.italic = face->style_flags & FT_STYLE_FLAG_ITALIC;
    // An OS/2 table with version 0xFFFF is passed over. The bold flag alone then gives 700;
    // otherwise the default of 400 stays.
    if (const auto *os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF)
        out.weight = os2->usWeightClass;
    else if (face->style_flags & FT_STYLE_FLAG_BOLD)
        out.weight = 700;

    // The FreeType family goes first, so it leads familyNames, and later copies from the name
    // table are dropped.
    appendUnique(out.familyNames, out.family);
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) != 0)
            continue;
        if (name.name_id == TT_NAME_ID_FONT_FAMILY || name.name_id == TT_NAME_ID_TYPOGRAPHIC_FAMILY)
            appendUnique(out.familyNames, decodeName(name));
        else if (name.name_id == TT_NAME_ID_FULL_NAME)
            appendUnique(out.fullNames, decodeName(name));
    }
}

} // namespace

FT_LibraryRec_ *freeTypeLibrary()
{
    // One library per thread, created on first use and released when the thread ends.
    thread_local Library library;
    return library.library;
}

QString checkTableDirectory(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const quint64 size = quint64(bytes.size());
    if (size < 12)
        return QStringLiteral("too short to be a font");
    // Data that does not start with the collection tag is checked as a single font at offset 0.
    if (u32(data) != kCollection)
        return checkSfntDirectory(data, size, 0);

    const quint64 faces = u32(data + 8);
    // A count of 0 or of more than 4096 faces is refused before it sizes anything.
    if (faces == 0 || faces > kMaxFaces)
        return QStringLiteral("collection with %1 faces").arg(faces);
    if (12 + 4 * faces > size)
        return QStringLiteral("collection header beyond the end of the file");
    for (quint64 i = 0; i < faces; ++i) {
        // Each face's directory offset comes from the header's offset list, and checkSfntDirectory
        // bounds it against the data.
        if (QString error = checkSfntDirectory(data, size, u32(data + 12 + 4 * i)); !error.isEmpty())
            return error;
    }
    return {};
}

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
    // Starts at 1 and is replaced by the count FreeType reports for face 0, so a collection is
    // walked face by face.
    FT_Long faceCount = 1;
    for (FT_Long index = 0; index < faceCount; ++index) {
        FT_Face face = nullptr;
        // The face reads the bytes in place, so data must stay alive until FT_Done_Face below.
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
        // A face without a PostScript name fails the whole inspection. Faces gathered before it
        // stay in result.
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
    // Refused before mapping, with the same message that checkTableDirectory gives for data under
    // 12 bytes.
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
    // When mapping fails, the whole file is read instead.
    return inspect(file.readAll(), withNames);
}

QString postScriptNameFromNameTable(const QByteArray &table)
{
    const auto *data = reinterpret_cast<const uchar *>(table.constData());
    const quint64 size = quint64(table.size());
    // The name table starts with a six-byte header: format, record count and the offset of string
    // storage.
    if (size < 6)
        return {};
    const quint64 count = u16(data + 2);
    const quint64 storage = u16(data + 4);
    // Each name record is 12 bytes: platform, encoding, language, name id, length and offset into
    // storage.
    if (6 + 12 * count > size)
        return {};
    QString fallback;
    for (quint64 i = 0; i < count; ++i) {
        const uchar *record = data + 6 + 12 * i;
        const quint16 platform = u16(record);
        const quint16 nameId = u16(record + 6);
        const quint64 length = u16(record + 8);
        // The offset is relative to storage. For example, storage 54 and a record offset of 10
        // give byte 64, which is used only when 64 plus the length fits.
        const quint64 offset = storage + u16(record + 10);
        if (nameId != TT_NAME_ID_PS_NAME || offset + length > size)
            continue;
        const uchar *text = data + offset;
        // A Unicode or Microsoft record is returned at once as big-endian UTF-16. A Macintosh
        // record is kept only as the first fallback, for when no such record follows.
        if (platform == TT_PLATFORM_MICROSOFT || platform == TT_PLATFORM_APPLE_UNICODE) {
            QString name(qsizetype(length / 2), Qt::Uninitialized);
            for (quint64 k = 0; k < length / 2; ++k)
                name[qsizetype(k)] = QChar(u16(text + 2 * k));
            return name;
        }
        if (platform == TT_PLATFORM_MACINTOSH && fallback.isEmpty())
            fallback = QString::fromLatin1(reinterpret_cast<const char *>(text), qsizetype(length));
    }
    return fallback;
}

} // namespace FontFile
