/*
 * Tests CharacterSet, the code points a font face maps, and the CharacterList built from it. Each
 * real font's list is checked against fontconfig's own reading of the same character map. Helpers
 * in the anonymous namespace turn fontconfig's page bitmaps into code points and strip the control
 * characters that fontconfig omits. They also encode UTF-8 by hand to check each entry's text and
 * flatten a list into scalars. The cases cover fonts of different shapes, a set built from a raw
 * array of out-of-range input, a collection assembled in a temporary directory and files that are
 * not usable fonts.
 */
#include "fontfixtures.h"
#include "fonts/characterset.h"

#include <QTemporaryDir>
#include <QTest>

#include <fontconfig/fontconfig.h>

namespace {

// The code points that fontconfig finds in the face, as an independent reading of
// the same character map.
QList<char32_t> fontconfigCoverage(const QString &path, int faceIndex = 0)
{
    // The list stays empty if fontconfig cannot read the face.
    QList<char32_t> codePoints;
    int count = 0;
    // QFile::encodeName turns the path into a local 8-bit file name, and count receives the number
    // of faces in the file.
    FcPattern *pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8 *>(QFile::encodeName(path).constData()),
                                         unsigned(faceIndex), nullptr, &count);
    if (!pattern)
        return codePoints;
    // The charset points into the pattern, so only the pattern is destroyed.
    FcCharSet *charset = nullptr;
    if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset) == FcResultMatch) {
        FcChar32 map[FC_CHARSET_MAP_SIZE];
        FcChar32 next = 0;
        // Each page is a bitmap of FC_CHARSET_MAP_SIZE 32-bit words starting at base. For example,
        // word 1, bit 3 on page 0x100 gives 0x100+35 = 0x123.
        for (FcChar32 base = FcCharSetFirstPage(charset, map, &next); base != FC_CHARSET_DONE;
             base = FcCharSetNextPage(charset, map, &next)) {
            for (int word = 0; word < FC_CHARSET_MAP_SIZE; ++word)
                for (int bit = 0; bit < 32; ++bit)
                    if (map[word] & (1u << bit))
                        codePoints.append(base + FcChar32(word * 32 + bit));
        }
    }
    FcPatternDestroy(pattern);
    return codePoints;
}

// fontconfig leaves out the control characters that a map has; the list keeps them.
QList<char32_t> withoutControls(QList<char32_t> codePoints)
{
    // This drops C0 controls, DEL and the C1 range 0x7F–0x9F, and it is applied to both sides so
    // that only printable coverage is compared.
    codePoints.removeIf([](char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); });
    return codePoints;
}

QByteArray utf8Of(char32_t c)
{
    QByteArray out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // For 0x20AC: 0xE0|2 = E2, 0x80|(0x82&0x3F) = 82, 0x80|0x2C = AC.
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        // Scalars at or above 0x10000 take four bytes.
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

QList<char32_t> scalarsOf(const CharacterList &list)
{
    QList<char32_t> scalars;
    for (qsizetype i = 0; i < list.size(); ++i)
        scalars.append(list.scalar(i));
    return scalars;
}

} // namespace

class CharacterSetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listMatchesTheCharacterMap_data()
    {
        QTest::addColumn<QString>("file");
        // beyondPlane0 records whether the last listed scalar is above 0xFFFF.
        QTest::addColumn<bool>("beyondPlane0");
        QTest::newRow("Latin script font, plane 0 only") << QStringLiteral("Kristi.ttf") << false;
        QTest::newRow("historic script, nearly all plane 1") << QStringLiteral("NotoSansPhoenician-Regular.ttf") << true;
        QTest::newRow("emoji") << QStringLiteral("NotoColorEmoji.ttf") << true;
        QTest::newRow("large font, planes 0 and 1") << QStringLiteral("DejaVuSans.ttf") << true;
        QTest::newRow("OpenType CFF with math alphanumerics") << QStringLiteral("STIX-Regular.otf") << true;
    }

    void listMatchesTheCharacterMap()
    {
        QFETCH(QString, file);
        QFETCH(bool, beyondPlane0);
        const QString path = fixtures::resourceFont(file);
        const std::optional<CharacterSet> set = CharacterSet::fromFontFile(path);
        QVERIFY(set);
        const CharacterList list = CharacterList::build(*set);

        // The comparison is ordered, and fontconfig yields pages and bits in ascending order, so
        // the list must be ascending too.
        QCOMPARE(withoutControls(scalarsOf(list)), withoutControls(fontconfigCoverage(path)));
        // Because the list is ascending, its last entry is the largest. This needs a non-empty
        // list.
        QCOMPARE(list.scalar(list.size() - 1) > 0xFFFF, beyondPlane0);
        // The plane of a scalar is its value shifted right by 16 (0x1F600 → 1). hasMember must
        // agree, for each of planes 0–16, with whether any listed scalar falls in that plane.
        for (int plane = 0; plane <= 16; ++plane) {
            bool member = false;
            for (qsizetype i = 0; i < list.size() && !member; ++i)
                member = int(list.scalar(i) >> 16) == plane;
            QCOMPARE(set->hasMember(plane), member);
        }
        for (qsizetype i = 0; i < list.size(); ++i) {
            // Each entry's text must hold exactly that one scalar, in both UTF-8 and UCS-4.
            QCOMPARE(list.text(i).toUtf8(), utf8Of(list.scalar(i)));
            QCOMPARE(list.text(i).toUcs4(), QList<uint>{uint(list.scalar(i))});
        }
    }

    void controlCharactersOfTheMapAreListed()
    {
        // This font maps U+0000 and U+000D (to empty glyphs); fontconfig drops them.
        const auto set = CharacterSet::fromFontFile(fixtures::resourceFont(QStringLiteral("NotoSansPhoenician-Regular.ttf")));
        QVERIFY(set);
        const QList<char32_t> scalars = scalarsOf(CharacterList::build(*set));
        // 0x0 and 0xD come first, ahead of the first printable code points, and the whole list has
        // 33 entries.
        QCOMPARE(scalars.mid(0, 4), (QList<char32_t>{0x0, 0xD, 0x20, 0xA0}));
        QCOMPARE(scalars.size(), 33);
    }

    void surrogatesAndOutOfRangeValuesAreNeverListed()
    {
        // The input is unsorted and has a duplicate 0x41, surrogates and values past 0x10FFFF.
        const char32_t codePoints[] = {0x10FFFF, 0xDFFF, 0x41, 0xD800, 0xDBFF, 0x1F600, 0x110000, 0xFFFFFFFF, 0x41};
        const CharacterSet set(codePoints);
        // The set reports a surrogate it was given, but it does not contain 0x110000. The list
        // keeps only valid scalars, sorted and each once.
        QVERIFY(set.contains(0xD800)); // the set keeps what the map says ...
        QCOMPARE(scalarsOf(CharacterList::build(set)), (QList<char32_t>{0x41, 0x1F600, 0x10FFFF})); // ... the list does not
        // Plane 0 holds 0x41 and the surrogates, plane 1 holds 0x1F600 and plane 16 holds
        // 0x10FFFF. Plane 2 holds nothing, and planes 17 and -1 are out of range.
        QVERIFY(set.hasMember(0));
        QVERIFY(set.hasMember(1));
        QVERIFY(!set.hasMember(2));
        QVERIFY(set.hasMember(16));
        QVERIFY(!set.hasMember(17));
        QVERIFY(!set.hasMember(-1));
        QVERIFY(!set.contains(0x110000));
        QVERIFY(!set.contains(0x42));
        // A default-constructed set builds an empty list.
        QCOMPARE(CharacterList::build(CharacterSet()).size(), 0);
    }

    void eachFaceOfACollection()
    {
        QTemporaryDir dir;
        const QString phoenician = fixtures::resourceFont(QStringLiteral("NotoSansPhoenician-Regular.ttf"));
        const QString gothic = fixtures::resourceFont(QStringLiteral("NotoSansGothic-Regular.ttf"));
        const QString collection = dir.filePath(QStringLiteral("pair.ttc"));
        // The collection holds Phoenician as face 0 and Gothic as face 1, and it lives in the
        // temporary directory, which goes away at the end of the test.
        QVERIFY(fixtures::writeFile(collection,
                                    fixtures::makeCollection({fixtures::readAll(phoenician), fixtures::readAll(gothic)})));

        const auto first = CharacterSet::fromFontFile(collection, 0);
        const auto second = CharacterSet::fromFontFile(collection, 1);
        QVERIFY(first && second);
        // Each face of the collection must list exactly what its standalone file lists.
        QCOMPARE(scalarsOf(CharacterList::build(*first)), scalarsOf(CharacterList::build(*CharacterSet::fromFontFile(phoenician))));
        QCOMPARE(scalarsOf(CharacterList::build(*second)), scalarsOf(CharacterList::build(*CharacterSet::fromFontFile(gothic))));
        QVERIFY(!first->contains(0x10330)); // Gothic letter ahsa
        QVERIFY(second->contains(0x10330));
        // A face index past the last face gives no set.
        QVERIFY(!CharacterSet::fromFontFile(collection, 2));
    }

    void notAUsableFont_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray font = fixtures::readAll(fixtures::resourceFont(QStringLiteral("NotoSansGothic-Regular.ttf")));
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text named .ttf") << QByteArray("This is not a font, only its name says so.\n");
        // The first 12 bytes are the font header alone, without the tables it announces.
        QTest::newRow("first 12 bytes") << font.left(12);
        QTest::newRow("cut to half its size") << font.left(font.size() / 2);
    }

    void notAUsableFont()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("broken.ttf"));
        QVERIFY(fixtures::writeFile(path, bytes));
        // An unreadable file yields an empty optional, and so does a missing one.
        QVERIFY(!CharacterSet::fromFontFile(path));
        QVERIFY(!CharacterSet::fromFontFile(dir.filePath(QStringLiteral("absent.ttf"))));
    }
};

QTEST_GUILESS_MAIN(CharacterSetTest)
#include "charactersettest.moc"
