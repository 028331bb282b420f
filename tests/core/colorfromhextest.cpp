/*
 * Table-driven check of colorFromHex. Each row gives an input text and the four 8-bit channels it
 * should produce, and convert() fetches a row, converts it, and compares the spec, the channels
 * and the float red channel. The rows pin down how digits are trimmed, padded and cut, and where
 * opacity sits. They also show that length is counted in user-visible characters rather than
 * UTF-16 units.
 */
#include "catalog/colorfromhex.h"

#include <QTest>

class ColorFromHexTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void convert_data();
    void convert();
};

void ColorFromHexTest::convert_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<int>("alpha");

    // Empty or hash-only input falls back to opaque white, while unreadable digits (the zz row)
    // give opaque black; both are still valid Rgb colours.
    QTest::newRow("empty is opaque white") << "" << 255 << 255 << 255 << 255;
    QTest::newRow("lone hash is opaque white") << "#" << 255 << 255 << 255 << 255;
    QTest::newRow("rgb") << "#1E90FF" << 30 << 144 << 255 << 255;
    QTest::newRow("rgba: opacity is the last pair") << "#80FF0000" << 128 << 255 << 0 << 0;
    QTest::newRow("three digits repeat the last") << "#FFF" << 255 << 255 << 255 << 255;
    QTest::newRow("grey and opacity, lower case") << "#abc" << 0xAB << 0xAB << 0xAB << 0xCC;
    QTest::newRow("grey") << "7f" << 0x7F << 0x7F << 0x7F << 255;
    // Only the first eight digits are used: 11, 22 and 33 become red, green and blue, 44 becomes
    // opacity, and the rest is ignored.
    QTest::newRow("eleven characters: padded, cut to eight") << "#11223344556" << 0x11 << 0x22 << 0x33 << 0x44;
    QTest::newRow("surrounding white space and line breaks") << " \n\t#1E90FF \r\n" << 30 << 144 << 255 << 255;
    QTest::newRow("space after hash skipped by the scanner, still counted") << "# 12" << 0x01 << 0x01 << 0x01 << 0x22;
    QTest::newRow("second hash is kept: nothing read") << "##FF" << 0 << 0 << 0 << 0;
    QTest::newRow("two non-hex characters: opaque black") << "zz" << 0 << 0 << 0 << 255;
    QTest::newRow("0x prefix in four characters") << "0x12" << 0 << 0 << 0 << 0x12;
    QTest::newRow("digits stop at the first non-hex") << "#12G456" << 0 << 0 << 0x12 << 255;
    QTest::newRow("graphemes, not code units: e + combining accent counts once")
        << QString::fromUtf8("e\u0301F") << 0x0E << 0x0E << 0x0E << 255;
    QTest::newRow("emoji counts as one character") << QString::fromUtf8("\U0001F600A") << 0 << 0 << 0 << 255;
    QTest::newRow("no break space trimmed") << QString::fromUtf8("\u00A0#000000\u00A0") << 0 << 0 << 0 << 255;
    QTest::newRow("U+FEFF is a character, not white space")
        << QString(QChar(0xFEFF)) + QStringLiteral("#1E90FF") << 0 << 0 << 0 << 0;
    QTest::newRow("line and paragraph separators are white space")
        << QString::fromUtf8("\u2028#1E90FF\u2029") << 30 << 144 << 255 << 255;
    QTest::newRow("full-width digits are not hex") << QString::fromUtf8("\uFF11\uFF12") << 0 << 0 << 0 << 255;
}

void ColorFromHexTest::convert()
{
    QFETCH(QString, code);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(int, alpha);

    const QColor c = colorFromHex(code);
    // The spec must be Rgb, so an invalid colour fails here even in rows that expect all-zero
    // channels, such as the doubled hash.
    QCOMPARE(c.spec(), QColor::Rgb);
    QCOMPARE(c.red(), red);
    QCOMPARE(c.green(), green);
    QCOMPARE(c.blue(), blue);
    QCOMPARE(c.alpha(), alpha);
    // redF must equal red/255 as a float, so a colour whose channel held more than 8-bit precision
    // fails here even when red() rounds to the expected value.
    QCOMPARE(c.redF(), float(red / 255.0));
}

QTEST_GUILESS_MAIN(ColorFromHexTest)
#include "colorfromhextest.moc"
