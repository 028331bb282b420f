#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// System symbol names ("gear", "textformat", …) to the monochrome icons shipped
// among the resources. Buttons recolour them through icon.color, SymbolImage
// through its color, so one black SVG serves every context.
class Symbol : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    [[nodiscard]] Q_INVOKABLE static QUrl url(const QString &name);
};
