/*
 * Keeps the compared fonts as list-model rows and mirrors every change of them into the settings
 * store as one compact JSON array, with mode, text and size under keys of their own. Setting the
 * preferences store calls load(), which replaces the rows and the other settings with what is
 * stored and signals only what differs. Each add, remove, move and axis or feature change updates
 * the rows first and then calls saveFonts(). countChanged is wired to overlayChanged, so every
 * signal about the number, order or availability of rows also makes the overlay pair be read
 * again. A font resolver turns names into files when adding, and in refresh() it finds a missing
 * file again by its names.
 */
#include "screens/compare/comparisonmodel.h"

#include "fonts/fontresolver.h"
#include "platform/userdefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Axes and features are written only when they are not empty. fromJson reads an absent one as an
// empty map or list, so both forms load the same.
QJsonObject toJson(const ComparedFont &font)
{
    QJsonObject object{
        {QStringLiteral("file"), font.filePath},
        {QStringLiteral("face"), font.faceIndex},
        {QStringLiteral("family"), font.family},
        {QStringLiteral("name"), font.displayName},
    };
    if (!font.axes.isEmpty())
        object.insert(QStringLiteral("axes"), QJsonObject::fromVariantMap(font.axes));
    if (!font.features.isEmpty())
        object.insert(QStringLiteral("features"), QJsonArray::fromStringList(font.features));
    return object;
}

ComparedFont fromJson(const QJsonObject &object)
{
    ComparedFont font;
    font.filePath = object.value(QStringLiteral("file")).toString();
    // An absent or negative face index reads as 0.
    font.faceIndex = qMax(0, object.value(QStringLiteral("face")).toInt());
    font.family = object.value(QStringLiteral("family")).toString();
    font.displayName = object.value(QStringLiteral("name")).toString();
    font.axes = object.value(QStringLiteral("axes")).toObject().toVariantMap();
    for (const QJsonValue feature : object.value(QStringLiteral("features")).toArray())
        font.features.append(feature.toString());
    // With no stored name, the family is shown, or else the file's name without its last
    // extension, so "/f/Inter.var.ttf" shows as "Inter.var".
    if (font.displayName.isEmpty())
        font.displayName = font.family.isEmpty() ? QFileInfo(font.filePath).completeBaseName() : font.family;
    return font;
}

// Two entries are the same face when their indexes match and their paths are equal after
// cleanPath, so "/a/./b.ttf" and "/a/b.ttf" match. The comparison is of strings only and is
// case-sensitive.
bool sameFace(const ComparedFont &a, const ComparedFont &b)
{
    return a.faceIndex == b.faceIndex && QDir::cleanPath(a.filePath) == QDir::cleanPath(b.filePath);
}

} // namespace

ComparisonModel::ComparisonModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // Every change of the rows' order, number or availability may change the
    // overlaid pair.
    connect(this, &ComparisonModel::countChanged, this, &ComparisonModel::overlayChanged);
}

// Setting a store, or null, replaces the rows and settings with what it holds. With null, load()
// gives an empty list and the defaults.
void ComparisonModel::setPreferences(UserDefaults *preferences)
{
    if (m_preferences == preferences)
        return;
    m_preferences = preferences;
    Q_EMIT servicesChanged();
    load();
}

// Changing the resolver does not check the existing rows again; that waits for the next refresh().
void ComparisonModel::setFontResolver(FontResolver *resolver)
{
    if (m_fontResolver == resolver)
        return;
    m_fontResolver = resolver;
    Q_EMIT servicesChanged();
}

void ComparisonModel::setMode(Mode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    // The stored form is the word "overlay" or "rows"; load() reads anything but "overlay" as
    // Rows.
    if (m_preferences)
        m_preferences->setString(mode == Mode::Overlay ? QStringLiteral("overlay") : QStringLiteral("rows"), ModeKey);
    Q_EMIT modeChanged();
}

