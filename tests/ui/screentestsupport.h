#pragma once

// Real windows of the app for the screen tests: a resource folder holding a
// fixture catalogue and the shipped font files that it names, Main.qml loaded as
// main() loads it, and a few helpers to find and tap items.

#include "app/appdelegate.h"
#include "app/qmlservices.h"
#include "app/whatsnewpresenter.h"
#include "catalog/catalogue.h"
#include "install/fontinstaller.h"
#include "fonts/fontmanager.h"
#include "fonts/fontresolver.h"
#include "platform/keyboardavoidance.h"
#include "platform/mailcomposer.h"
#include "platform/quick/scenes.h"
#include "platform/quick/sharetargets.h"
#include "platform/quick/storereview.h"
#include "platform/urlopener.h"
#include "platform/userdefaults.h"
#include "screens/compare/comparisonmodel.h"
#include "install/addedfonts.h"
#include "opened/openedfonts.h"

#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace screens {

// Copies a catalogue file and the shipped fonts it names into dir (fonts in
// dir/fonts/); the folder then serves as the app's Bundle.
inline bool makeResourceFolder(const QString &dir, const QString &catalogue, const QStringList &fontFiles)
{
    QDir().mkpath(dir + QStringLiteral("/fonts"));
    QFile::remove(dir + QStringLiteral("/fonts.json"));
    if (!QFile::copy(catalogue, dir + QStringLiteral("/fonts.json")))
        return false;
    for (const QString &file : fontFiles) {
        const QString target = dir + QStringLiteral("/fonts/") + file;
        if (!QFile::exists(target) && !QFile::copy(QStringLiteral(SCRIVA_RESOURCES_DIR "/fonts/") + file, target))
            return false;
    }
    return true;
}

inline QString fixtureCatalogue(const QString &name = QStringLiteral("fonts.json"))
{
    return QStringLiteral(SCRIVA_TEST_DATA "/screens/") + name;
}

inline const QStringList fixtureFonts{
    QStringLiteral("NotoSansGothic-Regular.ttf"),   QStringLiteral("NotoSansRunic-Regular.ttf"),
    QStringLiteral("NotoSansOldItalic-Regular.ttf"), QStringLiteral("NotoSansUgaritic-Regular.ttf"),
    QStringLiteral("NotoSansPhoenician-Regular.ttf"),
};

// The store, counting requests instead of showing a prompt.
class CountingStoreReview : public StoreReview
{
public:
    using StoreReview::StoreReview;
    void requestReview(QWindow *scene) override
    {
        ++requests;
        lastScene = scene;
    }
    int requests = 0;
    QWindow *lastScene = nullptr;
};

// Every item under root (itself included) with that object name, in tree order.
inline QList<QQuickItem *> findItems(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    if (!root)
        return found;
    if (root->objectName() == name)
        found.append(root);
    for (QQuickItem *child : root->childItems())
        found += findItems(child, name);
    return found;
}

// The first visible item of that name, seen from the window's content and its
// popups.
inline QQuickItem *findVisible(QQuickWindow *window, const QString &name)
{
    for (QQuickItem *item : findItems(window->contentItem(), name))
        if (item->isVisible())
            return item;
    return nullptr;
}

inline bool isShown(QQuickItem *item)
{
    for (QQuickItem *it = item; it; it = it->parentItem())
        if (!it->isVisible() || it->opacity() == 0)
            return false;
    return item != nullptr;
}

inline void tap(QQuickItem *item)
{
    QVERIFY(item);
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, centre);
}

inline void typeText(QWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// The application's services, built and wired as the application builds them, on
// a resource folder and a user defaults file of the test's choosing. The store's
// prompt is a counting double unless a test hands another; provide() hands
// them to a QML engine.
struct AppServices
{
    AppServices(const QString &resourceDir, const QString &defaultsFile)
        : bundle(resourceDir)
        , defaults(defaultsFile)
        , catalogue(bundle)
        , fontResolver(bundle)
        , fontInstaller(bundle, &defaults, &fontManager)
        , store(&defaults)
        , mailComposer(&urlOpener)
        , openedFonts(&fontResolver)
    {
        comparison.setFontResolver(&fontResolver);
        comparison.setPreferences(&defaults);
    }

    void provide(QQmlEngine &engine)
    {
        provideService(engine, &catalogue);
        provideService(engine, &fontResolver);
        provideService(engine, &fontInstaller);
        provideService(engine, &addedFonts);
        provideService(engine, &openedFonts);
        provideService(engine, &defaults);
        provideService(engine, &keyboardAvoidance);
        provideService(engine, urlOpenerDouble ? urlOpenerDouble : &urlOpener);
        provideService(engine, &mailComposer);
        provideService(engine, &scenes);
        provideService(engine, storeReview ? storeReview : static_cast<StoreReview *>(&store));
        provideService(engine, shareTargets ? shareTargets : &defaultShareTargets);
        provideService(engine, &comparison);
    }

    // Hands a stand-in for the desktop's URL handlers to everything that opens addresses.
    void setUrlOpener(UrlOpener *opener)
    {
        urlOpenerDouble = opener;
        mailComposer.setUrlOpener(opener);
    }

    Bundle bundle;
    UserDefaults defaults;
    Catalogue catalogue;
    FontResolver fontResolver;
    FontManager fontManager;
    FontInstaller fontInstaller;
    KeyboardAvoidance keyboardAvoidance;
    Scenes scenes;
    CountingStoreReview store;
    UrlOpener urlOpener;
    MailComposer mailComposer;
    ShareTargets defaultShareTargets;
    ComparisonModel comparison;
    AddedFonts addedFonts;
    OpenedFonts openedFonts;
    // Doubles a test may hand before the window is made; not owned.
    StoreReview *storeReview = nullptr;
    ShareTargets *shareTargets = nullptr;
    UrlOpener *urlOpenerDouble = nullptr;
};

// The app's window as main() builds it (without the welcome task).
struct AppWindow
{
    // setUp runs on the services before the window is made.
    AppWindow(const QString &resourceDir, const QString &defaultsFile, QSize size,
              const std::function<void(AppServices &)> &setUp = {})
        : services(resourceDir, defaultsFile)
        , delegate(&services.keyboardAvoidance, nullptr)
    {
        if (setUp)
            setUp(services);
        QObject::connect(&delegate, &AppDelegate::filesOpened, &services.openedFonts, &OpenedFonts::open);
        services.provide(engine);
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.setInitialProperties({{QStringLiteral("appDelegate"), QVariant::fromValue(&delegate)}});
        engine.load(QUrl(QStringLiteral("qrc:/Scriva/app/Main.qml")));
        if (!engine.rootObjects().isEmpty())
            window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        if (window) {
            window->resize(size);
            window->show();
            window->requestActivate();
        }
    }

    [[nodiscard]] QQuickItem *find(const QString &name) const { return findVisible(window, name); }
    [[nodiscard]] QObject *contentView() const { return find(QStringLiteral("contentView")); }

    AppServices services;
    AppDelegate delegate;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
};

} // namespace screens
