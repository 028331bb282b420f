#include "platform/fontresolver.h"

FontResolver::FontResolver(Bundle bundle)
    : m_bundle(std::move(bundle))
{
}

std::optional<ResolvedFont> FontResolver::resolve(const QString &name)
{
    Q_UNUSED(name);
    return std::nullopt;
}

QFont FontResolver::font(const QString &name, qreal pointSize)
{
    QFont f;
    if (const auto resolved = resolve(name)) {
        f.setFamily(resolved->family);
        f.setStyleName(resolved->styleName);
    }
    f.setPixelSize(qMax(1, qRound(pointSize)));
    return f;
}
