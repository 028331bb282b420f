#include "catalog/colorfromhex.h"

#include <QTextBoundaryFinder>

#include <limits>

namespace {

// The platform's whitespace-and-newline set is Unicode's White_Space, which is
// what QChar::isSpace holds. U+FEFF is not in it.
QString trimmedWhitespaceAndNewlines(const QString &text)
{
    // By code unit: every white-space character is in the BMP, and rebuilding the
    // text from code points would drop a leading U+FEFF as a byte-order mark.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).isSpace())
        ++begin;
    while (end > begin && text.at(end - 1).isSpace())
        --end;
    return text.sliced(begin, end - begin);
}

// User-perceived characters of the text, each as its own string.
QList<QStringView> graphemes(const QString &text)
{
    QList<QStringView> out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype pos = finder.position();
        if (pos > start)
            out.append(QStringView(text).sliced(start, pos - start));
        start = pos;
    }
    return out;
}

int hexDigit(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return int(c - U'0');
    if (c >= U'a' && c <= U'f')
        return int(c - U'a' + 10);
    if (c >= U'A' && c <= U'F')
        return int(c - U'A' + 10);
    return -1;
}

// Reads a hexadecimal number the way the platform scanner does: leading white
// space skipped, an optional 0x or 0X, then the longest run of hex digits.
quint64 scanHex(const QString &text)
{
    const QList<uint> s = text.toUcs4();
    qsizetype i = 0;
    while (i < s.size() && QChar::isSpace(char32_t(s[i])))
        ++i;
    if (i + 2 < s.size() && s[i] == U'0' && (s[i + 1] == U'x' || s[i + 1] == U'X') && hexDigit(s[i + 2]) >= 0)
        i += 2;
    quint64 value = 0;
    for (; i < s.size(); ++i) {
        const int d = hexDigit(s[i]);
        if (d < 0)
            break;
        if (value > (std::numeric_limits<quint64>::max() >> 4))
            return std::numeric_limits<quint64>::max();
        value = (value << 4) | quint64(d);
    }
    return value;
}

} // namespace

QColor colorFromHex(const QString &code)
{
    QString text = trimmedWhitespaceAndNewlines(code);
    if (text.startsWith(u'#'))
        text.remove(0, 1);

    QList<QStringView> chars = graphemes(text);
    if (chars.size() % 2 == 1)
        chars.append(chars.last());
    if (chars.size() > 8)
        chars.resize(8);
    QString normalised;
    for (QStringView c : chars)
        normalised += c;

    const quint64 v = scanHex(normalised);
    int r = 255, g = 255, b = 255, a = 255;
    switch (chars.size()) {
    case 2:
        r = g = b = int(v & 0xFF);
        break;
    case 4:
        r = g = b = int((v >> 8) & 0xFF);
        a = int(v & 0xFF);
        break;
    case 6:
        r = int((v >> 16) & 0xFF);
        g = int((v >> 8) & 0xFF);
        b = int(v & 0xFF);
        break;
    case 8:
        r = int((v >> 24) & 0xFF);
        g = int((v >> 16) & 0xFF);
        b = int((v >> 8) & 0xFF);
        a = int(v & 0xFF);
        break;
    default:
        break;
    }
    return QColor::fromRgbF(float(r / 255.0), float(g / 255.0), float(b / 255.0), float(a / 255.0));
}
