/*
 * Checks that CharacterInfo describes a single scalar value and that CharacterSearch finds scalars
 * in a fixed list from a typed query. Each slot ending in _data builds a table, and QtTest runs
 * the slot of the same name once per row. That slot fetches the columns by name and type. The
 * describes rows expect a code point label, a name, a block, UTF-8 and UTF-16 bytes in hex, and a
 * label for invisible characters. The finds slot maps the positions that the search returns back
 * to scalars, so each expectation reads as code points in result order.
 */
#include "fonts/characterinfo.h"
#include "fonts/charactersearch.h"

#include <QTest>

class CharacterInfoTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void describes_data();
    void describes();
    void finds_data();
    void finds();
};

void CharacterInfoTest::describes_data()
{
    // The u suffix on each scalar literal below keeps it a uint, because QtTest checks each
    // value's type against its column's.
    QTest::addColumn<uint>("scalar");
    QTest::addColumn<QString>("codePoint");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("utf8");
    QTest::addColumn<QString>("utf16");
    // An empty invisibleLabel stands for a visible character, and describes() derives its
    // isInvisible expectation from that.
    QTest::addColumn<QString>("invisibleLabel");

    // Names and blocks as the Unicode character database gives them.
    QTest::newRow("ASCII letter") << 0x41u << "U+0041" << "LATIN CAPITAL LETTER A" << "Basic Latin" << "41" << "0041" << "";
    // UTF-8 of 0xE9: 0xC0|(0xE9>>6) = C3, then 0x80|(0xE9&0x3F) = 0x80|0x29 = A9.
    QTest::newRow("two UTF-8 bytes") << 0xE9u << "U+00E9" << "LATIN SMALL LETTER E WITH ACUTE" << "Latin 1 Supplement"
                                     << "C3 A9" << "00E9" << "";
    QTest::newRow("three UTF-8 bytes") << 0x20ACu << "U+20AC" << "EURO SIGN" << "Currency Symbols" << "E2 82 AC"
                                       << "20AC" << "";
    // UTF-16 of 0x1F600: 0x1F600-0x10000 = 0xF600, high 0xD800+(0xF600>>10) = D83D, low
    // 0xDC00+(0xF600&0x3FF) = DE00.
    QTest::newRow("outside the basic plane") << 0x1F600u << "U+1F600" << "GRINNING FACE" << "Emoticons"
                                             << "F0 9F 98 80" << "D83D DE00" << "";
    QTest::newRow("ideograph named by its code point") << 0x4E00u << "U+4E00" << "CJK UNIFIED IDEOGRAPH-4E00"
                                                       << "CJK Unified Ideographs" << "E4 B8 80" << "4E00" << "";
    // A combining mark draws ink, so it gets no invisible label even though it has no width of its
    // own.
    QTest::newRow("combining mark has ink") << 0x301u << "U+0301" << "COMBINING ACUTE ACCENT"
                                            << "Combining Diacritical Marks" << "CC 81" << "0301" << "";
    QTest::newRow("space") << 0x20u << "U+0020" << "SPACE" << "Basic Latin" << "20" << "0020" << "SP";
    QTest::newRow("no-break space") << 0xA0u << "U+00A0" << "NO-BREAK SPACE" << "Latin 1 Supplement" << "C2 A0"
                                    << "00A0" << "NBSP";
    QTest::newRow("control without a name") << 0x0Au << "U+000A" << "<control-000A>" << "Basic Latin" << "0A"
                                            << "000A" << "LF";
    QTest::newRow("C1 control") << 0x85u << "U+0085" << "<control-0085>" << "Latin 1 Supplement" << "C2 85" << "0085"
                                << "NEL";
    QTest::newRow("joiner") << 0x200Du << "U+200D" << "ZERO WIDTH JOINER" << "General Punctuation" << "E2 80 8D"
                            << "200D" << "ZWJ";
    QTest::newRow("soft hyphen") << 0xADu << "U+00AD" << "SOFT HYPHEN" << "Latin 1 Supplement" << "C2 AD" << "00AD"
                                 << "SHY";
    QTest::newRow("variation selector") << 0xFE0Fu << "U+FE0F" << "VARIATION SELECTOR-16" << "Variation Selectors"
                                        << "EF B8 8F" << "FE0F" << "VS16";
    QTest::newRow("supplementary variation selector")
        << 0xE0101u << "U+E0101" << "VARIATION SELECTOR-18" << "Variation Selectors Supplement" << "F3 A0 84 81"
        << "DB40 DD01" << "VS18";
    QTest::newRow("space without an abbreviation") << 0x2005u << "U+2005" << "FOUR-PER-EM SPACE"
                                                   << "General Punctuation" << "E2 80 85" << "2005" << "4/MSP";
    // The expected label MSBB is the initials of MUSICAL SYMBOL BEGIN BEAM.
    QTest::newRow("invisible, labelled by its initials") << 0x1D173u << "U+1D173" << "MUSICAL SYMBOL BEGIN BEAM"
                                                         << "Musical Symbols" << "F0 9D 85 B3" << "D834 DD73" << "MSBB";
    // The highest scalar, 0x10FFFF, is encoded with four UTF-8 bytes and the top surrogate pair.
    QTest::newRow("last code point") << 0x10FFFFu << "U+10FFFF" << "<noncharacter-10FFFF>"
                                     << "Supplementary Private Use Area B" << "F4 8F BF BF" << "DBFF DFFF" << "";
}

