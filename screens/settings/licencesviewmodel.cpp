#include "screens/settings/licencesviewmodel.h"

#include "catalog/catalogue.h"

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

void LicencesViewModel::setCatalogue(Catalogue *catalogue)
{
    if (m_catalogue == catalogue)
        return;
    m_catalogue = catalogue;
    Q_EMIT catalogueChanged();
}

void LicencesViewModel::reload()
{
    const QString text = m_catalogue ? licencesText(m_catalogue->packs()) : QString();
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}
