/*
 * Builds a word index over the Unicode names of a list of scalars and answers typed queries
 * against it. The constructor collects (word, position) pairs from each name, and for invisible
 * characters from their label too. It sorts them and packs each distinct word into one byte buffer
 * with its own ascending run of positions. find() tries these in order: a single non-alphanumeric
 * character, a prefixed code point, and text with no ASCII letter or digit. Otherwise each query
 * word sets a bitmap with one bit per position; the bitmaps are ANDed together and read out in
 * ascending order. position() relies on the scalars being ascending.
 */
#include "fonts/charactersearch.h"

#include "fonts/characterinfo.h"

#include <QRegularExpression>
#include <algorithm>
#include <bit>
#include <optional>

#include <unicode/uchar.h>

namespace {

// One word of one character's name, with that character's index in m_scalars.
struct Occurrence
{
    QByteArray word;
    std::uint32_t position;
};

// Needs w below the word count, so that starts[w + 1] exists; the closing offset pushed by the
// constructor makes this hold for the last word.
QByteArrayView wordAt(const QByteArray &text, const std::vector<std::uint32_t> &starts, size_t w)
{
    return QByteArrayView(text.constData() + starts[w], qsizetype(starts[w + 1] - starts[w]));
}

// "U+1F600", "u+41", "0x1F600": a code point and nothing else.
std::optional<char32_t> prefixedCodePoint(QStringView query)
{
    static const QRegularExpression pattern(QStringLiteral("^(?:[uU]\\+|0[xX])([0-9A-Fa-f]{1,6})$"));
    const auto match = pattern.match(query);
    if (!match.hasMatch())
        return std::nullopt;
    // Six digits can exceed U+10FFFF; position() then finds nothing, so the query matches nothing.
    return char32_t(match.capturedView(1).toUInt(nullptr, 16));
}

// "1F600", "41": a code point as well as words; a single digit or letter is taken
// for itself only.
std::optional<char32_t> bareCodePoint(QStringView query)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Fa-f]{2,6}$"));
    if (!pattern.match(query).hasMatch())
        return std::nullopt;
    // The pattern allows only hex digits, so "ACE" gives 0xACE, which is marked alongside the
    // names with a word starting "ACE".
    return char32_t(query.toUInt(nullptr, 16));
}