void CharacterInfoTest::describes()
{
    QFETCH(uint, scalar);
    QFETCH(QString, codePoint);
    QFETCH(QString, name);
    QFETCH(QString, block);
    QFETCH(QString, utf8);
    QFETCH(QString, utf16);
    QFETCH(QString, invisibleLabel);
    QCOMPARE(CharacterInfo::codePointLabel(scalar), codePoint);
    QCOMPARE(CharacterInfo::name(scalar), name);
    QCOMPARE(CharacterInfo::blockName(scalar), block);
    QCOMPARE(CharacterInfo::utf8(scalar), utf8);
    QCOMPARE(CharacterInfo::utf16(scalar), utf16);
    QCOMPARE(CharacterInfo::invisibleLabel(scalar), invisibleLabel);
    // A character is expected to count as invisible exactly when it has a non-empty label.
    QCOMPARE(CharacterInfo::isInvisible(scalar), !invisibleLabel.isEmpty());
}

void CharacterInfoTest::finds_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<uint>>("expected");

    using L = QList<uint>;
    // Empty and all-blank queries return nothing rather than the whole list.
    QTest::newRow("nothing typed") << "" << L{};
    QTest::newRow("blanks only") << "   " << L{};
    QTest::newRow("U+ code point") << "U+1F600" << L{0x1F600};
    QTest::newRow("lower-case u+") << "u+1f600" << L{0x1F600};
    QTest::newRow("0x code point") << "0x1F600" << L{0x1F600};
    QTest::newRow("bare code point") << "1F600" << L{0x1F600};
    // "4e00" is both a bare code point and a word of CJK UNIFIED IDEOGRAPH-4E00, yet the character
    // is expected only once.
    QTest::newRow("bare code point, also a word of a name") << "4e00" << L{0x4E00};
    // A valid code point that is absent from the searched list yields nothing, because results are
    // positions in that list.
    QTest::newRow("code point not in the font") << "U+1F602" << L{};
    QTest::newRow("code point past the last plane") << "U+FFFFFF" << L{};
    QTest::newRow("character pasted") << "😀" << L{0x1F600};
    QTest::newRow("character with a space around it") << " → " << L{0x2192};
    // Results come out in list order (ascending here), not in the order the characters were typed.
    QTest::newRow("several characters pasted") << "😀→" << L{0x2192, 0x1F600};
    QTest::newRow("a space itself") << " " << L{0x20};
    // The prefix "arr" in the next row gives the same three as "arrow": LEFTWARDS ARROW,
    // RIGHTWARDS ARROW and RIGHTWARDS DOUBLE ARROW.
    QTest::newRow("one word") << "arrow" << L{0x2190, 0x2192, 0x21D2};
    QTest::newRow("start of a word") << "arr" << L{0x2190, 0x2192, 0x21D2};
    QTest::newRow("words in any order and case") << "ARROW Rightwards" << L{0x2192, 0x21D2};
    // Every word must begin a word of the name, so LATIN CAPITAL LETTER A drops out for lack of
    // "small".
    QTest::newRow("words of a letter") << "latin small a" << L{0x61, 0xE0};
    QTest::newRow("one letter: itself and names with a word so begun")
        << "a" << L{0x41, 0x61, 0xE0, 0x2190, 0x2192, 0x21D2};
    // "rows" begins no word of any name in the list.
    QTest::newRow("a word inside another does not match") << "rows" << L{};
    // The hyphen splits the query the way it splits IDEOGRAPH-4E00 in the name.
    QTest::newRow("hyphenated words") << "ideograph-4e00" << L{0x4E00};
    // Invisible labels such as ZWJ are searchable like name words.
    QTest::newRow("label of an invisible character") << "zwj" << L{0x200D};
    QTest::newRow("one word that matches nothing") << "arrow xyz" << L{};
    // U+0005 is not in the list, so only DIGIT FIVE (0x35) is found.
    QTest::newRow("a digit") << "5" << L{0x35};
}

void CharacterInfoTest::finds()
{
    QFETCH(QString, query);
    QFETCH(QList<uint>, expected);
    // The list is ascending, and find() returns int positions into it, which the loop converts
    // back to scalars.
    const std::vector<char32_t> scalars{0x20, 0x35, 0x41, 0x61, 0xE0, 0x200D, 0x2190, 0x2192, 0x21D2, 0x4E00, 0x1F600};
    const CharacterSearch search(scalars);
    QList<uint> found;
    for (const int position : search.find(query))
        found.append(scalars[size_t(position)]);
    QCOMPARE(found, expected);
}

QTEST_GUILESS_MAIN(CharacterInfoTest)
#include "characterinfotest.moc"
