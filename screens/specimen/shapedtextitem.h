#pragma once

#include "fonts/shapedtext.h"

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class SpecimenSettings;

// One piece of text in a specimen's font, at its axes and features, at one size:
// shaped and drawn through ShapedText, as every specimen view draws. Its implicit
// size is the text's, its baselineOffset its first line's baseline; given a width,
// the text wraps between words or is elided as fit says.
//
//   ShapedTextItem { specimen: theSpecimen; pixelSize: 48; color: "black"; width: parent.width }
//
// The text is laid out once per frame at most (in the polish step), however many
// settings change in it.
class ShapedTextItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SpecimenSettings *specimen READ specimen WRITE setSpecimen NOTIFY specimenChanged)
    // Shown instead of the specimen's text when not empty.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(qreal pixelSize READ pixelSize WRITE setPixelSize NOTIFY pixelSizeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(Fit fit READ fit WRITE setFit NOTIFY fitChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY laidOut)
    // The text's width on one line, however it is fitted.
    Q_PROPERTY(qreal naturalWidth READ naturalWidth NOTIFY laidOut)
    // Whether the text shown is cut short to fit.
    Q_PROPERTY(bool elided READ isElided NOTIFY laidOut)
public:
    enum class Fit { None, Elide, Wrap };
    Q_ENUM(Fit)

    explicit ShapedTextItem(QQuickItem *parent = nullptr);

    [[nodiscard]] SpecimenSettings *specimen() const { return m_specimen; }
    void setSpecimen(SpecimenSettings *specimen);
    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] qreal pixelSize() const { return m_pixelSize; }
    void setPixelSize(qreal size);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] Fit fit() const { return m_fit; }
    void setFit(Fit fit);
    [[nodiscard]] int lineCount() const { return int(m_lines.size()); }
    [[nodiscard]] qreal naturalWidth() const { return m_naturalWidth; }
    [[nodiscard]] bool isElided() const { return m_elided; }

    // The lines as laid out now (after the next polish for changes just made).
    [[nodiscard]] const QList<ShapedLine> &lines() const { return m_lines; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void specimenChanged();
    void textChanged();
    void pixelSizeChanged();
    void colorChanged();
    void fitChanged();
    void laidOut();

protected:
    void updatePolish() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void invalidate();
    [[nodiscard]] QString shownText() const;

    QPointer<SpecimenSettings> m_specimen;
    QString m_text;
    qreal m_pixelSize = 16;
    QColor m_color = Qt::black;
    Fit m_fit = Fit::Elide;
    QList<ShapedLine> m_lines;
    qreal m_naturalWidth = 0;
    bool m_elided = false;
};
