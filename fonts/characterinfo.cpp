/*
 * Describes a Unicode scalar for display using ICU: its U+ label, its name, its block, its UTF-8
 * and UTF-16 code units, and a short label for an invisible character. invisibleLabel tries, in
 * order, the C0 and C1 tables, the variation selectors, the abbreviation list and the tag
 * characters, and falls back to the initials of the character's name.
 */
#include "fonts/characterinfo.h"

#include <QList>
#include <QStringList>

#include <array>
#include <string_view>

#include <unicode/uchar.h>

namespace {

// The abbreviations that Unicode's name aliases give the C0 and C1 controls.
constexpr std::array<std::string_view, 32> kC0 = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "HT", "LF", "VT", "FF", "CR", "SO", "SI",
    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US"};
// Indexed by scalar - 0x80, for 0x80 through 0x9F.
constexpr std::array<std::string_view, 32> kC1 = {
    "PAD", "HOP", "BPH", "NBH", "IND", "NEL", "SSA", "ESA", "HTS", "HTJ", "VTS", "PLD", "PLU", "RI", "SS2", "SS3",
    "DCS", "PU1", "PU2", "STS", "CCH", "MW", "SPA", "EPA", "SOS", "SGC", "SCI", "CSI", "ST", "OSC", "PM", "APC"};

// One entry of the abbreviation list: a scalar and its short label.
struct Abbreviation
{
    char32_t scalar;
    std::string_view label;
};
// The other abbreviations among those aliases, for the invisible characters.
constexpr Abbreviation kAbbreviations[] = {
    {0x0020, "SP"},    {0x007F, "DEL"},   {0x00A0, "NBSP"},  {0x00AD, "SHY"},   {0x034F, "CGJ"},
    {0x061C, "ALM"},   {0x115F, "HCF"},   {0x1160, "HJF"},   {0x17B4, "KIVAQ"}, {0x17B5, "KIVAA"},
    {0x180B, "FVS1"},  {0x180C, "FVS2"},  {0x180D, "FVS3"},  {0x180E, "MVS"},   {0x180F, "FVS4"},
    {0x2000, "NQSP"},  {0x2001, "MQSP"},  {0x2002, "ENSP"},  {0x2003, "EMSP"},  {0x2004, "3/MSP"},
    {0x2005, "4/MSP"}, {0x2006, "6/MSP"}, {0x2007, "FSP"},   {0x2008, "PSP"},   {0x2009, "THSP"},
    {0x200A, "HSP"},   {0x200B, "ZWSP"},  {0x200C, "ZWNJ"},  {0x200D, "ZWJ"},   {0x200E, "LRM"},
    {0x200F, "RLM"},   {0x2028, "LSEP"},  {0x2029, "PSEP"},  {0x202A, "LRE"},   {0x202B, "RLE"},
    {0x202C, "PDF"},   {0x202D, "LRO"},   {0x202E, "RLO"},   {0x202F, "NNBSP"}, {0x205F, "MMSP"},
    {0x2060, "WJ"},    {0x2061, "FA"},    {0x2062, "IT"},    {0x2063, "IS"},    {0x2064, "IP"},
    {0x2066, "LRI"},   {0x2067, "RLI"},   {0x2068, "FSI"},   {0x2069, "PDI"},   {0x3000, "IDSP"},
    {0x3164, "HF"},    {0xFEFF, "ZWNBSP"}, {0xFFA0, "HWHF"},
};

// Takes the first letter of each word, also splitting at hyphens, and keeps at most five: "ZERO
// WIDTH SPACE" gives "ZWS". An empty name gives an empty label.
QString initials(const QString &name)
{
    QString label;
    for (const QStringView word : QStringView(name).split(u' ', Qt::SkipEmptyParts))
        for (const QStringView part : word.split(u'-', Qt::SkipEmptyParts))
            label.append(part.front());
    return label.left(5);
}

} // namespace

