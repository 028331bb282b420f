/*
 * Checks how the fonts catalogue is decoded, loaded and looked up, through a set of Qt Test
 * data-driven slots. Most rows build JSON by textual replacement on one sample pack. Each row is
 * passed to decodeFontsPacks, or written as fonts.json into a temporary bundle folder that
 * loadPacks, Bundle::urlForResource or CustomFont::fontURLs then read. Expected stdout lines are
 * compared through StdoutCapture, which each test restores before its checks. The last test drives
 * Catalogue's background loading, its hold after the first packs and its signal.
 */
#include "catalog/catalogue.h"
#include "catalog/fontspack.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <sys/stat.h>

namespace {

// One complete pack with one font whose file list repeats "A". Many rows derive their variants by
// replacing substrings of this text, such as "Hi", "OFL", "28", "p.one", "Sans" or the `"A"}` that
// ends it, and QByteArray::replace changes every occurrence. Editing these values can therefore
// change what a row tests without any error.
const char *const kPack = R"({"fonts":[{"name":"Sans","license":"OFL","extension":"ttf","files":["A","B","A"]}],
 "name":"One","productId":"p.one","previewText":"Hi","previewBackgroundColor":"#FFF",
 "previewTextColor":"#000","previewTextSize":28,"previewTextFamilyName":"A"})";

QByteArray catalogWith(const QByteArray &pack)
{
    // The argument is spliced in as it stands, so several packs must already be joined by commas,
    // as in the rows that add `","` between copies of kPack.
    return "{\"packs\":[" + pack + "]}";
}

// `levels` arrays, one inside the other, around a number.
QByteArray nestedArrays(int levels)
{
    // For example, nestedArrays(2) gives "[[1]]". Each level adds one array to the nesting depth
    // that the decoder limits.
    return QByteArray(levels, '[') + '1' + QByteArray(levels, ']');
}

// Builds a one-pack catalogue from kPack with every occurrence of `from` replaced by `to`.
QByteArray packReplacing(const QByteArray &from, const QByteArray &to)
{
    QByteArray pack(kPack);
    // Catches a replacement that matches nothing and would leave the row testing the unchanged
    // pack. The check only runs in builds where Q_ASSERT is active.
    Q_ASSERT(pack.contains(from));
    return catalogWith(pack.replace(from, to));
}

// Opening with WriteOnly truncates an existing file, so a second call replaces the catalogue
// rather than appending to it, as loadIsFreshEachCall needs.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // QVERIFY returns only from this helper. The failure is recorded, but the caller goes on
    // without the file.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Each slot with a _data partner runs once per row that the partner adds, and the slot fetches
// that row's columns by name and type.
class CatalogTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void decode_data();
    void decode();
    void decodedValues();
    void previewTextSize_data();
    void previewTextSize();
    void longTextsDecoded_data();
    void longTextsDecoded();
    void escapesDecoded_data();
    void escapesDecoded();
    void identity();
    void derivedLists();
    void loadLogLines_data();
    void loadLogLines();
    void byteOrderMarkIsACharacter_data();
    void byteOrderMarkIsACharacter();
    void loadIsFreshEachCall();
    void catalogueFoundAsResource_data();
    void catalogueFoundAsResource();
    void resourceLookupStaysInFolder_data();
    void resourceLookupStaysInFolder();
    void fontURLsKeepAbsentEntries();
    void shippedCatalogLoads();
    void largeCatalogueLoads_data();
    void largeCatalogueLoads();
    void catalogueReadsInBackgroundWithoutLicences();
};

