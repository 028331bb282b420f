#pragma once

#include "app/appdelegate.h"
#include "app/services.h"
#include "platform/userdefaults.h"

#include <QQmlEngine>

#include <memory>

class QGuiApplication;
class QQuickWindow;

// The application: its identity, style and string tables, the one delegate and
// the services, and the window whose root is the main screen.
class ScrivaApp
{
public:
    explicit ScrivaApp(QGuiApplication &app);

    // Finishes launching, then creates the window. False when no window came up.
    bool launch();
    [[nodiscard]] QQuickWindow *window() const;

private:
    static bool configure(QGuiApplication &app);

    // Identity, style and string tables are set before any member reads them.
    bool m_configured;
    UserDefaults m_userDefaults;
    Services m_services;
    AppDelegate m_appDelegate;
    QQmlEngine m_engine;
    // The window, destroyed before the engine.
    std::unique_ptr<QObject> m_root;
};
