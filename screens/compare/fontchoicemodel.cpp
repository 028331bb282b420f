/*
 * Lists the fonts a user can add to a comparison from three sources, in this order: faces of
 * opened files, installed fonts and catalogue pack files, each tagged with a section name.
 * reload() rebuilds the full list from whichever services are set and then filters it, while
 * setFilter() only filters again. Setting a service does not rebuild the list; reload() has to run
 * afterwards. addTo() hands the chosen row to a ComparisonModel, by file when the row has a path
 * and by name otherwise.
 */
#include "screens/compare/fontchoicemodel.h"

#include "catalog/catalogue.h"
#include "install/fontinstaller.h"
#include "opened/openedfonts.h"
#include "screens/compare/comparisonmodel.h"

FontChoiceModel::FontChoiceModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void FontChoiceModel::setCatalogue(Catalogue *catalogue)
{
    if (m_catalogue == catalogue)
        return;
    m_catalogue = catalogue;
    Q_EMIT servicesChanged();
}

void FontChoiceModel::setInstaller(FontInstaller *installer)
{
    if (m_installer == installer)
        return;
    m_installer = installer;
    Q_EMIT servicesChanged();
}

void FontChoiceModel::setOpenedFonts(OpenedFonts *opened)
{
    if (m_openedFonts == opened)
        return;
    m_openedFonts = opened;
    Q_EMIT servicesChanged();
}

bool FontChoiceModel::addTo(ComparisonModel *comparison, int row) const
{
    // Row indexes the filtered list, not the full one.
    if (!comparison || row < 0 || row >= count())
        return false;
    const Choice &choice = m_shown.at(row);
    // In reload() only opened faces are given a file path. Installed and pack fonts go by name
    // through the comparison's resolver.
    return choice.filePath.isEmpty() ? comparison->addFont(choice.name)
                                     : comparison->addFile(choice.filePath, choice.faceIndex, choice.name, choice.family);
}

void FontChoiceModel::setFilter(const QString &filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    Q_EMIT filterChanged();
    applyFilter();
}

int FontChoiceModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant FontChoiceModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Choice &choice = m_shown.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return choice.name;
    case SectionRole:
        return choice.section;
    default:
        return {};
    }
}

QHash<int, QByteArray> FontChoiceModel::roleNames() const
{
    return {{NameRole, "name"}, {SectionRole, "section"}};
}

void FontChoiceModel::reload()
{
    m_all.clear();
    if (m_openedFonts) {
        const QString opened = qtTrId("compare.picker.opened");
        for (const OpenedFace &face : m_openedFonts->faces())
            if (!face.refused())
                m_all.append({face.displayName(), opened, face.filePath, face.face.index, face.face.family});
    }
    if (m_installer) {
        const QString installed = qtTrId("compare.picker.installed");
        for (const QString &name : m_installer->installedFontNames())
            m_all.append({name, installed, {}, 0, {}});
    }
    if (m_catalogue) {
        for (const FontsPack &pack : m_catalogue->packs())
            for (const QString &name : pack.fileNames())
                m_all.append({name, pack.name, {}, 0, {}});
    }
    applyFilter();
}

void FontChoiceModel::applyFilter()
{
    // The filter is trimmed and matched case-insensitively anywhere in the name, so " inter "
    // finds "Inter Display". An empty filter shows every choice.
    const QString filter = m_filter.trimmed();
    QList<Choice> shown;
    for (const Choice &choice : std::as_const(m_all))
        if (filter.isEmpty() || choice.name.contains(filter, Qt::CaseInsensitive))
            shown.append(choice);
    // The view is reset on each filter. countChanged is signalled only when the number of shown
    // rows differs.
    const bool countChanges = shown.size() != m_shown.size();
    beginResetModel();
    m_shown = std::move(shown);
    endResetModel();
    if (countChanges)
        Q_EMIT countChanged();
}
