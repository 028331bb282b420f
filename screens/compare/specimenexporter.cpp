/*
 * Builds a Specimen from a comparison or a waterfall, lays it out in points, and paints that
 * layout onto an image or a one-page PDF. render() prefers the waterfall settings, then the
 * comparison, and otherwise uses an empty specimen; it then produces both outputs from the same
 * specimen. layOut is the only place positions are worked out, and it runs again for every
 * pageSize and paint call. The image and the PDF therefore get identical geometry and differ only
 * in the painter's scale.
 */
#include "screens/compare/specimenexporter.h"

#include "screens/compare/comparisonmodel.h"
#include "screens/specimen/specimensettings.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace {

// Gaps are in points, the same unit as the page.
constexpr qreal LineGap = 8;   // between the lines of a block
constexpr qreal NoteGap = 4;   // between the samples and their notes
constexpr qreal BlockGap = 20; // between blocks, a rule in the middle
constexpr qreal TitleGap = 16;

// Layout measures notes with this font and paint draws them with it, so measured widths and drawn
// text agree.
QFont noteFont(bool bold = false)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(int(SpecimenExporter::NoteSize));
    font.setBold(bold);
    return font;
}

// Where everything of a page goes, in points from its top left corner.
struct Layout
{
    // A sample is drawn as its outline filled at origin, not as text.
    struct Sample
    {
        ShapedLine line;
        QPointF origin; // the baseline's left end
        QColor color;
    };
    struct Note
    {
        QString text;
        QPointF origin;
        QColor color;
        bool bold = false;
    };
    QSizeF page;
    QList<Sample> samples;
    QList<Note> notes;
    // Rule heights are y positions where paint draws a line from margin to margin.
    QList<qreal> rules; // the heights of the rules between blocks
};

// The width of the text at its size, not cut short.
ShapedLine shapeLine(const Specimen::Line &line, qreal width)
{
    // A line with no face gives a default ShapedLine, so its block keeps its notes but draws
    // nothing.
    if (!line.face)
        return {};
    const QList<ShapedLine> lines = ShapedText::layout(*line.face, line.text, line.pixelSize, line.style, width,
                                                       ShapedText::Fit::Elide);
    // Only the first laid-out line is kept; elided text never wraps onto a second.
    return lines.isEmpty() ? ShapedLine() : lines.constFirst();
}

// Example of an empty specimen: widest is 0, so the width is qBound(480, 64, 2400) = 480, y ends
// at 32 and the page is 480 × 64.
Layout layOut(const Specimen &specimen)
{
    using E = SpecimenExporter;
    const QFontMetricsF notes(noteFont());
    const QFontMetricsF title(noteFont(true));
    // The page is as wide as its widest line, within bounds.
    qreal widest = title.horizontalAdvance(specimen.title);
    for (const Specimen::Block &block : specimen.blocks) {
        for (const Specimen::Line &line : block.lines)
            widest = qMax(widest, shapeLine(line, 0).width);
        for (const QString &note : block.notes)
            widest = qMax(widest, notes.horizontalAdvance(note));
    }
    Layout layout;
    // A 1000-point line gives 1064, kept as is; a 3000-point line hits 2400, and its second
    // shaping at measure (2336) elides it.
    const qreal pageWidth = qBound(E::MinimumWidth, std::ceil(widest) + 2 * E::Margin, E::MaximumWidth);
    const qreal measure = pageWidth - 2 * E::Margin;
    qreal y = E::Margin;
    if (!specimen.title.isEmpty()) {
        // Note origins are baselines, so the title sits one ascent below y.
        layout.notes.append({specimen.title, QPointF(E::Margin, y + title.ascent()), E::Ink, true});
        y += title.height() + TitleGap;
    }
    for (qsizetype b = 0; b < specimen.blocks.size(); ++b) {
        const Specimen::Block &block = specimen.blocks.at(b);
        // y already includes the previous block's trailing BlockGap, so this rule falls halfway
        // through that gap.
        if (b > 0)
            layout.rules.append(y - BlockGap / 2);
        QList<ShapedLine> shaped;
        // The tallest ascent and deepest descent are kept so an overlaid block can give all its
        // lines one baseline and one height.
        qreal ascent = 0;
        qreal descent = 0;
        for (const Specimen::Line &line : block.lines) {
            shaped.append(shapeLine(line, measure));
            ascent = qMax(ascent, shaped.constLast().ascent);
            descent = qMax(descent, shaped.constLast().descent);
        }
        for (qsizetype l = 0; l < shaped.size(); ++l) {
            const ShapedLine &line = shaped.at(l);
            // An invalid line colour means the specimen's ink.
            const QColor color = block.lines.at(l).color.isValid() ? block.lines.at(l).color : E::Ink;
            // Overlaid lines share one baseline, so metrics and shapes line up.
            if (block.overlaid) {
                layout.samples.append({line, QPointF(E::Margin, y + ascent), color});
            } else {
                layout.samples.append({line, QPointF(E::Margin, y + line.ascent), color});
                y += line.height() + (l + 1 < shaped.size() ? LineGap : 0);
            }
        }
        // An overlaid block advances once, by the largest ascent plus the largest descent, since
        // its lines are stacked on one baseline.
        if (block.overlaid && !shaped.isEmpty())
            y += ascent + descent;
        // NoteGap is added only when samples and notes both exist; a notes-only block starts its
        // notes at y.
        if (!shaped.isEmpty() && !block.notes.isEmpty())
            y += NoteGap;
        for (qsizetype n = 0; n < block.notes.size(); ++n) {
            // Overlaid, each name in its font's colour says which is which.
            QColor color = block.overlaid && n < block.lines.size() ? block.lines.at(n).color : E::Ink;
            // The overlay colours are translucent (alpha 190 and 170), so the note text is made
            // opaque to stay readable.
            color.setAlpha(255);
            layout.notes.append({notes.elidedText(block.notes.at(n), Qt::ElideMiddle, measure),
                                 QPointF(E::Margin, y + notes.ascent()), color});
            y += notes.height();
        }
        y += BlockGap;
    }
    // Each block adds BlockGap after itself, so the last block's gap is taken back before the
    // bottom margin is added.
    if (!specimen.blocks.isEmpty())
        y -= BlockGap;
    layout.page = QSizeF(pageWidth, std::ceil(y + E::Margin));
    return layout;
}

} // namespace

