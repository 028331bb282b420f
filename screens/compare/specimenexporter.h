#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "fonts/shapedtext.h"
#include "screens/compare/comparisonmodel.h"
#include "screens/specimen/specimensettings.h"

#include <memory>

class QPainter;

// What a specimen shows: lines of sample text, each in its font at its size with
// its axes and features, grouped into blocks; a block's lines are drawn one under
// the other, or over each other in their own colours, and the block's notes (font
// names, axes, features) under them.
struct Specimen
{
    struct Line
    {
        std::shared_ptr<const ShapingFace> face;
        TextStyle style;
        qreal pixelSize = 36;
        QString text;
        QColor color; // invalid: the specimen's ink
    };
    struct Block
    {
        QList<Line> lines;
        bool overlaid = false;
        QStringList notes;
    };
    QString title;
    QList<Block> blocks;
};

// Draws a specimen (the comparison, or a waterfall) the same way for a PNG and for
// a vector PDF, on a white page with the notes in the interface font. The samples
// are the glyphs' outlines as ShapedText draws them on screen, so the axes and
// features show, and the PDF stays sharp at any zoom; the notes are text.
//
// For QML it renders on render() the comparison, or the specimen when one is set:
// an image at the screen's scale or twice that, and the PDF's bytes, for the share
// sheet to copy or save.
class SpecimenExporter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ComparisonModel *comparison READ comparison WRITE setComparison NOTIFY comparisonChanged)
    // A waterfall to export instead of the comparison.
    Q_PROPERTY(SpecimenSettings *specimen READ specimen WRITE setSpecimen NOTIFY comparisonChanged)
    // The screen's device pixel ratio: the PNG's scale at Screen.
    Q_PROPERTY(qreal screenScale READ screenScale WRITE setScreenScale NOTIFY scaleChanged)
    Q_PROPERTY(Scale scale READ scale WRITE setScale NOTIFY scaleChanged)
    // The last rendering, as a QImage handed through QML as a variant.
    Q_PROPERTY(QVariant image READ imageValue NOTIFY rendered)
    Q_PROPERTY(QByteArray pdf READ pdf NOTIFY rendered)
public:
    enum class Scale { Screen, Double };
    Q_ENUM(Scale)

    // The page's width and margins, in points (a logical pixel on screen).
    static constexpr qreal MinimumWidth = 480;
    static constexpr qreal MaximumWidth = 2400;
    static constexpr qreal Margin = 32;
    static constexpr qreal NoteSize = 11;
    static inline const QColor Ink = QColor(0x1c, 0x1c, 0x1e);
    static inline const QColor Paper = Qt::white;
    // The two fonts of an overlay, in colours that stay apart where they cross.
    static inline const QColor FirstOverlay = QColor(0, 102, 221, 190);
    static inline const QColor SecondOverlay = QColor(221, 34, 68, 170);

    explicit SpecimenExporter(QObject *parent = nullptr);

    [[nodiscard]] ComparisonModel *comparison() const { return m_comparison; }
    void setComparison(ComparisonModel *comparison);
    [[nodiscard]] SpecimenSettings *specimen() const { return m_specimen; }
    void setSpecimen(SpecimenSettings *specimen);
    [[nodiscard]] qreal screenScale() const { return m_screenScale; }
    void setScreenScale(qreal scale);
    [[nodiscard]] Scale scale() const { return m_scale; }
    void setScale(Scale scale);
    [[nodiscard]] qreal pixelScale() const { return m_scale == Scale::Double ? 2.0 : m_screenScale; }

    [[nodiscard]] QImage image() const { return m_image; }
    [[nodiscard]] QVariant imageValue() const { return m_image; }
    [[nodiscard]] QByteArray pdf() const { return m_pdf; }

    // Renders the comparison as it stands: the image and the PDF.
    Q_INVOKABLE void render();

    // The comparison as a specimen: its rows (or its first two fonts overlaid), each
    // named with its axes and features.
    [[nodiscard]] static Specimen fromComparison(const ComparisonModel &comparison);
    // A waterfall: the text at each of its sizes, each size noted, then the font's
    // name with its axes and features.
    [[nodiscard]] static Specimen fromWaterfall(const SpecimenSettings &settings);
    // A compared font's axes and features as ShapedText takes them.
    [[nodiscard]] static TextStyle styleOf(const ComparedFont &font);

    // The page's size in points.
    [[nodiscard]] static QSizeF pageSize(const Specimen &specimen);
    // The page as an image, at scale pixels a point.
    [[nodiscard]] static QImage renderImage(const Specimen &specimen, qreal scale);
    // The page as a one-page PDF of its own size.
    [[nodiscard]] static QByteArray renderPdf(const Specimen &specimen);

Q_SIGNALS:
    void comparisonChanged();
    void scaleChanged();
    void rendered();

private:
    static void paint(QPainter &painter, const Specimen &specimen);

    QPointer<ComparisonModel> m_comparison;
    QPointer<SpecimenSettings> m_specimen;
    qreal m_screenScale = 1.0;
    Scale m_scale = Scale::Screen;
    QImage m_image;
    QByteArray m_pdf;
};