void CatalogTest::decode_data()
{
    QTest::addColumn<QByteArray>("json");
    // A count of -1 means decodeFontsPacks must return no value. Any other count is the number of
    // packs expected.
    QTest::addColumn<int>("packs"); // -1: refused

    QTest::newRow("one pack") << catalogWith(kPack) << 1;
    QTest::newRow("empty packs") << QByteArray(R"({"packs":[]})") << 0;
    // Removes the only font object, which leaves `"fonts":[]`, and a pack with no fonts is still
    // accepted.
    QTest::newRow("pack without fonts") << packReplacing(R"({"name":"Sans","license":"OFL","extension":"ttf","files":["A","B","A"]})", "") << 1;
    // Unknown members are added at the root ("v"), in the font ("x" before "files") and in the
    // pack ("extra" before "name"). Their values include an object and null.
    QTest::newRow("unknown members ignored at every level")
        << QByteArray(R"({"v":2,"packs":[)" + QByteArray(kPack).replace(R"("files":)", R"("x":{"y":[1]},"files":)").replace(R"("name":"One")", R"("extra":null,"name":"One")") + "]}") << 1;

    // The later "name":5, "previewTextSize":"x" and second "license":null have the wrong types but
    // are ignored, because only the first occurrence is read.
    QTest::newRow("repeated members: the first counts")
        << packReplacing(R"("previewTextFamilyName":"A")", R"("previewTextFamilyName":"A","name":5,"previewTextSize":"x")").replace(R"("license":"OFL")", R"("license":"OFL","license":null)") << 1;
    // The first occurrence is read even when it has the wrong type, so the valid later "name" does
    // not rescue the pack.
    QTest::newRow("repeated member, the first of the wrong type") << packReplacing(R"("name":"One")", R"("name":5,"name":"One")") << -1;
    QTest::newRow("escaped names of a pack's members") << packReplacing(R"("previewText":)", R"("previewT\u0065xt":)") << 1;
    // The leading comma is removed along with the member so that what remains is still valid JSON
    // and only the missing member causes the refusal.
    QTest::newRow("missing member") << packReplacing(R"(,"previewTextFamilyName":"A")", "") << -1;
    QTest::newRow("missing font member") << packReplacing(R"("license":"OFL",)", "") << -1;
    QTest::newRow("null text") << packReplacing(R"("Hi")", "null") << -1;
    QTest::newRow("number for a text") << packReplacing(R"("Hi")", "5") << -1;
    QTest::newRow("object for an array") << packReplacing(R"(["A","B","A"])", "{}") << -1;
    QTest::newRow("number in files") << packReplacing(R"(["A","B","A"])", R"(["A",2])") << -1;
    QTest::newRow("member names are case sensitive") << packReplacing(R"("productId")", R"("productID")") << -1;
    QTest::newRow("packs not an array") << QByteArray(R"({"packs":{}})") << -1;
    QTest::newRow("root an array") << QByteArray("[]") << -1;
    QTest::newRow("no packs member") << QByteArray("{}") << -1;
    QTest::newRow("empty document") << QByteArray("") << -1;
    // chopped(3) removes the closing `}]}`, leaving the root object and packs array unclosed.
    QTest::newRow("truncated") << catalogWith(kPack).chopped(3) << -1;
    QTest::newRow("trailing garbage") << catalogWith(kPack) + " x" << -1;
    QTest::newRow("bad literal in an ignored member") << QByteArray(R"({"x":tru,"packs":[]})") << -1;
    // The syntax between and around the values.
    QTest::newRow("escaped member name") << QByteArray(R"({"pack\u0073":[]})") << 0;
    // The second "packs" would be refused as an object, but it is never read as the catalogue.
    QTest::newRow("first of two packs members counts") << QByteArray(R"({"packs":[],"packs":{}})") << 0;
    // Unlike the row above, the ignored second member has a syntax error, and syntax is checked
    // for the whole document.
    QTest::newRow("a later packs member must still be JSON") << QByteArray(R"({"packs":[],"packs":[1,]})") << -1;
    // Brackets, braces and escaped quotes inside string values must not be taken for structure.
    // This holds both in a skipped root member and inside a pack's previewText.
    QTest::newRow("brackets and quotes inside strings")
        << QByteArray(R"({"x":"]}\"\\","packs":[)" + QByteArray(kPack).replace("Hi", R"(}]\\\" [{)") + "]}") << 1;
    QTest::newRow("white space everywhere") << QByteArray(" \r\n\t{ \"packs\" \n:\t[ " + QByteArray(kPack) + " ] } \n") << 1;
    QTest::newRow("comma after the last pack") << catalogWith(QByteArray(kPack) + ",") << -1;
    QTest::newRow("comma after the last member") << QByteArray(R"({"packs":[],})") << -1;
    QTest::newRow("member name not a string") << QByteArray(R"({packs:[]})") << -1;
    QTest::newRow("missing colon") << QByteArray(R"({"packs" []})") << -1;
    QTest::newRow("unclosed string in a pack") << catalogWith(QByteArray(kPack).replace("\"Hi\"", "\"Hi")) << -1;
    // Replaces the `]` that closes the files array with `}`, so a bracket is closed by the wrong
    // kind.
    QTest::newRow("bracket of the wrong kind") << catalogWith(QByteArray(kPack).replace("]}],", "}}],")) << -1;
    QTest::newRow("bad literal deep in an ignored member") << QByteArray(R"({"x":{"y":[nul]},"packs":[]})") << -1;
    QTest::newRow("root closed twice") << QByteArray(R"({"packs":[]}})") << -1;
    // Only the second pack has previewTextSize as a string, yet the whole catalogue is refused
    // rather than just that pack being dropped.
    QTest::newRow("one bad pack spoils all") << QByteArray("{\"packs\":[" + QByteArray(kPack) + "," + QByteArray(kPack).replace("28", "\"28\"") + "]}") << -1;
    // Values that are not read are checked all the same.
    QTest::newRow("number with a leading zero in an ignored member") << QByteArray(R"({"x":01,"packs":[]})") << -1;
    QTest::newRow("number run into a letter in an ignored member") << QByteArray(R"({"x":1x,"packs":[]})") << -1;
    QTest::newRow("minus alone in an ignored member") << QByteArray(R"({"x":-,"packs":[]})") << -1;
    QTest::newRow("number beyond a double in an ignored member") << QByteArray(R"({"x":1e400,"packs":[]})") << -1;
    // Numbers are held to what the parser can hold, alike wherever they lie.
    QTest::newRow("integer beyond 64 bits in an ignored member") << QByteArray(R"({"x":18446744073709551616,"packs":[]})") << -1;
    QTest::newRow("integer beyond 64 bits in an ignored array") << QByteArray(R"({"x":[18446744073709551616],"packs":[]})") << -1;
    // These are the extremes that must still fit: the largest unsigned and the smallest signed
    // 64-bit integer, each in an ignored value.
    QTest::newRow("largest unsigned 64-bit integer in an ignored member") << QByteArray(R"({"x":[18446744073709551615],"y":-9223372036854775808,"packs":[]})") << 0;
    QTest::newRow("unknown escape in an ignored member") << QByteArray(R"({"x":"\q","packs":[]})") << -1;
    QTest::newRow("raw tab in an ignored string") << QByteArray("{\"x\":\"a\tb\",\"packs\":[]}") << -1;
    QTest::newRow("bad escape deep in an ignored member") << QByteArray(R"({"x":{"y":["\ud800"]},"packs":[]})") << -1;
    // After the string "x", a colon where a comma or closing brace belongs is a syntax error, even
    // in a member that is skipped.
    QTest::newRow("string and colon for an ignored member's value") << QByteArray(R"({"packs":[],"a":"x":"y"}})") << -1;
    QTest::newRow("string and colon for an ignored member of a pack") << packReplacing(R"("name":"One")", R"("name":"One","a":"x":"y"})") + "}" << -1;
    QTest::newRow("ignored values of every kind")
        << QByteArray(R"({"a":"s","b":-1.5e-3,"c":true,"d":false,"e":null,"f":{},"g":[],"h":{"i":[{"j":null}]},"packs":[]})") << 0;

    // However deep, nesting is never followed by recursion: past one limit, the
    // same wherever the nesting lies (1,023 arrays and objects around a value,
    // counting those of the catalogue itself), a file is refused.
    const auto inRoot = [](const QByteArray &value) { return "{\"x\":" + value + ",\"packs\":[]}"; };
    // The lambdas place the nested value at three depths. Counting one for each enclosing
    // container gives 1 for the root alone, 3 for root, packs array and pack, and 5 for those plus
    // the fonts array and font object. So 1,022 + 1, 1,020 + 3 and 1,018 + 5 each make the 1,023
    // allowed, and one more array in any place is refused.
    const auto inPack = [](const QByteArray &value) { return packReplacing(R"("name":"One")", R"("name":"One","x":)" + value); };
    const auto inFont = [](const QByteArray &value) { return packReplacing(R"("name":"Sans")", R"("name":"Sans","x":)" + value); };
    QTest::newRow("1,022 arrays in a member of the root") << inRoot(nestedArrays(1022)) << 0;
    QTest::newRow("1,023 arrays in a member of the root") << inRoot(nestedArrays(1023)) << -1;
    QTest::newRow("1,020 arrays in an ignored member of a pack") << inPack(nestedArrays(1020)) << 1;
    QTest::newRow("1,021 arrays in an ignored member of a pack") << inPack(nestedArrays(1021)) << -1;
    QTest::newRow("1,018 arrays in an ignored member of a font") << inFont(nestedArrays(1018)) << 1;
    QTest::newRow("1,019 arrays in an ignored member of a font") << inFont(nestedArrays(1019)) << -1;
    // Nested objects count toward the same limit as arrays.
    QTest::newRow("1,500 objects in an ignored member")
        << inPack(QByteArray("{\"a\":").repeated(1500) + "1" + QByteArray(1500, '}')) << -1;
    QTest::newRow("1,500 arrays in an ignored member") << inRoot(nestedArrays(1500)) << -1;
    QTest::newRow("500,000 arrays in an ignored member") << inRoot(nestedArrays(500000)) << -1;
    // These arrays are never closed. Whether depth or the truncated end is met first, the document
    // is refused.
    QTest::newRow("500,000 arrays opened in an ignored member") << inRoot(QByteArray(500000, '[')) << -1;
    QTest::newRow("1,500 arrays for the packs") << QByteArray("{\"packs\":" + nestedArrays(1500) + "}") << -1;
    // The deep nesting replaces the whole fonts array value, so the limit holds where the decoder
    // expects fonts, not only in ignored members.
    QTest::newRow("500,000 arrays for a pack's fonts") << packReplacing(R"([{"name":"Sans","license":"OFL","extension":"ttf","files":["A","B","A"]}])", nestedArrays(500000)) << -1;
    QTest::newRow("500,000 arrays for a font's files") << packReplacing(R"(["A","B","A"])", nestedArrays(500000)) << -1;
}

