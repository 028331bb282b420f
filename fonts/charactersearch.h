#pragma once

#include <QStringView>
#include <cstdint>
#include <span>
#include <vector>

// Finds characters among a list of scalars (ascending, as a character grid lists
// them) by what a user types: a code point ("U+1F600", "0x1F600", "1F600"), the
// character itself, or words of its Unicode name ("arrow", "latin small a"), each
// word the start of a word of the name, in any order.
//
// The names come from ICU and are indexed once, word by word: a word typed is a
// range of the sorted words, so a query costs the matches it collects rather than
// a scan of every name. Building takes some tens of milliseconds for the largest
// fonts; queries are const and may run on any thread.
class CharacterSearch
{
public:
    explicit CharacterSearch(std::span<const char32_t> scalars);

    // Positions in the list of the characters that match, ascending. An empty or
    // blank query matches nothing: the caller shows the whole list then.
    [[nodiscard]] std::vector<int> find(QStringView query) const;

    // The words of a name or a query as the index holds them: upper-case ASCII,
    // split at spaces and hyphens.
    [[nodiscard]] static std::vector<QByteArray> words(QStringView text);

private:
    [[nodiscard]] int position(char32_t scalar) const;
    void matchWordStart(const QByteArray &prefix, std::vector<std::uint64_t> &bits) const;

    std::vector<char32_t> m_scalars;
    // Every distinct word of the names, sorted, as offsets into one buffer.
    QByteArray m_text;
    std::vector<std::uint32_t> m_wordStart; // m_wordStart[w] .. m_wordStart[w + 1] in m_text
    // For word w, m_postings[m_postingStart[w] .. m_postingStart[w + 1]]: the
    // positions of the characters whose name holds it.
    std::vector<std::uint32_t> m_postingStart;
    std::vector<std::uint32_t> m_postings;
};
