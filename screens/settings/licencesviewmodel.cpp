#include "screens/settings/licencesviewmodel.h"

#include "app/services.h"

QString licencesText(const QList<FontsPack> &packs)
{
    QString text;
    for (const FontsPack &pack : packs) {
        for (const CustomFont &font : pack.fonts) {
            text += font.name;
            text += QStringLiteral(":\n\n");
            text += font.license;
            text += QStringLiteral("\n\n------------------------\n\n");
        }
    }
    return text;
}

LicencesViewModel::LicencesViewModel(QObject *parent)
    : QObject(parent)
{
}

void LicencesViewModel::setServices(Services *services)
{
    if (m_services == services)
        return;
    m_services = services;
    Q_EMIT servicesChanged();
}

void LicencesViewModel::reload()
{
    const QString text = m_services ? licencesText(m_services->packs()) : QString();
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}
