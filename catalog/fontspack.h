#pragma once

#include "platform/bundle.h"

#include <QByteArray>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <optional>

// One font entry of a pack, as a rule one family.
struct CustomFont
{
    QString name;
    QString license;
    QString extension;
    QList<QString> files;

    // Resource locations of the entry's files, one per element of files, in order;
    // an absent entry where no such resource exists.
    [[nodiscard]] QList<std::optional<QString>> fontURLs(const Bundle &bundle = Bundle::main()) const;

    friend bool operator==(const CustomFont &, const CustomFont &) = default;
};

// One pack of the catalogue. Its identity is its productId alone.
struct FontsPack
{
    QList<CustomFont> fonts;
    QString name;
    QString productId;
    QString previewText;
    QString previewBackgroundColor;
    QString previewTextColor;
    qint64 previewTextSize = 0;
    QString previewTextFamilyName;

    [[nodiscard]] QList<QString> fileNames() const;
    [[nodiscard]] qsizetype fileCount() const;

    friend bool operator==(const FontsPack &a, const FontsPack &b) { return a.productId == b.productId; }
};

inline size_t qHash(const FontsPack &pack, size_t seed = 0)
{
    return qHash(pack.productId, seed);
}

template<>
struct std::hash<FontsPack>
{
    size_t operator()(const FontsPack &pack) const noexcept { return qHash(pack.productId); }
};

struct FontsPacks
{
    QList<FontsPack> packs;
};

// Decodes a whole catalogue from UTF-8 JSON. Every member is required, with its
// exact JSON type; members with other names are ignored. Any fault gives nothing.
// `readable` is how many bytes from the start of the data may be read (at least the
// size plus the parser's padding to parse in place); by default the array's capacity.
[[nodiscard]] std::optional<FontsPacks> decodeFontsPacks(const QByteArray &utf8, qsizetype readable = -1);

// Turns the bytes of a text file into UTF-8, detecting UTF-8, UTF-16 and UTF-32
// from a byte-order mark (UTF-8 without one), which is dropped; a U+FEFF after it
// is text. Nothing when a lossless conversion is impossible, a last code unit cut
// short included; UTF-8 input is passed on unchecked (the JSON parser validates it).
[[nodiscard]] std::optional<QByteArray> textFileToUtf8(const QByteArray &bytes);

// Reads the catalogue "fonts.json" of the bundle anew. Never fails towards the
// caller: every fault gives an empty list.
[[nodiscard]] QList<FontsPack> loadPacks(const Bundle &bundle = Bundle::main());
