#include "platform/quick/symbol.h"

#include "platform/quick/symbolimageprovider.h"

#include <QQmlEngine>

Symbol::Symbol(QQmlEngine *engine)
{
    // Checking first leaves a provider already registered under this id in place.
    if (engine && !engine->imageProvider(SymbolImageProvider::id))
        engine->addImageProvider(SymbolImageProvider::id, new SymbolImageProvider);
}

Symbol *Symbol::create(QQmlEngine *engine, QJSEngine *)
{
    return new Symbol(engine);
}

QUrl Symbol::url(const QString &name) const
{
    if (name.isEmpty())
        return {};
    return QUrl(QStringLiteral("image://") + SymbolImageProvider::id + QStringLiteral("/symbol/") + name);
}

QUrl Symbol::tintedUrl(const QString &name, const QColor &color) const
{
    if (name.isEmpty())
        return {};
    // The colour goes in as eight zero-padded hex digits of its ARGB value, opaque red as
    // ffff0000, which is the shape the provider parses after tinted/.
    return QUrl(QStringLiteral("image://") + SymbolImageProvider::id + QStringLiteral("/tinted/")
                + QStringLiteral("%1").arg(color.rgba(), 8, 16, QLatin1Char('0')) + u'/' + name);
}

QUrl Symbol::cardShadowUrl() const
{
    return QUrl(QStringLiteral("image://") + SymbolImageProvider::id + QStringLiteral("/cardshadow"));
}
