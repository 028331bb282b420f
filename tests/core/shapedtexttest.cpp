/*
 * Checks ShapingFace, ShapedText and TextStyle against two specimen fonts. Each data-driven test
 * opens a face, shapes or lays out a string with a default and a modified style, and then compares
 * three things: the glyph names read back through HarfBuzz, the advances and line metrics, and the
 * pixels of the rendered lines. The helpers in the anonymous namespace turn shaped lines into
 * names or ARGB32 images and compare those images by columns, so a test can say which part of a
 * line may change and which part must stay the same.
 */
#include "fonts/shapedtext.h"

#include <QTest>

#include <hb.h>

using namespace Qt::StringLiterals;

namespace {

// Both paths are built at compile time from the SCRIVA_TEST_DATA macro, so the fixtures must sit
// under that directory.
const QString variableFont = QStringLiteral(SCRIVA_TEST_DATA "/specimen/SpecimenVariable.ttf");
const QString featuresFont = QStringLiteral(SCRIVA_TEST_DATA "/specimen/SpecimenFeatures.ttf");

// Each call creates a HarfBuzz font on the face and destroys it before returning. A glyph the font
// gives no name to leaves the zeroed buffer empty, which shows up as an empty string in the
// comparison.
QStringList glyphNames(const ShapingFace &face, const ShapedLine &line)
{
    hb_font_t *font = hb_font_create(face.hbFace());
    QStringList names;
    for (const ShapedGlyph &glyph : line.glyphs) {
        char name[64] = {};
        hb_font_get_glyph_name(font, glyph.id, name, sizeof name);
        names.append(QString::fromLatin1(name));
    }
    hb_font_destroy(font);
    return names;
}

// How many pixels of the image have ink, in the columns [from, to).
int inkIn(const QImage &image, int from, int to)
{
    // A pixel counts as ink when its alpha is above half (over 127). The columns are clamped to
    // the image, so a range wider than the image is allowed.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = std::max(0, from); x < std::min(to, image.width()); ++x)
            ink += qAlpha(image.pixel(x, y)) > 127;
    }
    return ink;
}

// The columns [from, to) of two images hold the same pixels (missing columns read as empty).
bool sameColumns(const QImage &a, const QImage &b, int from, int to)
{
    // The loops run to the larger of the two sizes, so images of different widths or heights still
    // compare. Callers pass from >= 0.
    const int height = std::max(a.height(), b.height());
    for (int y = 0; y < height; ++y) {
        for (int x = from; x < to; ++x) {
            const QRgb pa = x < a.width() && y < a.height() ? a.pixel(x, y) : 0;
            const QRgb pb = x < b.width() && y < b.height() ? b.pixel(x, y) : 0;
            if (pa != pb)
                return false;
        }
    }
    return true;
}

// The line is rendered alone and converted to ARGB32, so pixel() returns values that compare
// directly between images.
QImage draw(const ShapedLine &line)
{
    return ShapedText::render({line}, Qt::black).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// QTest runs each slot once for every row that its _data slot adds.
class ShapedTextTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void featureSwitches_data();
    void featureSwitches();
    void axisValues_data();
    void axisValues();
    void layoutFitsTheWidth_data();
    void layoutFitsTheWidth();
    void unreadableFonts_data();
    void unreadableFonts();
};

// Each row: a switch, the text, and how many leading characters (drawn in the
// same glyphs either way) come before the part the feature changes.
void ShapedTextTest::featureSwitches_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("unchangedCharacters");
    QTest::addColumn<QStringList>("byDefault");
    QTest::addColumn<QStringList>("switched");

    QTest::newRow("ligatures off split f_i") << u"liga"_s << false << u"bfi"_s << 1
                                             << QStringList{u"b"_s, u"f_i"_s} << QStringList{u"b"_s, u"f"_s, u"i"_s};
    QTest::newRow("small capitals") << u"smcp"_s << true << u"fab"_s << 1 << QStringList{u"f"_s, u"a"_s, u"b"_s}
                                    << QStringList{u"f"_s, u"a.sc"_s, u"b.sc"_s};
    QTest::newRow("old-style figures") << u"onum"_s << true << u"f01"_s << 1
                                       << QStringList{u"f"_s, u"zero"_s, u"one"_s}
                                       << QStringList{u"f"_s, u"zero.onum"_s, u"one.onum"_s};
    QTest::newRow("tabular figures") << u"tnum"_s << true << u"f1"_s << 1 << QStringList{u"f"_s, u"one"_s}
                                     << QStringList{u"f"_s, u"one.tnum"_s};
    QTest::newRow("stylistic set 1") << u"ss01"_s << true << u"ba"_s << 1 << QStringList{u"b"_s, u"a"_s}
                                     << QStringList{u"b"_s, u"a.ss01"_s};
    // Kerning moves the b, it does not change a glyph.
    QTest::newRow("kerning off") << u"kern"_s << false << u"fab"_s << 2 << QStringList{u"f"_s, u"a"_s, u"b"_s}
                                 << QStringList{u"f"_s, u"a"_s, u"b"_s};
    // A feature the font does not have changes nothing.
    QTest::newRow("feature the font lacks") << u"zero"_s << true << u"f0"_s << 2 << QStringList{u"f"_s, u"zero"_s}
                                            << QStringList{u"f"_s, u"zero"_s};
}