SpecimenExporter::SpecimenExporter(QObject *parent)
    : QObject(parent)
{
}

void SpecimenExporter::setComparison(ComparisonModel *comparison)
{
    if (m_comparison == comparison)
        return;
    m_comparison = comparison;
    Q_EMIT comparisonChanged();
}

void SpecimenExporter::setScreenScale(qreal scale)
{
    // Scales below 1 become 1, which also keeps qFuzzyCompare away from zero, where it does not
    // compare reliably.
    scale = qMax(1.0, scale);
    if (qFuzzyCompare(m_screenScale, scale))
        return;
    m_screenScale = scale;
    Q_EMIT scaleChanged();
}

void SpecimenExporter::setScale(Scale scale)
{
    if (m_scale == scale)
        return;
    m_scale = scale;
    Q_EMIT scaleChanged();
}

void SpecimenExporter::setSpecimen(SpecimenSettings *specimen)
{
    if (m_specimen == specimen)
        return;
    m_specimen = specimen;
    // Both sources share comparisonChanged.
    Q_EMIT comparisonChanged();
}

void SpecimenExporter::render()
{
    // A set waterfall wins over the comparison; with neither, an empty specimen renders the 480 ×
    // 64 blank page.
    const Specimen specimen = m_specimen ? fromWaterfall(*m_specimen)
                              : m_comparison ? fromComparison(*m_comparison)
                                             : Specimen();
    // Only the image depends on the scale; the PDF is always in points.
    m_image = renderImage(specimen, pixelScale());
    m_pdf = renderPdf(specimen);
    Q_EMIT rendered();
}

TextStyle SpecimenExporter::styleOf(const ComparedFont &font)
{
    TextStyle style;
    // Each axis value is converted to a double.
    for (auto it = font.axes.cbegin(); it != font.axes.cend(); ++it)
        style.axes.insert(it.key(), it.value().toDouble());
    for (const QString &feature : font.features) {
        // Features read as "tag" or "tag=value". Only a value of exactly "0" turns one off, so
        // "liga=0" is off, while "liga" and "ss01=2" are on.
        const QString value = feature.section(u'=', 1);
        style.features.insert(feature.section(u'=', 0, 0), value.isEmpty() || value != u"0");
    }
    return style;
}

