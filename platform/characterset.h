#pragma once

#include <QString>
#include <optional>
#include <vector>

// The Unicode scalars that a font's character map covers.
class CharacterSet
{
public:
    // Reads the character map of the face in the font file; none when the file
    // is not a usable font.
    [[nodiscard]] static std::optional<CharacterSet> fromFontFile(const QString &path, int faceIndex = 0);

    [[nodiscard]] bool hasMember(int plane) const;
    [[nodiscard]] bool contains(char32_t scalar) const;

private:
    std::vector<char32_t> m_scalars; // ascending
};

// Every covered scalar once, in ascending order, planes without members skipped
// with one test each and surrogates never included. Held as scalars so that the
// list is one flat allocation; each entry is one scalar, as UTF-8 through utf8().
class CharacterList
{
public:
    [[nodiscard]] static CharacterList build(const CharacterSet &set);

    [[nodiscard]] qsizetype size() const { return qsizetype(m_scalars.size()); }
    [[nodiscard]] char32_t scalar(qsizetype i) const { return m_scalars[size_t(i)]; }
    [[nodiscard]] QString text(qsizetype i) const { return QString::fromUcs4(&m_scalars[size_t(i)], 1); }
    [[nodiscard]] QByteArray utf8(qsizetype i) const { return text(i).toUtf8(); }

private:
    std::vector<char32_t> m_scalars;
};
