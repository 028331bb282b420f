/*
 * Serves the catalogue's packs as cards, optionally narrowed by a search text. Without a filter,
 * each row is one pack. With a filter, m_rows holds the matching packs' indexes in catalogue
 * order, and rowCount() counts those instead. PackSearchIndex keeps each pack's folded names
 * between searches, and setPacks() clears it. Install state is asked of the installer each time a
 * card's state roles are read, and refreshState() signals the rows of a pack whose state changed.
 */
#include "screens/main/packlistmodel.h"

#include "catalog/colorfromhex.h"
#include "install/fontinstaller.h"
#include "fonts/fontresolver.h"

#include <QCoreApplication>
#include <QFont>
#include <algorithm>

// Makes text comparable regardless of case and accents: "Café" decomposes to "Cafe" plus a
// combining accent, the accent is dropped, and the result is "cafe".
QString foldedForSearch(QStringView text)
{
    // Most names are ASCII: lower case is all their folding.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
        // ASCII maps one character to one character, so the result has the input's length, and
        // only A to Z change.
        QString folded(text.size(), Qt::Uninitialized);
        QChar *out = folded.data();
        for (const QChar c : text)
            *out++ = c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 0x20) : c;
        return folded;
    }
    // Compatibility decomposition splits accented letters into a base letter and
    // its marks, and ligatures and other compatibility forms into their letters.
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        char32_t c = decomposed.at(i).unicode();
        // A surrogate pair is joined so that category and case folding see the whole code point; a
        // lone surrogate goes through as it is.
        if (QChar::isHighSurrogate(c) && i + 1 < decomposed.size() && decomposed.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(decomposed.at(i), decomposed.at(i + 1));
            ++i;
        }
        // Combining marks are skipped, so accents never count in a match.
        switch (QChar::category(c)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            continue;
        default:
            break;
        }
        const char32_t lower = QChar::toCaseFolded(c);
        // A folded code point above U+FFFF is written back as a surrogate pair.
        if (QChar::requiresSurrogates(lower)) {
            folded += QChar(QChar::highSurrogate(lower));
            folded += QChar(QChar::lowSurrogate(lower));
        } else {
            folded += QChar(char16_t(lower));
        }
    }
    return folded;
}

std::vector<int> PackSearchIndex::matches(const QList<FontsPack> &packs, const QString &query)
{
    // The query is folded the same way, its whitespace collapsed to single spaces and split into
    // words. A pack matches when each word occurs in its names. For example, "lat bold" matches a
    // pack "Lato" holding a font "Lato Bold".
    const QString folded = foldedForSearch(query).simplified();
    const QList<QStringView> words = QStringView(folded).split(u' ', Qt::SkipEmptyParts);
    std::vector<int> rows;
    // The folded names are rebuilt only when the number of packs differs; setPacks() clears them,
    // which forces a rebuild.
    if (m_folded.size() != packs.size()) {
        m_folded.clear();
        m_folded.reserve(packs.size());
        for (const FontsPack &pack : packs) {
            QString names = pack.name;
            for (const CustomFont &font : pack.fonts) {
                // A newline separates the names. Query words hold no newline, so a word cannot
                // match across two names.
                names += u'\n';
                names += font.name;
            }
            m_folded.append(foldedForSearch(names));
        }
    }
    rows.reserve(size_t(packs.size()));
    for (qsizetype row = 0; row < m_folded.size(); ++row) {
        const QString &names = m_folded.at(row);
        // With no words left after folding, all_of is true and every pack matches.
        if (std::all_of(words.cbegin(), words.cend(), [&](QStringView word) { return names.contains(word); }))
            rows.push_back(int(row));
    }
    return rows;
}

PackListModel::PackListModel(QList<FontsPack> packs, FontResolver *fontResolver, QObject *parent)
    : QAbstractListModel(parent)
    , m_packs(std::move(packs))
    , m_fontResolver(fontResolver)
{
}

int PackListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // While filtered, only the matching packs count.
    return m_filtered ? int(m_rows.size()) : int(m_packs.size());
}

