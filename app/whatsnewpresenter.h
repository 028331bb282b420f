#pragma once

#include "app/whatsnewcontroller.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class QQuickWindow;
class UserDefaults;

// Shows the what's-new page of this version once, over the main window.
class WhatsNewPresenter : public QObject
{
    Q_OBJECT
public:
    // Which window the page goes over; none when there is no window to use.
    using WindowProvider = std::function<QQuickWindow *()>;

    explicit WhatsNewPresenter(QObject *parent = nullptr);
    explicit WhatsNewPresenter(UserDefaults *defaults, QObject *parent = nullptr);

    // Called once per launch, on the main queue, after launching has returned.
    virtual void presentIfDue();

    // This version's content, its texts looked up in the string tables.
    [[nodiscard]] static WhatsNew content();
    // The page for the content, or none when its version has been shown before.
    [[nodiscard]] std::unique_ptr<WhatsNewController> makeController(const WhatsNew &whatsNew) const;

    // The application's first Qt Quick window unless set.
    void setWindowProvider(WindowProvider provider) { m_windowProvider = std::move(provider); }

Q_SIGNALS:
    // The page item that has just been opened over the window.
    void presented(QObject *page);

private:
    void present(QQuickWindow *window, std::unique_ptr<WhatsNewController> controller);

    QPointer<UserDefaults> m_defaults;
    WindowProvider m_windowProvider;
};
