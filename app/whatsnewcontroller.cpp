/*
 * Holds one What's New page's content, serves its feature rows to QML, and records in the user
 * defaults which versions' pages were shown. The controller's destructor decides whether its
 * version is recorded.
 */
#include "app/whatsnewcontroller.h"

#include "platform/userdefaults.h"

QString WhatsNew::versionText() const
{
    // 2, 5 and 0 give "2.5.0", used both in the store's key and as its stored value.
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
}

WhatsNewVersionStore::WhatsNewVersionStore(UserDefaults *defaults)
    : m_defaults(defaults)
{
}

QString WhatsNewVersionStore::key(const QString &version)
{
    return QStringLiteral("scriva.whatsnew.") + version;
}

bool WhatsNewVersionStore::hasPresented(const QString &version) const
{
    // With no defaults object, or one already deleted, the page counts as not shown; so does a
    // stored text that differs from the version.
    return m_defaults && m_defaults->stringForKey(key(version)) == version;
}

void WhatsNewVersionStore::setPresented(const QString &version)
{
    if (m_defaults)
        m_defaults->setString(version, key(version));
}

WhatsNewItemModel::WhatsNewItemModel(QList<WhatsNewItem> items, QObject *parent)
    : QAbstractListModel(parent)
    , m_items(std::move(items))
{
}

int WhatsNewItemModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the root has rows.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant WhatsNewItemModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid or out-of-range indexes before at() is reached.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const WhatsNewItem &item = m_items.at(index.row());
    switch (role) {
    case TitleRole:
        return item.title;
    case SubtitleRole:
        return item.subtitle;
    case SymbolRole:
        return item.symbol;
    default:
        return {};
    }
}

QHash<int, QByteArray> WhatsNewItemModel::roleNames() const
{
    return {{TitleRole, "title"}, {SubtitleRole, "subtitle"}, {SymbolRole, "symbol"}};
}

WhatsNewController::WhatsNewController(WhatsNew content, WhatsNewVersionStore store, QObject *parent)
    : QObject(parent)
    , m_content(std::move(content))
    , m_store(std::move(store))
    , m_items(new WhatsNewItemModel(m_content.items, this))
{
}

WhatsNewController::~WhatsNewController()
{
    // Presented but never dismissed (still open when the process ends) records nothing, so the
    // page comes again at the next start.
    if (!m_presented || m_dismissed)
        m_store.setPresented(m_content.versionText());
}

void WhatsNewController::dismiss()
{
    // Only a flag; the version is recorded when the controller is destroyed.
    m_dismissed = true;
}
