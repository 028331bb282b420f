/*
 * Turns one face's feature list into a flat list of switches. setFeatures keeps only the tags that
 * groupOf places in a group, names each one and sets it to isOnByDefault. It then sorts the rows
 * by group and then by tag, so FirstInGroupRole can mark a heading by comparing a row with the row
 * above it. setOn and reset change only the on flags and emit settingsChanged. settings() reports
 * just the switches that differ from isOnByDefault, so an untouched face gives an empty map. The
 * same rule decides both where a switch starts and what counts as a change, so both uses must keep
 * to it.
 */
#include "screens/specimen/fontfeaturesmodel.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

FontFeaturesModel::FontFeaturesModel(QObject *parent) : QAbstractListModel(parent) {}

// Looks the tag up in the fixed table first. A tag not found there is offered only if it is a
// numbered stylistic set or character variant.
std::optional<FontFeaturesModel::Group> FontFeaturesModel::groupOf(const QString &tag)
{
    // Built once, on the first call. A tag that is in neither this table nor the numbered patterns
    // below gets no row.
    static const QHash<QString, Group> groups = {
        {u"liga"_s, Group::Ligatures},     {u"dlig"_s, Group::Ligatures},     {u"clig"_s, Group::Ligatures},
        {u"hlig"_s, Group::Ligatures},     {u"calt"_s, Group::Ligatures},
        {u"smcp"_s, Group::LetterCase},    {u"c2sc"_s, Group::LetterCase},    {u"pcap"_s, Group::LetterCase},
        {u"c2pc"_s, Group::LetterCase},    {u"unic"_s, Group::LetterCase},    {u"titl"_s, Group::LetterCase},
        {u"case"_s, Group::LetterCase},
        {u"lnum"_s, Group::Figures},       {u"onum"_s, Group::Figures},       {u"pnum"_s, Group::Figures},
        {u"tnum"_s, Group::Figures},       {u"frac"_s, Group::Figures},       {u"afrc"_s, Group::Figures},
        {u"zero"_s, Group::Figures},       {u"sups"_s, Group::Figures},       {u"subs"_s, Group::Figures},
        {u"sinf"_s, Group::Figures},       {u"numr"_s, Group::Figures},       {u"dnom"_s, Group::Figures},
        {u"ordn"_s, Group::Figures},
        {u"salt"_s, Group::Alternates},    {u"swsh"_s, Group::Alternates},    {u"cswh"_s, Group::Alternates},
        {u"hist"_s, Group::Alternates},    {u"ornm"_s, Group::Alternates},    {u"nalt"_s, Group::Alternates},
        {u"kern"_s, Group::Spacing},       {u"cpsp"_s, Group::Spacing},
    };
    if (const auto it = groups.constFind(tag); it != groups.cend())
        return it.value();
    // mid(2) is the part after the two-letter prefix: "ss07" gives 7 and "cv12" gives 12. A tag
    // such as "ssab" fails toInt and is dropped.
    bool numbered = false;
    const int number = tag.mid(2).toInt(&numbered);
    // Stylistic sets run from ss01 to ss20, so "ss00" and "ss21" get no group. Character variants
    // are bounded only by the four-character length, so cv01 to cv99 all pass.
    if (tag.size() == 4 && numbered && number > 0 && tag.startsWith(u"ss") && number <= 20)
        return Group::StylisticSets;
    if (tag.size() == 4 && numbered && number > 0 && tag.startsWith(u"cv"))
        return Group::CharacterVariants;
    return std::nullopt;
}

// These four start on, so turning one off shows in settings() as false. Every other tag starts
// off, so turning it on shows as true.
bool FontFeaturesModel::isOnByDefault(const QString &tag)
{
    return tag == u"liga" || tag == u"clig" || tag == u"calt" || tag == u"kern";
}

