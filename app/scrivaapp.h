#pragma once

#include "app/appdelegate.h"
#include "app/whatsnewpresenter.h"
#include "catalog/catalogue.h"
#include "catalog/remote/remotecatalogues.h"
#include "install/addedfonts.h"
#include "install/fontinstaller.h"
#include "fonts/fontmanager.h"
#include "fonts/fontresolver.h"
#include "fonts/interfacefont.h"
#include "opened/openedfonts.h"
#include "platform/keyboardavoidance.h"
#include "platform/mailcomposer.h"
#include "platform/quick/scenes.h"
#include "platform/quick/sharetargets.h"
#include "platform/quick/storereview.h"
#include "platform/urlopener.h"
#include "platform/userdefaults.h"
#include "screens/compare/comparisonmodel.h"

#include <QQmlEngine>

#include <memory>
#include <thread>

class QGuiApplication;
class QQuickWindow;

// The application and its composition root: identity, style and string tables,
// every service built once and wired here, then handed to QML (qmlservices.h),
// and the window whose root is the main screen.
class ScrivaApp
{
public:
    explicit ScrivaApp(QGuiApplication &app);
    ~ScrivaApp();
    ScrivaApp(const ScrivaApp &) = delete;
    ScrivaApp &operator=(const ScrivaApp &) = delete;

    // Finishes launching, then creates the window. False when no window came up.
    bool launch();
    [[nodiscard]] QQuickWindow *window() const;
    [[nodiscard]] AppDelegate &appDelegate() { return m_appDelegate; }

private:
    static bool configure(QGuiApplication &app);
    std::thread registerPreviewFonts();

    // Identity, style and string tables are set before any member reads them.
    bool m_configured;
    Bundle m_bundle;
    UserDefaults m_userDefaults;
    Catalogue m_catalogue;
    FontResolver m_fontResolver;
    FontManager m_fontManager;
    FontInstaller m_fontInstaller;
    AddedFonts m_addedFonts;
    // The catalogues the user added from web servers; they ask their servers
    // once the window is up.
    RemoteCatalogues m_remoteCatalogues;
    // The files opened (command line, File > Open, a drop), read in the background.
    OpenedFonts m_openedFonts;
    KeyboardAvoidance m_keyboardAvoidance;
    Scenes m_scenes;
    StoreReview m_storeReview;
    UrlOpener m_urlOpener;
    MailComposer m_mailComposer;
    ShareTargets m_shareTargets;
    WhatsNewPresenter m_whatsNew;
    // The fonts compared, kept in the user defaults; shared by the comparison's
    // screen and the packs' "Add to comparison".
    ComparisonModel m_comparison;
    AppDelegate m_appDelegate;
    // The interface's family and its copies without emoji, chosen and handed to
    // fontconfig on the preview fonts' thread before those are.
    InterfaceFont::Copies m_interfaceFont;
    // Hands the catalogue's preview fonts to fontconfig from construction on,
    // while the engine is made and the type loader starts; joined before the
    // window is created.
    std::thread m_previewFonts;
    QQmlEngine m_engine;
    // The window, destroyed before the engine.
    std::unique_ptr<QObject> m_root;
};
