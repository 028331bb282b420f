/*
 * Mirrors AddedFonts' family list as a list model and passes removals on to it. setAddedFonts()
 * connects two signals of the source. familiesChanged is answered by reset(), which copies the
 * families and resets the model only when the list differs. removeFinished sets or clears
 * removeError. remove() clears the previous error before asking for a removal, so an old error is
 * not shown while the new removal runs.
 */
#include "addedfamilylistmodel.h"

#include <algorithm>

AddedFamilyListModel::AddedFamilyListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void AddedFamilyListModel::setAddedFonts(AddedFonts *addedFonts)
{
    if (m_addedFonts == addedFonts)
        return;
    // Drops every connection from the old source to this model, the removal lambda included.
    if (m_addedFonts)
        m_addedFonts->disconnect(this);
    m_addedFonts = addedFonts;
    if (m_addedFonts) {
        connect(m_addedFonts, &AddedFonts::familiesChanged, this, &AddedFamilyListModel::reset);
        connect(m_addedFonts, &AddedFonts::removeFinished, this, [this](const AddedRemoveOutcome &outcome) {
            // A removal that succeeded clears the error. Otherwise the text names the family and
            // its failures, joined with "; ".
            setRemoveError(outcome.removed ? QString()
                                           : qtTrId("added.remove.failed")
                                                 .arg(outcome.family, outcome.failures.join(QStringLiteral("; "))));
        });
    }
    // Called at once, so the rows follow the new source, or become empty when it is null.
    reset();
    Q_EMIT addedFontsChanged();
}

void AddedFamilyListModel::reset()
{
    const QList<AddedFamily> families = m_addedFonts ? m_addedFonts->families() : QList<AddedFamily>();
    // An unchanged list causes no reset, so views keep their scroll position and delegates.
    if (families == m_families)
        return;
    const bool countChanges = families.size() != m_families.size();
    beginResetModel();
    m_families = families;
    endResetModel();
    // countChanged is sent only when the number of families differs.
    if (countChanges)
        Q_EMIT countChanged();
}

void AddedFamilyListModel::setRemoveError(const QString &error)
{
    if (m_removeError == error)
        return;
    m_removeError = error;
    Q_EMIT removeErrorChanged();
}

int AddedFamilyListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_families.size());
}

QVariant AddedFamilyListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AddedFamily &family = m_families[index.row()];
    switch (role) {
    case NameRole:
        return family.name;
    case FolderRole:
        return family.folder;
    case FilesRole:
        return family.files;
    case FileStylesRole:
        return family.fileStyles;
    case StylesRole:
        return family.styles.join(QStringLiteral(", "));
    case CountLabelRole:
        // The count goes to qtTrId as its plural number, which picks "1 font" or "2 fonts".
        return qtTrId("%lld fonts.label", int(family.styles.size()));
    case AccessibleDescriptionRole:
        return QStringLiteral("%1: %2").arg(qtTrId("%lld fonts.label", int(family.styles.size())),
                                            family.styles.join(QStringLiteral(", ")));
    default:
        return {};
    }
}

QHash<int, QByteArray> AddedFamilyListModel::roleNames() const
{
    return {{NameRole, "name"},
            {FolderRole, "folder"},
            {FilesRole, "files"},
            {FileStylesRole, "fileStyles"},
            {StylesRole, "styles"},
            {CountLabelRole, "countLabel"},
            {AccessibleDescriptionRole, "accessibleDescription"}};
}

// The first family whose folder matches, or null. The pointer points into m_families and holds
// only until the next reset().
const AddedFamily *AddedFamilyListModel::find(const QString &folder) const
{
    const auto it = std::find_if(m_families.cbegin(), m_families.cend(),
                                 [&](const AddedFamily &family) { return family.folder == folder; });
    return it == m_families.cend() ? nullptr : &*it;
}

QString AddedFamilyListModel::removeTitle(const QString &folder) const
{
    const AddedFamily *family = find(folder);
    return family ? qtTrId("added.remove.title").arg(family->name) : QString();
}

QString AddedFamilyListModel::removeText(const QString &folder) const
{
    const AddedFamily *family = find(folder);
    return family ? qtTrId("added.remove.text", int(family->files.size())) : QString();
}

void AddedFamilyListModel::remove(const QString &folder)
{
    // With no source, or a folder not in the list, nothing happens and the last error stays.
    if (!m_addedFonts || !find(folder))
        return;
    setRemoveError({});
    m_addedFonts->removeFamily(folder);
}
