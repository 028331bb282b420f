#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <memory>

struct hb_face_t;

// Text shaped by HarfBuzz in one face of a font file, at the variation coordinates and
// with the OpenType features asked for (which Qt's own text cannot ask for), and
// drawn as the glyphs' outlines. Every view that shows a font with its axes and
// features draws through here, so they all show the same glyphs.
//
//   const auto face = ShapingFace::open(path, faceIndex); // once per font, any thread
//   TextStyle style;
//   style.axes[u"wght"_s] = 700;
//   style.features[u"liga"_s] = false;
//   const ShapedLine line = ShapedText::shape(*face, text, 48, style);
//   painter.fillPath(line.outline.translated(x, y + line.ascent), colour);
//
// A shaped line is plain data: it may be made on one thread and drawn on another.
// Text runs left to right in one script; no fallback font stands in for characters
// the face lacks (its .notdef glyph shows them, as it should in a specimen).

// Settings that change the glyphs besides the text and the size.
struct TextStyle
{
    QMap<QString, double> axes;   // axis tag -> value; an axis not named stays at its default
    QMap<QString, bool> features; // feature tag -> on or off; one not named keeps HarfBuzz's default
    friend bool operator==(const TextStyle &, const TextStyle &) = default;
};

// One face of a font file, read once and shared; immutable, usable from any thread.
class ShapingFace
{
public:
    // Null, with the reason in error, when the file cannot be read or holds no such face.
    // Web fonts (WOFF, WOFF2) are unwrapped first.
    [[nodiscard]] static std::shared_ptr<const ShapingFace> open(const QString &path, int faceIndex,
                                                                 QString *error = nullptr);
    [[nodiscard]] static std::shared_ptr<const ShapingFace> fromData(const QByteArray &data, int faceIndex,
                                                                     QString *error = nullptr);
    ~ShapingFace();
    ShapingFace(const ShapingFace &) = delete;
    ShapingFace &operator=(const ShapingFace &) = delete;

    [[nodiscard]] hb_face_t *hbFace() const { return m_face; }
    [[nodiscard]] int unitsPerEm() const { return m_unitsPerEm; }

private:
    ShapingFace(QByteArray data, hb_face_t *face);
    const QByteArray m_data; // the bytes HarfBuzz reads, kept for the face's life
    hb_face_t *const m_face;
    const int m_unitsPerEm;
};

struct ShapedGlyph
{
    quint32 id = 0;      // the glyph's index in the font
    quint32 cluster = 0; // the index in the text of the first character it stands for
    QPointF position;    // where its origin lies, in pixels, the line's baseline at y 0
    qreal advance = 0;   // in pixels
};

struct ShapedLine
{
    QList<ShapedGlyph> glyphs;
    QPainterPath outline; // every glyph's outline, the pen starting at x 0 on a baseline at y 0
    qreal width = 0;      // the pen's advance over the whole line
    qreal ascent = 0;     // above the baseline, as the font says at these coordinates
    qreal descent = 0;    // below it, positive
    [[nodiscard]] qreal height() const { return ascent + descent; }
};

namespace ShapedText {

enum class Fit {
    Elide, // one line, cut with an ellipsis where it would pass the width
    Wrap,  // as many lines as it takes, broken between words; a word wider than the width overflows
};

[[nodiscard]] ShapedLine shape(const ShapingFace &face, const QString &text, qreal pixelSize,
                               const TextStyle &style);
// The text as lines that fit the width (not limited when width <= 0).
[[nodiscard]] QList<ShapedLine> layout(const ShapingFace &face, const QString &text, qreal pixelSize,
                                       const TextStyle &style, qreal width, Fit fit);
// The lines one under the other in one colour on a transparent image just as large
// (at least 1 by 1); devicePixelRatio scales it for a high-density screen.
[[nodiscard]] QImage render(const QList<ShapedLine> &lines, const QColor &colour, qreal devicePixelRatio = 1.0);

} // namespace ShapedText
