/*
 * Builds the list of characters one font covers and narrows it by search text. build() resolves
 * the font and fills the list whenever the resolver or name changes after the QML component is
 * complete. applySearch() maps the visible rows onto positions in that list through m_rows. The
 * name index is made on the thread pool from a copy of every scalar, and its watcher hands the
 * result back to this object, which then applies the search again. Every change to the rows goes
 * through a full model reset.
 */
#include "screens/pack/charmap/charactergridmodel.h"

#include "fonts/characterinfo.h"
#include "fonts/charactersearch.h"
#include "fonts/fontresolver.h"
#include "screens/pack/charmap/characterdetails.h"

#include <QPromise>
#include <QThreadPool>

CharacterGridModel::CharacterGridModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

// Disconnecting keeps the finished handler, which uses this object, from running once it is gone.
CharacterGridModel::~CharacterGridModel()
{
    // A build still running keeps its own copy of the list and is simply dropped.
    if (m_indexing)
        m_indexing->disconnect(this);
}

void CharacterGridModel::setFontResolver(FontResolver *fontResolver)
{
    if (m_fontResolver == fontResolver)
        return;
    m_fontResolver = fontResolver;
    Q_EMIT fontResolverChanged();
    // Before componentComplete() a property change only stores the value, so setting both required
    // properties builds once.
    if (m_complete)
        build();
}

void CharacterGridModel::setFontName(const QString &name)
{
    if (m_fontName == name)
        return;
    m_fontName = name;
    Q_EMIT fontNameChanged();
    if (m_complete)
        build();
}

void CharacterGridModel::componentComplete()
{
    m_complete = true;
    build();
}

void CharacterGridModel::build()
{
    const int oldCount = rowCount();
    beginResetModel();
    m_characters = {};
    m_fontFound = false;
    m_font = {};
    m_title.clear();
    m_rows.reset();
    m_search.reset();
    // An index build for the previous font is cut off from this model, so its result never
    // replaces the index of the new one.
    if (m_indexing) {
        m_indexing->disconnect(this);
        m_indexing->deleteLater();
        m_indexing = nullptr;
    }
    if (FontResolver *resolver = m_fontResolver) {
        if (const auto resolved = resolver->resolve(m_fontName)) {
            m_fontFound = true;
            m_font = resolver->font(m_fontName, characterPointSize);
            if (const auto set = resolver->characterSet(m_fontName))
                m_characters = CharacterList::build(*set);
            // Example: family "Serif" with style "Bold" gives "Serif Bold"; with "Regular" or no
            // style, "Serif"; with no family, the name asked for.
            if (resolved->family.isEmpty())
                m_title = m_fontName;
            else if (resolved->styleName.isEmpty() || resolved->styleName == QLatin1String("Regular"))
                m_title = resolved->family;
            else
                m_title = resolved->family + u' ' + resolved->styleName;
        }
    }
    endResetModel();
    Q_EMIT contentChanged();
    // m_search was dropped above, so a search text still set starts a new index, and the grid
    // shows the whole new font until the index is ready.
    if (!m_searchText.isEmpty())
        applySearch();
    if (rowCount() != oldCount)
        Q_EMIT countChanged();
}

void CharacterGridModel::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
    applySearch();
}

void CharacterGridModel::prepareSearch()
{
    // An empty font has nothing to index, and at most one build runs at a time.
    if (m_search || m_indexing || m_characters.size() == 0)
        return;
    std::vector<char32_t> scalars = allScalars();

    auto promise = std::make_shared<QPromise<std::shared_ptr<const CharacterSearch>>>();
    m_indexing = new QFutureWatcher<std::shared_ptr<const CharacterSearch>>(this);
    connect(m_indexing, &QFutureWatcherBase::finished, this, [this] {
        m_search = m_indexing->result();
        m_indexing->deleteLater();
        m_indexing = nullptr;
        applySearch();
    });
    m_indexing->setFuture(promise->future());
    // The worker owns its copy of the scalars and the promise, so it never reads the model, which
    // may be rebuilt meanwhile.
    QThreadPool::globalInstance()->start([promise, scalars = std::move(scalars)] {
        promise->start();
        promise->addResult(std::make_shared<const CharacterSearch>(scalars));
        promise->finish();
    });
}

void CharacterGridModel::setSearching(bool searching)
{
    if (m_searching == searching)
        return;
    m_searching = searching;
    Q_EMIT searchingChanged();
}

void CharacterGridModel::applySearch()
{
    std::optional<std::vector<int>> rows;
    if (!m_searchText.isEmpty()) {
        if (!m_search) {
            prepareSearch();
            // When prepareSearch() started nothing (an empty font), searching stays false and the
            // code goes on with no index and rows unset.
            setSearching(m_indexing != nullptr);
            if (m_indexing)
                return; // the list stays as it is until the index is ready
        }
        if (m_search)
            rows = m_search->find(m_searchText);
        // Only blanks typed: the whole list.
        if (rows && rows->empty() && m_searchText.trimmed().isEmpty() && QStringView(m_searchText).toUcs4().size() != 1)
            rows.reset();
    }
    setSearching(false);
    // An unchanged result skips the model reset.
    if (rows == m_rows)
        return;
    const int oldCount = rowCount();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (rowCount() != oldCount)
        Q_EMIT countChanged();
}

std::vector<char32_t> CharacterGridModel::allScalars() const
{
    std::vector<char32_t> scalars;
    scalars.reserve(size_t(m_characters.size()));
    for (qsizetype i = 0; i < m_characters.size(); ++i)
        scalars.push_back(m_characters.scalar(i));
    return scalars;
}

char32_t CharacterGridModel::scalar(int row) const
{
    // No range check here: the row must be below rowCount().
    return m_characters.scalar(m_rows ? (*m_rows)[size_t(row)] : row);
}

QString CharacterGridModel::character(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return m_characters.text(m_rows ? (*m_rows)[size_t(row)] : row);
}

int CharacterGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_rows ? int(m_rows->size()) : int(m_characters.size());
}

QVariant CharacterGridModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // checkIndex above keeps the row below rowCount(), so the lookup in m_rows stays in range.
    const int position = m_rows ? (*m_rows)[size_t(index.row())] : index.row();
    switch (role) {
    case CharacterRole:
        return m_characters.text(position);
    case CodePointRole:
        return CharacterInfo::codePointLabel(m_characters.scalar(position));
    case InvisibleLabelRole:
        return CharacterInfo::invisibleLabel(m_characters.scalar(position));
    case NameRole:
        return CharacterDetails::nameOf(m_characters.scalar(position));
    default:
        return {};
    }
}

QHash<int, QByteArray> CharacterGridModel::roleNames() const
{
    return {{CharacterRole, "character"}, {CodePointRole, "codePoint"}, {InvisibleLabelRole, "invisibleLabel"},
            {NameRole, "name"}};
}
