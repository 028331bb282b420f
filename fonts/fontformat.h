#pragma once

#include <QByteArray>
#include <QString>

typedef struct FT_LibraryRec_ *FT_Library;

// What kind of font file some bytes are, told by their first bytes, and the font a
// web font wraps, unpacked by FreeType. Every function here may run on any thread.
namespace FontFormat {

enum class Kind {
    Unknown,     // none of the kinds below
    TrueType,    // an sfnt font with TrueType outlines
    OpenTypeCff, // an sfnt font with CFF or CFF2 outlines
    Collection,  // several sfnt faces in one file
    Woff,
    Woff2,
};

// The kind of font the data starts as; TrueType and OpenTypeCff as the sfnt's own
// header says, whatever the outlines are.
[[nodiscard]] Kind sniff(const QByteArray &data);
// How the kind is named to the user: "TrueType", "OpenType (CFF)", "WOFF", ...
[[nodiscard]] QString displayName(Kind kind);
[[nodiscard]] inline bool isWebFont(Kind kind) { return kind == Kind::Woff || kind == Kind::Woff2; }

// FreeType's description of one of its error codes.
[[nodiscard]] QString freeTypeError(int error);

// This thread's FreeType library (FreeType objects must not cross threads); null
// when FreeType cannot start.
[[nodiscard]] FT_Library freeType();

struct Unwrapped
{
    QByteArray sfnt; // the font the web font holds, its tables byte for byte
    QString error;   // empty when sfnt holds it
};

// The single font that a WOFF or WOFF2 file wraps, as an sfnt file: FreeType
// decompresses the tables (and undoes WOFF2's glyph transform), HarfBuzz writes
// them into a new table directory. A web font holding a collection is refused.
[[nodiscard]] Unwrapped unwrapWebFont(const QByteArray &data);

} // namespace FontFormat
