#include "screens/main/contentviewmodel.h"

#include "app/services.h"

ContentViewModel::ContentViewModel(QObject *parent)
    : QObject(parent)
{
}

void ContentViewModel::setServices(Services *services)
{
    if (m_services == services)
        return;
    m_services = services;
    Q_EMIT servicesChanged();
}

void ContentViewModel::componentComplete()
{
    m_packs = new PackListModel(m_services ? loadPacks(m_services->bundle()) : QList<FontsPack>{}, this);
    Q_EMIT packsChanged();
}