QVariant PackListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const FontsPack &pack = packAt(index.row());
    switch (role) {
    case NameRole: return pack.name;
    case ProductIdRole: return pack.productId;
    case FileCountRole: return int(pack.fileCount());
    case PreviewTextRole: return pack.previewText;
    case PreviewTextFamilyNameRole: return pack.previewTextFamilyName;
    case PreviewTextSizeRole: return double(pack.previewTextSize);
    case PreviewTextColorRole: return colorFromHex(pack.previewTextColor);
    case PreviewBackgroundColorRole: return colorFromHex(pack.previewBackgroundColor);
    case PreviewFontRole: {
        const auto size = qreal(pack.previewTextSize);
        // Without a resolver, the default font is used at the pack's size in pixels, rounded and
        // at least 1, so a size of 0.4 gives 1.
        if (m_fontResolver)
            return m_fontResolver->font(pack.previewTextFamilyName, size);
        QFont font;
        font.setPixelSize(qMax(1, qRound(size)));
        return font;
    }
    case PackRole: return QVariant::fromValue(pack);
    case PackStateRole: return QVariant::fromValue(stateOf(pack));
    case StateLabelRole:
        switch (stateOf(pack)) {
        case FontInstaller::PackState::NotInstalled: return QString();
        case FontInstaller::PackState::PartlyInstalled: return qtTrId("card.partlyInstalled");
        case FontInstaller::PackState::Installed: return qtTrId("card.installed");
        }
        return {};
    case AccessibleDescriptionRole: {
        const QString count = qtTrId("%lld fonts.label", int(pack.fileCount()));
        qsizetype placed = 0;
        // packState fills placed with the number of the pack's files already in place.
        switch (stateOf(pack, &placed)) {
        case FontInstaller::PackState::NotInstalled: return count;
        //: A card's description: %1 its font count ("4 fonts").
        case FontInstaller::PackState::Installed: return qtTrId("a11y.installedCount").arg(count);
        //: A card's description: %1 its font count ("4 fonts"), %2 how many of them are in place.
        case FontInstaller::PackState::PartlyInstalled:
            return qtTrId("a11y.partlyInstalledCount").arg(count, QString::number(placed));
        }
        return {};
    }
    default: return {};
    }
}

FontInstaller::PackState PackListModel::stateOf(const FontsPack &pack, qsizetype *filesInPlace) const
{
    return m_installer ? m_installer->packState(pack, filesInPlace) : FontInstaller::PackState::NotInstalled;
}

QHash<int, QByteArray> PackListModel::roleNames() const
{
    return {
        {NameRole, "name"},
        {ProductIdRole, "productId"},
        {FileCountRole, "fileCount"},
        {PreviewTextRole, "previewText"},
        {PreviewTextFamilyNameRole, "previewTextFamilyName"},
        {PreviewTextSizeRole, "previewTextSize"},
        {PreviewTextColorRole, "previewTextColor"},
        {PreviewBackgroundColorRole, "previewBackgroundColor"},
        {PreviewFontRole, "previewFont"},
        {PackRole, "pack"},
        {PackStateRole, "packState"},
        {StateLabelRole, "stateLabel"},
        {AccessibleDescriptionRole, "accessibleDescription"},
    };
}

void PackListModel::setPacks(QList<FontsPack> packs)
{
    // The search cache is cleared because its folded names belong to the old packs. The filter is
    // applied again within the same reset, so the view never sees an unfiltered list.
    beginResetModel();
    m_packs = std::move(packs);
    m_index.clear();
    m_filtered = false;
    m_rows.clear();
    if (!m_filterText.simplified().isEmpty()) {
        m_rows = m_index.matches(m_packs, m_filterText);
        m_filtered = true;
    }
    endResetModel();
    // countChanged is sent even when the number of rows stays the same.
    Q_EMIT countChanged();
}

void PackListModel::setFilterText(const QString &text)
{
    if (m_filterText == text)
        return;
    m_filterText = text;
    applyFilter();
    Q_EMIT filterTextChanged();
}

void PackListModel::applyFilter()
{
    const bool filtered = !m_filterText.simplified().isEmpty();
    std::vector<int> rows;
    if (filtered)
        rows = m_index.matches(m_packs, m_filterText);
    // Nothing is reset when the matches are unchanged, for example when a letter is typed that
    // keeps the same packs.
    if (filtered == m_filtered && rows == m_rows)
        return;
    beginResetModel();
    m_filtered = filtered;
    m_rows = std::move(rows);
    endResetModel();
    Q_EMIT countChanged();
}

void PackListModel::refreshState(const QString &productId)
{
    // Only visible rows are checked. A pack hidden by the filter gets no signal and is read fresh
    // when it shows again.
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row)
        if (packAt(row).productId == productId)
            Q_EMIT dataChanged(index(row), index(row), {PackStateRole, StateLabelRole, AccessibleDescriptionRole});
}

void PackListModel::setInstaller(FontInstaller *installer)
{
    if (m_installer == installer)
        return;
    // Drops every connection from the old installer to this model.
    if (m_installer)
        disconnect(m_installer, nullptr, this, nullptr);
    m_installer = installer;
    if (m_installer)
        connect(m_installer, &FontInstaller::packStateChanged, this, &PackListModel::refreshState);
    // Every row's state roles change, because a different installer may report a different state
    // for each pack.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {PackStateRole, StateLabelRole, AccessibleDescriptionRole});
}
