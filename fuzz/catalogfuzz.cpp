#include "catalog/fontspack.h"

#include <QByteArray>

// Feeds arbitrary bytes through the text conversion and the strict decoder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::optional<QByteArray> utf8 = textFileToUtf8(bytes)) {
        if (const std::optional<FontsPacks> packs = decodeFontsPacks(*utf8)) {
            for (const FontsPack &pack : packs->packs)
                (void)pack.fileNames();
        }
    }
    return 0;
}
