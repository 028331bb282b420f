/*
 * Passes the address to QDesktopServices::openUrl and returns whether a handler accepted it.
 */
#include "platform/urlopener.h"

#include <QDesktopServices>

bool UrlOpener::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
