#include "app/appdelegate.h"

#include "app/services.h"
#include "app/whatsnewpresenter.h"
#include "platform/keyboardavoidance.h"
#include "platform/mainqueue.h"
#include "platform/menubuilder.h"

#include <QPointer>

AppDelegate::AppDelegate(Services *services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
}

bool AppDelegate::didFinishLaunching()
{
    KeyboardAvoidance *keyboard = m_services->keyboardAvoidance();
    keyboard->setEnabled(true);
    keyboard->setToolbarPlaceholderShown(false);

    MainQueue::async([services = QPointer<Services>(m_services)] {
        if (services && services->whatsNew())
            services->whatsNew()->presentIfDue();
    });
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
