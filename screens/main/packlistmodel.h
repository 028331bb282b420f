#pragma once

#include "catalog/fontspack.h"
#include "install/fontinstaller.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <vector>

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
        PackStateRole,   // the installer's FontInstaller::PackState (not installed without an installer)
        StateLabelRole,  // the card's mark: installed, partly installed, or empty
        AccessibleDescriptionRole, // the font count and, once something is in place, the state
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

    // Answers the state roles from the installer's packState(), and tells the
    // views of a pack once each time the installer says that its state changed.
    void setInstaller(FontInstaller *installer);

Q_SIGNALS:
    void countChanged();
    void filterTextChanged();

private:
    void applyFilter();
    void refreshState(const QString &productId);
    [[nodiscard]] FontInstaller::PackState stateOf(const FontsPack &pack, qsizetype *filesInPlace = nullptr) const;
    [[nodiscard]] const FontsPack &packAt(int row) const { return m_packs.at(m_filtered ? m_rows.at(size_t(row)) : row); }

    QList<FontsPack> m_packs;
    FontResolver *m_fontResolver = nullptr;
    QPointer<FontInstaller> m_installer;
    QString m_filterText;
    bool m_filtered = false;  // whether m_rows holds the rows shown (else every pack shows)
    std::vector<int> m_rows;  // rows of m_packs shown, while filtered
    PackSearchIndex m_index;
};
