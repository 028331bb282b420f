#include "catalog/fontspack.h"

#include <QBuffer>
#include <QByteArray>
#include <cstdlib>

// Feeds arbitrary bytes through the text conversion and the strict decoder, parsed
// as one document and value by value read in small pieces: both must accept and
// refuse the same documents and give the same packs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::optional<QByteArray> utf8 = textFileToUtf8(bytes)) {
        const std::optional<FontsPacks> whole = decodeFontsPacks(*utf8, -1, PackFields::All, CatalogueParsing::WholeDocument);
        QByteArray copy = *utf8;
        QBuffer device(&copy);
        device.open(QIODevice::ReadOnly);
        QList<FontsPack> pieces;
        const bool decoded = decodeFontsPacks(device, PackFields::All, [&pieces](FontsPack &&pack) {
            pieces.append(std::move(pack));
            return true;
        }, 16);
        if (decoded != whole.has_value())
            std::abort();
        if (whole) {
            if (pieces.size() != whole->packs.size())
                std::abort();
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                const FontsPack &a = pieces[i];
                const FontsPack &b = whole->packs[i];
                if (a.fonts != b.fonts || a.name != b.name || a.productId != b.productId || a.previewText != b.previewText
                    || a.previewBackgroundColor != b.previewBackgroundColor || a.previewTextColor != b.previewTextColor
                    || a.previewTextSize != b.previewTextSize || a.previewTextFamilyName != b.previewTextFamilyName)
                    std::abort();
                (void)a.fileNames();
            }
        }
    }
    return 0;
}
