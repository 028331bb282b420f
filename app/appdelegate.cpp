#include "app/appdelegate.h"

#include "app/whatsnewpresenter.h"
#include "platform/keyboardavoidance.h"
#include "platform/menubuilder.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

AppDelegate::AppDelegate(KeyboardAvoidance *keyboardAvoidance, WhatsNewPresenter *whatsNew, QObject *parent)
    : QObject(parent)
    , m_keyboardAvoidance(keyboardAvoidance)
    , m_whatsNew(whatsNew)
{
}

bool AppDelegate::finishLaunching()
{
    if (m_keyboardAvoidance)
        m_keyboardAvoidance->setEnabled(true);
    // The welcome page comes after launching has returned, never inside it.
    QMetaObject::invokeMethod(this, [whatsNew = m_whatsNew] {
        if (whatsNew)
            whatsNew->presentIfDue();
    }, Qt::QueuedConnection);
    return true;
}

void AppDelegate::buildMenu(MenuBuilder &builder) const
{
    builder.buildStandardMenus();
    builder.removeMenu(MenuBuilder::Help);
}

QStringList AppDelegate::menus() const
{
    MenuBuilder builder;
    buildMenu(builder);
    return builder.menus();
}

QVariantList AppDelegate::menuCommands(const QString &menu) const
{
    QVariantList commands;
    for (const MenuCommand &c : MenuBuilder::standardCommands(menu)) {
        commands.append(QVariantMap{
            {QStringLiteral("command"), c.command},
            {QStringLiteral("title"), QStringLiteral("menu.%1.%2").arg(menu, c.command)},
            {QStringLiteral("shortcut"), QKeySequence(c.shortcut).toString()},
        });
    }
    return commands;
}

void AppDelegate::perform(const QString &command, QQuickWindow *window)
{
    if (command == QLatin1String("quit")) {
        QGuiApplication::quit();
        return;
    }
    if (!window)
        return;
    if (command == QLatin1String("close")) {
        window->close();
    } else if (command == QLatin1String("fullScreen")) {
        window->setVisibility(window->visibility() == QWindow::FullScreen ? QWindow::Windowed : QWindow::FullScreen);
    } else if (command == QLatin1String("minimize")) {
        window->showMinimized();
    } else if (command == QLatin1String("zoom")) {
        window->visibility() == QWindow::Maximized ? window->showNormal() : window->showMaximized();
    } else if (QQuickItem *focus = window->activeFocusItem()) {
        // Text inputs and editors answer undo, redo, cut, copy, paste and selectAll.
        const QByteArray method = command.toLatin1();
        if (focus->metaObject()->indexOfMethod(method + "()") >= 0)
            QMetaObject::invokeMethod(focus, method.constData());
    }
}