void ComparisonModel::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    if (m_preferences)
        m_preferences->setString(text, TextKey);
    Q_EMIT textChanged();
}

void ComparisonModel::setPointSize(double size)
{
    // The size is clamped before the comparison, so 500 becomes 200 and changes nothing when the
    // size is already 200. Both values are at least 8, which keeps qFuzzyCompare away from zero.
    size = qBound(MinPointSize, size, MaxPointSize);
    if (qFuzzyCompare(m_pointSize, size))
        return;
    m_pointSize = size;
    if (m_preferences)
        m_preferences->setDouble(size, PointSizeKey);
    Q_EMIT pointSizeChanged();
}

bool ComparisonModel::canOverlay() const
{
    // Only the first two rows count. An available third font does not make up for a missing first
    // or second one.
    return m_fonts.size() >= 2 && m_fonts.at(0).available && m_fonts.at(1).available;
}

QVariantList ComparisonModel::overlayPair() const
{
    if (!canOverlay())
        return {};
    QVariantList pair;
    for (int row = 0; row < 2; ++row)
        pair.append(QVariantMap{{QStringLiteral("displayName"), m_fonts.at(row).displayName},
                                {QStringLiteral("filePath"), m_fonts.at(row).filePath},
                                {QStringLiteral("faceIndex"), m_fonts.at(row).faceIndex}});
    return pair;
}

QString ComparisonModel::shownText() const
{
    // Text of only whitespace counts as empty and shows the translated default; any other text is
    // drawn as given, untrimmed.
    return m_text.trimmed().isEmpty() ? qtTrId("compare.defaultText") : m_text;
}

int ComparisonModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ComparisonModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes of another model, rows out of range and child indexes, so the at() below
    // stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ComparedFont &font = m_fonts.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case DisplayNameRole:
        return font.displayName;
    case FilePathRole:
        return font.filePath;
    case FaceIndexRole:
        return font.faceIndex;
    case FamilyRole:
        return font.family;
    case AxesRole:
        return font.axes;
    case FeaturesRole:
        return font.features;
    case AvailableRole:
        return font.available;
    case StatusTextRole:
        // The path is shown with the platform's own separators.
        return font.available ? QString() : qtTrId("compare.fileMissing").arg(QDir::toNativeSeparators(font.filePath));
    case NoteRole:
        return note(font);
    default:
        return {};
    }
}

QHash<int, QByteArray> ComparisonModel::roleNames() const
{
    return {
        {DisplayNameRole, "displayName"}, {FilePathRole, "filePath"}, {FaceIndexRole, "faceIndex"},
        {FamilyRole, "family"},           {AxesRole, "axes"},         {FeaturesRole, "features"},
        {AvailableRole, "available"},     {StatusTextRole, "statusText"}, {NoteRole, "note"},
    };
}

bool ComparisonModel::addFont(const QString &name)
{
    // With no resolver set, every name fails as not found.
    const std::optional<ResolvedFont> resolved = m_fontResolver ? m_fontResolver->resolve(name) : std::nullopt;
    if (!resolved) {
        setAddError(qtTrId("compare.error.notFound").arg(name));
        return false;
    }
    ComparedFont font;
    font.filePath = resolved->filePath;
    font.faceIndex = resolved->faceIndex;
    font.family = resolved->family;
    // The name the font was added under is kept as its display name, not the resolved family, so
    // contains() finds it again by that name.
    font.displayName = name;
    return add(font);
}

bool ComparisonModel::addFile(const QString &filePath, int faceIndex, const QString &displayName, const QString &family)
{
    ComparedFont font;
    // The path is made absolute so that sameFace() compares like with like, even when the caller
    // passes a relative path.
    font.filePath = QFileInfo(filePath).absoluteFilePath();
    font.faceIndex = qMax(0, faceIndex);
    font.family = family;
    font.displayName = displayName.isEmpty() ? QFileInfo(filePath).completeBaseName() : displayName;
    return add(font);
}

