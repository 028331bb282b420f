#include "platform/fontmanager.h"

void FontManager::registerFontURLs(const QList<std::optional<QString>> &urls, Scope scope, bool enabled,
                                   Handler handler)
{
    Q_UNUSED(urls);
    Q_UNUSED(scope);
    Q_UNUSED(enabled);
    handler({}, true);
}

void FontManager::unregisterFontURLs(const QList<std::optional<QString>> &urls, Scope scope, Handler handler)
{
    Q_UNUSED(urls);
    Q_UNUSED(scope);
    handler({}, true);
}
