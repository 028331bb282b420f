#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Lays out adaptive grid columns: as many columns as fit in the available width,
// each at least minimum wide, sharing the width with spacing between them, and
// never wider than maximum (the grid is then narrower than the width and is
// centred in it).
class AdaptiveGridColumns : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal minimum READ minimum WRITE setMinimum NOTIFY layoutChanged)
    Q_PROPERTY(qreal maximum READ maximum WRITE setMaximum NOTIFY layoutChanged)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY layoutChanged)
    Q_PROPERTY(qreal availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY layoutChanged)
    Q_PROPERTY(int count READ count NOTIFY layoutChanged)
    Q_PROPERTY(qreal columnWidth READ columnWidth NOTIFY layoutChanged)
    // Width of the columns and the spacing between them.
public:
    using QObject::QObject;

    [[nodiscard]] qreal minimum() const { return m_minimum; }
    void setMinimum(qreal minimum) { set(m_minimum, minimum); }
    [[nodiscard]] qreal maximum() const { return m_maximum; }
    void setMaximum(qreal maximum) { set(m_maximum, maximum); }
    [[nodiscard]] qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing) { set(m_spacing, spacing); }
    [[nodiscard]] qreal availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(qreal width) { set(m_availableWidth, width); }

    [[nodiscard]] int count() const;
    [[nodiscard]] qreal columnWidth() const;

Q_SIGNALS:
    void layoutChanged();

private:
    void set(qreal &member, qreal value);

    qreal m_minimum = 100;
    qreal m_maximum = 150;
    qreal m_spacing = 8;
    qreal m_availableWidth = 0;
};
