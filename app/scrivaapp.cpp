#include "app/scrivaapp.h"

#include "app/appinfo.h"
#include "app/translations.h"

#include <QGuiApplication>
#include <QIcon>
#include <QQuickStyle>
#include <QQuickWindow>

bool ScrivaApp::configure(QGuiApplication &app)
{
    QGuiApplication::setOrganizationName(QStringLiteral("scriva"));
    QGuiApplication::setApplicationName(QStringLiteral("scriva"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Scriva"));
    QGuiApplication::setApplicationVersion(QStringLiteral(SCRIVA_VERSION));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(AppInfo::applicationId));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/data/app.scriva.Scriva.svg")));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    installTranslations(app);
    return true;
}

ScrivaApp::ScrivaApp(QGuiApplication &app)
    : m_configured(configure(app))
    , m_services(Bundle::main(), &m_userDefaults)
    , m_appDelegate(&m_services)
{
}

bool ScrivaApp::launch()
{
    m_appDelegate.didFinishLaunching();

    m_engine.addImportPath(QStringLiteral("qrc:/"));
    m_engine.setInitialProperties({
        {QStringLiteral("services"), QVariant::fromValue(&m_services)},
        {QStringLiteral("appDelegate"), QVariant::fromValue(&m_appDelegate)},
    });
    m_engine.load(QUrl(QStringLiteral("qrc:/Scriva/app/Main.qml")));
    return window() != nullptr;
}

QQuickWindow *ScrivaApp::window() const
{
    const QList<QObject *> roots = m_engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.constFirst());
}