void CatalogTest::decode()
{
    QFETCH(QByteArray, json);
    QFETCH(int, packs);
    // Parsed in place, with room for the parser's padding after the data, and from
    // a copy without it: the same documents refused, the same packs kept.
    std::optional<FontsPacks> first;
    // The padded pass reserves spare capacity after the data, and squeeze removes it for the other
    // pass. The row must give the same verdict and, where accepted, the same fonts and preview
    // texts both ways.
    for (const bool padded : {true, false}) {
        QByteArray bytes = json;
        if (padded)
            bytes.reserve(bytes.size() + 128);
        else
            bytes.squeeze();
        const std::optional<FontsPacks> decoded = decodeFontsPacks(bytes);
        QCOMPARE(decoded.has_value(), packs >= 0);
        if (!decoded)
            continue;
        QCOMPARE(decoded->packs.size(), packs);
        // On the first pass `first` is still empty, so packs are only compared on the second pass
        // against what the first one kept.
        if (first) {
            for (qsizetype i = 0; i < packs; ++i) {
                QCOMPARE(decoded->packs[i].fonts, first->packs[i].fonts);
                QCOMPARE(decoded->packs[i].previewText, first->packs[i].previewText);
            }
        }
        first = decoded;
    }
}

void CatalogTest::decodedValues()
{
    const auto decoded = decodeFontsPacks(QByteArray(R"({"packs":[)") + QByteArray(kPack).replace("Hi", R"(H\u00e9 \"\ud83d\ude00\")") + "]}");
    QVERIFY(decoded);
    const FontsPack &p = decoded->packs.first();
    QCOMPARE(p.name, u"One");
    QCOMPARE(p.productId, u"p.one");
    QCOMPARE(p.previewText, QString::fromUtf8("H\u00e9 \"\U0001F600\""));
    QCOMPARE(p.previewBackgroundColor, u"#FFF");
    QCOMPARE(p.previewTextColor, u"#000");
    QCOMPARE(p.previewTextSize, 28);
    QCOMPARE(p.previewTextFamilyName, u"A");
    QCOMPARE(p.fonts.size(), 1);
    QCOMPARE(p.fonts[0].name, u"Sans");
    QCOMPARE(p.fonts[0].license, u"OFL");
    QCOMPARE(p.fonts[0].extension, u"ttf");
    QCOMPARE(p.fonts[0].files, (QList<QString>{"A", "B", "A"}));

    // Of a member written twice, the first occurrence counts.
    const auto repeated = decodeFontsPacks(
        packReplacing(R"("name":"One")", R"("name":"One","name":"Two")").replace(R"("extension":"ttf")", R"("extension":"ttf","extension":"otf")"));
    QVERIFY(repeated);
    QCOMPARE(repeated->packs[0].name, u"One");
    QCOMPARE(repeated->packs[0].fonts[0].extension, u"ttf");
}

