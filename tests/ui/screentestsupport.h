#pragma once

// Real windows of the app for the screen tests: a resource folder holding a
// fixture catalogue and the shipped font files that it names, Main.qml loaded as
// main() loads it, and a few helpers to find and tap items.

#include "app/appdelegate.h"
#include "app/services.h"
#include "platform/quick/storereview.h"
#include "platform/userdefaults.h"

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

// The app's window as main() builds it (without the welcome task), on a
// resource folder and a user defaults file of the test's choosing.
struct AppWindow
{
    // setUp runs on the services before the window is made.
    AppWindow(const QString &resourceDir, const QString &defaultsFile, QSize size,
              const std::function<void(Services &)> &setUp = {})
        : defaults(defaultsFile)
        , services(Bundle(resourceDir), &defaults)
        , store(&defaults)
        , delegate(&services)
    {
        services.setStoreReview(&store);
        if (setUp)
            setUp(services);
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.setInitialProperties({{QStringLiteral("services"), QVariant::fromValue(&services)},
                                     {QStringLiteral("appDelegate"), QVariant::fromValue(&delegate)}});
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

    UserDefaults defaults;
    Services services;
    CountingStoreReview store;
    AppDelegate delegate;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
};

} // namespace screens