namespace CharacterInfo {

QString codePointLabel(char32_t scalar)
{
    // Pads to at least four hex digits in upper case: 0x41 gives "U+0041" and 0x1F600 gives
    // "U+1F600".
    return QStringLiteral("U+%1").arg(uint(scalar), 4, 16, QLatin1Char('0')).toUpper();
}

QString name(char32_t scalar)
{
    char buffer[128];
    UErrorCode error = U_ZERO_ERROR;
    // U_EXTENDED_CHAR_NAME also yields a name for code points that have none of their own. Any
    // error, such as a name too long for the 128-byte buffer, gives an empty string.
    const int32_t length = u_charName(UChar32(scalar), U_EXTENDED_CHAR_NAME, buffer, sizeof buffer, &error);
    if (U_FAILURE(error) || length <= 0)
        return {};
    return QString::fromLatin1(buffer, length);
}

QString blockName(char32_t scalar)
{
    // ICU's long names use underscores, so "Basic_Latin" becomes "Basic Latin"; an unknown block
    // gives an empty string.
    const int block = u_getIntPropertyValue(UChar32(scalar), UCHAR_BLOCK);
    const char *name = u_getPropertyValueName(UCHAR_BLOCK, block, U_LONG_PROPERTY_NAME);
    if (!name)
        return {};
    return QString::fromLatin1(name).replace(u'_', u' ');
}

QString utf8(char32_t scalar)
{
    const char32_t pair[1] = {scalar};
    // The UTF-8 bytes in hex, separated by spaces: U+00E9 gives "C3 A9".
    const QByteArray bytes = QString::fromUcs4(pair, 1).toUtf8();
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QString utf16(char32_t scalar)
{
    QStringList units;
    const auto unit = [](char16_t u) { return QStringLiteral("%1").arg(uint(u), 4, 16, QLatin1Char('0')).toUpper(); };
    // Above U+FFFF a scalar takes two units: U+1F600 gives "D83D DE00".
    if (QChar::requiresSurrogates(scalar)) {
        units << unit(QChar::highSurrogate(scalar)) << unit(QChar::lowSurrogate(scalar));
    } else {
        units << unit(char16_t(scalar));
    }
    return units.join(u' ');
}

bool isControl(char32_t scalar)
{
    return u_charType(UChar32(scalar)) == U_CONTROL_CHAR;
}

bool isInvisible(char32_t scalar)
{
    // Controls, format characters and the three kinds of separator are invisible, as is any other
    // default-ignorable code point.
    switch (u_charType(UChar32(scalar))) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
        return true;
    default:
        return u_hasBinaryProperty(UChar32(scalar), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
    }
}

QString invisibleLabel(char32_t scalar)
{
    if (!isInvisible(scalar))
        return {};
    // Every scalar below 0x20 is a control, and so reaches this point and indexes kC0 directly.
    if (scalar < 0x20)
        return QString::fromLatin1(kC0[scalar].data(), qsizetype(kC0[scalar].size()));
    if (scalar >= 0x80 && scalar < 0xA0)
        return QString::fromLatin1(kC1[scalar - 0x80].data(), qsizetype(kC1[scalar - 0x80].size()));
    // U+FE00–FE0F are VS1–VS16, and the supplement continues from VS17, so 0xE01EF gives VS256.
    if (scalar >= 0xFE00 && scalar <= 0xFE0F)
        return QStringLiteral("VS%1").arg(scalar - 0xFE00 + 1);
    if (scalar >= 0xE0100 && scalar <= 0xE01EF)
        return QStringLiteral("VS%1").arg(scalar - 0xE0100 + 17);
    // A linear scan of the list; the first match wins.
    for (const Abbreviation &a : kAbbreviations)
        if (a.scalar == scalar)
            return QString::fromLatin1(a.label.data(), qsizetype(a.label.size()));
    // Tag characters stand for the ASCII character they carry.
    if (scalar >= 0xE0020 && scalar <= 0xE007E)
        return QStringLiteral("TAG ") + QChar(char16_t(scalar - 0xE0000));
    // The fallback: initials of the ICU name, for instance for a separator that is not on the
    // list.
    return initials(name(scalar));
}

} // namespace CharacterInfo
