#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace FontFile {
class Contents;
}

// The Unicode scalars that a font's character map covers, as one bit per code
// point of each plane that has members, so that both tests take constant time.
class CharacterSet
{
public:
    CharacterSet() = default;
    // A set of exactly these code points (values above U+10FFFF are left out).
    explicit CharacterSet(std::span<const char32_t> codePoints);

    // The character map of the face in the font file, as HarfBuzz reads it: its
    // fullest Unicode map, else its symbol or Mac Roman map with the codes as they
    // stand. None when the file is not a usable font or has no such face; a font
    // without a character map gives an empty set.
    [[nodiscard]] static std::optional<CharacterSet> fromFontFile(const QString &path, int faceIndex = 0);
    // The same from a file already read.
    [[nodiscard]] static std::optional<CharacterSet> fromContents(const FontFile::Contents &file, int faceIndex);

    [[nodiscard]] bool hasMember(int plane) const
    {
        return plane >= 0 && plane < kPlanes && !m_planes[size_t(plane)].empty();
    }
    [[nodiscard]] bool contains(char32_t scalar) const
    {
        const size_t plane = scalar >> 16;
        if (plane >= kPlanes || m_planes[plane].empty())
            return false;
        const char32_t low = scalar & 0xFFFF;
        return (m_planes[plane][low >> 6] >> (low & 63)) & 1;
    }
    // How many code points the set holds.
    [[nodiscard]] qsizetype count() const;

private:
    friend class CharacterList;
    static constexpr int kPlanes = 17;
    static constexpr size_t kWordsPerPlane = 65536 / 64;

    void insert(char32_t codePoint);
    void insertRange(char32_t first, char32_t last);

    std::array<std::vector<std::uint64_t>, kPlanes> m_planes; // empty: no member in that plane
};

// Every covered scalar once, in ascending order, planes without members skipped
// with one test each and surrogates never included. Held as scalars so that the
// list is one flat allocation; each entry is one scalar.
class CharacterList
{
public:
    [[nodiscard]] static CharacterList build(const CharacterSet &set);

    [[nodiscard]] qsizetype size() const { return qsizetype(m_scalars.size()); }
    [[nodiscard]] char32_t scalar(qsizetype i) const { return m_scalars[size_t(i)]; }
    // Encoded by hand: Qt's conversions from UTF-32 and UTF-8 take a leading U+FEFF
    // for a byte-order mark and drop it.
    [[nodiscard]] QString text(qsizetype i) const;

private:
    std::vector<char32_t> m_scalars;
};
