#include "catalog/fontspack.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>

// Feeds arbitrary bytes through the text conversion and the strict decoder (under
// AddressSanitizer and UndefinedBehaviorSanitizer) and holds what it accepts to
// Qt's JSON support, which shares no code with it: a document it accepts is one
// Qt's parser accepts, and its packs, written out by Qt's writer, decode to the
// same packs again. Decoding without the licences accepts the same documents and
// keeps the same packs, licences aside.
namespace {

bool samePacks(const QList<FontsPack> &a, const QList<FontsPack> &b, bool licences)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const FontsPack &p = a[i];
        const FontsPack &q = b[i];
        if (p.name != q.name || p.productId != q.productId || p.previewText != q.previewText
            || p.previewBackgroundColor != q.previewBackgroundColor || p.previewTextColor != q.previewTextColor
            || p.previewTextSize != q.previewTextSize || p.previewTextFamilyName != q.previewTextFamilyName
            || p.fonts.size() != q.fonts.size())
            return false;
        for (qsizetype j = 0; j < p.fonts.size(); ++j) {
            const CustomFont &f = p.fonts[j];
            const CustomFont &g = q.fonts[j];
            if (f.name != g.name || f.extension != g.extension || f.files != g.files
                || (licences ? f.license != g.license : !g.license.isEmpty()))
                return false;
        }
    }
    return true;
}

QByteArray writtenByQt(const QList<FontsPack> &packs)
{
    QJsonArray array;
    for (const FontsPack &pack : packs) {
        QJsonArray fonts;
        for (const CustomFont &font : pack.fonts) {
            fonts.append(QJsonObject{{QStringLiteral("name"), font.name},
                                     {QStringLiteral("license"), font.license},
                                     {QStringLiteral("extension"), font.extension},
                                     {QStringLiteral("files"), QJsonArray::fromStringList(font.files)}});
        }
        array.append(QJsonObject{{QStringLiteral("fonts"), fonts},
                                 {QStringLiteral("name"), pack.name},
                                 {QStringLiteral("productId"), pack.productId},
                                 {QStringLiteral("previewText"), pack.previewText},
                                 {QStringLiteral("previewBackgroundColor"), pack.previewBackgroundColor},
                                 {QStringLiteral("previewTextColor"), pack.previewTextColor},
                                 {QStringLiteral("previewTextSize"), pack.previewTextSize},
                                 {QStringLiteral("previewTextFamilyName"), pack.previewTextFamilyName}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("packs"), array}}).toJson(QJsonDocument::Compact);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QByteArray> utf8 = textFileToUtf8(bytes);
    if (!utf8)
        return 0;
    const std::optional<FontsPacks> decoded = decodeFontsPacks(*utf8);
    const std::optional<FontsPacks> withoutLicences = decodeFontsPacks(*utf8, PackFields::WithoutLicences);
    if (decoded.has_value() != withoutLicences.has_value())
        std::abort();
    // A remote catalogue is a catalogue first: what the remote reading takes, the
    // plain one takes alike, with one download for each file.
    if (const std::optional<FontsPacks> remote = decodeFontsPacks(*utf8, PackFields::All, Downloads::Required)) {
        if (!decoded || !samePacks(decoded->packs, remote->packs, true))
            std::abort();
        for (const FontsPack &pack : remote->packs)
            for (const CustomFont &font : pack.fonts)
                if (font.downloads.size() != font.files.size())
                    std::abort();
    }
    if (!decoded)
        return 0;
    if (!samePacks(decoded->packs, withoutLicences->packs, false))
        std::abort();
    // Qt refuses a number that underflows a double (1e-400), which simdjson takes
    // for 0: the only documents the reader may accept and Qt refuse.
    QJsonParseError error;
    (void)QJsonDocument::fromJson(*utf8, &error);
    if (error.error != QJsonParseError::NoError && error.error != QJsonParseError::IllegalNumber)
        std::abort();
    const std::optional<FontsPacks> again = decodeFontsPacks(writtenByQt(decoded->packs));
    if (!again || !samePacks(decoded->packs, again->packs, true))
        std::abort();
    for (const FontsPack &pack : decoded->packs)
        (void)pack.fileNames();
    return 0;
}
