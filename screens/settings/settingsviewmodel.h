#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class UrlOpener;

// The settings sheet's rate action. (Its contact row is a FeedbackMail.)
class SettingsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Opens the store's review form.
    Q_PROPERTY(UrlOpener *urlOpener READ urlOpener WRITE setUrlOpener NOTIFY urlOpenerChanged REQUIRED)
public:
    explicit SettingsViewModel(QObject *parent = nullptr);

    [[nodiscard]] UrlOpener *urlOpener() const { return m_urlOpener; }
    void setUrlOpener(UrlOpener *opener);

    // The store page's address with the single query item action=write-review;
    // an empty address when the store address cannot be taken apart.
    [[nodiscard]] static QUrl reviewUrl(const QUrl &storeUrl);

    // The rate row: opens the store's review form.
    Q_INVOKABLE void rate();

Q_SIGNALS:
    void urlOpenerChanged();

private:
    QPointer<UrlOpener> m_urlOpener;
};
