/*
 * Shapes a string with HarfBuzz in one face at a pixel size, axis coordinates and feature
 * settings, and turns every glyph into Qt path outlines. A Font wraps an hb_font_t scaled to 26.6
 * fixed point for the length of one public call. shapeWith fills a ShapedLine with glyph
 * positions, one combined outline and the font's ascent and descent. wrap and elide build on it by
 * reshaping candidate strings until they fit a width. ShapingFace owns the font bytes and the
 * hb_face_t that reads them, so a face must outlive every Font made from it, and render stacks
 * finished lines into one image.
 */
#include "fonts/shapedtext.h"

#include "fonts/fontformat.h"

#include <QFile>
#include <QPainter>

#include <cmath>
#include <vector>

#include <hb-ot.h>
#include <hb.h>

using namespace Qt::StringLiterals;

namespace {

// HarfBuzz works in 26.6 fixed point here: positions a 64th of a pixel apart.
constexpr qreal fixedPoint = 64.0;

// Carries the path being filled and the glyph's origin through HarfBuzz's draw callbacks. at()
// turns 26.6 units into pixels and flips y, since HarfBuzz's y grows upwards and Qt's downwards.
// Example: with origin (10, 0), the point (640, 1280) lands at (20, -20).
struct Pen
{
    QPainterPath *path;
    QPointF origin;
    [[nodiscard]] QPointF at(float x, float y) const { return origin + QPointF(x / fixedPoint, -y / fixedPoint); }
};

// Each callback gets the Pen through its data argument, the pointer shapeWith hands to
// hb_font_get_glyph_shape.
void moveTo(hb_draw_funcs_t *, void *data, hb_draw_state_t *, float x, float y, void *)
{
    auto *pen = static_cast<Pen *>(data);
    pen->path->moveTo(pen->at(x, y));
}

void lineTo(hb_draw_funcs_t *, void *data, hb_draw_state_t *, float x, float y, void *)
{
    auto *pen = static_cast<Pen *>(data);
    pen->path->lineTo(pen->at(x, y));
}

void quadTo(hb_draw_funcs_t *, void *data, hb_draw_state_t *, float cx, float cy, float x, float y, void *)
{
    auto *pen = static_cast<Pen *>(data);
    pen->path->quadTo(pen->at(cx, cy), pen->at(x, y));
}

void cubicTo(hb_draw_funcs_t *, void *data, hb_draw_state_t *, float c1x, float c1y, float c2x, float c2y,
             float x, float y, void *)
{
    auto *pen = static_cast<Pen *>(data);
    pen->path->cubicTo(pen->at(c1x, c1y), pen->at(c2x, c2y), pen->at(x, y));
}

void closePath(hb_draw_funcs_t *, void *data, hb_draw_state_t *, void *)
{
    static_cast<Pen *>(data)->path->closeSubpath();
}

// Built once, on first use; a static local is initialised once even across threads. It is made
// immutable so that every shaping call on any thread can share it.
hb_draw_funcs_t *drawFuncs()
{
    static hb_draw_funcs_t *const funcs = [] {
        hb_draw_funcs_t *f = hb_draw_funcs_create();
        hb_draw_funcs_set_move_to_func(f, moveTo, nullptr, nullptr);
        hb_draw_funcs_set_line_to_func(f, lineTo, nullptr, nullptr);
        hb_draw_funcs_set_quadratic_to_func(f, quadTo, nullptr, nullptr);
        hb_draw_funcs_set_cubic_to_func(f, cubicTo, nullptr, nullptr);
        hb_draw_funcs_set_close_path_func(f, closePath, nullptr, nullptr);
        hb_draw_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

// Turns a tag such as "wght" into HarfBuzz's four-byte tag; only Latin-1 characters carry through
// toLatin1.
hb_tag_t tagOf(const QString &tag)
{
    const QByteArray latin = tag.toLatin1();
    return hb_tag_from_string(latin.constData(), int(latin.size()));
}

// A font of the face at that size and those coordinates.
struct Font
{
    Font(const ShapingFace &face, qreal pixelSize, const TextStyle &style)
        : font(hb_font_create(face.hbFace()))
    {
        // The scale is the pixel size in 64ths, so every metric and position HarfBuzz reports
        // comes back in 26.6 units. Example: 12 px gives 768.
        const int scale = int(std::lround(pixelSize * fixedPoint));
        hb_font_set_scale(font, scale, scale);
        std::vector<hb_variation_t> variations;
        // All listed axes are set in one call; an empty list leaves every axis at its default.
        for (auto it = style.axes.cbegin(); it != style.axes.cend(); ++it)
            variations.push_back({tagOf(it.key()), float(it.value())});
        hb_font_set_variations(font, variations.data(), unsigned(variations.size()));
    }
    ~Font() { hb_font_destroy(font); }
    Font(const Font &) = delete;
    Font &operator=(const Font &) = delete;
    // Owned: the destructor destroys it, and copying is deleted so each create is matched by
    // exactly one destroy.
    hb_font_t *const font;
};

// Shapes the text as one run and draws every glyph's outline into line.outline at its pen
// position, so the outline can be filled with no further layout.
ShapedLine shapeWith(hb_font_t *font, const QString &text, const TextStyle &style)
{
    ShapedLine line;
    hb_font_extents_t extents{};
    hb_font_get_h_extents(font, &extents);
    line.ascent = extents.ascender / fixedPoint;
    // HarfBuzz's descender is negative in its upward y; negating it gives the positive descent
    // ShapedLine expects.
    line.descent = -extents.descender / fixedPoint;
    // Winding fill, so glyphs that overlap one another fill as one instead of cutting holes, as
    // odd-even filling would.
    line.outline.setFillRule(Qt::WindingFill);

    hb_buffer_t *buffer = hb_buffer_create();
    // Cluster values are UTF-16 indices into text, starting at 0; elide relies on this to cut the
    // string.
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t *>(text.utf16()), int(text.size()), 0,
                        int(text.size()));
    // Direction, script and language are guessed from the text itself.
    hb_buffer_guess_segment_properties(buffer);
    std::vector<hb_feature_t> features;
    for (auto it = style.features.cbegin(); it != style.features.cend(); ++it)
        features.push_back({tagOf(it.key()), it.value() ? 1u : 0u, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END});
    hb_shape(font, buffer, features.data(), unsigned(features.size()));

    unsigned int count = 0;
    const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t *positions = hb_buffer_get_glyph_positions(buffer, &count);
    line.glyphs.reserve(count);
    qreal x = 0;
    qreal y = 0;
    for (unsigned int i = 0; i < count; ++i) {
        ShapedGlyph glyph;
        glyph.id = infos[i].codepoint;
        glyph.cluster = infos[i].cluster;
        // Offsets move the glyph without moving the pen; y is subtracted because HarfBuzz's
        // offsets point upwards.
        glyph.position = QPointF(x + positions[i].x_offset / fixedPoint, y - positions[i].y_offset / fixedPoint);
        glyph.advance = positions[i].x_advance / fixedPoint;
        Pen pen{&line.outline, glyph.position};
        // The outline is drawn straight into the line's path, already at the glyph's place.
        hb_font_get_glyph_shape(font, glyph.id, drawFuncs(), &pen);
        line.glyphs.append(glyph);
        x += positions[i].x_advance / fixedPoint;
        y -= positions[i].y_advance / fixedPoint;
    }
    // The width is the total advance, so trailing spaces count toward it.
    line.width = x;
    hb_buffer_destroy(buffer);
    return line;
}

// The text's words, each with the spaces before it, and hard breaks apart.
QList<QStringList> paragraphsOfWords(const QString &text)
{
    // Example: "a  b\nc" gives [["a", "  b"], ["c"]]. Spaces stay at the head of the following
    // word, so joining a paragraph's words gives the paragraph back. An empty paragraph yields one
    // empty word, so a blank line survives as an empty line in wrap.
    QList<QStringList> paragraphs;
    for (const QString &paragraph : text.split(u'\n')) {
        QStringList words;
        QString word;
        for (const QChar c : paragraph) {
            if (c.isSpace() && !word.trimmed().isEmpty()) {
                words.append(word);
                word.clear();
            }
            word.append(c);
        }
        words.append(word);
        paragraphs.append(words);
    }
    return paragraphs;
}

// Greedy: each word is appended and the whole line is reshaped, so kerning and ligatures across
// the join count toward the width. Example with width 100: if "Hello" is 60 and "Hello world" is
// 110, "Hello" is pushed and "world" begins the next line, its leading space dropped.
QList<ShapedLine> wrap(hb_font_t *font, const QString &text, const TextStyle &style, qreal width)
{
    QList<ShapedLine> lines;
    for (const QStringList &words : paragraphsOfWords(text)) {
        QString current;
        // Starting from the shaped empty string means an empty paragraph still yields a line with
        // the font's ascent and descent.
        ShapedLine shaped = shapeWith(font, current, style);
        for (const QString &word : words) {
            const QString longer = current + word;
            ShapedLine candidate = shapeWith(font, longer, style);
            // A word is always accepted on a line that is still blank, which is how a word wider
            // than the width stays whole and overflows.
            if (candidate.width <= width || current.trimmed().isEmpty()) {
                current = longer;
                shaped = std::move(candidate);
                continue;
            }
            lines.append(std::move(shaped));
            current = word.trimmed();
            shaped = shapeWith(font, current, style);
        }
        lines.append(std::move(shaped));
    }
    return lines;
}

// Returns the whole text when it fits. Otherwise it finds a first cut from glyph positions and
// then steps back until the reshaped text plus the ellipsis fits.
ShapedLine elide(hb_font_t *font, const QString &text, const TextStyle &style, qreal width)
{
    ShapedLine whole = shapeWith(font, text, style);
    if (whole.width <= width)
        return whole;
    hb_codepoint_t ellipsisGlyph = 0;
    // The ellipsis character is used only when the face maps it; otherwise three full stops are
    // used, since no fallback font would draw a missing glyph.
    const QString ellipsis = hb_font_get_nominal_glyph(font, 0x2026, &ellipsisGlyph) ? u"\u2026"_s : u"..."_s;
    const qreal room = width - shapeWith(font, ellipsis, style).width;
    // The first cluster that passes the room, then back one character at a time while
    // the shorter text, shaped anew, still does not fit.
    qsizetype cut = text.size();
    for (const ShapedGlyph &glyph : std::as_const(whole.glyphs)) {
        // glyph.cluster is a UTF-16 index, so cut indexes text directly. If no glyph passes the
        // room, cut stays at the end of the text.
        if (glyph.position.x() + glyph.advance > room) {
            cut = glyph.cluster;
            break;
        }
    }
    for (; cut > 0; --cut) {
        // The text is trimmed so that no space stands before the ellipsis. Each trial is shaped in
        // full, because shaping can change when the text is cut.
        ShapedLine line = shapeWith(font, text.left(cut).trimmed() + ellipsis, style);
        if (line.width <= width)
            return line;
    }
    // When not even one character fits, only the ellipsis is returned, even if the ellipsis alone
    // is wider than the width.
    return shapeWith(font, ellipsis, style);
}

} // namespace

// Takes ownership of face. m_data keeps the bytes that the face reads.
ShapingFace::ShapingFace(QByteArray data, hb_face_t *face)
    : m_data(std::move(data)), m_face(face), m_unitsPerEm(int(hb_face_get_upem(face)))
{
}

ShapingFace::~ShapingFace()
{
    // The destructor body runs before the members are destroyed, so the face is gone before m_data
    // frees the bytes it reads.
    hb_face_destroy(m_face);
}

// Reads the whole file into memory; error is written only when it is non-null.
std::shared_ptr<const ShapingFace> ShapingFace::open(const QString &path, int faceIndex, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    return fromData(file.readAll(), faceIndex, error);
}

std::shared_ptr<const ShapingFace> ShapingFace::fromData(const QByteArray &bytes, int faceIndex, QString *error)
{
    QByteArray data = bytes;
    // Web fonts are unwrapped first so that HarfBuzz sees a plain sfnt.
    if (FontFormat::isWebFont(FontFormat::sniff(data))) {
        FontFormat::Unwrapped unwrapped = FontFormat::unwrapWebFont(data);
        if (!unwrapped.error.isEmpty()) {
            if (error)
                *error = unwrapped.error;
            return {};
        }
        data = std::move(unwrapped.sfnt);
    }
    // In read-only mode with no destroy callback, the blob points into data's buffer without
    // copying it; the ShapingFace keeps that buffer alive.
    hb_blob_t *blob = hb_blob_create(data.constData(), unsigned(data.size()), HB_MEMORY_MODE_READONLY, nullptr,
                                     nullptr);
    // Zero for bytes HarfBuzz does not recognise as a font; a collection reports each of its
    // faces.
    const unsigned int faces = hb_face_count(blob);
    if (faceIndex < 0 || unsigned(faceIndex) >= faces) {
        hb_blob_destroy(blob);
        if (error)
            *error = faces == 0 ? u"Not a font file HarfBuzz can read"_s
                                : u"The file has no face %1"_s.arg(faceIndex);
        return {};
    }
    hb_face_t *face = hb_face_create(blob, unsigned(faceIndex));
    // hb_face_create keeps its own reference to the blob, so releasing this one does not free it.
    hb_blob_destroy(blob);
    // Made immutable so that the face can be shared across threads.
    hb_face_make_immutable(face);
    // The face reads the QByteArray's buffer, which moves with it unchanged.
    return std::shared_ptr<const ShapingFace>(new ShapingFace(std::move(data), face));
}

namespace ShapedText {

ShapedLine shape(const ShapingFace &face, const QString &text, qreal pixelSize, const TextStyle &style)
{
    // A Font is made for each call and destroyed on return; the returned line is plain data.
    const Font font(face, pixelSize, style);
    return shapeWith(font.font, text, style);
}

QList<ShapedLine> layout(const ShapingFace &face, const QString &text, qreal pixelSize, const TextStyle &style,
                         qreal width, Fit fit)
{
    const Font font(face, pixelSize, style);
    // With no width limit, newlines become spaces and the text is shaped as one line.
    if (width <= 0)
        return {shapeWith(font.font, QString(text).replace(u'\n', u' '), style)};
    if (fit == Fit::Wrap)
        return wrap(font.font, text, style, width);
    // Elision also flattens newlines, since it always yields a single line.
    return {elide(font.font, QString(text).replace(u'\n', u' '), style, width)};
}

QImage render(const QList<ShapedLine> &lines, const QColor &colour, qreal devicePixelRatio)
{
    qreal width = 1;
    qreal height = 0;
    for (const ShapedLine &line : lines) {
        width = std::max(width, line.width);
        height += line.height();
    }
    QImage image(QSize(int(std::ceil(width * devicePixelRatio)), int(std::ceil(std::max(1.0, height) * devicePixelRatio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    qreal y = 0;
    for (const ShapedLine &line : lines) {
        // Each outline is moved down by its line's ascent, so the line's top sits at y; lines are
        // stacked with no extra leading.
        painter.fillPath(line.outline.translated(0, y + line.ascent), colour);
        y += line.height();
    }
    return image;
}

} // namespace ShapedText
