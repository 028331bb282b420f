/*
 * Lists a font's variation axes with one current value each. m_values is kept index for index with
 * m_axes, and setAxes resets it to the defaults. Values change by slider (setValue, clamped to the
 * axis range), by typed text (setValueText), by a named instance (applyInstance) or back to the
 * defaults (reset). Each change emits dataChanged for the value roles and then valuesChanged, and
 * values() hands on only the axes moved off their default.
 */
#include "screens/specimen/fontaxesmodel.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

FontAxesModel::FontAxesModel(QObject *parent) : QAbstractListModel(parent) {}

void FontAxesModel::setAxes(const QList<FontAxis> &axes, const QList<FontInstance> &instances)
{
    beginResetModel();
    m_axes = axes;
    m_instances = instances;
    m_values.clear();
    for (const FontAxis &axis : axes)
        m_values.append(axis.defaultValue);
    endResetModel();
    // The row count and every value may differ after a reset, so both signals follow it.
    Q_EMIT countChanged();
    Q_EMIT valuesChanged();
}

QMap<QString, double> FontAxesModel::values() const
{
    QMap<QString, double> values;
    for (qsizetype i = 0; i < m_axes.size(); ++i) {
        if (m_values[i] != m_axes[i].defaultValue)
            values.insert(m_axes[i].tag, m_values[i]);
    }
    return values;
}

void FontAxesModel::setValue(int row, double value)
{
    if (row < 0 || row >= m_axes.size() || !std::isfinite(value))
        return;
    // The value is clamped before comparing, so a value past the maximum changes nothing and emits
    // nothing while the axis already sits at the maximum.
    value = std::clamp(value, m_axes[row].minimum, m_axes[row].maximum);
    if (m_values[row] == value)
        return;
    m_values[row] = value;
    const QModelIndex changed = index(row);
    Q_EMIT dataChanged(changed, changed, {ValueRole, ValueTextRole});
    Q_EMIT valuesChanged();
}

void FontAxesModel::setValueText(int row, const QString &text)
{
    if (row < 0 || row >= m_axes.size())
        return;
    bool ok = false;
    // Text that the user's locale rejects is tried again in the C locale.
    double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        value = QLocale::c().toDouble(text.trimmed(), &ok);
    // Text that does not parse, or that lands on the current value after clamping, still emits
    // dataChanged. The field then shows the current value again in place of what was typed;
    // setValue alone would stay silent in that case.
    if (ok && std::clamp(value, m_axes[row].minimum, m_axes[row].maximum) != m_values[row]) {
        setValue(row, value);
        return;
    }
    const QModelIndex unchanged = index(row);
    Q_EMIT dataChanged(unchanged, unchanged, {ValueRole, ValueTextRole});
}

void FontAxesModel::applyInstance(int instance)
{
    if (instance < 0 || instance >= m_instances.size())
        return;
    const QList<double> &coordinates = m_instances[instance].coordinates;
    bool changed = false;
    // Coordinates map to axes by position, up to the shorter of the two lists.
    for (qsizetype i = 0; i < m_axes.size() && i < coordinates.size(); ++i) {
        if (m_values[i] == coordinates[i])
            continue;
        m_values[i] = coordinates[i];
        changed = true;
    }
    if (!changed)
        return;
    Q_EMIT dataChanged(index(0), index(int(m_axes.size()) - 1), {ValueRole, ValueTextRole});
    Q_EMIT valuesChanged();
}

void FontAxesModel::reset()
{
    bool changed = false;
    for (qsizetype i = 0; i < m_axes.size(); ++i) {
        // This is tested before overwriting, so that changed records whether any axis was off its
        // default.
        changed = changed || m_values[i] != m_axes[i].defaultValue;
        m_values[i] = m_axes[i].defaultValue;
    }
    if (!changed)
        return;
    Q_EMIT dataChanged(index(0), index(int(m_axes.size()) - 1), {ValueRole, ValueTextRole});
    Q_EMIT valuesChanged();
}

QStringList FontAxesModel::instanceNames() const
{
    QStringList names;
    for (const FontInstance &instance : m_instances)
        names.append(instance.name.isEmpty() ? instance.postScriptName : instance.name);
    return names;
}

int FontAxesModel::currentInstance() const
{
    for (qsizetype i = 0; i < m_instances.size(); ++i) {
        const QList<double> &coordinates = m_instances[i].coordinates;
        // An instance matches only with one coordinate per axis, each within 0.005 of the current
        // value. The first match wins, and -1 means none.
        bool same = coordinates.size() == m_values.size();
        for (qsizetype a = 0; same && a < coordinates.size(); ++a)
            same = std::abs(coordinates[a] - m_values[a]) < 0.005;
        if (same)
            return int(i);
    }
    return -1;
}

QString FontAxesModel::registeredName(const QString &tag)
{
    if (tag == u"wght")
        return qtTrId("specimen.axis.weight");
    if (tag == u"wdth")
        return qtTrId("specimen.axis.width");
    if (tag == u"opsz")
        return qtTrId("specimen.axis.opticalSize");
    if (tag == u"slnt")
        return qtTrId("specimen.axis.slant");
    if (tag == u"ital")
        return qtTrId("specimen.axis.italic");
    return {};
}

QString FontAxesModel::valueText(const QString &tag, double value)
{
    // Near-whole numbers lose their decimals: 400.001 is within 0.005 of 400 and shows as "400",
    // while 12.5 shows as "12.50".
    const QString number = QLocale().toString(value, 'f', std::abs(value - std::round(value)) < 0.005 ? 0 : 2);
    if (tag == u"opsz")
        return qtTrId("specimen.unit.points").arg(number);
    if (tag == u"slnt")
        return qtTrId("specimen.unit.degrees").arg(number);
    if (tag == u"wdth")
        return qtTrId("specimen.unit.percent").arg(number);
    return number;
}

int FontAxesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_axes.size());
}

QVariant FontAxesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const FontAxis &axis = m_axes[index.row()];
    switch (role) {
    case TagRole:
        return axis.tag;
    case Qt::DisplayRole:
    case NameRole: {
        // The font's own axis name comes first, then the translated name of a registered tag, then
        // the bare tag.
        if (!axis.name.isEmpty())
            return axis.name;
        const QString registered = registeredName(axis.tag);
        return registered.isEmpty() ? axis.tag : registered;
    }
    case MinimumRole:
        return axis.minimum;
    case DefaultRole:
        return axis.defaultValue;
    case MaximumRole:
        return axis.maximum;
    case ValueRole:
        return m_values[index.row()];
    case ValueTextRole:
        return valueText(axis.tag, m_values[index.row()]);
    case StepRole:
        // A range wider than 20 steps by 1, a narrower one by 0.1: weight from 100 to 900 moves by
        // 1, slant from -15 to 0 by 0.1.
        return axis.maximum - axis.minimum > 20 ? 1.0 : 0.1;
    }
    return {};
}

QHash<int, QByteArray> FontAxesModel::roleNames() const
{
    return {{TagRole, "tag"},         {NameRole, "name"},   {MinimumRole, "minimum"},
            {DefaultRole, "defaultValue"}, {MaximumRole, "maximum"}, {ValueRole, "value"},
            {ValueTextRole, "valueText"}, {StepRole, "step"}};
}