// The size is a signed 64-bit integer, in whichever notation it is written: a
// fraction or an exponent is allowed when the value is a whole number, and the
// value is read exactly, not through a double.
void CatalogTest::previewTextSize_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qint64>("size");

    // These constants give the exact bounds a size must meet, which the rows below test with one
    // value past each end.
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    QTest::newRow("integer") << QByteArray("28") << true << qint64(28);
    QTest::newRow("negative zero") << QByteArray("-0") << true << qint64(0);
    QTest::newRow("fraction of zeros") << QByteArray("28.000") << true << qint64(28);
    QTest::newRow("exponent") << QByteArray("2.8E+1") << true << qint64(28);
    QTest::newRow("negative exponent") << QByteArray("2800e-2") << true << qint64(28);
    // The exponent is far beyond what a double can scale, yet zero times any power of ten is zero,
    // so it is accepted.
    QTest::newRow("zero with a large exponent") << QByteArray("0e9999") << true << qint64(0);
    QTest::newRow("largest") << QByteArray("9223372036854775807") << true << max;
    QTest::newRow("smallest") << QByteArray("-9223372036854775808") << true << min;
    QTest::newRow("largest with a fraction") << QByteArray("9223372036854775807.0") << true << max;
    QTest::newRow("smallest with a fraction") << QByteArray("-9223372036854775808.0") << true << min;
    // 9.223372036854775807 × 10^18 is exactly the largest qint64 and must come out exact. A double
    // cannot hold that value.
    QTest::newRow("largest with an exponent") << QByteArray("9.223372036854775807e18") << true << max;
    QTest::newRow("1e18") << QByteArray("1e18") << true << qint64(1000000000000000000);
    QTest::newRow("1e18 with a fraction") << QByteArray("1000000000000000000.0") << true << qint64(1000000000000000000);

    QTest::newRow("a half") << QByteArray("28.5") << false << qint64(0);
    // As a double this would round to exactly 28, so refusing it shows the fraction is checked
    // digit by digit.
    QTest::newRow("a fraction beyond a double's precision") << QByteArray("28.000000000000000001") << false << qint64(0);
    // 1e-1 is 0.1, not a whole number.
    QTest::newRow("below one") << QByteArray("1e-1") << false << qint64(0);
    QTest::newRow("one beyond the largest") << QByteArray("9223372036854775808") << false << qint64(0);
    QTest::newRow("one beyond the smallest") << QByteArray("-9223372036854775809") << false << qint64(0);
    QTest::newRow("one beyond the largest, with a fraction") << QByteArray("9223372036854775808.0") << false << qint64(0);
    QTest::newRow("one beyond the smallest, with a fraction") << QByteArray("-9223372036854775809.0") << false << qint64(0);
    QTest::newRow("1e19") << QByteArray("1e19") << false << qint64(0);
    QTest::newRow("beyond 64 unsigned bits") << QByteArray("18446744073709551616") << false << qint64(0);
    QTest::newRow("beyond a double") << QByteArray("1e400") << false << qint64(0);
    QTest::newRow("string") << QByteArray(R"("28")") << false << qint64(0);
    QTest::newRow("boolean") << QByteArray("true") << false << qint64(0);
    QTest::newRow("null") << QByteArray("null") << false << qint64(0);
    QTest::newRow("array") << QByteArray("[28]") << false << qint64(0);
}

void CatalogTest::previewTextSize()
{
    QFETCH(QByteArray, written);
    QFETCH(bool, accepted);
    QFETCH(qint64, size);
    // Spaces around the value make sure white space after a number is accepted, including after an
    // exponent or a fraction.
    const auto decoded = decodeFontsPacks(packReplacing(R"("previewTextSize":28)", "\"previewTextSize\": " + written + " "));
    QCOMPARE(decoded.has_value(), accepted);
    if (decoded)
        QCOMPARE(decoded->packs[0].previewTextSize, size);
}

// Long texts, with characters of several bytes amid ASCII and U+FEFF anywhere,
// come out as written.
void CatalogTest::longTextsDecoded_data()
{
    QTest::addColumn<QString>("text");

    // These characters take one, two, three and four bytes in UTF-8 (a, é, €, the smiley), plus
    // U+FEFF as raw text.
    const QString a(u'a');
    const QString e(QChar(0xE9));
    const QString euro(QChar(0x20AC));
    const QString bom(QChar(0xFEFF));
    const QString smiley = QString::fromUtf8("\xF0\x9F\x98\x80");
    // The length is 1,003 ASCII bytes, so the text ends part way through a block.
    QTest::newRow("ASCII, not a whole number of blocks") << a.repeated(1000) + "xyz";
    QTest::newRow("one character amid ASCII") << a.repeated(100) + e + a.repeated(100);
    // The placements put a multi-byte sequence right at a block's edge. With 31 or 30 leading a's,
    // the bytes of é or of the smiley fall on both sides of it.
    QTest::newRow("two bytes across a block's edge") << a.repeated(31) + e + a.repeated(200);
    QTest::newRow("four bytes across a block's edge") << a.repeated(30) + smiley + a.repeated(200);
    QTest::newRow("U+FEFF first, amid and last") << bom + a.repeated(200) + bom + a.repeated(40) + bom;
    QTest::newRow("runs of other characters longer than a block")
        << euro.repeated(50) + a.repeated(64) + smiley.repeated(20) + a.repeated(33);
    QTest::newRow("other characters last") << a.repeated(200) + e;
}

void CatalogTest::longTextsDecoded()
{
    QFETCH(QString, text);
    // The same text replaces the licence "OFL" and the preview text "Hi". The raw UTF-8 is
    // written, so no escapes are involved.
    const auto decoded = decodeFontsPacks(packReplacing("OFL", text.toUtf8()).replace("\"Hi\"", '"' + text.toUtf8() + '"'));
    QVERIFY(decoded);
    QCOMPARE(decoded->packs[0].fonts[0].license, text);
    QCOMPARE(decoded->packs[0].previewText, text);
}

// Strings written with escapes, short and long, decoded in every member that keeps
// text; an escape JSON does not have refuses the catalogue.
void CatalogTest::escapesDecoded_data()
{
    QTest::addColumn<QByteArray>("written");
    // An empty expected text means the catalogue must be refused. No accepted row decodes to an
    // empty string.
    QTest::addColumn<QString>("text"); // empty: refused

    const QByteArray a31 = QByteArray(31, 'a');
    QTest::newRow("every short escape") << QByteArray(R"(\" \\ \/ \b \f \n \r \t)") << QString("\" \\ / \b \f \n \r \t");
    QTest::newRow("\\u escapes") << QByteArray(R"(\u0041\u00e9\u20AC\ud83d\ude00\u0000\ufeff)")
                                 << QString::fromUtf16(u"A\u00e9\u20ac") + QString::fromUtf8("\xF0\x9F\x98\x80") + QChar(0) + QChar(0xFEFF);
    QTest::newRow("escapes at a block's edge in a long text")
        << a31 + R"(\n)" + a31 + R"(\"x\u00e9)" + QByteArray(64, 'b') + R"(\\)"
        << QString(a31) + "\n" + QString(a31) + QString::fromUtf16(u"\"x\u00e9") + QString(64, u'b') + "\\";
    QTest::newRow("characters of several bytes between escapes")
        << QByteArray(40, 'c') + "\xC3\xA9\\n\xE2\x82\xAC\\t" + QByteArray(40, 'c')
        << QString(40, u'c') + QString::fromUtf16(u"\u00e9\n\u20ac\t") + QString(40, u'c');
    QTest::newRow("lone high surrogate") << QByteArray(R"(x\ud83d)") << QString();
    QTest::newRow("high surrogate before another character") << QByteArray(R"(\ud83d\u0041)") << QString();
    QTest::newRow("lone low surrogate") << QByteArray(R"(\ude00x)") << QString();
    QTest::newRow("unknown escape") << QByteArray(R"(\x41)") << QString();
    // 62 plain bytes come first, so the bad hexadecimal digit is met past the start of a long
    // text.
    QTest::newRow("bad hexadecimal digit") << QByteArray(a31 + a31 + R"(\u00g1)") << QString();
}

