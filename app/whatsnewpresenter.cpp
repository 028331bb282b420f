#include "app/whatsnewpresenter.h"

#include "platform/debuglog.h"
#include "platform/quick/firstframe.h"
#include "platform/userdefaults.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVersionNumber>

namespace {

QQuickWindow *firstQuickWindow()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window))
            return quick;
    }
    return nullptr;
}

} // namespace

WhatsNewPresenter::WhatsNewPresenter(QObject *parent)
    : WhatsNewPresenter(nullptr, parent)
{
}

WhatsNewPresenter::WhatsNewPresenter(UserDefaults *defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_windowProvider(&firstQuickWindow)
{
}

WhatsNew WhatsNewPresenter::content()
{
    WhatsNew whatsNew;
    // This build's version, as the project declares it.
    const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(SCRIVA_VERSION));
    whatsNew.major = version.majorVersion();
    whatsNew.minor = version.minorVersion();
    whatsNew.patch = version.microVersion();
    whatsNew.title = qtTrId("WhatsNew.title");
    whatsNew.items = {
        {qtTrId("WhatsNew.item1.title"), qtTrId("WhatsNew.item1.subtitle"), QStringLiteral("text.magnifyingglass")},
        {qtTrId("WhatsNew.item2.title"), qtTrId("WhatsNew.item2.subtitle"), QStringLiteral("doc.append")},
        {qtTrId("WhatsNew.item3.title"), qtTrId("WhatsNew.item3.subtitle"), QStringLiteral("person.3.fill")},
        {qtTrId("WhatsNew.item4.title"), qtTrId("WhatsNew.item4.subtitle"), QStringLiteral("exclamationmark.circle")},
    };
    whatsNew.completionTitle = qtTrId("WhatsNew.completion");
    return whatsNew;
}

std::unique_ptr<WhatsNewController> WhatsNewPresenter::makeController(const WhatsNew &whatsNew) const
{
    WhatsNewVersionStore store(m_defaults);
    if (store.hasPresented(whatsNew.versionText()))
        return nullptr;
    return std::make_unique<WhatsNewController>(whatsNew, store);
}

void WhatsNewPresenter::presentIfDue()
{
    std::unique_ptr<WhatsNewController> controller = makeController(content());
    if (!controller)
        return;

    // Without a window built by QML there is nothing to show the page over; the
    // controller is then released unshown, which counts as shown.
    QQuickWindow *window = m_windowProvider ? m_windowProvider() : nullptr;
    QQmlEngine *engine = window ? qmlEngine(window) : nullptr;
    if (!window || !window->contentItem() || !engine)
        return;

    // The page comes over the main screen once that is on screen. The controller
    // waits with it; should the window go first, it is released unshown.
    auto pending = std::make_shared<std::unique_ptr<WhatsNewController>>(std::move(controller));
    FirstFrame::whenShown(window, [self = QPointer<WhatsNewPresenter>(this), window = QPointer<QQuickWindow>(window),
                                   pending] {
        if (self && window && *pending)
            self->present(window, std::move(*pending));
    });
}

void WhatsNewPresenter::present(QQuickWindow *window, std::unique_ptr<WhatsNewController> controller)
{
    QQmlEngine *engine = qmlEngine(window);
    if (!engine || !window->contentItem())
        return;
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Scriva/app/WhatsNewPage.qml")));
    if (!component.isReady()) {
        debugLog(component.errorString());
        return;
    }
    QObject *page = component.createWithInitialProperties(
        {{QStringLiteral("controller"), QVariant::fromValue(controller.get())},
         {QStringLiteral("parent"), QVariant::fromValue(window->contentItem())}});
    if (!page) {
        debugLog(component.errorString());
        return;
    }
    QQmlEngine::setObjectOwnership(page, QQmlEngine::CppOwnership);
    page->setParent(window->contentItem());
    controller->markPresented();
    // From here the page owns the controller.
    controller.release()->setParent(page);
    // Closing the page releases it, and with it the controller, which records the version.
    connect(page, SIGNAL(closed()), page, SLOT(deleteLater()));
    QMetaObject::invokeMethod(page, "open");
    Q_EMIT presented(page);
}
