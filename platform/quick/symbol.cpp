#include "platform/quick/symbol.h"

QUrl Symbol::url(const QString &name)
{
    if (name.isEmpty())
        return {};
    return QUrl(QStringLiteral("qrc:/Scriva/resources/icons/") + name + QStringLiteral(".svg"));
}
