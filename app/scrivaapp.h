#pragma once

#include "app/appdelegate.h"
#include "app/services.h"
#include "platform/userdefaults.h"

#include <QQmlEngine>

#include <memory>
#include <thread>

class QGuiApplication;
class QQuickWindow;

// The application: its identity, style and string tables, the one delegate and
// the services, and the window whose root is the main screen.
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

private:
    static bool configure(QGuiApplication &app);
    std::thread registerPreviewFonts();

    // Identity, style and string tables are set before any member reads them.
    bool m_configured;
    UserDefaults m_userDefaults;
    Services m_services;
    AppDelegate m_appDelegate;
    // Hands the catalogue's preview fonts to fontconfig from construction on,
    // while the engine is made and the type loader starts; joined before the
    // window is created.
    std::thread m_previewFonts;
    QQmlEngine m_engine;
    // The window, destroyed before the engine.
    std::unique_ptr<QObject> m_root;
};
