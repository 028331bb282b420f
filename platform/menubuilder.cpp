#include "platform/menubuilder.h"

void MenuBuilder::buildStandardMenus()
{
    m_menus = {File, Edit, View, Window, Help};
}

void MenuBuilder::removeMenu(const QString &identifier)
{
    m_menus.removeAll(identifier);
}