QString FontFeaturesModel::groupName(Group group)
{
    // Each group maps to a translation id. The empty return after the switch is reached only for a
    // value outside the enum.
    switch (group) {
    case Group::Ligatures:
        return qtTrId("specimen.features.ligatures");
    case Group::LetterCase:
        return qtTrId("specimen.features.letterCase");
    case Group::Figures:
        return qtTrId("specimen.features.figures");
    case Group::Alternates:
        return qtTrId("specimen.features.alternates");
    case Group::StylisticSets:
        return qtTrId("specimen.features.stylisticSets");
    case Group::CharacterVariants:
        return qtTrId("specimen.features.characterVariants");
    case Group::Spacing:
        return qtTrId("specimen.features.spacing");
    }
    return {};
}

void FontFeaturesModel::setFeatures(const QList<FontFeature> &features)
{
    QList<Row> rows;
    // A feature with no name shows its tag instead. Any row's tag passed groupOf, so it is never
    // empty, and so NameRole is never empty either.
    for (const FontFeature &feature : features) {
        if (const std::optional<Group> group = groupOf(feature.tag))
            rows.append({feature.tag, feature.name.isEmpty() ? feature.tag : feature.name, *group,
                         isOnByDefault(feature.tag)});
    }
    // Rows sort by the enum's order and then by tag. For example, "kern" (Spacing) lands after
    // "ss01" (StylisticSets), and "dlig" comes before "liga" within Ligatures. stable_sort keeps
    // duplicate tags in the order they arrived.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        return std::tie(a.group, a.tag) < std::tie(b.group, b.tag);
    });
    // A full reset, since both the row count and the order change. The count and the style derived
    // from settings() are then announced again.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    Q_EMIT countChanged();
    Q_EMIT settingsChanged();
}

QMap<QString, bool> FontFeaturesModel::settings() const
{
    QMap<QString, bool> settings;
    for (const Row &row : m_rows) {
        // Only departures from the default go in. Turning "liga" off gives {"liga": false}, and
        // turning "smcp" on gives {"smcp": true}. For a tag listed twice, the later row overwrites
        // the earlier one.
        if (row.on != isOnByDefault(row.tag))
            settings.insert(row.tag, row.on);
    }
    return settings;
}

void FontFeaturesModel::setOn(int row, bool on)
{
    // An out-of-range row or an unchanged value returns before any signal, so settingsChanged
    // fires only for a real change.
    if (row < 0 || row >= m_rows.size() || m_rows[row].on == on)
        return;
    m_rows[row].on = on;
    const QModelIndex changed = index(row);
    Q_EMIT dataChanged(changed, changed, {OnRole});
    Q_EMIT settingsChanged();
}

void FontFeaturesModel::reset()
{
    bool changed = false;
    for (Row &row : m_rows) {
        // Every row is set back to its default, but signals go out only if some row differed. With
        // no rows, changed stays false, which also keeps index(-1) out of the dataChanged call
        // below.
        changed = changed || row.on != isOnByDefault(row.tag);
        row.on = isOnByDefault(row.tag);
    }
    if (!changed)
        return;
    // One dataChanged covers the whole range rather than one signal per row.
    Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {OnRole});
    Q_EMIT settingsChanged();
}

int FontFeaturesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FontFeaturesModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid indexes and any index with a parent, matching rowCount, before m_rows is
    // indexed.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case TagRole:
        return row.tag;
    // DisplayRole and NameRole return the same text.
    case Qt::DisplayRole:
    case NameRole:
        return row.name;
    case GroupRole:
        return QVariant::fromValue(row.group);
    case GroupNameRole:
        return groupName(row.group);
    case OnRole:
        return row.on;
    case FirstInGroupRole:
        // True for row 0 and wherever the group differs from the row above. This holds only
        // because setFeatures sorted the rows by group.
        return index.row() == 0 || m_rows[index.row() - 1].group != row.group;
    }
    return {};
}

QHash<int, QByteArray> FontFeaturesModel::roleNames() const
{
    // DisplayRole has no QML name here, so QML reads the text as "name".
    return {{TagRole, "tag"}, {NameRole, "name"}, {GroupRole, "group"}, {GroupNameRole, "groupName"}, {OnRole, "on"},
            {FirstInGroupRole, "firstInGroup"}};
}
