#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

// One command of a standard menu; its title is looked up as "menu.<menu>.<command>".
struct MenuCommand
{
    QString command;
    QKeySequence::StandardKey shortcut = QKeySequence::UnknownKey;
};

// The menus of a desktop window's menu bar, by identifier.
class MenuBuilder
{
public:
    // The commands of a standard menu, in order.
    [[nodiscard]] static QList<MenuCommand> standardCommands(const QString &menu);

    // The standard menus, in their usual order.
    void buildStandardMenus();
    void removeMenu(const QString &identifier);
    [[nodiscard]] const QList<QString> &menus() const { return m_menus; }

    static inline const QString File = QStringLiteral("file");
    static inline const QString Edit = QStringLiteral("edit");
    static inline const QString View = QStringLiteral("view");
    static inline const QString Window = QStringLiteral("window");
    static inline const QString Help = QStringLiteral("help");

private:
    QList<QString> m_menus;
};
