#pragma once

// Font files made at test time for the tests of opening font files: web fonts
// wrapped around the shipped fonts, revisions changed, tables broken.

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <algorithm>

#include <brotli/encode.h>

namespace openfixtures {

struct Table
{
    QByteArray tag;
    qsizetype offset = 0;
    qsizetype length = 0;
    qsizetype record = 0; // where its directory record lies
};

// The table directory of a single sfnt font.
inline QList<Table> tables(const QByteArray &font)
{
    QList<Table> result;
    const int count = qFromBigEndian<quint16>(font.constData() + 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 12 + 16 * i;
        result.append({font.mid(record, 4), qsizetype(qFromBigEndian<quint32>(font.constData() + record + 8)),
                       qsizetype(qFromBigEndian<quint32>(font.constData() + record + 12)), record});
    }
    return result;
}

inline Table table(const QByteArray &font, const QByteArray &tag)
{
    const QList<Table> all = tables(font);
    const auto it = std::find_if(all.cbegin(), all.cend(), [&](const Table &t) { return t.tag == tag; });
    return it == all.cend() ? Table() : *it;
}

// The font with its head table's revision set (16.16 fixed point, 1.1 = 0x1199a).
inline QByteArray withRevision(QByteArray font, quint32 revision)
{
    qToBigEndian(revision, font.data() + table(font, "head").offset + 4);
    return font;
}

// The font with one table's bytes overwritten by fill.
inline QByteArray withTableFilled(QByteArray font, const QByteArray &tag, char fill)
{
    const Table t = table(font, tag);
    std::fill(font.begin() + t.offset, font.begin() + t.offset + t.length, fill);
    return font;
}

// A WOFF 1.0 file holding the font, each table compressed with zlib where that
// makes it smaller.
inline QByteArray makeWoff(const QByteArray &font)
{
    QList<Table> all = tables(font);
    std::sort(all.begin(), all.end(), [](const Table &a, const Table &b) { return a.tag < b.tag; });
    const auto put16 = [](QByteArray &b, quint16 v) { b.append(char(v >> 8)).append(char(v)); };
    const auto put32 = [&](QByteArray &b, quint32 v) { put16(b, quint16(v >> 16)); put16(b, quint16(v)); };

    QByteArray directory;
    QByteArray data;
    const qsizetype dataStart = 44 + 20 * all.size();
    quint32 sfntSize = 12 + 16 * quint32(all.size());
    for (const Table &t : std::as_const(all)) {
        const QByteArray original = font.mid(t.offset, t.length);
        QByteArray stored = qCompress(original, 9).mid(4); // qCompress prefixes the length
        if (stored.size() >= original.size())
            stored = original;
        directory.append(t.tag);
        put32(directory, quint32(dataStart + data.size()));
        put32(directory, quint32(stored.size()));
        put32(directory, quint32(original.size()));
        directory.append(font.mid(t.record + 4, 4)); // the checksum
        data.append(stored);
        while (data.size() % 4)
            data.append('\0');
        sfntSize += (quint32(original.size()) + 3) & ~3u;
    }
    QByteArray woff("wOFF");
    woff.append(font.left(4));
    put32(woff, quint32(dataStart + data.size()));
    put16(woff, quint16(all.size()));
    put16(woff, 0);
    put32(woff, sfntSize);
    put16(woff, 1);
    put16(woff, 0);
    for (int i = 0; i < 5; ++i)
        put32(woff, 0); // no metadata, no private data
    return woff + directory + data;
}

// A WOFF2 file holding a font without glyf and loca tables (CFF outlines), which
// WOFF2 stores untransformed: one brotli stream of every table, each table named by
// its tag in full.
inline QByteArray makeWoff2(const QByteArray &font)
{
    QList<Table> all = tables(font);
    std::sort(all.begin(), all.end(), [](const Table &a, const Table &b) { return a.tag < b.tag; });
    const auto put16 = [](QByteArray &b, quint16 v) { b.append(char(v >> 8)).append(char(v)); };
    const auto put32 = [&](QByteArray &b, quint32 v) { put16(b, quint16(v >> 16)); put16(b, quint16(v)); };
    const auto putBase128 = [](QByteArray &b, quint32 v) {
        QByteArray bytes(1, char(v & 0x7f));
        while (v >>= 7)
            bytes.prepend(char(0x80 | (v & 0x7f)));
        b.append(bytes);
    };

    QByteArray directory;
    QByteArray stream;
    quint32 sfntSize = 12 + 16 * quint32(all.size());
    for (const Table &t : std::as_const(all)) {
        directory.append(char(63)); // the tag follows; transform version 0, none for these tables
        directory.append(t.tag);
        putBase128(directory, quint32(t.length));
        stream.append(font.mid(t.offset, t.length));
        sfntSize += (quint32(t.length) + 3) & ~3u;
    }
    QByteArray compressed(qsizetype(BrotliEncoderMaxCompressedSize(size_t(stream.size()))), Qt::Uninitialized);
    size_t compressedSize = size_t(compressed.size());
    BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_FONT, size_t(stream.size()),
                          reinterpret_cast<const uint8_t *>(stream.constData()), &compressedSize,
                          reinterpret_cast<uint8_t *>(compressed.data()));
    compressed.resize(qsizetype(compressedSize));
    while ((48 + directory.size() + compressed.size()) % 4) // the file ends on a four-byte boundary
        compressed.append('\0');

    QByteArray woff2("wOF2");
    woff2.append(font.left(4));
    put32(woff2, quint32(48 + directory.size() + compressed.size()));
    put16(woff2, quint16(all.size()));
    put16(woff2, 0);
    put32(woff2, sfntSize);
    put32(woff2, quint32(compressedSize));
    put16(woff2, 1);
    put16(woff2, 0);
    for (int i = 0; i < 5; ++i)
        put32(woff2, 0); // no metadata, no private data
    return woff2 + directory + compressed;
}

// A bitmap font in BDF, which FreeType reads but is not installed.
inline QByteArray bdfFont()
{
    return QByteArrayLiteral("STARTFONT 2.1\nFONT -misc-test-medium-r-normal--8-80-75-75-c-80-iso10646-1\n"
                             "SIZE 8 75 75\nFONTBOUNDINGBOX 8 8 0 0\nSTARTPROPERTIES 2\nFONT_ASCENT 8\n"
                             "FONT_DESCENT 0\nENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 500 0\n"
                             "DWIDTH 8 0\nBBX 8 8 0 0\nBITMAP\nFF\n81\n81\n81\n81\n81\n81\nFF\nENDCHAR\nENDFONT\n");
}

} // namespace openfixtures
