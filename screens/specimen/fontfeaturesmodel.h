#pragma once

#include "fonts/fontdetails.h"

#include <QAbstractListModel>
#include <QMap>
#include <optional>
#include <QtQml/qqmlregistration.h>

// The OpenType features of one face that change how text looks by choice, a
// switch each, grouped (ligatures, letter case, figures, alternates, stylistic
// sets, character variants, spacing) and named in words: the font's own name
// for a stylistic set where it gives one. Features the shaper applies on its own
// for a script to read right (ccmp, locl, mark, init, ...) are not listed.
// A switch starts as HarfBuzz shapes by default: on for liga, clig, calt and
// kern, off for the rest.
class FontFeaturesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by SpecimenSettings")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum class Group { Ligatures, LetterCase, Figures, Alternates, StylisticSets, CharacterVariants, Spacing };
    Q_ENUM(Group)
    enum Role {
        TagRole = Qt::UserRole + 1,
        NameRole,      // in words; the tag when the feature has no name
        GroupRole,     // Group
        GroupNameRole, // the group in words, the rows' section
        OnRole,
        FirstInGroupRole, // the first row of its group, under the group's heading
    };
    Q_ENUM(Role)

    explicit FontFeaturesModel(QObject *parent = nullptr);

    // A new face's features, each as HarfBuzz applies it by default.
    void setFeatures(const QList<FontFeature> &features);
    // Every switch that differs from HarfBuzz's default, by tag.
    [[nodiscard]] QMap<QString, bool> settings() const;

    Q_INVOKABLE void setOn(int row, bool on);
    Q_INVOKABLE void reset();

    // The group a feature tag is shown in; none for a feature not offered as a switch.
    [[nodiscard]] static std::optional<Group> groupOf(const QString &tag);
    [[nodiscard]] static bool isOnByDefault(const QString &tag);
    [[nodiscard]] static QString groupName(Group group);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();
    void settingsChanged();

private:
    struct Row
    {
        QString tag;
        QString name;
        Group group = Group::Ligatures;
        bool on = false;
    };
    QList<Row> m_rows; // by group, then by tag
};