void CatalogTest::escapesDecoded()
{
    QFETCH(QByteArray, written);
    QFETCH(QString, text);
    QByteArray pack(kPack);
    // The written string replaces the preview text, the licence and the font name, so each member
    // that keeps text decodes it.
    pack.replace("\"Hi\"", '"' + written + '"').replace("\"OFL\"", '"' + written + '"').replace("\"Sans\"", '"' + written + '"');
    // A licence not kept is checked all the same.
    for (const PackFields fields : {PackFields::All, PackFields::WithoutLicences}) {
        const auto decoded = decodeFontsPacks(catalogWith(pack), fields);
        QCOMPARE(decoded.has_value(), !text.isEmpty());
        if (decoded) {
            QCOMPARE(decoded->packs[0].previewText, text);
            // With PackFields::WithoutLicences the licence comes out empty, even though its text
            // was still checked.
            QCOMPARE(decoded->packs[0].fonts[0].license, fields == PackFields::All ? text : QString());
            QCOMPARE(decoded->packs[0].fonts[0].name, text);
        }
    }
    // Only in the licence: not kept, it still refuses the catalogue.
    QByteArray inLicence(kPack);
    inLicence.replace("\"OFL\"", '"' + written + '"');
    QCOMPARE(decodeFontsPacks(catalogWith(inLicence), PackFields::WithoutLicences).has_value(), !text.isEmpty());
}

void CatalogTest::identity()
{
    // The test expects packs to compare and hash by productId alone. Name and previewTextSize
    // differ between a and b, yet the set holds one element, and changing productId makes them
    // unequal.
    FontsPack a;
    a.productId = "p";
    a.name = "First";
    FontsPack b = a;
    b.name = "Second";
    b.previewTextSize = 9;
    QCOMPARE(a, b);
    QCOMPARE(qHash(a), qHash(b));
    QCOMPARE(QSet<FontsPack>({a, b}).size(), 1);
    b.productId = "q";
    QVERIFY(a != b);

    // Fonts, unlike packs, compare at least their file lists and licences.
    const CustomFont f{"n", "l", "ttf", {"A", "B"}};
    CustomFont g = f;
    QCOMPARE(f, g);
    g.files = {"A", "B", "C"};
    QVERIFY(f != g);
    g = f;
    g.license = "other";
    QVERIFY(f != g);
}

void CatalogTest::derivedLists()
{
    FontsPack pack;
    QCOMPARE(pack.fileCount(), 0);
    QVERIFY(pack.fileNames().isEmpty());
    // Three fonts have three, zero and two files. fileNames joins them in font order and keeps the
    // duplicate "A", so fileCount is 3 + 0 + 2 = 5.
    pack.fonts = {CustomFont{"x", "", "ttf", {"A", "B", "A"}}, CustomFont{"y", "", "otf", {}},
                  CustomFont{"z", "", "otf", {"C", "D"}}};
    QCOMPARE(pack.fileNames(), (QList<QString>{"A", "B", "A", "C", "D"}));
    QCOMPARE(pack.fileCount(), 5);
}

