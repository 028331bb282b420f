#pragma once

#include <QColor>
#include <QString>

// A colour code ("#RGB", "#RRGGBB", "#RRGGBBAA", grey forms) to an sRGB colour
// with opacity. Never fails: every text gives some colour.
[[nodiscard]] QColor colorFromHex(const QString &code);