bool ComparisonModel::add(const ComparedFont &font)
{
    // The checks run in order, so a full list reports full even when the font is already in it.
    if (!canAdd()) {
        setAddError(qtTrId("compare.error.full").arg(MaxFonts));
        return false;
    }
    if (std::any_of(m_fonts.cbegin(), m_fonts.cend(), [&](const ComparedFont &f) { return sameFace(f, font); })) {
        setAddError(qtTrId("compare.error.already").arg(font.displayName));
        return false;
    }
    ComparedFont added = font;
    // Availability is measured here and never taken from the caller.
    added.available = QFileInfo::exists(added.filePath);
    beginInsertRows({}, count(), count());
    m_fonts.append(added);
    endInsertRows();
    // A successful add clears the previous error.
    setAddError({});
    saveFonts();
    // Signalled after the row is in place; this also updates canAdd and, through the constructor's
    // connection, the overlay.
    Q_EMIT countChanged();
    return true;
}

bool ComparisonModel::contains(const QString &name) const
{
    // Matches by display name only, exactly and case-sensitively. add() refuses duplicates by
    // face, not by name.
    return std::any_of(m_fonts.cbegin(), m_fonts.cend(), [&](const ComparedFont &f) { return f.displayName == name; });
}

void ComparisonModel::remove(int row)
{
    if (row < 0 || row >= count())
        return;
    beginRemoveRows({}, row, row);
    m_fonts.removeAt(row);
    endRemoveRows();
    saveFonts();
    Q_EMIT countChanged();
}

void ComparisonModel::move(int from, int to)
{
    // Out-of-range and no-op moves are ignored, so beginMoveRows never gets an invalid range.
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to)
        return;
    // The model's move takes the row to land before `to` in the old order.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    // Example with four rows: a move from 1 to 3 tells the view destination 4, while
    // QList::move(1, 3) puts the row at index 3; a move from 3 to 1 uses 1 in both.
    m_fonts.move(from, to);
    endMoveRows();
    saveFonts();
    // The overlay's pair may have changed.
    Q_EMIT countChanged();
}

void ComparisonModel::setAxes(int row, const QVariantMap &axes)
{
    // QVariantMap equality compares the values, so the same axes set again cause no signal and no
    // write.
    if (row < 0 || row >= count() || m_fonts.at(row).axes == axes)
        return;
    m_fonts[row].axes = axes;
    // NoteRole is signalled along with AxesRole because note() is built from the axes.
    Q_EMIT dataChanged(index(row), index(row), {AxesRole, NoteRole});
    saveFonts();
}

void ComparisonModel::setFeatures(int row, const QStringList &features)
{
    if (row < 0 || row >= count() || m_fonts.at(row).features == features)
        return;
    m_fonts[row].features = features;
    Q_EMIT dataChanged(index(row), index(row), {FeaturesRole, NoteRole});
    saveFonts();
}

QString ComparisonModel::note(const ComparedFont &font)
{
    QStringList parts;
    for (auto it = font.axes.cbegin(); it != font.axes.cend(); ++it)
        parts.append(it.key() + u' ' + QString::number(it.value().toDouble(), 'g', 6));
    for (const QString &feature : font.features) {
        // A feature splits at its first "=": "liga=0" gives tag "liga" and value "0", and "ss01"
        // gives an empty value.
        const QString tag = feature.section(u'=', 0, 0);
        const QString value = feature.section(u'=', 1);
        // An empty value or "1" shows just the tag, "0" shows the translated off form, and any
        // other value, such as "aalt=3", shows the tag and the value.
        parts.append(value.isEmpty() || value == u"1" ? tag
                     : value == u"0"                ? qtTrId("compare.featureOff").arg(tag)
                                                    : tag + u' ' + value);
    }
    return parts.join(QStringLiteral(", "));
}

