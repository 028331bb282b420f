#pragma once

#include "fonts/fontdetails.h"

#include <QAbstractListModel>
#include <QMap>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The variation axes of one face, a row each with the value chosen (its default
// until moved), and the face's named instances, which set every axis at once.
class FontAxesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SpecimenSettings")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    // The named instances' names, in the font's order, for a menu.
    Q_PROPERTY(QStringList instanceNames READ instanceNames NOTIFY countChanged)
    // The instance whose coordinates every axis holds now, else -1.
    Q_PROPERTY(int currentInstance READ currentInstance NOTIFY valuesChanged)
public:
    enum Role {
        TagRole = Qt::UserRole + 1,
        NameRole,         // the font's name for the axis, else its registered name, else the tag
        MinimumRole,
        DefaultRole,
        MaximumRole,
        ValueRole,
        ValueTextRole,    // the value with its unit, as shown and spoken: "12 pt", "-8°", "75 %"
        StepRole,         // a slider's step: 1 on a wide axis, finer on a narrow one
    };
    Q_ENUM(Role)

    explicit FontAxesModel(QObject *parent = nullptr);

    // A new face's axes, each at its default.
    void setAxes(const QList<FontAxis> &axes, const QList<FontInstance> &instances);
    // Every axis's value that differs from its default, by tag.
    [[nodiscard]] QMap<QString, double> values() const;

    Q_INVOKABLE void setValue(int row, double value);
    // A value as the user typed it, in the user's locale or with a point; ignored
    // (and the row's value shown again) when it is no number.
    Q_INVOKABLE void setValueText(int row, const QString &text);
    Q_INVOKABLE void applyInstance(int index);
    Q_INVOKABLE void reset();

    [[nodiscard]] QStringList instanceNames() const;
    [[nodiscard]] int currentInstance() const;

    // The registered name of a registered axis tag ("wght" -> "Weight"), else empty.
    [[nodiscard]] static QString registeredName(const QString &tag);
    // A value with the axis's unit, as shown and spoken.
    [[nodiscard]] static QString valueText(const QString &tag, double value);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();
    void valuesChanged();

private:
    QList<FontAxis> m_axes;
    QList<double> m_values; // one per axis
    QList<FontInstance> m_instances;
};