void CatalogTest::loadLogLines_data()
{
    // The log column is the exact text expected on stdout, and an empty QByteArray means nothing
    // was printed.
    QTest::addColumn<QByteArray>("bytes"); // written as fonts.json; "<none>" writes nothing
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<int>("packs");

    const QByteArray good = catalogWith(kPack);
    // A missing file prints the "find" line. A file that exists but cannot be turned into text
    // prints the "load" line. JSON that fails to decode prints nothing. Every failure gives zero
    // packs.
    QTest::newRow("missing") << QByteArray("<none>") << QByteArray("\"Unable to find fonts JSON\"\n") << 0;
    QTest::newRow("invalid UTF-8") << QByteArray(good).replace("Hi", "H\xff") << QByteArray("\"Unable to load fonts JSON\"\n") << 0;
    // The bytes are the UTF-16LE byte-order mark, "{", the lone high surrogate D800 and "}". The
    // explicit length of 8 is needed because the literal holds NUL bytes.
    QTest::newRow("UTF-16 with a lone surrogate")
        << QByteArray("\xff\xfe{\x00\x00\xd8}\x00", 8) << QByteArray("\"Unable to load fonts JSON\"\n") << 0;
    QTest::newRow("malformed: silent") << QByteArray("{\"packs\":") << QByteArray() << 0;
    QTest::newRow("wrong type: silent") << QByteArray(good).replace("28", "\"28\"") << QByteArray() << 0;
    QTest::newRow("empty file: silent") << QByteArray() << QByteArray() << 0;
    QTest::newRow("UTF-8") << good << QByteArray() << 1;
    QTest::newRow("UTF-8 with BOM") << "\xef\xbb\xbf" + good << QByteArray() << 1;
    // WriteBom makes each encoder put its byte-order mark at the start of the output, so these
    // rows test detection of the encoding from the BOM.
    QStringEncoder le(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("UTF-16LE with BOM") << QByteArray(le.encode(QString::fromUtf8(good))) << QByteArray() << 1;
    QStringEncoder be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("UTF-16BE with BOM") << QByteArray(be.encode(QString::fromUtf8(good))) << QByteArray() << 1;
    QStringEncoder u32(QStringEncoder::Utf32LE, QStringEncoder::Flag::WriteBom);
    const QByteArray utf32le = u32.encode(QString::fromUtf8(good));
    QTest::newRow("UTF-32LE with BOM") << utf32le << QByteArray() << 1;
    QStringEncoder u32be(QStringEncoder::Utf32BE, QStringEncoder::Flag::WriteBom);
    const QByteArray utf32be = u32be.encode(QString::fromUtf8(good));
    QTest::newRow("UTF-32BE with BOM") << utf32be << QByteArray() << 1;

    // A last code unit cut short cannot be converted without loss.
    const QByteArray unable("\"Unable to load fonts JSON\"\n");
    // resetState lets the same encoder start afresh for this second encoding, BOM included.
    le.resetState();
    const QByteArray utf16le = le.encode(QString::fromUtf8(good));
    // A stray trailing byte leaves an odd length that cannot form a whole UTF-16 unit.
    QTest::newRow("UTF-16LE with a stray byte") << utf16le + '\n' << unable << 0;
    QTest::newRow("UTF-16LE cut inside its last unit") << utf16le.chopped(1) << unable << 0;
    be.resetState();
    QTest::newRow("UTF-16BE with a stray byte") << QByteArray(be.encode(QString::fromUtf8(good))) + ' ' << unable << 0;
    // Adding or cutting 1 to 3 bytes leaves a UTF-32 length that is not a multiple of four.
    for (int stray = 1; stray <= 3; ++stray) {
        QTest::addRow("UTF-32LE with %d stray bytes", stray) << utf32le + QByteArray(stray, '\0') << unable << 0;
        QTest::addRow("UTF-32BE cut by %d bytes", stray) << utf32be.chopped(stray) << unable << 0;
    }
    // A BOM with nothing after it converts to empty text, which is silent like an empty file.
    QTest::newRow("UTF-16 BOM alone") << QByteArray("\xff\xfe") << QByteArray() << 0;
    // Nesting the parser refuses is a document that does not decode.
    QTest::newRow("500,000 nested arrays: silent") << "{\"x\":" + nestedArrays(500000) + ",\"packs\":[]}" << QByteArray() << 0;
}

// U+FEFF is a character wherever it stands in the text; only a mark at the very
// start of the file is taken for the byte-order mark, which chooses the encoding.
void CatalogTest::byteOrderMarkIsACharacter_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The second pack differs only by a raw U+FEFF before its productId and by U+FEFF in place of
    // the last "A" in its files. The pattern `"A"]` matches only the last entry of the list.
    const QString text = QString::fromUtf8(catalogWith(QByteArray(kPack) + ',' + QByteArray(kPack).replace("p.one", "\xef\xbb\xbfp.one").replace("\"A\"]", "\"\xef\xbb\xbf\"]")));
    QTest::newRow("UTF-8") << text.toUtf8();
    // The same marks written as escapes, one in lower case and one in upper case hexadecimal.
    QTest::newRow("UTF-8, escaped") << catalogWith(QByteArray(kPack) + ',' + QByteArray(kPack).replace("p.one", "\\ufeffp.one").replace("\"A\"]", "\"\\uFEFF\"]"));
    QTest::newRow("UTF-8 with BOM") << "\xef\xbb\xbf" + text.toUtf8();
    QStringEncoder le(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("UTF-16LE with BOM") << QByteArray(le.encode(text));
    // Despite its name, this encoder writes UTF-32BE.
    QStringEncoder be(QStringEncoder::Utf32BE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("UTF-32BE with BOM") << QByteArray(be.encode(text));
}

void CatalogTest::byteOrderMarkIsACharacter()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    writeFile(dir.filePath("fonts.json"), bytes);
    const QList<FontsPack> packs = loadPacks(Bundle(dir.path()));
    // Two packs must be kept. The U+FEFF in the second productId is part of the text, which makes
    // the two packs unequal.
    QCOMPARE(packs.size(), 2);
    QCOMPARE(packs[0].productId, u"p.one");
    QCOMPARE(packs[1].productId, QString(QChar(0xFEFF)) + QStringLiteral("p.one"));
    QVERIFY(packs[0] != packs[1]);
    QCOMPARE(packs[1].fonts[0].files.last(), QString(QChar(0xFEFF)));
}

void CatalogTest::loadLogLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, log);
    QFETCH(int, packs);

    QTemporaryDir dir;
    if (bytes != "<none>")
        writeFile(dir.filePath("fonts.json"), bytes);
    StdoutCapture capture;
    const QList<FontsPack> loaded = loadPacks(Bundle(dir.path()));
    // The capture is restored before the checks so that their own output stays out of the captured
    // text.
    capture.restore();
    QCOMPARE(capture.text(), log);
    QCOMPARE(loaded.size(), packs);
}

void CatalogTest::loadIsFreshEachCall()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("fonts.json"), catalogWith(kPack));
    const Bundle bundle(dir.path());
    const QList<FontsPack> first = loadPacks(bundle);
    // Each call re-reads the file. After it is rewritten with no packs, the result is empty rather
    // than the earlier packs.
    QCOMPARE(loadPacks(bundle), first);
    writeFile(dir.filePath("fonts.json"), R"({"packs":[]})");
    QVERIFY(loadPacks(bundle).isEmpty());
}

// The catalogue is the file that the resource lookup finds, whatever stands in
// its usual place.
void CatalogTest::catalogueFoundAsResource_data()
{
    // The place values are "file", "link inside", "link out", "folder" and "pipe", and they decide
    // what res/fonts.json is.
    QTest::addColumn<QString>("place"); // what res/fonts.json is
    QTest::addColumn<bool>("inFontsFolder"); // a catalogue also in res/fonts/
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<int>("packs");

    const QByteArray notFound("\"Unable to find fonts JSON\"\n");
    QTest::newRow("plain file") << "file" << false << QByteArray() << 1;
    QTest::newRow("plain file before the fonts folder's") << "file" << true << QByteArray() << 1;
    QTest::newRow("link inside the folder") << "link inside" << false << QByteArray() << 1;
    // A link whose target lies outside the res folder is not taken, and no second catalogue is
    // there to fall back on.
    QTest::newRow("link leading out") << "link out" << false << notFound << 0;
    // When res/fonts.json is a folder or a named pipe, the lookup passes over it and finds
    // res/fonts/fonts.json, which holds two packs.
    QTest::newRow("folder, then the fonts folder's") << "folder" << true << QByteArray() << 2;
    QTest::newRow("named pipe") << "pipe" << false << notFound << 0;
    QTest::newRow("named pipe, then the fonts folder's") << "pipe" << true << QByteArray() << 2;
}