bool ComparisonModel::locate(ComparedFont &font) const
{
    // A file still at its path wins, and its face index is left as stored.
    if (QFileInfo::exists(font.filePath))
        return true;
    if (!m_fontResolver)
        return false;
    // A pack removed and installed again, or a font moved: the same face by name.
    for (const QString &name : {font.displayName, font.family}) {
        if (name.isEmpty())
            continue;
        if (const auto resolved = m_fontResolver->resolve(name); resolved && QFileInfo::exists(resolved->filePath)) {
            font.filePath = resolved->filePath;
            font.faceIndex = resolved->faceIndex;
            return true;
        }
    }
    return false;
}

void ComparisonModel::refresh()
{
    bool moved = false;
    bool availability = false;
    for (int row = 0; row < count(); ++row) {
        ComparedFont &font = m_fonts[row];
        // The old path is kept to tell a relocated font from one whose availability merely
        // changed.
        const QString path = font.filePath;
        const bool available = locate(font);
        if (available == font.available && path == font.filePath)
            continue;
        // Only a changed path needs saving; availability is not stored, because load() measures it
        // again.
        moved = moved || path != font.filePath;
        availability = true;
        font.available = available;
        // All roles are signalled, since the path, face, status text and availability may all have
        // changed.
        Q_EMIT dataChanged(index(row), index(row));
    }
    if (moved)
        saveFonts();
    // The count is the same here; the signal makes the overlay read its pair again, because that
    // pair depends on availability.
    if (availability)
        Q_EMIT countChanged();
}

void ComparisonModel::load()
{
    QList<ComparedFont> fonts;
    Mode mode = Mode::Rows;
    QString text;
    double size = DefaultPointSize;
    if (m_preferences) {
        // A missing, empty or malformed value parses to an empty array and gives no fonts.
        const QJsonArray stored = QJsonDocument::fromJson(m_preferences->stringForKey(FontsKey).toUtf8()).array();
        for (const QJsonValue value : stored) {
            ComparedFont font = fromJson(value.toObject());
            // Entries with no file path are dropped, and any beyond MaxFonts are ignored, so the
            // stored list cannot overfill the model.
            if (font.filePath.isEmpty() || fonts.size() >= MaxFonts)
                continue;
            // Looked for by name only on refresh(): at start-up nothing reads fonts
            // before the window's first frame.
            font.available = QFileInfo::exists(font.filePath);
            fonts.append(font);
        }
        // Any stored mode other than "overlay", including none at all, gives Rows.
        mode = m_preferences->stringForKey(ModeKey) == u"overlay" ? Mode::Overlay : Mode::Rows;
        text = m_preferences->stringForKey(TextKey);
        // A stored size out of range is clamped, as setPointSize() does.
        size = qBound(MinPointSize, m_preferences->doubleForKey(PointSizeKey, DefaultPointSize), MaxPointSize);
    }
    // The reset always happens, because the rows may differ even when their number is the same.
    const bool countChanges = fonts.size() != m_fonts.size();
    beginResetModel();
    m_fonts = std::move(fonts);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
    // Each property is swapped in and signalled only when it differs from the old value, and none
    // of them is written back to the store.
    if (std::exchange(m_mode, mode) != mode)
        Q_EMIT modeChanged();
    if (std::exchange(m_text, text) != text)
        Q_EMIT textChanged();
    if (!qFuzzyCompare(std::exchange(m_pointSize, size), size))
        Q_EMIT pointSizeChanged();
}

void ComparisonModel::saveFonts()
{
    if (!m_preferences)
        return;
    QJsonArray array;
    for (const ComparedFont &font : std::as_const(m_fonts))
        array.append(toJson(font));
    // Each change rewrites the whole list under one key. Availability is not part of the text.
    m_preferences->setString(QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)), FontsKey);
}

void ComparisonModel::setAddError(const QString &error)
{
    // Only real changes are signalled, so a run of failed adds with the same message signals once.
    if (m_addError == error)
        return;
    m_addError = error;
    Q_EMIT addErrorChanged();
}
