#pragma once

#include <QColor>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// System symbol names ("gear", "textformat", …) to the monochrome icons shipped
// among the resources. Buttons recolour them through icon.color, SymbolImage
// through its color, so one black SVG serves every context. They are drawn by an
// image provider that the singleton gives its engine.
class Symbol : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // Made by the engine through create(), never by default: that is where the
    // engine gets its image provider.
    explicit Symbol(QQmlEngine *engine);
    static Symbol *create(QQmlEngine *engine, QJSEngine *);

    [[nodiscard]] Q_INVOKABLE QUrl url(const QString &name) const;
    // The same icon drawn in one colour, for an Image.
    [[nodiscard]] Q_INVOKABLE QUrl tintedUrl(const QString &name, const QColor &color) const;
    // The pack card's shadow image.
    [[nodiscard]] Q_INVOKABLE QUrl cardShadowUrl() const;
};
