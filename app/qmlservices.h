/*
 * Registers each application service as a QML singleton under its class's name, except
 * ComparisonModel, which QML sees as Comparison. provideService() stores the object on the engine
 * as a dynamic property named after its class. Each wrapper's create(), which the engine calls the
 * first time the singleton is used, reads that property back. The lookup is per engine, so every
 * engine that loads screens needs its own provideService() calls.
 */
#pragma once

#include "catalog/catalogue.h"
#include "catalog/remote/remotecatalogues.h"
#include "install/addedfonts.h"
#include "install/fontinstaller.h"
#include "opened/openedfonts.h"
#include "fonts/fontresolver.h"
#include "platform/keyboardavoidance.h"
#include "platform/mailcomposer.h"
#include "platform/quick/scenes.h"
#include "platform/quick/sharetargets.h"
#include "platform/quick/storereview.h"
#include "platform/urlopener.h"
#include "platform/userdefaults.h"
#include "screens/compare/comparisonmodel.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// The application's services as QML singletons. The composition root (ScrivaApp,
// or a test) builds each service once and hands it to its engine with
// provideService() before the engine loads a screen; the engine's singleton is
// then that object, which stays owned by the root. QML hands each view model the
// services it uses:
//
//   DetailViewModel { installer: FontInstaller; fontResolver: FontResolver; ... }
template<typename T>
void provideService(QQmlEngine &engine, T *service)
{
    // Keyed by class name, so a second object of the same type replaces the first for any
    // singleton not yet created.
    engine.setProperty(T::staticMetaObject.className(), QVariant::fromValue<QObject *>(service));
}

template<typename T>
struct QmlService
{
    static T *create(QQmlEngine *engine, QJSEngine *)
    {
        // Null both when nothing was provided and when the property holds an object of another
        // type.
        auto *service = qobject_cast<T *>(engine->property(T::staticMetaObject.className()).template value<QObject *>());
        // C++ ownership keeps the QML garbage collector from deleting an object the root owns.
        if (service)
            QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
        else
            qWarning("No %s was provided to this QML engine", T::staticMetaObject.className());
        // On null QML has no object for the singleton, and the warning names the class that is
        // missing.
        return service;
    }
};

struct CatalogueService : QmlService<Catalogue>
{
    // Q_GADGET gives the wrapper the meta-object the registration macros need. QML_FOREIGN puts
    // the QML name and the singleton flag on the service class, whose instance comes from the
    // inherited create().
    Q_GADGET
    QML_FOREIGN(Catalogue)
    QML_NAMED_ELEMENT(Catalogue)
    QML_SINGLETON
};

struct FontResolverService : QmlService<FontResolver>
{
    Q_GADGET
    QML_FOREIGN(FontResolver)
    QML_NAMED_ELEMENT(FontResolver)
    QML_SINGLETON
};

struct FontInstallerService : QmlService<FontInstaller>
{
    Q_GADGET
    QML_FOREIGN(FontInstaller)
    QML_NAMED_ELEMENT(FontInstaller)
    QML_SINGLETON
};

struct AddedFontsService : QmlService<AddedFonts>
{
    Q_GADGET
    QML_FOREIGN(AddedFonts)
    QML_NAMED_ELEMENT(AddedFonts)
    QML_SINGLETON
};

struct RemoteCataloguesService : QmlService<RemoteCatalogues>
{
    Q_GADGET
    QML_FOREIGN(RemoteCatalogues)
    QML_NAMED_ELEMENT(RemoteCatalogues)
    QML_SINGLETON
};

struct OpenedFontsService : QmlService<OpenedFonts>
{
    Q_GADGET
    QML_FOREIGN(OpenedFonts)
    QML_NAMED_ELEMENT(OpenedFonts)
    QML_SINGLETON
};

struct UserDefaultsService : QmlService<UserDefaults>
{
    Q_GADGET
    QML_FOREIGN(UserDefaults)
    QML_NAMED_ELEMENT(UserDefaults)
    QML_SINGLETON
};

struct KeyboardAvoidanceService : QmlService<KeyboardAvoidance>
{
    Q_GADGET
    QML_FOREIGN(KeyboardAvoidance)
    QML_NAMED_ELEMENT(KeyboardAvoidance)
    QML_SINGLETON
};

struct UrlOpenerService : QmlService<UrlOpener>
{
    Q_GADGET
    QML_FOREIGN(UrlOpener)
    QML_NAMED_ELEMENT(UrlOpener)
    QML_SINGLETON
};

struct MailComposerService : QmlService<MailComposer>
{
    Q_GADGET
    QML_FOREIGN(MailComposer)
    QML_NAMED_ELEMENT(MailComposer)
    QML_SINGLETON
};

struct ScenesService : QmlService<Scenes>
{
    Q_GADGET
    QML_FOREIGN(Scenes)
    QML_NAMED_ELEMENT(Scenes)
    QML_SINGLETON
};

struct StoreReviewService : QmlService<StoreReview>
{
    Q_GADGET
    QML_FOREIGN(StoreReview)
    QML_NAMED_ELEMENT(StoreReview)
    QML_SINGLETON
};

struct ShareTargetsService : QmlService<ShareTargets>
{
    Q_GADGET
    QML_FOREIGN(ShareTargets)
    QML_NAMED_ELEMENT(ShareTargets)
    QML_SINGLETON
};

struct ComparisonService : QmlService<ComparisonModel>
{
    Q_GADGET
    QML_FOREIGN(ComparisonModel)
    QML_NAMED_ELEMENT(Comparison)
    QML_SINGLETON
};
