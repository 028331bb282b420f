#pragma once

#include <QString>

// What Unicode says of one scalar, from ICU's character database: its name, its
// block, how it is written as a code point and in UTF-8 and UTF-16, and whether it
// draws any ink at all.
namespace CharacterInfo {

// "U+0041", "U+1F600": at least four upper-case hexadecimal digits.
[[nodiscard]] QString codePointLabel(char32_t scalar);
// The character's Unicode name ("LATIN CAPITAL LETTER A"); for characters without
// one, ICU's label in angle brackets ("<control-000A>", "<private use area-E000>").
[[nodiscard]] QString name(char32_t scalar);
// The name of its block in words ("Basic Latin", "Latin-1 Supplement").
[[nodiscard]] QString blockName(char32_t scalar);
// Its code units in hexadecimal, separated by spaces: "E2 82 AC", "D83D DE00".
[[nodiscard]] QString utf8(char32_t scalar);
[[nodiscard]] QString utf16(char32_t scalar);

// True for the C0 and C1 controls (general category Cc), which have no Unicode name.
[[nodiscard]] bool isControl(char32_t scalar);
// True for characters that text drawing shows as nothing: controls, spaces and
// other separators, format characters (joiners, marks of direction) and every
// default-ignorable code point (variation selectors, the soft hyphen, fillers).
[[nodiscard]] bool isInvisible(char32_t scalar);
// A short label that stands in for an invisible character ("SP", "NBSP", "ZWJ",
// "VS16", "LF"): the usual abbreviation where there is one, else the initials of
// its name. Empty for characters with ink.
[[nodiscard]] QString invisibleLabel(char32_t scalar);

} // namespace CharacterInfo