void CatalogTest::catalogueFoundAsResource()
{
    QFETCH(QString, place);
    QFETCH(bool, inFontsFolder);
    QFETCH(QByteArray, log);
    QFETCH(int, packs);

    QTemporaryDir root;
    QDir(root.path()).mkpath("res/fonts");
    const QByteArray one = catalogWith(kPack);
    // The second catalogue has two packs, told apart by productId, so the pack count shows which
    // file was read.
    const QByteArray two = catalogWith(QByteArray(kPack) + "," + QByteArray(kPack).replace("p.one", "p.two"));
    const QString file = root.filePath("res/fonts.json");
    if (place == u"file") {
        writeFile(file, one);
    } else if (place == u"link inside") {
        writeFile(root.filePath("res/other.json"), one);
        // The relative target "other.json" resolves against the link's own folder, so it points
        // inside res.
        QVERIFY(QFile::link("other.json", file));
    } else if (place == u"link out") {
        writeFile(root.filePath("outside.json"), one);
        QVERIFY(QFile::link(root.filePath("outside.json"), file));
    } else if (place == u"folder") {
        QVERIFY(QDir().mkpath(file));
    } else if (place == u"pipe") {
        // mkfifo comes from sys/stat.h, so this row needs a POSIX system.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    }
    if (inFontsFolder)
        writeFile(root.filePath("res/fonts/fonts.json"), two);

    StdoutCapture capture;
    const QList<FontsPack> loaded = loadPacks(Bundle(root.filePath("res")));
    capture.restore();
    QCOMPARE(capture.text(), log);
    QCOMPARE(loaded.size(), packs);
}

void CatalogTest::resourceLookupStaysInFolder_data()
{
    // A name and an extension are passed to urlForResource, and found tells whether it must return
    // a path.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("found");

    QTest::newRow("plain file") << "inside" << "ttf" << true;
    // sub.otf lies only in res/fonts, so the lookup also searches the bundle's fonts folder.
    QTest::newRow("font subfolder") << "sub" << "otf" << true;
    QTest::newRow("no extension") << "bare" << "" << true;
    QTest::newRow("missing") << "nothing" << "ttf" << false;
    QTest::newRow("parent by name") << "../outside" << "ttf" << false;
    QTest::newRow("absolute name") << "/etc/passwd" << "" << false;
    // Path separators or ".." hidden in the extension must not reach outside, just as in the name.
    QTest::newRow("slash in extension") << "x" << "ttf/../../outside.ttf" << false;
    QTest::newRow("backslash") << "..\\outside" << "ttf" << false;
    QTest::newRow("dot dot") << ".." << "" << false;
    // A NUL inside the name must be refused rather than cut the name short at "inside".
    QTest::newRow("NUL") << QString("inside") + QChar(0) + "x" << "ttf" << false;
    QTest::newRow("symlink leading out") << "link" << "ttf" << false;
    // "fonts" with no extension names the fonts folder itself, and a folder is not returned as a
    // resource.
    QTest::newRow("directory is not a resource") << "fonts" << "" << false;
    QTest::newRow("fonts folder leading out") << "away" << "ttf" << false;
}

void CatalogTest::resourceLookupStaysInFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(bool, found);

    QTemporaryDir root;
    QDir(root.path()).mkpath("res/fonts");
    writeFile(root.filePath("outside.ttf"), "x");
    writeFile(root.filePath("res/inside.ttf"), "x");
    writeFile(root.filePath("res/bare"), "x");
    writeFile(root.filePath("res/fonts/sub.otf"), "x");
    // res/link.ttf points at outside.ttf above the bundle, which the "symlink leading out" row
    // must refuse.
    QFile::link(root.filePath("outside.ttf"), root.filePath("res/link.ttf"));
    // Another bundle whose fonts folder is a link to a folder outside it.
    QDir(root.path()).mkpath("elsewhere");
    QDir(root.path()).mkpath("res2");
    writeFile(root.filePath("elsewhere/away.ttf"), "x");
    // res2's fonts folder is a link to elsewhere, so away.ttf resolves outside res2 even though
    // its path runs through the bundle.
    QFile::link(root.filePath("elsewhere"), root.filePath("res2/fonts"));

    // Only the "away" row uses res2, and every other row looks in res.
    const QString bundle = root.filePath(name == QLatin1String("away") ? "res2" : "res");
    const auto url = Bundle(bundle).urlForResource(name, extension);
    QCOMPARE(url.has_value(), found);
    if (url)
        QVERIFY(url->startsWith(bundle + u'/'));
}

void CatalogTest::fontURLsKeepAbsentEntries()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("fonts");
    writeFile(dir.filePath("fonts/A.ttf"), "x");
    writeFile(dir.filePath("fonts/C.ttf"), "x");
    const CustomFont font{"n", "", "ttf", {"A", "B", "C", "../fonts/A"}};
    // fontURLs gives one entry per file name, in order, with an empty optional where no file is
    // found. Indexes therefore line up with the font's files.
    const auto urls = font.fontURLs(Bundle(dir.path()));
    QCOMPARE(urls.size(), 4);
    QCOMPARE(urls[0], std::optional<QString>(dir.filePath("fonts/A.ttf")));
    QVERIFY(!urls[1]);
    QCOMPARE(urls[2], std::optional<QString>(dir.filePath("fonts/C.ttf")));
    // "../fonts/A" would lead back to an existing file inside the bundle, but a name that climbs
    // out of the folder is refused all the same.
    QVERIFY(!urls[3]);
}

void CatalogTest::shippedCatalogLoads()
{
    // SCRIVA_RESOURCES_DIR is defined by the build and points at the resources folder shipped with
    // the program.
    const Bundle bundle(QStringLiteral(SCRIVA_RESOURCES_DIR));
    StdoutCapture capture;
    const QList<FontsPack> packs = loadPacks(bundle);
    capture.restore();
    QVERIFY(capture.text().isEmpty());
    // The shipped catalogue must load without printing anything and hold at least eight packs.
    // Each pack's preview family must be one of its file names, every licence must be non-blank,
    // and every font file must resolve.
    QVERIFY(packs.size() >= 8);
    QSet<QString> ids;
    for (const FontsPack &pack : packs) {
        ids.insert(pack.productId);
        QVERIFY2(pack.fileNames().contains(pack.previewTextFamilyName), qPrintable(pack.productId));
        for (const CustomFont &font : pack.fonts) {
            QVERIFY2(!font.license.trimmed().isEmpty(), qPrintable(font.name));
            for (const auto &url : font.fontURLs(bundle))
                QVERIFY2(url.has_value(), qPrintable(font.name));
        }
    }
    // productId must be unique across packs, since a set of them has as many entries as there are
    // packs.
    QCOMPARE(ids.size(), packs.size());
}

