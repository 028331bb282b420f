#pragma once

#include "platform/bundle.h"

#include <QByteArray>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Where one font file of a remote catalogue is fetched from, and what it must be.
struct FileDownload
{
    QString sha256; // 64 lowercase hexadecimal digits
    qint64 size = 0;
    QString url; // relative to the catalogue's address
    friend bool operator==(const FileDownload &, const FileDownload &) = default;
};
Q_DECLARE_TYPEINFO(FileDownload, Q_RELOCATABLE_TYPE);

// One font entry of a pack, as a rule one family.
struct CustomFont
{
    QString name;
    QString license;
    QString extension;
    QList<QString> files;
    // One per element of files, read only from a remote catalogue (Downloads::Required).
    QList<FileDownload> downloads;

    // Resource locations of the entry's files, one per element of files, in order;
    // an absent entry where no such resource exists.
    [[nodiscard]] QList<std::optional<QString>> fontURLs(const Bundle &bundle = Bundle::main()) const;

    // The downloads describe where the files come from, not the entry.
    friend bool operator==(const CustomFont &a, const CustomFont &b)
    {
        return a.name == b.name && a.license == b.license && a.extension == b.extension && a.files == b.files;
    }
};
// Made of Qt's implicitly shared values, which move in memory as plain bytes: a
// list of them grows by moving its memory, not each member (so does FontsPack).
Q_DECLARE_TYPEINFO(CustomFont, Q_RELOCATABLE_TYPE);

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
Q_DECLARE_TYPEINFO(FontsPack, Q_RELOCATABLE_TYPE);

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

// Which texts a decoding keeps: every one, or all but the licences, which make up
// most of a catalogue and are read only by the licences screen (their members are
// still required and checked; CustomFont::license is left empty).
enum class PackFields { All, WithoutLicences };

// Whether the font entries' downloads are read. A remote catalogue requires them:
// each font entry's members "sha256", "size" and "url", each an array with one
// element per file (a string of 64 lowercase hexadecimal digits; a whole number
// from 0 to kMaxDownloadSize; a non-empty string). Otherwise they are ignored as
// any unknown member is.
enum class Downloads { Ignored, Required };

// The largest font file that a remote catalogue may declare: 256 MiB.
inline constexpr qint64 kMaxDownloadSize = qint64(256) << 20;

// Decodes a whole catalogue from UTF-8 JSON. Every member is required, with its
// exact JSON type; members with other names are ignored but must be valid JSON.
// Arrays and objects may nest as deeply as simdjson allows a whole document by
// default (DEFAULT_MAX_DEPTH, 1024), wherever they are. Any fault gives nothing.
[[nodiscard]] std::optional<FontsPacks> decodeFontsPacks(const QByteArray &utf8, PackFields fields = PackFields::All,
                                                       Downloads downloads = Downloads::Ignored);

// Turns the bytes of a text file into UTF-8, detecting UTF-8, UTF-16 and UTF-32
// from a byte-order mark (UTF-8 without one), which is dropped; a U+FEFF after it
// is text. Nothing when a lossless conversion is impossible, a last code unit cut
// short included; UTF-8 input is passed on unchecked (the JSON parser validates it).
[[nodiscard]] std::optional<QByteArray> textFileToUtf8(QByteArray bytes);

// Reads the catalogue "fonts.json" of the bundle anew. Never fails towards the
// caller: every fault gives an empty list.
[[nodiscard]] QList<FontsPack> loadPacks(const Bundle &bundle = Bundle::main(), PackFields fields = PackFields::All);

// Reads the catalogue as loadPacks() does, with the same log lines, handing each pack
// to onPack as it is decoded (false from onPack stops the reading); false, after
// some packs perhaps, when the file is no catalogue or the reading was stopped.
bool readPacks(const Bundle &bundle, PackFields fields, const std::function<bool(FontsPack &&)> &onPack);
