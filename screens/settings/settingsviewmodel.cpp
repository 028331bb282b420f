/*
 * Opens the store's review form through the given UrlOpener. Nothing happens when the store
 * address yields no review address or no opener is set.
 */
#include "screens/settings/settingsviewmodel.h"

#include "app/appinfo.h"
#include "platform/urlopener.h"

#include <QUrlQuery>

SettingsViewModel::SettingsViewModel(QObject *parent)
    : QObject(parent)
{
}

void SettingsViewModel::setUrlOpener(UrlOpener *opener)
{
    if (m_urlOpener == opener)
        return;
    m_urlOpener = opener;
    Q_EMIT urlOpenerChanged();
}

QUrl SettingsViewModel::reviewUrl(const QUrl &storeUrl)
{
    if (!storeUrl.isValid() || storeUrl.isRelative())
        return {};
    QUrl url = storeUrl;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("action"), QStringLiteral("write-review"));
    // setQuery replaces any query the store address had: one with x=1 comes out with only
    // action=write-review.
    url.setQuery(query);
    return url.isValid() ? url : QUrl();
}

void SettingsViewModel::rate()
{
    const QUrl url = reviewUrl(QUrl(QString::fromLatin1(AppInfo::storeUrl), QUrl::StrictMode));
    if (url.isEmpty() || !m_urlOpener)
        return;
    // Whether a browser took the address is not looked at: the screen stays as it is.
    (void)m_urlOpener->open(url);
}