void ShapedTextTest::featureSwitches()
{
    QFETCH(QString, tag);
    QFETCH(bool, on);
    QFETCH(QString, text);
    QFETCH(int, unchangedCharacters);
    QFETCH(QStringList, byDefault);
    QFETCH(QStringList, switched);

    // Both lines are shaped at 100 pixels to the em. The plain line passes an empty style so that
    // it shows the font's default features.
    const auto face = ShapingFace::open(featuresFont, 0);
    QVERIFY(face);
    const qreal size = 100;
    TextStyle style;
    style.features.insert(tag, on);
    const ShapedLine plain = ShapedText::shape(*face, text, size, {});
    const ShapedLine featured = ShapedText::shape(*face, text, size, style);
    QCOMPARE(glyphNames(*face, plain), byDefault);
    QCOMPARE(glyphNames(*face, featured), switched);

    // Pixels: the same over the unchanged characters, different after them.
    const qreal unchangedWidth = plain.glyphs.value(unchangedCharacters).position.x();
    // Flooring puts a column that is only partly covered by the unchanged glyphs on the changed
    // side. When no character changes, the split is unused.
    const int split = unchangedCharacters < text.size() ? int(std::floor(unchangedWidth)) : 0;
    const QImage before = draw(plain);
    const QImage after = draw(featured);
    if (unchangedCharacters < text.size()) {
        QVERIFY(sameColumns(before, after, 0, split));
        // Somewhere past the split the two images must differ. For "kern" that is because the b
        // moves, not because a glyph is swapped.
        QVERIFY(!sameColumns(before, after, split, std::max(before.width(), after.width())));
    } else {
        QVERIFY(sameColumns(before, after, 0, std::max(before.width(), after.width())));
    }
    if (tag == u"kern") // a b 100 units further right: 10 pixels at 100 pixels to the em
        QCOMPARE(featured.glyphs[2].position.x() - plain.glyphs[2].position.x(), 10.0);
}

void ShapedTextTest::axisValues_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("advanceOfA"); // pixels at 100 pixels to the em
    QTest::addColumn<int>("inkChange");     // -1 less ink than at the default, 0 the same, 1 more

    // At 400, the weight axis default, the a keeps its plain advance of 60.
    QTest::newRow("weight at its default") << u"wght"_s << 400.0 << 60.0 << 0;
    QTest::newRow("heaviest") << u"wght"_s << 900.0 << 75.0 << 1;
    QTest::newRow("lightest") << u"wght"_s << 100.0 << 55.0 << -1;
    // 650 lies halfway from 400 to 900, so the advance is 60 + 0.5 × (75 − 60) = 67.5.
    QTest::newRow("halfway to the heaviest") << u"wght"_s << 650.0 << 67.5 << 1;
    QTest::newRow("narrowest") << u"wdth"_s << 75.0 << 45.0 << -1;
    // 2000 is clamped to the axis maximum of 900, which gives the same 75 as the heaviest row.
    QTest::newRow("past the maximum, clamped") << u"wght"_s << 2000.0 << 75.0 << 1;
    // An unknown axis is ignored, so both the advance and the pixels match the default.
    QTest::newRow("an axis the font lacks") << u"GRAD"_s << 50.0 << 60.0 << 0;
}

