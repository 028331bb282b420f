#pragma once

#include "screens/pack/charmap/characterdrawing.h"

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// One character drawn large, for the character's detail, as its cell in the grid
// draws it: the same glyph of the same font, scaled down to fit, or the dotted
// box and label of a character without ink.
class LargeCharacter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    // The size the character is drawn at, in place of the font's own; 0: the font's.
    Q_PROPERTY(int pixelSize READ pixelSize WRITE setPixelSize NOTIFY pixelSizeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // When not empty, the character has no ink: the box and this label are drawn.
    Q_PROPERTY(QString invisibleLabel READ invisibleLabel WRITE setInvisibleLabel NOTIFY invisibleLabelChanged)
    Q_PROPERTY(QFont labelFont READ labelFont WRITE setLabelFont NOTIFY labelFontChanged)
    Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY labelColorChanged)
    // How much the glyph was scaled down to fit: 1 when it fits as it is.
    Q_PROPERTY(qreal fitScale READ fitScale NOTIFY fitScaleChanged)
public:
    explicit LargeCharacter(QQuickItem *parent = nullptr);

    [[nodiscard]] QString text() const { return m_drawing.text(); }
    void setText(const QString &text);
    [[nodiscard]] QFont font() const { return m_font; }
    void setFont(const QFont &font);
    [[nodiscard]] int pixelSize() const { return m_pixelSize; }
    void setPixelSize(int pixelSize);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] QString invisibleLabel() const { return m_drawing.invisibleLabel(); }
    void setInvisibleLabel(const QString &label);
    [[nodiscard]] QFont labelFont() const { return m_drawing.labelFont(); }
    void setLabelFont(const QFont &font);
    [[nodiscard]] QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor &color);
    [[nodiscard]] qreal fitScale();

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();
    void fontChanged();
    void pixelSizeChanged();
    void colorChanged();
    void invisibleLabelChanged();
    void labelFontChanged();
    void labelColorChanged();
    void fitScaleChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    void invalidate();
    void layOut();
    void applyFont();

    CharacterDrawing m_drawing;
    QFont m_font;
    int m_pixelSize = 0;
    QColor m_color = Qt::black;
    QColor m_labelColor = Qt::gray;
    qreal m_fitScale = 1;
};