void CatalogTest::largeCatalogueLoads_data()
{
    // "<bom>" is a sentinel: the catalogue closes normally and a UTF-8 byte-order mark is put
    // before it. An empty tail leaves the packs array and root unclosed.
    QTest::addColumn<QByteArray>("tail"); // replaces the closing "]}" of the catalogue
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<bool>("loads");

    QTest::newRow("whole") << QByteArray("]}\n") << QByteArray() << true;
    QTest::newRow("with a byte-order mark") << QByteArray("<bom>") << QByteArray() << true;
    // The only bad byte comes after the complete JSON, so the whole file has to be converted, not
    // just what the parser needed.
    QTest::newRow("invalid UTF-8 at the very end") << QByteArray("]}\xff") << QByteArray("\"Unable to load fonts JSON\"\n") << false;
    QTest::newRow("last pack faulty") << QByteArray("," + QByteArray(kPack).replace("28", "\"28\"") + "]}") << QByteArray() << false;
    QTest::newRow("cut short") << QByteArray("") << QByteArray() << false;
}

void CatalogTest::largeCatalogueLoads()
{
    QFETCH(QByteArray, tail);
    QFETCH(QByteArray, log);
    QFETCH(bool, loads);

    // Some megabytes of packs, each with a licence of its own, in characters of
    // one to four bytes.
    QByteArray json = "{\"packs\":[";
    // Each repeat is 10 bytes, "L" plus é (2), € (3) and the smiley (4), so a licence is about
    // 8,000 bytes and the loop below writes several hundred packs.
    const QByteArray licence = QByteArray("L\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80").repeated(800);
    int count = 0;
    while (json.size() < 5 * 1024 * 1024) {
        if (count)
            json += ',';
        // The pack number is put in both the productId and the front of the licence, so every
        // licence differs and each can be matched to its pack.
        json += QByteArray(kPack).replace("p.one", "p." + QByteArray::number(count)).replace("OFL", QByteArray::number(count) + licence);
        ++count;
    }
    // The tail either closes the catalogue as it stands or, for "<bom>", is replaced by the usual
    // "]}" before the BOM is prepended.
    json += tail == "<bom>" ? QByteArray("]}") : tail;
    if (tail == "<bom>")
        json.prepend("\xef\xbb\xbf");
    QTemporaryDir dir;
    writeFile(dir.filePath("fonts.json"), json);
    const Bundle bundle(dir.path());

    StdoutCapture capture;
    const QList<FontsPack> packs = loadPacks(bundle);
    const QList<FontsPack> withoutLicences = loadPacks(bundle, PackFields::WithoutLicences);
    capture.restore();
    // Both loads read the same file, so a failing row prints its line twice.
    QCOMPARE(capture.text(), log + log);
    if (!loads) {
        QVERIFY(packs.isEmpty());
        QVERIFY(withoutLicences.isEmpty());
        return;
    }
    QCOMPARE(packs.size(), count);
    QCOMPARE(withoutLicences.size(), count);
    // The first, middle and last packs are checked, to catch losses anywhere in the large file.
    for (const int i : {0, count / 2, count - 1}) {
        QCOMPARE(packs[i].productId, "p." + QString::number(i));
        QCOMPARE(packs[i].fonts[0].license, QString::number(i) + QString::fromUtf8(licence));
        QCOMPARE(withoutLicences[i].productId, packs[i].productId);
        QCOMPARE(withoutLicences[i].fonts[0].files, packs[i].fonts[0].files);
        QVERIFY(withoutLicences[i].fonts[0].license.isEmpty());
    }
}

void CatalogTest::catalogueReadsInBackgroundWithoutLicences()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("fonts.json"),
              catalogWith(QByteArray(kPack) + "," + QByteArray(kPack).replace("p.one", "p.two").replace(R"("A"})", R"("B"})")
                          + "," + QByteArray(kPack).replace("p.one", "p.three")));
    Catalogue catalogue{Bundle(dir.path())};
    QSignalSpy loaded(&catalogue, &Catalogue::loaded);
    catalogue.loadInBackground();
    // The first packs' preview fonts, once each, in order.
    QCOMPARE(catalogue.firstPreviewFamilies(), (QStringList{"A", "B"}));
    QVERIFY(loaded.wait());
    QCOMPARE(loaded.size(), 1);
    QVERIFY(catalogue.isLoaded());
    QVERIFY(!catalogue.isLoading());
    QCOMPARE(catalogue.packs().size(), 3);
    // packs() holds the packs without their licences, while packsWithLicences() keeps them, here
    // "OFL".
    QVERIFY(catalogue.packs()[0].fonts[0].license.isEmpty());
    QCOMPARE(catalogue.packsWithLicences()[0].fonts[0].license, u"OFL");

    // Held after the first packs, the reading goes on when resumed, or when every
    // pack is asked for.
    QByteArray many = "{\"packs\":[";
    for (int i = 0; i < 100; ++i)
        many += (i ? "," : "") + QByteArray(kPack).replace("p.one", "p." + QByteArray::number(i)).replace(R"("A"})", "\"F" + QByteArray::number(i % 70) + "\"}");
    writeFile(dir.filePath("fonts.json"), many + "]}");
    for (const bool resume : {true, false}) {
        Catalogue held{Bundle(dir.path())};
        held.loadInBackground(/*holdAfterFirstPacks=*/true);
        const QStringList first = held.firstPreviewFamilies();
        // While held, 64 distinct families must be available, starting from the first pack's.
        QCOMPARE(first.size(), 64);
        QCOMPARE(first.first(), u"F0");
        // For 100 ms the held catalogue must not finish loading on its own.
        QVERIFY(!QTest::qWaitFor([&] { return held.isLoaded(); }, 100));
        if (resume)
            held.resumeLoading();
        // Asking for packs must give all 100, whether the reading was resumed first or not.
        QCOMPARE(held.packs().size(), 100);
    }

    // Unreadable: no packs, no preview fonts, read on first use without a thread.
    writeFile(dir.filePath("fonts.json"), catalogWith(QByteArray(kPack).replace("28", "\"28\"")));
    // loadInBackground is never called here. The checks below must find the catalogue loaded, with
    // no packs and no preview families.
    Catalogue broken{Bundle(dir.path())};
    QVERIFY(broken.firstPreviewFamilies().isEmpty());
    QVERIFY(broken.packs().isEmpty());
    QVERIFY(broken.isLoaded());
}

// QTEST_GUILESS_MAIN runs the tests with a QCoreApplication. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(CatalogTest)
#include "catalogtest.moc"
