/*
 * Keeps an ordered list of menu identifiers, and gives each known identifier a fixed list of
 * commands with their standard shortcuts.
 */
#include "platform/menubuilder.h"

void MenuBuilder::buildStandardMenus()
{
    // Replaces any earlier list, so calling it twice still leaves five entries, not ten.
    m_menus = {File, Edit, View, Window, Help};
}

void MenuBuilder::removeMenu(const QString &identifier)
{
    // Drops every entry equal to identifier; an unknown identifier leaves the list as it was.
    m_menus.removeAll(identifier);
}

QList<MenuCommand> MenuBuilder::standardCommands(const QString &menu)
{
    if (menu == File)
        return {{QStringLiteral("close"), QKeySequence::Close}, {QStringLiteral("quit"), QKeySequence::Quit}};
    if (menu == Edit)
        return {{QStringLiteral("undo"), QKeySequence::Undo},   {QStringLiteral("redo"), QKeySequence::Redo},
                {QStringLiteral("cut"), QKeySequence::Cut},     {QStringLiteral("copy"), QKeySequence::Copy},
                {QStringLiteral("paste"), QKeySequence::Paste}, {QStringLiteral("selectAll"), QKeySequence::SelectAll}};
    if (menu == View)
        return {{QStringLiteral("compare"), QKeySequence::UnknownKey}, {QStringLiteral("fullScreen"), QKeySequence::FullScreen}};
    if (menu == Window)
        return {{QStringLiteral("minimize"), QKeySequence::UnknownKey}, {QStringLiteral("zoom"), QKeySequence::UnknownKey}};
    // Help and any unrecognised identifier get no commands; UnknownKey above marks commands that
    // have no standard shortcut.
    return {};
}