Specimen SpecimenExporter::fromComparison(const ComparisonModel &comparison)
{
    Specimen specimen;
    specimen.title = qtTrId("compare.export.title");
    // simplified() collapses newlines and runs of whitespace into single spaces, so each font
    // draws one line.
    const QString text = comparison.shownText().simplified();
    const QList<ComparedFont> &fonts = comparison.fonts();
    const auto noteFor = [](const ComparedFont &font) {
        const QString note = ComparisonModel::note(font);
        QString line = note.isEmpty() ? font.displayName : font.displayName + QStringLiteral(" — ") + note;
        if (!font.available)
            line += QStringLiteral(" — ") + qtTrId("compare.fileMissing").arg(font.filePath);
        return line;
    };
    const auto lineFor = [&](const ComparedFont &font, const QColor &color) {
        // An unavailable font gets a null face, which shapeLine turns into an empty line. The
        // comparison's point size is used as the pixel size because a point is one logical pixel
        // here.
        return Specimen::Line{font.available ? ShapingFace::open(font.filePath, font.faceIndex) : nullptr,
                              styleOf(font), comparison.pointSize(), text, color};
    };
    // An overlay draws only the first two fonts, in FirstOverlay and SecondOverlay, within one
    // block; any further fonts are left out.
    if (comparison.mode() == ComparisonModel::Mode::Overlay && comparison.canOverlay()) {
        Specimen::Block block;
        block.overlaid = true;
        block.lines = {lineFor(fonts.at(0), FirstOverlay), lineFor(fonts.at(1), SecondOverlay)};
        block.notes = {noteFor(fonts.at(0)), noteFor(fonts.at(1))};
        specimen.blocks.append(block);
        return specimen;
    }
    for (const ComparedFont &font : fonts) {
        Specimen::Block block;
        // A font whose file is gone is named, not drawn in a stand-in.
        if (font.available)
            block.lines.append(lineFor(font, {}));
        block.notes = {noteFor(font)};
        specimen.blocks.append(block);
    }
    return specimen;
}

Specimen SpecimenExporter::fromWaterfall(const SpecimenSettings &settings)
{
    Specimen specimen;
    specimen.title = settings.title();
    const TextStyle style = settings.style();
    QStringList parts;
    for (auto it = style.axes.cbegin(); it != style.axes.cend(); ++it)
        parts.append(it.key() + u' ' + QString::number(it.value(), 'g', 6));
    // A disabled feature is named through the "compare.featureOff" text rather than by its bare
    // tag.
    for (auto it = style.features.cbegin(); it != style.features.cend(); ++it)
        parts.append(it.value() ? it.key() : qtTrId("compare.featureOff").arg(it.key()));
    if (!parts.isEmpty())
        specimen.title += QStringLiteral(" — ") + parts.join(QStringLiteral(", "));
    const QString text = settings.displayText().simplified();
    // There is one block per size, all sharing the same face and style, each noted with its size.
    for (const qreal size : settings.sizes()) {
        Specimen::Block block;
        block.lines.append({settings.face(), style, size, text, {}});
        block.notes.append(qtTrId("compare.points").arg(size));
        specimen.blocks.append(block);
    }
    return specimen;
}

QSizeF SpecimenExporter::pageSize(const Specimen &specimen)
{
    return layOut(specimen).page;
}

void SpecimenExporter::paint(QPainter &painter, const Specimen &specimen)
{
    const Layout layout = layOut(specimen);
    // The page is filled first, so areas the layout leaves empty show the paper colour.
    painter.fillRect(QRectF(QPointF(), layout.page), Paper);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Rules are half-point lines in faint translucent black.
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    for (const qreal y : layout.rules)
        painter.drawLine(QPointF(Margin, y), QPointF(layout.page.width() - Margin, y));
    for (const Layout::Sample &sample : layout.samples)
        painter.fillPath(sample.line.outline.translated(sample.origin), sample.color);
    for (const Layout::Note &note : layout.notes) {
        painter.setFont(noteFont(note.bold));
        painter.setPen(note.color);
        painter.drawText(note.origin, note.text);
    }
}

QImage SpecimenExporter::renderImage(const Specimen &specimen, qreal scale)
{
    const QSizeF page = pageSize(specimen);
    // The pixel size is rounded up, so a 480 × 64 page at scale 1.5 becomes 720 × 96 pixels.
    QImage image(QSize(qCeil(page.width() * scale), qCeil(page.height() * scale)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Paper);
    QPainter painter(&image);
    // Scaling the painter lets paint work in points at every scale.
    painter.scale(scale, scale);
    paint(painter, specimen);
    return image;
}

QByteArray SpecimenExporter::renderPdf(const Specimen &specimen)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // One unit a point: the page is the specimen's own size, without margins.
        writer.setResolution(72);
        writer.setCreator(QGuiApplication::applicationDisplayName());
        writer.setTitle(specimen.title);
        // ExactMatch keeps the specimen's own size instead of snapping it to a standard paper
        // size.
        writer.setPageLayout(QPageLayout(QPageSize(pageSize(specimen), QPageSize::Point, {}, QPageSize::ExactMatch),
                                         QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        paint(painter, specimen);
    }
    return bytes;
}