void ShapedTextTest::axisValues()
{
    QFETCH(QString, tag);
    QFETCH(double, value);
    QFETCH(double, advanceOfA);
    QFETCH(int, inkChange);

    const auto face = ShapingFace::open(variableFont, 0);
    QVERIFY(face);
    TextStyle style;
    style.axes.insert(tag, value);
    // The width of a one-glyph line is the advance of that a, which is what advanceOfA is compared
    // against.
    const ShapedLine plain = ShapedText::shape(*face, u"a"_s, 100, {});
    const ShapedLine varied = ShapedText::shape(*face, u"a"_s, 100, style);
    // Axes change outlines and advances, never which glyph.
    QCOMPARE(varied.glyphs.size(), 1);
    QCOMPARE(varied.glyphs[0].id, plain.glyphs[0].id);
    QCOMPARE(varied.width, advanceOfA);

    const QImage before = draw(plain);
    const QImage after = draw(varied);
    const int inkBefore = inkIn(before, 0, before.width());
    const int inkAfter = inkIn(after, 0, after.width());
    // The subtraction of the two comparisons gives -1, 0 or 1, matching the column's encoding.
    QCOMPARE((inkAfter > inkBefore) - (inkAfter < inkBefore), inkChange);
    if (inkChange == 0)
        QVERIFY(sameColumns(before, after, 0, std::max(before.width(), after.width())));
    else if (tag == u"wght") // the font's weight moves right edges only: the left stays
        QVERIFY(sameColumns(before, after, 0, 10));
    else // narrower: the left edge moves in too
        QVERIFY(!sameColumns(before, after, 0, 10));
}

void ShapedTextTest::layoutFitsTheWidth_data()
{
    QTest::addColumn<ShapedText::Fit>("fit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("lastGlyphs"); // the last line's glyph names, joined

    // Each word "abc" is 180 pixels at 100 to the em, a space 30.
    QTest::newRow("fits on one line") << ShapedText::Fit::Wrap << u"abc abc"_s << 400.0 << 1 << u"a b c space a b c"_s;
    // Two words and a space make 180 + 30 + 180 = 390, which fits within 400. Another space and
    // word would reach 600, so the third word moves to a second line.
    QTest::newRow("wraps between words") << ShapedText::Fit::Wrap << u"abc abc abc"_s << 400.0 << 2 << u"a b c"_s;
    // "abcabc" is 360 pixels, more than 200, but it is not split; it fills line one and "a" goes
    // to line two.
    QTest::newRow("a word wider than the line stays whole") << ShapedText::Fit::Wrap << u"abcabc a"_s << 200.0 << 2
                                                           << u"a"_s;
    QTest::newRow("a new line breaks") << ShapedText::Fit::Wrap << u"a\nb"_s << 400.0 << 2 << u"b"_s;
    QTest::newRow("elided with dots where there is no ellipsis")
        << ShapedText::Fit::Elide << u"abc abc abc"_s << 400.0 << 1 << u"a b c space a period period period"_s;
    // A width of 0 sets no limit, so nothing is elided and the text stays on one line.
    QTest::newRow("no width, one line") << ShapedText::Fit::Elide << u"abc abc"_s << 0.0 << 1
                                        << u"a b c space a b c"_s;
}

void ShapedTextTest::layoutFitsTheWidth()
{
    QFETCH(ShapedText::Fit, fit);
    QFETCH(QString, text);
    QFETCH(qreal, width);
    QFETCH(int, lines);
    QFETCH(QString, lastGlyphs);

    const auto face = ShapingFace::open(variableFont, 0);
    QVERIFY(face);
    const QList<ShapedLine> laidOut = ShapedText::layout(*face, text, 100, {}, width, fit);
    QCOMPARE(laidOut.size(), lines);
    QCOMPARE(glyphNames(*face, laidOut.last()).join(u' '), lastGlyphs);
    for (const ShapedLine &line : laidOut) {
        // The width check is skipped for single-glyph lines and for the text with the overlong
        // word, because a whole word may exceed the width.
        if (width > 0 && line.glyphs.size() > 1 && !text.contains(u"abcabc"_s))
            QVERIFY2(line.width <= width, qPrintable(QString::number(line.width)));
        // Each line is expected to report the same ascent of 80 and descent of 20 pixels.
        QCOMPARE(line.ascent, 80.0);
        QCOMPARE(line.descent, 20.0);
    }
    const QImage image = ShapedText::render(laidOut, Qt::black);
    // Each line adds 100 pixels, its ascent plus its descent, to the rendered height.
    QCOMPARE(image.height(), 100 * lines);
}

void ShapedTextTest::unreadableFonts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("faceIndex");

    QTest::newRow("missing file") << QStringLiteral(SCRIVA_TEST_DATA "/specimen/none.ttf") << 0;
    QTest::newRow("not a font") << QStringLiteral(SCRIVA_TEST_DATA "/specimen/make-fixtures.py") << 0;
    // The file is a valid font, but index 1 is expected to name no face in it.
    QTest::newRow("no such face") << variableFont << 1;
}

void ShapedTextTest::unreadableFonts()
{
    QFETCH(QString, path);
    QFETCH(int, faceIndex);
    QString error;
    // Every failure must both make open evaluate to false and fill in the error text.
    QVERIFY(!ShapingFace::open(path, faceIndex, &error));
    QVERIFY(!error.isEmpty());
}

// Rendering into QImage needs no GUI application, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(ShapedTextTest)
#include "shapedtexttest.moc"
