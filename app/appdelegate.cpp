/*
 * Runs the launch steps and the menu commands. menus() and menuCommands() describe the menu bar to
 * QML, canPerform() enables an entry and perform() runs it on a window. Edit commands go to the
 * input textTarget() finds: the window's focused text field or editor or, while a menu holds the
 * focus, the input a per-window TextInputTracker remembered; watchFocus() must have installed that
 * tracker beforehand. openFiles() cleans and deduplicates every path before filesOpened.
 */
#include "app/appdelegate.h"

#include "app/whatsnewpresenter.h"
#include "platform/keyboardavoidance.h"
#include "platform/menubuilder.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

bool isTextInput(const QQuickItem *item)
{
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

bool holdsMenuItem(const QQuickItem *item, int depth = 0)
{
    if (item->inherits("QQuickMenuItem"))
        return true;
    // The item itself and its descendants down to seven levels below it are tested, so a child at
    // depth 7 is tested but its children are not; this bounds the walk through a deep popup's
    // contents.
    if (depth > 6)
        return false;
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(),
                       [depth](const QQuickItem *child) { return holdsMenuItem(child, depth + 1); });
}

// Whether the item is part of the menu bar or of an open menu: focus there is on
// its way to a command and comes back.
bool isInMenu(const QQuickItem *item)
{
    // Walks up from the item, and the first popup item met decides alone: a popup holding no menu
    // item counts as outside any menu.
    for (const QQuickItem *it = item; it; it = it->parentItem()) {
        if (it->inherits("QQuickMenuBar") || it->inherits("QQuickMenuItem"))
            return true;
        if (it->inherits("QQuickPopupItem"))
            return holdsMenuItem(it);
    }
    return false;
}

// One per window, as its child: the text input that last had the focus, kept while
// the focus is in a menu and dropped when the user focuses anything else.
class TextInputTracker : public QObject
{
public:
    // Parented to the window, so it is deleted with it; update() runs at once so an input already
    // focused is remembered.
    explicit TextInputTracker(QQuickWindow *window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(QStringLiteral("scriva.textInputTracker"));
        connect(window, &QQuickWindow::activeFocusItemChanged, this, &TextInputTracker::update);
        update();
    }

    // Null for a null window or one that watchFocus() has not yet reached.
    static TextInputTracker *of(const QQuickWindow *window)
    {
        return window ? window->findChild<TextInputTracker *>(QStringLiteral("scriva.textInputTracker"),
                                                              Qt::FindDirectChildrenOnly)
                      : nullptr;
    }

    [[nodiscard]] QQuickItem *last() const
    {
        // QPointer already turns a destroyed input into null; the other checks drop an input that
        // has moved to another window or is hidden or disabled.
        QQuickItem *item = m_last;
        return item && item->window() == m_window && item->isVisible() && item->isEnabled() ? item : nullptr;
    }

private:
    void update()
    {
        QQuickItem *focus = m_window->activeFocusItem();
        // A text input replaces the remembered one. Focus in the menu bar or an open menu keeps
        // it, and so does a null focus item. Any other focus forgets it, so a command never
        // reaches an input the user has left.
        if (isTextInput(focus))
            m_last = focus;
        else if (focus && !isInMenu(focus))
            m_last = nullptr;
    }

    QQuickWindow *m_window;
    QPointer<QQuickItem> m_last;
};

} // namespace

AppDelegate::AppDelegate(KeyboardAvoidance *keyboardAvoidance, WhatsNewPresenter *whatsNew, QObject *parent)
    : QObject(parent)
    , m_keyboardAvoidance(keyboardAvoidance)
    , m_whatsNew(whatsNew)
{
}

