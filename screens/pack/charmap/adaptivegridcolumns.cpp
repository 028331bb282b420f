/*
 * Counts the columns that fit the available width and sizes them, notifying on any input change.
 */
#include "screens/pack/charmap/adaptivegridcolumns.h"

#include <QtMath>

void AdaptiveGridColumns::set(qreal &member, qreal value)
{
    if (member == value)
        return;
    member = value;
    Q_EMIT layoutChanged();
}

int AdaptiveGridColumns::count() const
{
    const qreal minimum = qMax<qreal>(1, m_minimum);
    // n columns need n * minimum + (n - 1) * spacing; there is always one.
    const int fitting = int(qFloor((m_availableWidth + m_spacing) / (minimum + m_spacing)));
    return qMax(1, fitting);
}

qreal AdaptiveGridColumns::columnWidth() const
{
    const int n = count();
    // For that case (500 − 24) / 4 = 119, inside 100 to 150.
    const qreal shared = (m_availableWidth - (n - 1) * m_spacing) / n;
    return qBound(qMax<qreal>(1, m_minimum), shared, qMax(m_minimum, m_maximum));
}

