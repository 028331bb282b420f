#pragma once

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// One character drawn large in a grid cell: the glyph centred on its ink and scaled
// down to fit the item when it is wider, or, for a character without ink, a dotted
// box holding a short label ("SP", "ZWJ").
//
// Drawn into an image of the item's size rather than through the scene graph's
// glyph caches: those keep every glyph ever drawn, which for a font of tens of
// thousands of characters at this size grows by hundreds of megabytes as the grid
// scrolls, whereas an item's image goes with the item.
class CharacterGlyph : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // When not empty, the character has no ink: the box and this label are drawn.
    Q_PROPERTY(QString invisibleLabel READ invisibleLabel WRITE setInvisibleLabel NOTIFY invisibleLabelChanged)
    Q_PROPERTY(QFont labelFont READ labelFont WRITE setLabelFont NOTIFY labelFontChanged)
    Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY labelColorChanged)
    // How much the glyph was scaled down to fit: 1 when it fits as it is.
    Q_PROPERTY(qreal fitScale READ fitScale NOTIFY fitScaleChanged)
public:
    explicit CharacterGlyph(QQuickItem *parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] QFont font() const { return m_font; }
    void setFont(const QFont &font);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] QString invisibleLabel() const { return m_invisibleLabel; }
    void setInvisibleLabel(const QString &label);
    [[nodiscard]] QFont labelFont() const { return m_labelFont; }
    void setLabelFont(const QFont &font);
    [[nodiscard]] QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor &color);
    [[nodiscard]] qreal fitScale();

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();
    void fontChanged();
    void colorChanged();
    void invisibleLabelChanged();
    void labelFontChanged();
    void labelColorChanged();
    void fitScaleChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    // Measures the glyph again before it is next drawn: a cell that is filled with
    // another character sets several properties at once, and measuring shapes the text.
    void invalidate();
    // Measures the glyph's ink and the scale that fits it into the item.
    void layOut();

    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    QString m_invisibleLabel;
    QFont m_labelFont;
    QColor m_labelColor = Qt::gray;
    QRectF m_ink; // the glyph's ink, relative to its origin on the baseline
    qreal m_ascent = 0;
    qreal m_fitScale = 1;
    bool m_laidOut = false;
};