bool AppDelegate::finishLaunching()
{
    if (m_keyboardAvoidance) {
        m_keyboardAvoidance->setEnabled(true);
        m_keyboardAvoidance->setToolbarPlaceholder(false);
    }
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
    QList<MenuCommand> standard = MenuBuilder::standardCommands(menu);
    // Scriva's own commands before the standard ones.
    if (menu == MenuBuilder::File)
        standard = QList<MenuCommand>{{QStringLiteral("open"), QKeySequence::Open},
                                      {QStringLiteral("openFolder"), QKeySequence::UnknownKey}}
                   + standard;
    for (const MenuCommand &c : std::as_const(standard)) {
        // The desktop's binding; where its theme has none, the common one.
        QKeySequence shortcut(c.shortcut);
        // openFolder carries QKeySequence::UnknownKey, which yields an empty sequence and no table
        // entry, so it always ends on Ctrl+Shift+O. open falls back to Ctrl+O only where the
        // desktop binds nothing.
        if (shortcut.isEmpty()) {
            static const QHash<QKeySequence::StandardKey, QKeySequence> common{
                {QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
                {QKeySequence::Close, QKeySequence(Qt::CTRL | Qt::Key_W)},
                {QKeySequence::FullScreen, QKeySequence(Qt::Key_F11)},
                {QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                {QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)},
            };
            shortcut = common.value(c.shortcut);
            if (c.command == QLatin1String("openFolder"))
                shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O);
        }
        // compare is Ctrl+Shift+K whatever its entry holds.
        if (c.command == QLatin1String("compare"))
            shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K);
        // For menu m and command c the title key is menu.m.c. Both shortcut strings are empty when
        // no key applies.
        commands.append(QVariantMap{
            {QStringLiteral("command"), c.command},
            {QStringLiteral("title"), QStringLiteral("menu.%1.%2").arg(menu, c.command)},
            {QStringLiteral("shortcut"), shortcut.toString()},
            {QStringLiteral("shortcutText"), shortcut.toString(QKeySequence::NativeText)},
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
    if (command == QLatin1String("open") || command == QLatin1String("openFolder")) {
        Q_EMIT openRequested(window, command == QLatin1String("openFolder"));
    } else if (command == QLatin1String("close")) {
        window->close();
    } else if (command == QLatin1String("compare")) {
        Q_EMIT compareRequested(window);
    } else if (command == QLatin1String("fullScreen")) {
        window->setVisibility(window->visibility() == QWindow::FullScreen ? QWindow::Windowed : QWindow::FullScreen);
    } else if (command == QLatin1String("minimize")) {
        window->showMinimized();
    } else if (command == QLatin1String("zoom")) {
        window->visibility() == QWindow::Maximized ? window->showNormal() : window->showMaximized();
    } else if (QQuickItem *target = textTarget(window); target && canPerform(command, window)) {
        // Text inputs and editors answer undo, redo, cut, copy, paste and selectAll.
        const QByteArray method = command.toLatin1();
        // The command name is looked up as an argument-less method of the item, so copy calls
        // copy(). A name the item lacks does nothing.
        if (target->metaObject()->indexOfMethod(method + "()") >= 0) {
            QMetaObject::invokeMethod(target, method.constData());
            // Back to the input, as a keyboard shortcut would have left it.
            if (!target->hasActiveFocus())
                target->forceActiveFocus(Qt::OtherFocusReason);
        }
    }
}

bool AppDelegate::canPerform(const QString &command, QQuickWindow *window) const
{
    const QList<MenuCommand> edit = MenuBuilder::standardCommands(MenuBuilder::Edit);
    // Commands outside the standard Edit menu need only a window, and quit not even that.
    if (std::none_of(edit.cbegin(), edit.cend(), [&](const MenuCommand &c) { return c.command == command; }))
        return window != nullptr || command == QLatin1String("quit");
    const QQuickItem *target = textTarget(window);
    if (!target)
        return false;
    // Properties are read by name, so a property the item lacks gives an invalid QVariant, which
    // reads as false or zero; a missing readOnly therefore counts as editable.
    const bool editable = !target->property("readOnly").toBool();
    const bool selection = !target->property("selectedText").toString().isEmpty();
    if (command == QLatin1String("undo"))
        return editable && target->property("canUndo").toBool();
    if (command == QLatin1String("redo"))
        return editable && target->property("canRedo").toBool();
    if (command == QLatin1String("cut"))
        return editable && selection;
    if (command == QLatin1String("copy"))
        return selection;
    if (command == QLatin1String("paste"))
        return editable && target->property("canPaste").toBool();
    // Any other Edit command, selectAll among them, needs some text.
    return target->property("length").toInt() > 0;
}

void AppDelegate::watchFocus(QQuickWindow *window)
{
    // One tracker per window; a second call for the same window does nothing.
    if (window && !TextInputTracker::of(window))
        new TextInputTracker(window);
}

QQuickItem *AppDelegate::textTarget(QQuickWindow *window)
{
    if (!window)
        return nullptr;
    if (QQuickItem *focus = window->activeFocusItem(); isTextInput(focus))
        return focus;
    const TextInputTracker *tracker = TextInputTracker::of(window);
    // Without watchFocus() on this window there is no tracker, and a command chosen from a menu
    // finds no input.
    return tracker ? tracker->last() : nullptr;
}

void AppDelegate::openFiles(const QStringList &paths)
{
    QStringList absolute;
    absolute.reserve(paths.size());
    for (const QString &path : paths) {
        if (path.isEmpty())
            continue;
        // Resolved against the current folder, then cleaned: a/../b.ttf and ./b.ttf both become
        // one absolute path, and only its first occurrence is kept.
        const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        if (!absolute.contains(clean))
            absolute.append(clean);
    }
    if (!absolute.isEmpty())
        Q_EMIT filesOpened(absolute);
}
