#pragma once

#include "catalog/fontspack.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <vector>

class FontInstaller;
class FontResolver;

// The folded form of a text for finding packs: case folded, without accents
// (é, Å and ñ find e, a and n), compatibility forms decomposed (ﬁ finds fi).
[[nodiscard]] QString foldedForSearch(QStringView text);

// Finds packs by their name and the names of their fonts: each pack's names are
// folded once, when first searched, and a query matches a pack when each of its
// words, folded alike, is part of those names ("lato bold", "ÉCOLE" for École).
class PackSearchIndex
{
public:
    // The rows of `packs` that match, in order; every row for a query without words.
    [[nodiscard]] std::vector<int> matches(const QList<FontsPack> &packs, const QString &query);
    void clear() { m_folded.clear(); }

private:
    QStringList m_folded; // one entry per pack: its name and its fonts' names, folded
};

// The catalogue's packs as the cards of the main screen show them, narrowed to those
// that match filterText when it has words.
class PackListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the main screen")
    // The cards shown: all packs, or those that match filterText.
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    // All packs of the catalogue, matching or not.
    Q_PROPERTY(int packCount READ packCount NOTIFY countChanged)
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)
public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        ProductIdRole,
        FileCountRole,
        PreviewTextRole,
        PreviewTextFamilyNameRole,
        PreviewTextSizeRole,
        PreviewTextColorRole,
        PreviewBackgroundColorRole,
        PreviewFontRole, // the preview font at the preview size
        PackRole,        // the FontsPack itself, handed to the detail screen
        InstalledRole,   // whether the pack is installed (false without an installer)
    };
    Q_ENUM(Role)

    // Without a resolver, previews use the default font.
    PackListModel(QList<FontsPack> packs, FontResolver *fontResolver, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Every pack of the catalogue, shown or not.
    [[nodiscard]] const QList<FontsPack> &packs() const { return m_packs; }
    [[nodiscard]] int packCount() const { return int(m_packs.size()); }
    // Replaces the packs (the catalogue read in the background), keeping the filter.
    void setPacks(QList<FontsPack> packs);

    [[nodiscard]] QString filterText() const { return m_filterText; }
    void setFilterText(const QString &text);

    // Answers InstalledRole, and tells the views of a pack that it was installed.
    void setInstaller(FontInstaller *installer);
    // Tells the views of the pack with this product id, if any, to read its
    // installed flag again: for whatever changes the flag (an install, a removal).
    void refreshInstalled(const QString &productId);

Q_SIGNALS:
    void countChanged();
    void filterTextChanged();

private:
    void applyFilter();
    [[nodiscard]] const FontsPack &packAt(int row) const { return m_packs.at(m_filtered ? m_rows.at(size_t(row)) : row); }

    QList<FontsPack> m_packs;
    FontResolver *m_fontResolver = nullptr;
    QPointer<FontInstaller> m_installer;
    QString m_filterText;
    bool m_filtered = false;  // whether m_rows holds the rows shown (else every pack shows)
    std::vector<int> m_rows;  // rows of m_packs shown, while filtered
    PackSearchIndex m_index;
};
