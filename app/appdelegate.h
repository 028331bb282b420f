#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class KeyboardAvoidance;
class MenuBuilder;
class WhatsNewPresenter;

// Finishes launching: switches keyboard avoidance on, queues the welcome task and
// builds the window's menus.
class AppDelegate : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The delegate is built by the application")
    Q_PROPERTY(QStringList menus READ menus CONSTANT)
public:
    // Launching switches keyboard avoidance on and queues the welcome page's
    // presenter (either may be null).
    AppDelegate(KeyboardAvoidance *keyboardAvoidance, WhatsNewPresenter *whatsNew, QObject *parent = nullptr);

    bool finishLaunching();
    void buildMenu(MenuBuilder &builder) const;
    // The identifiers of the menu bar's menus, in order.
    [[nodiscard]] QStringList menus() const;
    // The commands of one menu: {command, title (a localization key), shortcut (to
    // bind), shortcutText (to show)}.
    Q_INVOKABLE QVariantList menuCommands(const QString &menu) const;
    // Runs a menu command on the window. The text commands act on the window's text
    // input: the focused one, or the one focused last before a menu took the focus.
    Q_INVOKABLE void perform(const QString &command, QQuickWindow *window);
    // Whether the command can act now (an Edit command needs a text input that
    // can do it: a selection to copy, something to paste, a step to undo).
    Q_INVOKABLE bool canPerform(const QString &command, QQuickWindow *window) const;
    // Follows the window's focus, so that the text commands find their input while
    // a menu has the focus.
    Q_INVOKABLE void watchFocus(QQuickWindow *window);
    // The text input that the window's text commands act on, or null.
    [[nodiscard]] static QQuickItem *textTarget(QQuickWindow *window);

    // Where every way of opening font files ends (command line, a second start,
    // File > Open, a drop): fonts, folders and archives, as given. Relative paths
    // are taken from the current folder; filesOpened carries them absolute and
    // cleaned, once each, in the order given. An empty list emits nothing.
    Q_INVOKABLE void openFiles(const QStringList &paths);

Q_SIGNALS:
    void filesOpened(const QStringList &absolutePaths);
    // File > Open... (folder false) or File > Open Folder... on the window: its
    // dialog asks which.
    void openRequested(QQuickWindow *window, bool folder);
    // View > Compare Fonts: the window shows its comparison.
    void compareRequested(QQuickWindow *window);

private:
    KeyboardAvoidance *m_keyboardAvoidance;
    QPointer<WhatsNewPresenter> m_whatsNew;
};
