#pragma once

#include "fonts/characterset.h"
#include "fonts/fontresolver.h"

#include <QAbstractListModel>
#include <QFont>
#include <QFutureWatcher>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <vector>

class CharacterSearch;

// Every character that one font covers, in code point order, for the character
// grid, narrowed to those that match the search text when there is one. The list
// is built once, when the grid is made; a cell's data is an index into it, so no
// cell costs more than another however large the font.
//
// The name index behind the search is built on a worker thread the first time it
// is needed (prepareSearch(), or the first search text), never when the grid opens.
class CharacterGridModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(FontResolver *fontResolver READ fontResolver WRITE setFontResolver NOTIFY fontResolverChanged REQUIRED)
    Q_PROPERTY(QString fontName READ fontName WRITE setFontName NOTIFY fontNameChanged REQUIRED)
    // False when no font of that name can be found: the grid then shows nothing.
    Q_PROPERTY(bool fontFound READ isFontFound NOTIFY contentChanged)
    // The font's name for people: its family, and its style unless that is Regular.
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    // The font at the size in which the grid draws its characters.
    Q_PROPERTY(QFont font READ font NOTIFY contentChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    // How many characters the font covers, whatever the search.
    Q_PROPERTY(int totalCount READ totalCount NOTIFY contentChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // True while a search waits for the name index.
    Q_PROPERTY(bool searching READ isSearching NOTIFY searchingChanged)
public:
    enum Role {
        CharacterRole = Qt::UserRole + 1,
        CodePointRole,      // "U+0041": shown under the character
        InvisibleLabelRole, // "SP", "ZWJ", "VS16" for a character without ink; empty for the others
        NameRole,           // "LATIN CAPITAL LETTER A": how a screen reader names the cell
    };
    Q_ENUM(Role)

    static constexpr qreal characterPointSize = 100.0;

    explicit CharacterGridModel(QObject *parent = nullptr);
    ~CharacterGridModel() override;

    [[nodiscard]] FontResolver *fontResolver() const { return m_fontResolver; }
    void setFontResolver(FontResolver *fontResolver);
    [[nodiscard]] QString fontName() const { return m_fontName; }
    void setFontName(const QString &name);
    [[nodiscard]] bool isFontFound() const { return m_fontFound; }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QFont font() const { return m_font; }
    [[nodiscard]] int totalCount() const { return int(m_characters.size()); }
    [[nodiscard]] QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    [[nodiscard]] bool isSearching() const { return m_searching; }

    // Starts building the name index, if it is not built yet: call it when the
    // user is about to search, so that the first word typed finds it ready.
    Q_INVOKABLE void prepareSearch();

    // Every character of the font, whatever the search.
    [[nodiscard]] std::vector<char32_t> allScalars() const;

    // The scalar shown in that row, and as text; empty text for a row out of range.
    [[nodiscard]] char32_t scalar(int row) const;
    [[nodiscard]] Q_INVOKABLE QString character(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void fontResolverChanged();
    void fontNameChanged();
    void contentChanged();
    void countChanged();
    void searchTextChanged();
    void searchingChanged();

private:
    void build();
    void applySearch();
    void setSearching(bool searching);

    QPointer<FontResolver> m_fontResolver;
    QString m_fontName;
    bool m_complete = false;
    bool m_fontFound = false;
    QString m_title;
    QFont m_font;
    CharacterList m_characters;

    QString m_searchText;
    bool m_searching = false;
    std::shared_ptr<const CharacterSearch> m_search;
    QFutureWatcher<std::shared_ptr<const CharacterSearch>> *m_indexing = nullptr;
    std::optional<std::vector<int>> m_rows; // positions in m_characters shown, when searching
};
