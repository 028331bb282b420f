#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class UserDefaults;

// One feature of the page: a symbol name and two texts.
struct WhatsNewItem
{
    QString title;
    QString subtitle;
    QString symbol;
};

// What the page announces.
struct WhatsNew
{
    int major = 0;
    int minor = 0;
    int patch = 0;
    QString title;
    QList<WhatsNewItem> items;
    QString completionTitle;

    [[nodiscard]] QString versionText() const;
};

// Which versions' pages have been shown: one entry per version in the user
// defaults, under "scriva.whatsnew.<version>", holding the version's text.
class WhatsNewVersionStore
{
public:
    explicit WhatsNewVersionStore(UserDefaults *defaults);

    [[nodiscard]] static QString key(const QString &version);
    [[nodiscard]] bool hasPresented(const QString &version) const;
    void setPresented(const QString &version);

private:
    QPointer<UserDefaults> m_defaults;
};

// The feature rows of the page.
class WhatsNewItemModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of a WhatsNewController")
public:
    enum Role { TitleRole = Qt::UserRole + 1, SubtitleRole, SymbolRole };

    explicit WhatsNewItemModel(QList<WhatsNewItem> items, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QList<WhatsNewItem> m_items;
};

// The state of one welcome page, from the moment the presenter hands it out until it
// is released. Its version is recorded as shown when it is released after the user
// dismissed it, or when it is released without ever having been presented; a page
// that is still on screen when the process ends records nothing, so it comes again.
class WhatsNewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the WhatsNewPresenter")
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString completionTitle READ completionTitle CONSTANT)
    Q_PROPERTY(WhatsNewItemModel *items READ items CONSTANT)
public:
    WhatsNewController(WhatsNew content, WhatsNewVersionStore store, QObject *parent = nullptr);
    ~WhatsNewController() override;

    [[nodiscard]] QString version() const { return m_content.versionText(); }
    [[nodiscard]] QString title() const { return m_content.title; }
    [[nodiscard]] QString completionTitle() const { return m_content.completionTitle; }
    [[nodiscard]] WhatsNewItemModel *items() const { return m_items; }

    // The page is on screen.
    void markPresented() { m_presented = true; }

    // The page is being closed by the user (its button, or Escape).
    Q_INVOKABLE void dismiss();

private:
    WhatsNew m_content;
    WhatsNewVersionStore m_store;
    WhatsNewItemModel *m_items = nullptr;
    bool m_presented = false;
    bool m_dismissed = false;
};
