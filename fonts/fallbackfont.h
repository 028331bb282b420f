#pragma once

#include <QRawFont>

#include <span>
#include <vector>

class QFont;

// The font that draws a character another font lacks, as text drawing would
// fall back to one, found without text drawing's search by script: for a
// script that needs layout tables, Qt's search opens every font on the system
// that lacks them, and does so again for each such script, which stalls a
// scrolling list of characters for a tenth of a second at a time.
//
// The font's own families are tried first, in order, then the fonts fontconfig
// sorts after its first family, each by its character set. Safe to call from
// any thread.
namespace FallbackFont {

// The first font with a glyph for the character, at the size, weight and style
// of `font`; invalid when none has one.
QRawFont forCharacter(const QFont &font, char32_t character);

// Of `characters`, one for each font that forCharacter() would open to draw those
// that `font`'s own face lacks, in the order it would open them: asking
// forCharacter() for these ahead of time opens every font that drawing all of
// them needs. Reads fontconfig's character sets only, so it is meant for a worker
// thread; forCharacter() itself belongs on the thread that draws, as Qt keeps the
// faces it opens with the thread that opened them.
std::vector<char32_t> standInSamples(const QFont &font, std::span<const char32_t> characters);

} // namespace FallbackFont
