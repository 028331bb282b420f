#include "catalog/catalogue.h"

Catalogue::Catalogue(Bundle bundle, QObject *parent)
    : QObject(parent)
    , m_bundle(std::move(bundle))
{
}

const QList<FontsPack> &Catalogue::packs() const
{
    std::call_once(m_read, [this] { m_packs = loadPacks(m_bundle); });
    return m_packs;
}
