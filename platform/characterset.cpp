/*
 * Keeps a set of Unicode code points as one bitmap per plane of 65,536 codes, allocating a plane's
 * 64-bit words only when a member of that plane arrives, and fills it from a font face's Unicode
 * character map through FreeType. CharacterList::build walks those bitmaps plane by plane into an
 * ascending list of scalar values, and text() and utf8() hand out the i-th member as a QString or
 * as UTF-8 bytes.
 */
#include "platform/characterset.h"

#include "platform/fontfile.h"

#include <QFile>
#include <bit>

#include <ft2build.h>
#include FT_FREETYPE_H

CharacterSet::CharacterSet(std::span<const char32_t> codePoints)
{
    for (const char32_t codePoint : codePoints)
        insert(codePoint);
}

void CharacterSet::insert(char32_t codePoint)
{
    // The high bits pick the plane and the low 16 bits the bit within it: U+1F600 gives plane 1,
    // low 0xF600, word 0x3D8 and bit 0.
    const size_t plane = codePoint >> 16;
    // Codes beyond the last plane kept are dropped silently, not reported.
    if (plane >= kPlanes)
        return;
    std::vector<std::uint64_t> &words = m_planes[plane];
    if (words.empty())
        words.resize(kWordsPerPlane);
    const char32_t low = codePoint & 0xFFFF;
    words[low >> 6] |= std::uint64_t(1) << (low & 63);
}

qsizetype CharacterSet::count() const
{
    qsizetype total = 0;
    for (const auto &words : m_planes)
        for (const std::uint64_t word : words)
            total += std::popcount(word);
    return total;
}

std::optional<CharacterSet> CharacterSet::fromFontFile(const QString &path, int faceIndex)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return std::nullopt;
    const qint64 size = file.size();
    uchar *mapped = file.map(0, size);
    QByteArray owned;
    // When the file cannot be mapped, its bytes are read into owned, which stays alive until the
    // function returns and so outlives the FreeType face.
    if (!mapped) {
        owned = file.readAll();
        mapped = reinterpret_cast<uchar *>(owned.data());
    }
    // fromRawData copies nothing, so bytes is only valid while mapped or owned is.
    const auto bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), qsizetype(size));
    // A font cut short still opens in FreeType; its character map cannot be trusted.
    if (!FontFile::checkTableDirectory(bytes).isEmpty())
        return std::nullopt;

    FT_Library library = FontFile::freeTypeLibrary();
    FT_Face face = nullptr;
    // A negative face index is refused here, before FreeType is asked to open anything.
    if (!library || faceIndex < 0
        || FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte *>(mapped), FT_Long(size), faceIndex, &face) != 0)
        return std::nullopt;

    CharacterSet set;
    // FreeType picks the fullest Unicode map (UCS-4 over BMP-only) by itself.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
        FT_UInt glyph = 0;
        size_t plane = kPlanes;
        std::uint64_t *words = nullptr;
        // Codes come in ascending order: look a plane up only when it changes.
        for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0; code = FT_Get_Next_Char(face, code, &glyph)) {
            // Codes arrive in ascending order, so once one lies beyond the kept planes every later
            // one does too, and the loop stops.
            if ((code >> 16) != plane) {
                plane = code >> 16;
                if (plane >= kPlanes)
                    break;
                std::vector<std::uint64_t> &planeWords = set.m_planes[plane];
                if (planeWords.empty())
                    planeWords.resize(kWordsPerPlane);
                words = planeWords.data();
            }
            const FT_ULong low = code & 0xFFFF;
            words[low >> 6] |= std::uint64_t(1) << (low & 63);
        }
    }
    // The face is released before the mapping or the owned buffer goes out of scope.
    FT_Done_Face(face);
    return set;
}

CharacterList CharacterList::build(const CharacterSet &set)
{
    CharacterList list;
    list.m_scalars.reserve(size_t(set.count()));
    for (int plane = 0; plane <= 16; ++plane) {
        if (!set.hasMember(plane))
            continue;
        // Every code point of the plane in ascending order, tested 64 at a time: a
        // word's set bits are exactly the members among its 64 code points.
        const std::vector<std::uint64_t> &words = set.m_planes[size_t(plane)];
        const char32_t base = char32_t(plane) << 16;
        for (size_t w = 0; w < words.size(); ++w) {
            for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
                // Each set bit is a member; for plane 1 with word 0x3D8 and lowest set bit 0, v is
                // 0x10000 + 984 × 64 = 0x1F600.
                const char32_t v = base + char32_t(w * 64 + size_t(std::countr_zero(bits)));
                // Surrogate code points are not scalar values and cannot be encoded alone, so
                // text() and utf8() never receive one.
                if (v >= 0xD800 && v <= 0xDFFF)
                    continue;
                list.m_scalars.push_back(v);
            }
        }
    }
    return list;
}

QString CharacterList::text(qsizetype i) const
{
    const char32_t c = m_scalars[size_t(i)];
    // Above U+FFFF the character needs a surrogate pair: U+1F600 becomes the two UTF-16 units
    // 0xD83D and 0xDE00.
    if (QChar::requiresSurrogates(c)) {
        const QChar pair[2] = {QChar(QChar::highSurrogate(c)), QChar(QChar::lowSurrogate(c))};
        return QString(pair, 2);
    }
    return QString(QChar(char16_t(c)));
}

QByteArray CharacterList::utf8(qsizetype i) const
{
    const char32_t c = m_scalars[size_t(i)];
    char bytes[4];
    int n = 0;
    // Encoded by hand in one to four bytes: U+00E9 takes the two-byte branch and gives 0xC3 0xA9.
    if (c < 0x80) {
        bytes[n++] = char(c);
    } else if (c < 0x800) {
        bytes[n++] = char(0xC0 | (c >> 6));
        bytes[n++] = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes[n++] = char(0xE0 | (c >> 12));
        bytes[n++] = char(0x80 | ((c >> 6) & 0x3F));
        bytes[n++] = char(0x80 | (c & 0x3F));
    } else {
        bytes[n++] = char(0xF0 | (c >> 18));
        bytes[n++] = char(0x80 | ((c >> 12) & 0x3F));
        bytes[n++] = char(0x80 | ((c >> 6) & 0x3F));
        bytes[n++] = char(0x80 | (c & 0x3F));
    }
    return QByteArray(bytes, n);
}
