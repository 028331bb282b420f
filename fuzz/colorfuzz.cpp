/*
 * Fuzzes colorFromHex with arbitrary bytes read as UTF-8, and aborts unless every input yields a
 * valid colour whose alpha lies within 0 to 1.
 */
#include "catalog/colorfromhex.h"

#include <QByteArray>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString code = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QColor c = colorFromHex(code);
    if (!c.isValid() || c.alphaF() < 0 || c.alphaF() > 1)
        std::abort();
    return 0;
}
