/*
 * Stores code points as one 65,536-bit map per Unicode plane, allocated only when that plane gets
 * a member. fromContents reads a face's character map through HarfBuzz run by run into
 * insertRange. insertRange fills whole 64-bit words where a run covers them. CharacterList::build
 * walks the bits plane by plane into an ascending list without surrogates, and text() encodes one
 * entry as a QString.
 */
#include "fonts/characterset.h"

#include "fonts/fontfile.h"

#include <algorithm>
#include <bit>

#include <hb.h>

CharacterSet::CharacterSet(std::span<const char32_t> codePoints)
{
    for (const char32_t codePoint : codePoints)
        insert(codePoint);
}

void CharacterSet::insert(char32_t codePoint)
{
    const size_t plane = codePoint >> 16;
    // Code points above U+10FFFF are dropped.
    if (plane >= kPlanes)
        return;
    std::vector<std::uint64_t> &words = m_planes[plane];
    if (words.empty())
        words.resize(kWordsPerPlane);
    const char32_t low = codePoint & 0xFFFF;
    // U+1F600 is plane 1, low 0xF600, which is word 0x3D8, bit 0.
    words[low >> 6] |= std::uint64_t(1) << (low & 63);
}

void CharacterSet::insertRange(char32_t first, char32_t last)
{
    // A range reaching past U+10FFFF is cut there.
    last = std::min<char32_t>(last, char32_t(kPlanes) * 65536 - 1);
    while (first <= last) {
        const size_t plane = first >> 16;
        std::vector<std::uint64_t> &words = m_planes[plane];
        if (words.empty())
            words.resize(kWordsPerPlane);
        // The range's last code point within this plane; each pass fills one plane, then first
        // moves to the next plane's start.
        const char32_t end = std::min<char32_t>(last, char32_t(plane) << 16 | 0xFFFF);
        // Whole words at once where the range covers them, bit by bit at its ends.
        for (char32_t c = first; c <= end;) {
            const char32_t low = c & 0xFFFF;
            // Only at a word boundary with 64 code points left: 0x40..0xBF fills words 1 and 2
            // whole, while 0x41..0x80 goes bit by bit.
            if ((low & 63) == 0 && end - c >= 63) {
                words[low >> 6] = ~std::uint64_t(0);
                c += 64;
            } else {
                words[low >> 6] |= std::uint64_t(1) << (low & 63);
                ++c;
            }
        }
        first = end + 1;
    }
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
    const std::shared_ptr<const FontFile::Contents> file = FontFile::Contents::read(path);
    if (!file)
        return std::nullopt;
    return fromContents(*file, faceIndex);
}

std::optional<CharacterSet> CharacterSet::fromContents(const FontFile::Contents &file, int faceIndex)
{
    if (faceIndex < 0 || faceIndex >= file.faceCount())
        return std::nullopt;
    hb_face_t *face = hb_face_create(file.blob(), unsigned(faceIndex));
    hb_set_t *codes = hb_set_create();
    hb_face_collect_unicodes(face, codes);
    CharacterSet set;
    hb_codepoint_t first = HB_SET_VALUE_INVALID;
    hb_codepoint_t last = HB_SET_VALUE_INVALID;
    // Starting from HB_SET_VALUE_INVALID yields the first run; each later call yields the next run
    // of consecutive code points.
    while (hb_set_next_range(codes, &first, &last))
        set.insertRange(first, last);
    hb_set_destroy(codes);
    hb_face_destroy(face);
    return set;
}

CharacterList CharacterList::build(const CharacterSet &set)
{
    CharacterList list;
    // An upper bound, since surrogates in the set are skipped.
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
                const char32_t v = base + char32_t(w * 64 + size_t(std::countr_zero(bits)));
                // Surrogate code points are not scalars and cannot be written as text.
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
    // Above U+FFFF takes two UTF-16 units; U+1F600 gives D83D DE00.
    if (QChar::requiresSurrogates(c)) {
        const QChar pair[2] = {QChar(QChar::highSurrogate(c)), QChar(QChar::lowSurrogate(c))};
        return QString(pair, 2);
    }
    return QString(QChar(char16_t(c)));
}