bool isAsciiAlphanumeric(char32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::vector<QByteArray> CharacterSearch::words(QStringView text)
{
    std::vector<QByteArray> result;
    QByteArray word;
    const auto flush = [&] {
        if (!word.isEmpty())
            result.push_back(std::exchange(word, {}));
    };
    for (const QChar c : text) {
        // "LEFT-POINTING" splits into LEFT and POINTING, as names are split the same way.
        if (c == u' ' || c == u'-' || c.isSpace()) {
            flush();
        } else if (c.unicode() < 0x80) {
            word.append(char(QChar::toUpper(c.unicode())));
        } else {
            // Names are ASCII: a word holding anything else matches no name.
            word.append(char(0x7F));
        }
    }
    flush();
    return result;
}

CharacterSearch::CharacterSearch(std::span<const char32_t> scalars)
    : m_scalars(scalars.begin(), scalars.end())
{
    std::vector<Occurrence> occurrences;
    occurrences.reserve(m_scalars.size() * 4);
    for (size_t i = 0; i < m_scalars.size(); ++i) {
        const char32_t c = m_scalars[i];
        // Names and queries both pass through words(), so index and query words compare byte for
        // byte.
        for (QByteArray &word : words(CharacterInfo::name(c)))
            occurrences.push_back({std::move(word), std::uint32_t(i)});
        // An invisible character is also found by its label ("zwj", "nbsp").
        if (CharacterInfo::isInvisible(c))
            for (QByteArray &word : words(CharacterInfo::invisibleLabel(c)))
                occurrences.push_back({std::move(word), std::uint32_t(i)});
    }
    // Sorted by word, then position: each word's positions come out ascending.
    std::sort(occurrences.begin(), occurrences.end(), [](const Occurrence &a, const Occurrence &b) {
        const int order = a.word.compare(b.word);
        return order != 0 ? order < 0 : a.position < b.position;
    });
    m_postings.reserve(occurrences.size());
    for (size_t i = 0; i < occurrences.size(); ++i) {
        // A new distinct word: its bytes and its first posting offset are recorded together, so
        // m_wordStart and m_postingStart stay the same length.
        if (i == 0 || occurrences[i].word != occurrences[i - 1].word) {
            m_wordStart.push_back(std::uint32_t(m_text.size()));
            m_text.append(occurrences[i].word);
            m_postingStart.push_back(std::uint32_t(m_postings.size()));
        } else if (occurrences[i].position == m_postings.back()) {
            continue; // a word twice in one name
        }
        m_postings.push_back(occurrences[i].position);
    }
    // Closing offsets: word w spans entries w and w + 1. With no words at all, each vector holds
    // one zero and the word count is zero.
    m_wordStart.push_back(std::uint32_t(m_text.size()));
    m_postingStart.push_back(std::uint32_t(m_postings.size()));
}

int CharacterSearch::position(char32_t scalar) const
{
    const auto it = std::lower_bound(m_scalars.begin(), m_scalars.end(), scalar);
    return it != m_scalars.end() && *it == scalar ? int(it - m_scalars.begin()) : -1;
}

void CharacterSearch::matchWordStart(const QByteArray &prefix, std::vector<std::uint64_t> &bits) const
{
    const size_t wordCount = m_wordStart.size() - 1;
    // The words that begin with the prefix are one run of the sorted words.
    size_t low = 0;
    size_t high = wordCount;
    while (low < high) {
        const size_t mid = (low + high) / 2;
        // A lower bound: low ends at the first word not less than the prefix. For example, prefix
        // "ARR" lands on ARROW, and the run continues through every word starting with ARR.
        if (wordAt(m_text, m_wordStart, mid) < QByteArrayView(prefix))
            low = mid + 1;
        else
            high = mid;
    }
    for (size_t w = low; w < wordCount && wordAt(m_text, m_wordStart, w).startsWith(prefix); ++w)
        for (std::uint32_t p = m_postingStart[w]; p < m_postingStart[w + 1]; ++p)
            bits[m_postings[p] >> 6] |= std::uint64_t(1) << (m_postings[p] & 63);
}

std::vector<int> CharacterSearch::find(QStringView query) const
{
    std::vector<int> found;
    const auto add = [&](char32_t c) {
        if (const int p = position(c); p >= 0)
            found.push_back(p);
    };
    // Counted in scalars, so one pasted emoji is one character rather than two UTF-16 units.
    const QList<uint> raw = query.toUcs4();
    // One character typed or pasted, even a space: that character.
    if (raw.size() == 1 && !isAsciiAlphanumeric(raw[0])) {
        add(raw[0]);
        return found;
    }
    const QStringView trimmed = query.trimmed();
    if (trimmed.isEmpty())
        return found;
    if (const auto c = prefixedCodePoint(trimmed)) {
        add(*c);
        return found;
    }
    const QList<uint> scalars = trimmed.toUcs4();
    // Characters that no name is written with ("→", "日本"): those characters.
    if (std::none_of(scalars.begin(), scalars.end(), isAsciiAlphanumeric)) {
        for (const uint c : scalars)
            if (!QChar::isSpace(c))
                add(c);
        // The list order differs from the typed order, and a repeated character would otherwise be
        // added twice.
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }

    // Words of the name: every word typed starts a word of the name.
    const size_t wordsOfBits = (m_scalars.size() + 63) / 64;
    std::vector<std::uint64_t> matches;
    for (const QByteArray &word : words(trimmed)) {
        std::vector<std::uint64_t> bits(wordsOfBits);
        matchWordStart(word, bits);
        // The first word's bitmap is taken as it is; each later word narrows it, so every typed
        // word must match.
        if (matches.empty()) {
            matches = std::move(bits);
        } else {
            for (size_t i = 0; i < wordsOfBits; ++i)
                matches[i] &= bits[i];
        }
    }
    matches.resize(wordsOfBits);
    const auto mark = [&](char32_t c) {
        if (const int p = position(c); p >= 0)
            matches[size_t(p) >> 6] |= std::uint64_t(1) << (p & 63);
    };
    // "41" also stands for U+0041. It is marked into the bitmap, so it comes out in order and at
    // most once.
    if (const auto c = bareCodePoint(trimmed))
        mark(*c);
    if (scalars.size() == 1)
        mark(scalars[0]);
    for (size_t w = 0; w < wordsOfBits; ++w)
        for (std::uint64_t bits = matches[w]; bits != 0; bits &= bits - 1)
            found.push_back(int(w * 64 + size_t(std::countr_zero(bits))));
    return found;
}
