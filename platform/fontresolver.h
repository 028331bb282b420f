#pragma once

#include "platform/bundle.h"

#include <QFont>
#include <QHash>
#include <QString>
#include <optional>

// A font found by name: the file that holds it and how Qt selects it.
struct ResolvedFont
{
    QString postScriptName;
    QString family;    // family as Qt's font database knows it
    QString styleName; // style as Qt's font database knows it
    QString filePath;
    int faceIndex = 0;
};

// Looks fonts up by name: exactly by PostScript name, then full name, then family
// name, first among the catalogue's own font files (added to this process's font
// database on first use, so previews work before a pack is installed), then among
// the fonts fontconfig knows. Never a closest match. Main thread only.
class FontResolver
{
public:
    explicit FontResolver(Bundle bundle);

    // The font of that name, or none.
    [[nodiscard]] std::optional<ResolvedFont> resolve(const QString &name);

    // A font of that name at a size in points (logical pixels), or the default
    // font at that size when the name resolves to none.
    [[nodiscard]] QFont font(const QString &name, qreal pointSize);

private:
    Bundle m_bundle;
    QHash<QString, std::optional<ResolvedFont>> m_cache;
};
