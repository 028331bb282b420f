/*
 * Checks keyboard and screen-reader access to the whole app by driving a real AppWindow with key
 * clicks, taps and the QAccessible tree. Each test builds its own window on the resource folder
 * made in initTestCase, with a fresh defaults file, so settings never carry over. tabTo and
 * tabCycle move the focus with real Tab presses. collectReachable gathers the accessible elements
 * a user can reach, and describe names them in failures. Layout checks map item rectangles into
 * scene coordinates and compare them with the window, the sheet or each other. Contrast rows read
 * the Appearance palette in a fresh QML engine per appearance.
 */
#include "app/translations.h"
#include "ui/screentestsupport.h"

#include <QAccessible>
#include <cmath>
#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

// Links the app's static QML plugin, so components here can "import Scriva".
Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

using namespace screens;

// Every screen by keyboard and by screen reader: the Tab order reaches every
// control and comes back without a trap, Escape goes back one level, what a
// screen reader hears has a name and a role, and the chrome's colours read well.
namespace {

// The phone size most tests run at.
const QSize phone(390, 844);

// The four window sizes every sheet is checked at: the smallest phone, a phone, a
// tablet and a large desktop screen.
const QList<QSize> supportedSizes{QSize(320, 568), phone, QSize(1180, 820), QSize(2560, 1440)};

// The item as laid out in the window, with half a pixel to spare for rounding.
bool insideWindow(QQuickItem *item)
{
    // Window rect grown by half a pixel on each side: starting at -0.5,-0.5 and one pixel wider
    // and taller. An item flush with an edge is not failed by rounding.
    const QRectF window(QPointF(-0.5, -0.5), QSizeF(item->window()->size()) + QSizeF(1, 1));
    return window.contains(item->mapRectToScene(item->boundingRect()));
}

QString sceneText(QQuickItem *item)
{
    const QRectF r = item->mapRectToScene(item->boundingRect());
    // Object name plus scene position and size, for failure messages.
    return QStringLiteral("%1 at %2,%3 %4x%5").arg(item->objectName()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Counts what Save would write instead of writing it.
class RecordingShareTargets : public ShareTargets
{
public:
    // Records the path and reports success without touching the disk, so a test can tell whether
    // Save was called.
    bool writePng(const QImage &, const QString &path, QString *) override
    {
        written.append(path);
        return true;
    }
    QStringList written;
};

// WCAG's relative luminance and contrast ratio.
double luminance(const QColor &c)
{
    // Linearises each sRGB channel: at or below 0.03928 it is divided by 12.92, otherwise ((v +
    // 0.055) / 1.055) is raised to 2.4. The three weights sum to 1, so white gives 1 and black 0.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // Lighter over darker, each plus 0.05, so the argument order does not matter. White on black
    // is 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A colour laid over another at its opacity.
QColor over(const QColor &top, const QColor &below)
{
    // Blends each channel by the top colour's alpha. The result is opaque, so a translucent
    // foreground is measured as it looks on that background. White at alpha 0.5 over black gives
    // mid grey 0.5.
    const double a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + below.redF() * (1 - a), top.greenF() * a + below.greenF() * (1 - a),
                            top.blueF() * a + below.blueF() * (1 - a));
}

// Every accessible element under iface that a user can reach: focusable or
// with an action, and shown.
void collectReachable(QAccessibleInterface *iface, QList<QAccessibleInterface *> *found, int depth = 0)
{
    // The depth cap of 60 ends a very deep or cyclic tree instead of recursing without end.
    if (!iface || depth > 60)
        return;
    const QAccessible::State state = iface->state();
    // A hidden or offscreen node is skipped together with all its children.
    if (state.invisible || state.offscreen)
        return;
    const bool actionable = iface->actionInterface() && !iface->actionInterface()->actionNames().isEmpty();
    // depth > 0 leaves the starting node out, so neither the window nor a dialog passed in is
    // counted as reachable.
    if ((state.focusable || actionable) && depth > 0)
        found->append(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        collectReachable(iface->child(i), found, depth + 1);
}

QString describe(QAccessibleInterface *iface)
{
    // Class and object name where the interface wraps a QObject, "?" otherwise, followed by the
    // accessible name and the numeric role.
    QObject *object = iface->object();
    return QStringLiteral("%1 \"%2\" (role %3)")
        .arg(object ? QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(' ') + object->objectName()
                    : QStringLiteral("?"),
             iface->text(QAccessible::Name))
        .arg(int(iface->role()));
}

} // namespace

// Each slot builds a fresh AppWindow and drives one screen or control; the _data slots feed rows
// to the slot of the same stem.
class AccessibilityTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void contrast_data();
    void contrast();
    void everyReachableElementIsNamed_data();
    void everyReachableElementIsNamed();
    void tabCycleReachesEveryControlOfTheCatalogue();
    void keyboardOpensPackAndGridAndGoesBack();
    void settingsByKeyboard();
    void removeByKeyboard();
    void composerCardLetsTabMoveOn();
    void composerControlsFitTheWidth_data();
    void composerControlsFitTheWidth();
    void sheetsFitOrScroll_data();
    void sheetsFitOrScroll();
    void saveQuestionIsADialogStartingOnCancel_data();
    void saveQuestionIsADialogStartingOnCancel();
    void rolesStatesAndValues_data();
    void rolesStatesAndValues();
    void sizeSliderByKeyboard();
    void paletteKeepsTheCardInSight_data();
    void paletteKeepsTheCardInSight();
    void editMenuActsOnTheFieldFocusedBeforeIt();
    void menusHaveMenuRolesAndShortcuts();

private:
    // Tabs from the current focus until the focus comes back to where it started;
    // the items focused on the way, in order.
    QList<QQuickItem *> tabCycle(QQuickWindow *window, int limit = 60);
    QQuickItem *stackOf(AppWindow &app) const
    {
        // The catalogue tab exposes its StackView as detailStack. The tests read depth 1 as the
        // catalogue, 2 as a pack page and 3 as its character grid.
        return app.find(QStringLiteral("catalogueTab"))->property("detailStack").value<QQuickItem *>();
    }
    // Tab until the focus is on an item of that object name (or inside it).
    bool tabTo(QQuickWindow *window, const QString &name, int limit = 60);
    // Installs the pack of the card at index through the app's installer.
    static void installPack(AppWindow &app, int index)
    {
        // Empties the default fonts folder first, so the install starts with no fonts present.
        QDir(FontManager::defaultFolder()).removeRecursively();
        QSignalSpy finished(&app.services.fontInstaller, &FontInstaller::installFinished);
        // QList::value returns a default-built pack when the index is out of range, instead of
        // failing on access.
        app.services.fontInstaller.installPack(app.services.catalogue.packs().value(index));
        // Up to 20 s for installFinished. A failed wait returns only from this helper.
        QVERIFY(finished.wait(20000));
    }

    // Holds the resource folder and every defaults file of the run.
    QTemporaryDir m_dir;
    QString m_resources;
    // Counter behind defaultsFile; pre-incremented, so each test gets defaults1.ini, defaults2.ini
    // and so on.
    int m_defaultsCount = 0;
    QString defaultsFile() { return m_dir.filePath(QStringLiteral("defaults%1.ini").arg(++m_defaultsCount)); }
};

void AccessibilityTest::initTestCase()
{
    // English, so the names compared with qtTrId ids and the literal ones such as "Install" come
    // out in the same language.
    installTranslations(*QCoreApplication::instance(), QLocale(QLocale::English));
    QVERIFY(m_dir.isValid());
    m_resources = m_dir.filePath(QStringLiteral("resources"));
    // A resource folder with the fixture catalogue and fonts, shared by every test of the run.
    QVERIFY(makeResourceFolder(m_resources, fixtureCatalogue(), fixtureFonts));
    // Activates accessibility, so queryAccessibleInterface returns interfaces for Qt Quick items.
    QAccessible::setActive(true);
}

void AccessibilityTest::contrast_data()
{
    // One row per colour pair and appearance: foreground and background are Appearance property
    // names, minimum is the ratio the pair must reach.
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("foreground");
    QTest::addColumn<QString>("background");
    QTest::addColumn<double>("minimum");
    // Text at 4.5:1; the focus ring, a mark and not text, at 3:1.
    const QList<std::tuple<const char *, const char *, double>> pairs{
        {"foreground", "background", 4.5},     {"foreground", "menuBar", 4.5},
        {"secondaryText", "menuBar", 4.5},     {"title", "bar", 4.5},
        {"accent", "bar", 4.5},                {"accent", "background", 4.5},
        {"foreground", "bar", 4.5},            {"secondaryText", "background", 4.5},
        {"ink", "fill", 4.5},                  {"installText", "install", 4.5},
        {"installedText", "installedLabel", 4.5}, {"primaryText", "cell", 4.5},
        {"secondaryText", "groupedBackground", 4.5}, {"accent", "groupedBackground", 4.5},
        {"accent", "tonalButton", 4.5},        {"primaryText", "sheet", 4.5},
        {"secondaryText", "sheet", 4.5},       {"welcomeText", "welcomeBackground", 4.5},
        {"focusRing", "background", 3.0},
        {"focusRing", "sheet", 3.0},           {"ink", "tile", 4.5},
        {"failureText", "bar", 4.5},           {"failureText", "popup", 4.5},
        {"secondaryText", "bar", 4.5},
        {"foreground", "tile", 4.5},           {"accentText", "accent", 4.5},
        {"welcomeButtonText", "welcomeButton", 4.5}, {"accent", "welcomeBackground", 4.5},
    };
    // Every pair in both appearances gives 56 rows, named like "dark: accent on bar".
    for (const bool dark : {false, true})
        for (const auto &[fg, bg, minimum] : pairs)
            QTest::addRow("%s: %s on %s", dark ? "dark" : "light", fg, bg) << dark << fg << bg << minimum;
}

void AccessibilityTest::contrast()
{
    QFETCH(bool, dark);
    QFETCH(QString, foreground);
    QFETCH(QString, background);
    QFETCH(double, minimum);
    // The appearance is read once per engine, from the style's setting.
    qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", dark ? "Dark" : "Light");
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    // A one-property component exposes the Appearance singleton as palette, so its colours can be
    // read by name from C++.
    component.setData("import QtQuick\nimport Scriva\nQtObject { readonly property QtObject palette: Appearance }",
                      QUrl(QStringLiteral("qrc:/contrast.qml")));
    std::unique_ptr<QObject> holder(component.create());
    qunsetenv("QT_QUICK_CONTROLS_MATERIAL_THEME");
    QVERIFY2(holder, qPrintable(component.errorString()));
    const QObject *palette = holder->property("palette").value<QObject *>();
    QVERIFY(palette);
    // Confirms the environment variable took effect: the palette reports the appearance the row
    // asked for.
    QCOMPARE(palette->property("dark").toBool(), dark);
    // An unknown property name gives an invalid QColor, which the isValid check below catches.
    const QColor bg = palette->property(background.toLatin1()).value<QColor>();
    // The foreground is blended over the background first, so a translucent colour is judged as it
    // appears.
    const QColor fg = over(palette->property(foreground.toLatin1()).value<QColor>(), bg);
    QVERIFY(bg.isValid() && fg.isValid());
    const double ratio = contrastRatio(fg, bg);
    // The failure message gives both colours and the ratio to two decimals.
    QVERIFY2(ratio >= minimum, qPrintable(QStringLiteral("%1 on %2: %3:1").arg(fg.name(), bg.name()).arg(ratio, 0, 'f', 2)));
}

// Presses Tab up to limit times. It stops when the focus returns to where it began or lands on an
// item already seen, so a loop that skips the start ends early.
QList<QQuickItem *> AccessibilityTest::tabCycle(QQuickWindow *window, int limit)
{
    QList<QQuickItem *> seen;
    // The starting item marks the end of the cycle and is not added to the result.
    QQuickItem *start = window->activeFocusItem();
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(window, Qt::Key_Tab);
        QQuickItem *now = window->activeFocusItem();
        if (now == start || seen.contains(now))
            break;
        seen.append(now);
    }
    return seen;
}

// Returns true as soon as the focus is on the named item or inside it; false after limit Tab
// presses without reaching it.
bool AccessibilityTest::tabTo(QQuickWindow *window, const QString &name, int limit)
{
    for (int i = 0; i < limit; ++i) {
        // Walks up from the focused item through its parents, so focus on a child of the named
        // item counts.
        for (QQuickItem *it = window->activeFocusItem(); it; it = it->parentItem())
            if (it->objectName() == name)
                return true;
        // Tab is pressed only when the target is not reached yet, so a focus already on it costs
        // no key press.
        QTest::keyClick(window, Qt::Key_Tab);
    }
    return false;
}

// One row per screen; the slot navigates to it by taps before walking the accessible tree.
void AccessibilityTest::everyReachableElementIsNamed_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("catalogue") << "catalogue";
    QTest::newRow("pack") << "pack";
    QTest::newRow("installed pack") << "installed pack";
    QTest::newRow("remove confirmation") << "remove confirmation";
    QTest::newRow("character grid") << "grid";
    QTest::newRow("settings") << "settings";
    QTest::newRow("composer") << "composer";
}

void AccessibilityTest::everyReachableElementIsNamed()
{
    QFETCH(QString, screen);
    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    // Waits for the catalogue's cards, since every branch below starts from them.
    QTRY_VERIFY(app.find(QStringLiteral("packCard")));
    QStringList expected; // names the screen must offer
    if (screen == u"catalogue") {
        expected = {QStringLiteral("Gothic Only"), QStringLiteral("Settings")};
    } else if (screen == u"installed pack" || screen == u"remove confirmation") {
        // Installs the pack at index 2 first, so its page shows the installed label and Remove.
        installPack(app, 2);
        tap(findItems(app.window->contentItem(), QStringLiteral("packCard")).value(2));
        QQuickItem *stack = nullptr;
        // Depth 2 and not busy: the pack page has been pushed and its transition has ended.
        QTRY_VERIFY((stack = stackOf(app)) && stack->property("depth").toInt() == 2 && !stack->property("busy").toBool());
        expected = {qtTrId("installed"), qtTrId("remove"), QStringLiteral("Its 1 font is installed on this device.")};
        if (screen == u"remove confirmation") {
            tap(app.find(QStringLiteral("removeButton")));
            QTRY_VERIFY(app.find(QStringLiteral("confirmRemoveButton")));
            // Waits for the dialog's transition to end, so its content counts as shown when the
            // tree is walked.
            QTest::qWait(400); // the dialog's opening transition
            expected = {QStringLiteral("Remove “Gothic Only”?"), qtTrId("remove.cancel"), qtTrId("remove")};
        }
    } else if (screen == u"pack" || screen == u"grid") {
        tap(findItems(app.window->contentItem(), QStringLiteral("packCard")).value(2));
        QQuickItem *stack = nullptr;
        QTRY_VERIFY((stack = stackOf(app)) && stack->property("depth").toInt() == 2 && !stack->property("busy").toBool());
        expected = {QStringLiteral("Install"), qtTrId("a11y.textSize"), qtTrId("a11y.previewText"), qtTrId("navigation.back")};
        if (screen == u"grid") {
            QTRY_VERIFY(app.find(QStringLiteral("previewRow")));
            tap(app.find(QStringLiteral("previewRow")));
            // Depth 3 once the grid page is pushed and settled.
            QTRY_VERIFY(stack->property("depth").toInt() == 3 && !stack->property("busy").toBool());
            // A cell is named by its character and code point.
            expected = {qtTrId("a11y.characters"), qtTrId("navigation.back")};
            QTRY_VERIFY(app.find(QStringLiteral("characterGrid")));
        }
    } else if (screen == u"settings") {
        tap(app.find(QStringLiteral("settingsButton")));
        QTRY_VERIFY(app.find(QStringLiteral("licencesRow")));
        QTest::qWait(400); // the sheet's opening transition
        expected = {qtTrId("a11y.close"), qtTrId("rate.label"), qtTrId("licences.label")};
    } else if (screen == u"composer") {
        tap(app.find(QStringLiteral("tabButton1")));
        QTRY_VERIFY(app.find(QStringLiteral("editor")));
        expected = {qtTrId("a11y.share"), qtTrId("a11y.font"), qtTrId("a11y.textColor"), qtTrId("a11y.cardColor"),
                    qtTrId("a11y.cardTextSize"), qtTrId("a11y.cardText")};
    }

    // The walk starts at the window's interface and covers every visible element under it.
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(app.window);
    QVERIFY(root);
    QList<QAccessibleInterface *> reachable;
    collectReachable(root, &reachable);
    QVERIFY(!reachable.isEmpty());
    QStringList names;
    for (QAccessibleInterface *iface : reachable) {
        const QString name = iface->text(QAccessible::Name).trimmed();
        // Every reachable element needs a non-blank name and a role other than NoRole or Client;
        // describe says which one failed.
        QVERIFY2(!name.isEmpty(), qPrintable(QStringLiteral("no name: ") + describe(iface)));
        QVERIFY2(iface->role() != QAccessible::NoRole && iface->role() != QAccessible::Client,
                 qPrintable(QStringLiteral("no role: ") + describe(iface)));
        names.append(name);
    }
    // The names the screen must offer are checked against all reachable names, listed in full on
    // failure.
    for (const QString &name : expected)
        QVERIFY2(names.contains(name), qPrintable(name + QStringLiteral(" not among ") + names.join(u" | ")));
    // On the grid, at least one name must contain "U+", the code point part of a cell's name.
    if (screen == u"grid")
        QVERIFY2(std::any_of(names.cbegin(), names.cend(), [](const QString &n) { return n.contains(u"U+"); }),
                 qPrintable(names.join(u" | ")));
    // Cards are named by their pack, never by their sample text.
    if (screen == u"catalogue")
        for (QQuickItem *card : findItems(app.window->contentItem(), QStringLiteral("packCard")))
            QCOMPARE(QAccessible::queryAccessibleInterface(card)->text(QAccessible::Name), card->property("name").toString());
}

// Tabs from the settings button round the catalogue and back, then drives the card list with End
// and Home.
void AccessibilityTest::tabCycleReachesEveryControlOfTheCatalogue()
{
    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QTRY_VERIFY(app.find(QStringLiteral("packCard")));
    // Starting on the settings button gives the cycle a known start to come back to.
    QVERIFY(tabTo(app.window, QStringLiteral("settingsButton")));
    const QList<QQuickItem *> cycle = tabCycle(app.window);
    QStringList names;
    for (QQuickItem *item : cycle)
        names.append(item->objectName());
    // Back at the start: no trap, and every control on the way.
    QCOMPARE(app.window->activeFocusItem(), app.find(QStringLiteral("settingsButton")));
    for (const char *name : {"searchField", "packCard", "tabButton0", "tabButton1"})
        QVERIFY2(names.contains(QLatin1String(name)), qPrintable(names.join(u", ")));

    // The arrows move through the cards and the list scrolls to them.
    QVERIFY(tabTo(app.window, QStringLiteral("cardList")));
    auto *list = app.find(QStringLiteral("cardList"));
    // End moves to the last card. The list's current index and the focus must follow it.
    QTest::keyClick(app.window, Qt::Key_End);
    const int last = list->property("count").toInt() - 1;
    QTRY_COMPARE(list->property("currentIndex").toInt(), last);
    QQuickItem *lastCard = list->property("currentItem").value<QQuickItem *>();
    QVERIFY(lastCard->hasActiveFocus());
    const QRectF inList = lastCard->mapRectToItem(list, lastCard->boundingRect());
    // One pixel of slack on either side of the list for rounding.
    QVERIFY2(inList.bottom() <= list->height() + 1 && inList.top() >= -1, "the focused card is scrolled into view");
    QTest::keyClick(app.window, Qt::Key_Home);
    QTRY_COMPARE(list->property("currentIndex").toInt(), 0);
}

// Opens a pack and its grid by keyboard only, then goes back with Escape and Alt+Left.
void AccessibilityTest::keyboardOpensPackAndGridAndGoesBack()
{
    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QTRY_VERIFY(app.find(QStringLiteral("packCard")));
    QVERIFY(tabTo(app.window, QStringLiteral("cardList")));
    // Two Down presses from the first card reach index 2, the pack with fonts.
    QTest::keyClick(app.window, Qt::Key_Down);
    QTest::keyClick(app.window, Qt::Key_Down); // the pack with fonts
    QTest::keyClick(app.window, Qt::Key_Return);
    QQuickItem *stack = nullptr;
    QTRY_VERIFY((stack = stackOf(app)) && stack->property("depth").toInt() == 2 && !stack->property("busy").toBool());

    // Tab reaches the install button, the stepper, the field and the rows; Enter
    // on a row opens its characters.
    QVERIFY(tabTo(app.window, QStringLiteral("installButton")));
    // tabTo goes on from where the focus is, so these three must come in this Tab order after the
    // install button.
    QVERIFY(tabTo(app.window, QStringLiteral("fontSizeStepper")));
    QVERIFY(tabTo(app.window, QStringLiteral("previewRow")));
    QTest::keyClick(app.window, Qt::Key_Return);
    QTRY_VERIFY(stack->property("depth").toInt() == 3 && !stack->property("busy").toBool());

    // The grid has the keyboard: Page Down moves on by a screenful.
    auto *grid = app.find(QStringLiteral("characterGrid"));
    QTRY_VERIFY(grid && grid->hasActiveFocus());
    QTest::keyClick(app.window, Qt::Key_PageDown);
    // Page Down from the first cell must move by more than one.
    QVERIFY(grid->property("currentIndex").toInt() > 1);
    QTest::keyClick(app.window, Qt::Key_Right);

    // Escape: grid to pack; Alt+Left: pack to the catalogue, on its cards again.
    QTest::keyClick(app.window, Qt::Key_Escape);
    QTRY_VERIFY(stack->property("depth").toInt() == 2 && !stack->property("busy").toBool());
    QTest::keyClick(app.window, Qt::Key_Left, Qt::AltModifier);
    QTRY_VERIFY(stack->property("depth").toInt() == 1 && !stack->property("busy").toBool());
    QTRY_VERIFY(app.find(QStringLiteral("cardList"))->hasActiveFocus());
    // Back on the catalogue, the list is still on index 2, the card that was opened.
    QCOMPARE(app.find(QStringLiteral("cardList"))->property("currentIndex").toInt(), 2);
}

// Tab reaches Remove on an installed pack; Enter asks, with Cancel focused first;
// Tab and Enter confirm, and Install comes back.
void AccessibilityTest::removeByKeyboard()
{
    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QTRY_VERIFY(app.find(QStringLiteral("packCard")));
    // Installed before navigating, so the pack page shows Remove instead of Install.
    installPack(app, 2);
    QVERIFY(tabTo(app.window, QStringLiteral("cardList")));
    QTest::keyClick(app.window, Qt::Key_Down);
    QTest::keyClick(app.window, Qt::Key_Down);
    QTest::keyClick(app.window, Qt::Key_Return);
    QQuickItem *stack = nullptr;
    QTRY_VERIFY((stack = stackOf(app)) && stack->property("depth").toInt() == 2 && !stack->property("busy").toBool());

    QVERIFY(tabTo(app.window, QStringLiteral("removeButton")));
    QTest::keyClick(app.window, Qt::Key_Return);
    QQuickItem *cancel = nullptr;
    // The question opens with Cancel focused, so Enter alone would keep the pack.
    QTRY_VERIFY((cancel = app.find(QStringLiteral("cancelRemoveButton"))) && cancel->hasActiveFocus());
    QTest::keyClick(app.window, Qt::Key_Tab);
    QTRY_VERIFY(app.find(QStringLiteral("confirmRemoveButton"))->hasActiveFocus());
    // The spy is made before Enter, so removeFinished cannot be missed.
    QSignalSpy finished(&app.services.fontInstaller, &FontInstaller::removeFinished);
    QTest::keyClick(app.window, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QTRY_VERIFY(app.find(QStringLiteral("installButton")));
    QVERIFY(!app.find(QStringLiteral("removeButton")));
}

// Opens settings by keyboard, checks its Tab cycle, then Escape steps back one level at a time.
void AccessibilityTest::settingsByKeyboard()
{
    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QTRY_VERIFY(app.find(QStringLiteral("settingsButton")));
    QVERIFY(tabTo(app.window, QStringLiteral("settingsButton")));
    QTest::keyClick(app.window, Qt::Key_Return);
    auto *viewModel = app.contentView()->property("viewModel").value<QObject *>();
    // Enter sets the view model's flag at once; the sheet's opening is waited for next.
    QVERIFY(viewModel->property("showSettingsView").toBool());
    QObject *sheet = app.contentView()->findChild<QObject *>(QStringLiteral("settingsSheet"));
    QTRY_VERIFY(sheet && sheet->property("opened").toBool());

    // Every row is in the Tab order; the cycle stays inside the sheet.
    const QList<QQuickItem *> cycle = tabCycle(app.window);
    QStringList names;
    for (QQuickItem *item : cycle)
        names.append(item->objectName());
    for (const char *name : {"rateRow", "licencesRow", "settingsClose"})
        QVERIFY2(names.contains(QLatin1String(name)), qPrintable(names.join(u", ")));

    // Enter opens the licences; Escape goes back to the settings, then closes them.
    QVERIFY(tabTo(app.window, QStringLiteral("licencesRow")));
    QTest::keyClick(app.window, Qt::Key_Return);
    QQuickItem *stack = app.find(QStringLiteral("settingsStack"));
    QTRY_VERIFY(stack->property("depth").toInt() == 2 && !stack->property("busy").toBool());
    QTest::keyClick(app.window, Qt::Key_Escape);
    QTRY_VERIFY(stack->property("depth").toInt() == 1 && !stack->property("busy").toBool());
    // The first Escape pops only the licences page; the sheet and its flag remain.
    QVERIFY(sheet->property("visible").toBool());
    QVERIFY(viewModel->property("showSettingsView").toBool());
    QTest::keyClick(app.window, Qt::Key_Escape);
    QTRY_VERIFY(!viewModel->property("showSettingsView").toBool());
}

// The card's editor must not swallow Tab or Backtab. The colour wells and the share button must
// work by keyboard from the composer.
void AccessibilityTest::composerCardLetsTabMoveOn()
{
    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    tap(app.find(QStringLiteral("tabButton1")));
    QQuickItem *editor = nullptr;
    QTRY_VERIFY((editor = app.find(QStringLiteral("editor"))));
    const QString text = editor->property("text").toString();
    // TabFocusReason, as if the editor had been reached by Tab.
    editor->forceActiveFocus(Qt::TabFocusReason);
    // Tab moves the focus out of the editor instead of typing a tab, and the text stays as it was.
    QTest::keyClick(app.window, Qt::Key_Tab);
    QVERIFY(!editor->hasActiveFocus());
    QCOMPARE(editor->property("text").toString(), text);
    // Backtab comes back to the editor, and a second Backtab leaves it the other way.
    QTest::keyClick(app.window, Qt::Key_Backtab);
    QVERIFY(editor->hasActiveFocus());
    QTest::keyClick(app.window, Qt::Key_Backtab);
    QVERIFY(!editor->hasActiveFocus());
    QCOMPARE(editor->property("text").toString(), text);

    // A tab that arrives by paste lands as a space, the caret after it.
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb"));
    editor->forceActiveFocus(Qt::TabFocusReason);
    // Ctrl+A then Ctrl+V replaces the whole text with the clipboard's "a\tb".
    QTest::keyClick(app.window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(app.window, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor->property("text").toString(), QStringLiteral("a b"));
    // "a b" has three characters, so the caret after b is at 3.
    QCOMPARE(editor->property("cursorPosition").toInt(), 3);
    // The view model holds the same text as the editor.
    QCOMPARE(app.window->findChild<QObject *>(QStringLiteral("editViewModel"))->property("text").toString(),
             QStringLiteral("a b"));
    // Selects everything and pastes the saved text back, restoring the card; the Backtab after it
    // leaves the editor before tabTo goes on.
    QMetaObject::invokeMethod(editor, "selectAll");
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(app.window, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor->property("text").toString(), text);
    QTest::keyClick(app.window, Qt::Key_Backtab);

    // The colour wells are in the Tab order, and Enter opens the palette.
    QVERIFY(tabTo(app.window, QStringLiteral("textColorPicker")));
    QVERIFY(tabTo(app.window, QStringLiteral("backgroundColorPicker")));
    QTest::keyClick(app.window, Qt::Key_Return);
    // The palette popup is found as a child of the colour well that opened it.
    QObject *popup = app.find(QStringLiteral("backgroundColorPicker"))->findChild<QObject *>(QStringLiteral("colorPopup"));
    QTRY_VERIFY(popup && popup->property("opened").toBool());
    // Inside, the swatches: Space picks the focused one.
    QQuickItem *focus = app.window->activeFocusItem();
    QVERIFY(focus && focus->objectName().startsWith(u"palette."));
    QTest::keyClick(app.window, Qt::Key_Space);
    auto *model = app.window->findChild<QObject *>(QStringLiteral("editViewModel"));
    QVERIFY(model);
    // A swatch's object name is "palette." followed by its colour. mid(8) drops those eight
    // characters, so the card colour must equal the swatch's own.
    QCOMPARE(model->property("backgroundColor").value<QColor>(), QColor(focus->objectName().mid(8)));
    QTest::keyClick(app.window, Qt::Key_Escape);
    QTRY_VERIFY(!popup->property("visible").toBool());

    // Enter on the share button shows the share sheet; Escape closes it.
    QVERIFY(tabTo(app.window, QStringLiteral("shareButton")));
    QTest::keyClick(app.window, Qt::Key_Return);
    QTRY_VERIFY(model->property("isShareSheetShown").toBool());
    QObject *sheet = app.window->findChild<QObject *>(QStringLiteral("shareSheet"));
    QTRY_VERIFY(sheet && sheet->property("opened").toBool());
    QTest::keyClick(app.window, Qt::Key_Escape);
    QTRY_VERIFY(!model->property("isShareSheetShown").toBool());
}

// Three widths: 320x480, smaller than the smallest supported size, a phone and a tablet.
void AccessibilityTest::composerControlsFitTheWidth_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("smallest window") << QSize(320, 480);
    QTest::newRow("phone") << phone;
    QTest::newRow("tablet") << QSize(1180, 820);
}

void AccessibilityTest::composerControlsFitTheWidth()
{
    QFETCH(QSize, size);
    AppWindow app(m_resources, defaultsFile(), size);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    tap(app.find(QStringLiteral("tabButton1")));
    QTRY_VERIFY(app.find(QStringLiteral("sizeSlider")));
    QTest::qWait(50); // one layout pass
    QList<QRectF> rects;
    // The order of names matters: rects.at(3) below is the slider's rectangle.
    for (const char *name : {"fontButton", "textColorPicker", "backgroundColorPicker", "sizeSlider", "card"}) {
        QQuickItem *item = app.find(QLatin1String(name));
        QVERIFY2(item, name);
        const QRectF rect = item->mapRectToScene(item->boundingRect());
        // Each control must lie between x = 0 and the window's width.
        QVERIFY2(rect.left() >= 0 && rect.right() <= size.width(), qPrintable(QLatin1String(name) + QStringLiteral(" leaves the window")));
        // Each rectangle is compared with those placed before it, so every pair is checked once.
        for (const QRectF &other : rects)
            QVERIFY2(!rect.intersects(other), qPrintable(QLatin1String(name) + QStringLiteral(" overlaps another control")));
        rects.append(rect);
    }
    // The slider keeps a usable length.
    QVERIFY(rects.at(3).width() >= 120);
}

// Four sheets at each of the four supported sizes: 16 rows.
void AccessibilityTest::sheetsFitOrScroll_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QSize>("size");
    // Row names like "shareSheet at 320x568".
    for (const char *sheet : {"settingsSheet", "mailSheet", "fontPickerSheet", "shareSheet"})
        for (const QSize size : supportedSizes)
            QTest::addRow("%s at %dx%d", sheet, size.width(), size.height()) << QString::fromLatin1(sheet) << size;
}

// Each sheet lies inside the window, and every control that the keyboard reaches
// in it is on screen, within the sheet, while it has the focus: what does not fit
// scrolls into view.
void AccessibilityTest::sheetsFitOrScroll()
{
    QFETCH(QString, sheet);
    QFETCH(QSize, size);
    // A probe that reports a non-empty handler name, so the app finds a mail client and the mail
    // sheet can open.
    AppWindow app(m_resources, defaultsFile(), size, [](AppServices &services) {
        services.mailComposer.setHandlerProbe([] { return QStringLiteral("thunderbird.desktop"); });
    });
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QTRY_VERIFY(app.find(QStringLiteral("settingsButton")));
    if (sheet == u"settingsSheet") {
        // The settings and mail sheets open through view-model properties; the font picker and
        // share sheet by tapping their buttons in the composer.
        app.contentView()->property("viewModel").value<QObject *>()->setProperty("showSettingsView", true);
    } else if (sheet == u"mailSheet") {
        QObject *mail = app.contentView()->property("feedbackMail").value<QObject *>();
        // canSendMail is waited for before the mail view is asked for, since it may become true
        // only after the probe runs.
        QTRY_VERIFY(mail->property("canSendMail").toBool());
        mail->setProperty("isShowingMailView", true);
    } else {
        tap(app.find(QStringLiteral("tabButton1")));
        QTRY_VERIFY(app.find(QStringLiteral("editor")));
        tap(app.find(sheet == u"shareSheet" ? QStringLiteral("shareButton") : QStringLiteral("fontButton")));
    }
    QObject *popup = nullptr;
    QTRY_VERIFY((popup = app.window->findChild<QObject *>(sheet)) && popup->property("opened").toBool());
    // The frame is the parent of the popup's contentItem; its bounds stand for the sheet on
    // screen.
    auto *frame = popup->property("contentItem").value<QQuickItem *>()->parentItem();
    QVERIFY(frame);
    QVERIFY2(insideWindow(frame), qPrintable(sceneText(frame)));
    // The sheet rectangle is grown by half a pixel on each side for rounding.
    const QRectF sheetRect = frame->mapRectToScene(frame->boundingRect()).adjusted(-0.5, -0.5, 0.5, 0.5);

    // The keyboard starts inside the sheet, and Tab goes round its controls there.
    QQuickItem *focus = app.window->activeFocusItem();
    QVERIFY2(focus && frame->isAncestorOf(focus), focus ? qPrintable(sceneText(focus)) : "no focus");
    // The picker's list and the mail's body take it at once.
    if (sheet == u"fontPickerSheet")
        QCOMPARE(focus->objectName(), QStringLiteral("fontList"));
    if (sheet == u"mailSheet")
        QCOMPARE(focus->objectName(), QStringLiteral("mailBody"));
    // The cycle's start is the item one Tab after the initial focus. The loop visits, checks and
    // tabs until it is back there.
    QTest::keyClick(app.window, Qt::Key_Tab);
    QQuickItem *start = app.window->activeFocusItem();
    QStringList visited;
    for (int i = 0; i < 40; ++i) {
        QQuickItem *focus = app.window->activeFocusItem();
        QVERIFY(focus);
        QVERIFY2(frame->isAncestorOf(focus), qPrintable(sceneText(focus) + QStringLiteral(" is outside the sheet")));
        // A list has the keyboard as a whole: its current row must show.
        QQuickItem *shown = focus;
        // An item without a currentItem property gives a null pointer and is checked itself.
        if (auto *current = focus->property("currentItem").value<QQuickItem *>())
            shown = current;
        // QTRY, since scrolling the focused control into view may take some frames.
        QTRY_VERIFY2(sheetRect.contains(shown->mapRectToScene(shown->boundingRect())),
                     qPrintable(sceneText(shown) + QStringLiteral(" is not on screen in the sheet")));
        visited.append(focus->objectName());
        QTest::keyClick(app.window, Qt::Key_Tab);
        if (app.window->activeFocusItem() == start)
            break;
    }
    // Fails when 40 Tab presses never come back to the start.
    QCOMPARE(app.window->activeFocusItem(), start);
    // At least two stops, except in the font picker, which may have a single one.
    QVERIFY2(visited.size() > 1 || sheet == u"fontPickerSheet", qPrintable(visited.join(u", ")));
}

// One row per supported size.
void AccessibilityTest::saveQuestionIsADialogStartingOnCancel_data()
{
    QTest::addColumn<QSize>("size");
    for (const QSize size : supportedSizes)
        QTest::addRow("%dx%d", size.width(), size.height()) << size;
}

// Save over a file of the same name asks, in a dialog over the share sheet that
// lies inside the window whatever its size; the keyboard is on Cancel, so Return
// keeps the file. Tab goes round the question's two answers only.
void AccessibilityTest::saveQuestionIsADialogStartingOnCancel()
{
    QFETCH(QSize, size);
    RecordingShareTargets targets;
    // Saves go to the recorder, so nothing is written and each attempted save is listed.
    AppWindow app(m_resources, defaultsFile(), size, [&](AppServices &services) { services.shareTargets = &targets; });
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    tap(app.find(QStringLiteral("tabButton1")));
    QTRY_VERIFY(app.find(QStringLiteral("editor")));
    tap(app.find(QStringLiteral("shareButton")));
    QObject *sheet = app.window->findChild<QObject *>(QStringLiteral("shareSheet"));
    QTRY_VERIFY(sheet && sheet->property("opened").toBool());

    // A real file in the home folder, so Save finds one of that name there.
    const QString taken = QDir::homePath() + QStringLiteral("/taken.png");
    QFile earlier(taken);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    QQuickItem *field = app.find(QStringLiteral("savePathField"));
    QVERIFY(field);
    field->setProperty("text", QStringLiteral("~/taken.png"));
    // Setting text does not emit textEdited, so it is invoked to pass the path on as if typed.
    QMetaObject::invokeMethod(field, "textEdited");
    field->forceActiveFocus(Qt::TabFocusReason);
    // Return in the path field asks to save to that path.
    QTest::keyClick(app.window, Qt::Key_Return);

    QObject *question = app.window->findChild<QObject *>(QStringLiteral("replaceQuestion"));
    QTRY_VERIFY(question && question->property("opened").toBool());
    QVERIFY(question->property("modal").toBool());
    QQuickItem *cancel = app.find(QStringLiteral("keepButton"));
    QQuickItem *replace = app.find(QStringLiteral("replaceButton"));
    QVERIFY(cancel && replace);
    QVERIFY2(insideWindow(cancel), qPrintable(sceneText(cancel)));
    QVERIFY2(insideWindow(replace), qPrintable(sceneText(replace)));
    QCOMPARE(app.window->activeFocusItem(), cancel);

    // A screen reader finds a dialog named by the question, its two buttons in it.
    QAccessibleInterface *dialog = nullptr;
    // Walks up from Cancel to the first ancestor whose role is Dialog.
    for (QQuickItem *it = cancel; it && !dialog; it = it->parentItem()) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(it);
        if (iface && iface->role() == QAccessible::Dialog)
            dialog = iface;
    }
    QVERIFY(dialog);
    // The dialog's name is the question's title.
    QCOMPARE(dialog->text(QAccessible::Name), qtTrId("share.replace.title"));
    QList<QAccessibleInterface *> buttons;
    // collectReachable leaves the dialog itself out. Only buttons are kept, and the names are
    // sorted so the comparison ignores order.
    collectReachable(dialog, &buttons);
    QStringList names;
    for (QAccessibleInterface *button : buttons)
        if (button->role() == QAccessible::Button)
            names.append(button->text(QAccessible::Name));
    names.sort();
    QCOMPARE(names, QStringList({qtTrId("share.keep"), qtTrId("share.replace")}));

    // Two Tab presses come back to Cancel: only the two answers are in the cycle.
    QTest::keyClick(app.window, Qt::Key_Tab);
    QCOMPARE(app.window->activeFocusItem(), replace);
    QTest::keyClick(app.window, Qt::Key_Tab);
    QCOMPARE(app.window->activeFocusItem(), cancel);

    // Return answers Cancel: nothing is written, and the keyboard is back on Save.
    QTest::keyClick(app.window, Qt::Key_Return);
    QTRY_VERIFY(!question->property("visible").toBool());
    QCOMPARE(targets.written, QStringList());
    // The focus returns to the Save button, and the share sheet stays open.
    QTRY_COMPARE(app.window->activeFocusItem(), app.find(QStringLiteral("saveButton")));
    QVERIFY(sheet->property("opened").toBool());
    // Removes the file made in the home folder.
    QFile::remove(taken);
}

// One row per control: where to open it, its object name and what a screen reader must hear.
void AccessibilityTest::rolesStatesAndValues_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("role");
    // Space-separated: "checked", "readOnly", "editable", or "!" before one that
    // must not be set.
    QTest::addColumn<QString>("states");
    // Empty where any name will do.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    // "minimum..maximum=value" of a control with a value; empty for none.
    QTest::addColumn<QString>("range");

    QTest::newRow("settings row is a button")
        << "settings" << "rateRow" << int(QAccessible::Button) << "" << qtTrId("rate.label") << "" << "";
    QTest::newRow("licences row is a button")
        << "settings" << "licencesRow" << int(QAccessible::Button) << "" << qtTrId("licences.label") << "" << "";
    // Qt Quick 6.4 reports no disabled state: the row says so in its description.
    QTest::newRow("contact row without a mail client says it is unavailable")
        << "settings" << "contactRow" << int(QAccessible::Button) << "" << qtTrId("contact.label")
        << qtTrId("a11y.noMailApp") << "";
    QTest::newRow("licence text is read-only text")
        << "licences" << "licenceText" << int(QAccessible::StaticText) << "readOnly !editable" << "" << "" << "";
    // "0..100=20": range 0 to 100, with value 20 when the composer opens.
    QTest::newRow("size slider has its range")
        << "composer" << "sizeSlider" << int(QAccessible::Slider) << "" << qtTrId("a11y.cardTextSize") << "" << "0..100=20";
    QTest::newRow("font button says the font") << "composer" << "fontButton" << int(QAccessible::Button) << ""
                                               << qtTrId("a11y.font") << qtTrId("a11y.defaultFont") << "";
    QTest::newRow("text colour well says its colour") << "composer" << "textColorPicker" << int(QAccessible::Button)
                                                      << "" << qtTrId("a11y.textColor") << "White" << "";
    QTest::newRow("card colour well says its colour") << "composer" << "backgroundColorPicker"
                                                      << int(QAccessible::Button) << "" << qtTrId("a11y.cardColor")
                                                      << "Blue" << "";
    // The swatch of the text colour in use is checked; the other row's swatch is not.
    QTest::newRow("swatch of the colour is checked, named in words")
        << "palette" << "palette.#FFFFFF" << int(QAccessible::RadioButton) << "checked" << "White" << "" << "";
    QTest::newRow("other swatch is not checked")
        << "palette" << "palette.#FF3B30" << int(QAccessible::RadioButton) << "!checked" << "Red" << "" << "";
    QTest::newRow("hue slider has its range")
        << "palette" << "hueSlider" << int(QAccessible::Slider) << "" << qtTrId("a11y.hue") << "" << "0..1=0";
}

// What a screen reader hears of a control: its role, its states, its name, what
// it says is current, and the range of a control with a value.
void AccessibilityTest::rolesStatesAndValues()
{
    QFETCH(QString, screen);
    QFETCH(QString, object);
    QFETCH(int, role);
    QFETCH(QString, states);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, range);

    // An empty handler name means no mail client is found.
    AppWindow app(m_resources, defaultsFile(), phone, [&](AppServices &services) {
        // No mail client: the contact row is disabled.
        services.mailComposer.setHandlerProbe([] { return QString(); });
    });
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QTRY_VERIFY(app.find(QStringLiteral("settingsButton")));
    if (screen == u"settings" || screen == u"licences") {
        app.contentView()->property("viewModel").value<QObject *>()->setProperty("showSettingsView", true);
        QObject *sheet = nullptr;
        QTRY_VERIFY((sheet = app.window->findChild<QObject *>(QStringLiteral("settingsSheet"))) && sheet->property("opened").toBool());
        if (screen == u"licences") {
            tap(app.find(QStringLiteral("licencesRow")));
            QTRY_VERIFY(app.find(object));
        }
    } else if (screen == u"composer" || screen == u"palette") {
        tap(app.find(QStringLiteral("tabButton1")));
        QTRY_VERIFY(app.find(QStringLiteral("editor")));
        if (screen == u"palette") {
            tap(app.find(QStringLiteral("textColorPicker")));
            QTRY_VERIFY(app.find(object));
        }
    }
    QQuickItem *item = nullptr;
    QTRY_VERIFY((item = app.find(object)));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Role(role));
    const QAccessible::State state = iface->state();
    // Only these three state names are known; an unknown name in a row fails the check on key.
    const QMap<QString, bool> flags{{QStringLiteral("checked"), state.checked},
                                    {QStringLiteral("readOnly"), state.readOnly},
                                    {QStringLiteral("editable"), state.editable}};
    for (const QString &flag : states.split(u' ', Qt::SkipEmptyParts)) {
        const bool wanted = !flag.startsWith(u'!');
        // "!checked" asks for checked to be false; the "!" is dropped to find the flag.
        const QString key = wanted ? flag : flag.mid(1);
        QVERIFY2(flags.contains(key), qPrintable(key));
        QVERIFY2(flags.value(key) == wanted, qPrintable(flag));
    }
    if (!name.isEmpty())
        QCOMPARE(iface->text(QAccessible::Name), name);
    if (!description.isEmpty())
        QCOMPARE(iface->text(QAccessible::Description), description);
    if (!range.isEmpty()) {
        QAccessibleValueInterface *value = iface->valueInterface();
        QVERIFY(value);
        // QString::arg(double) writes whole numbers without decimals, so the report reads
        // "0..100=20" and "0..1=0".
        const QString reported = QStringLiteral("%1..%2=%3")
                                     .arg(value->minimumValue().toDouble())
                                     .arg(value->maximumValue().toDouble())
                                     .arg(value->currentValue().toDouble());
        QCOMPARE(reported, range);
    }
}

// The arrows move the card's text size by a point, Page Up and Down by ten, Home
// and End to either end.
void AccessibilityTest::sizeSliderByKeyboard()
{
    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    tap(app.find(QStringLiteral("tabButton1")));
    QQuickItem *slider = nullptr;
    QTRY_VERIFY((slider = app.find(QStringLiteral("sizeSlider"))));
    auto *model = app.window->findChild<QObject *>(QStringLiteral("editViewModel"));
    QVERIFY(model);
    slider->forceActiveFocus(Qt::TabFocusReason);
    // From 20: Right to 21, Page Up to 31, Page Down to 21, End to 100. Page Up stays at 100, Home
    // goes to 0 and Page Down stays at 0, so both ends clamp.
    const QList<std::pair<Qt::Key, double>> steps{{Qt::Key_Right, 21}, {Qt::Key_PageUp, 31},  {Qt::Key_PageDown, 21},
                                                  {Qt::Key_End, 100},  {Qt::Key_PageUp, 100}, {Qt::Key_Home, 0},
                                                  {Qt::Key_PageDown, 0}};
    for (const auto &[key, size] : steps) {
        QTest::keyClick(app.window, key);
        // The view model and the slider must agree after every key.
        QCOMPARE(model->property("fontSize").toDouble(), size);
        QCOMPARE(slider->property("value").toDouble(), size);
    }
}

// One row per supported size.
void AccessibilityTest::paletteKeepsTheCardInSight_data()
{
    QTest::addColumn<QSize>("size");
    for (const QSize size : supportedSizes)
        QTest::addRow("%dx%d", size.width(), size.height()) << size;
}

// The colour palette lies inside the window and leaves the card it colours in
// sight; the card keeps clear of the tab bar; the arrows move between swatches.
void AccessibilityTest::paletteKeepsTheCardInSight()
{
    QFETCH(QSize, size);
    AppWindow app(m_resources, defaultsFile(), size);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    tap(app.find(QStringLiteral("tabButton1")));
    QQuickItem *card = nullptr;
    QTRY_VERIFY((card = app.find(QStringLiteral("card"))));
    QTest::qWait(50); // one layout pass
    const QRectF cardRect = card->mapRectToScene(card->boundingRect());
    QQuickItem *tabBar = app.find(QStringLiteral("tabBar"));
    QVERIFY(tabBar);
    // At least 8 pixels between the card's bottom and the tab bar's top.
    QVERIFY2(cardRect.bottom() + 8 <= tabBar->mapRectToScene(tabBar->boundingRect()).top(), qPrintable(sceneText(card)));

    QQuickItem *well = app.find(QStringLiteral("backgroundColorPicker"));
    well->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(app.window, Qt::Key_Return);
    QObject *popup = well->findChild<QObject *>(QStringLiteral("colorPopup"));
    QTRY_VERIFY(popup && popup->property("opened").toBool());
    auto *frame = popup->property("contentItem").value<QQuickItem *>()->parentItem();
    QVERIFY2(insideWindow(frame), qPrintable(sceneText(frame)));
    // No more than a third of the card under the palette.
    const QRectF covered = frame->mapRectToScene(frame->boundingRect()).intersected(cardRect);
    // The covered area may be at most a third of the card's area. For a 300x200 card that is 20000
    // square pixels.
    QVERIFY2(covered.width() * covered.height() <= cardRect.width() * cardRect.height() / 3,
             qPrintable(sceneText(frame) + QStringLiteral(" over ") + sceneText(card)));

    // The palette opens with a swatch focused.
    QQuickItem *first = app.window->activeFocusItem();
    QVERIFY(first && first->objectName().startsWith(u"palette."));
    QTest::keyClick(app.window, Qt::Key_Right);
    // Right then Down from the first swatch land on these two names: the arrows move through the
    // swatches as a grid.
    QCOMPARE(app.window->activeFocusItem()->objectName(), QStringLiteral("palette.#D1D1D6"));
    QTest::keyClick(app.window, Qt::Key_Down);
    QCOMPARE(app.window->activeFocusItem()->objectName(), QStringLiteral("palette.#FF2D55"));
    // Space picks the focused swatch: the well's colour changes and the swatch becomes checked.
    QTest::keyClick(app.window, Qt::Key_Space);
    QCOMPARE(well->property("color").value<QColor>(), QColor(0xFF2D55));
    QTRY_VERIFY(app.window->activeFocusItem()->property("checked").toBool());
    // Left moves the focus to another swatch, which is not checked.
    QTest::keyClick(app.window, Qt::Key_Left);
    QVERIFY(!app.window->activeFocusItem()->property("checked").toBool());
}

// The Edit menu acts on the field that had the focus before the menu opened. Once the focus moves
// to another control, the delegate no longer offers its commands for the window.
void AccessibilityTest::editMenuActsOnTheFieldFocusedBeforeIt()
{
    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QObject *editMenu = nullptr;
    QTRY_VERIFY((editMenu = app.window->findChild<QObject *>(QStringLiteral("menu.edit"))));
    tap(app.find(QStringLiteral("tabButton1")));
    QQuickItem *editor = nullptr;
    QTRY_VERIFY((editor = app.find(QStringLiteral("editor"))));
    // MouseFocusReason, as a click on the editor would give.
    editor->forceActiveFocus(Qt::MouseFocusReason);
    QVERIFY(editor->hasActiveFocus());

    // Nothing selected: Copy and Cut cannot act; Select All can.
    QMetaObject::invokeMethod(editMenu, "open");
    QTRY_VERIFY(editMenu->property("opened").toBool());
    QVERIFY(!editor->hasActiveFocus()); // the menu has the keyboard now
    // Actions are children of the menu named "menu.edit." followed by the command.
    auto action = [&](const char *command) {
        return editMenu->findChild<QObject *>(QStringLiteral("menu.edit.") + QLatin1String(command));
    };
    QVERIFY(action("copy"));
    // With nothing selected, Copy and Cut are disabled.
    QVERIFY(!action("copy")->property("enabled").toBool());
    QVERIFY(!action("cut")->property("enabled").toBool());
    QVERIFY(action("selectAll")->property("enabled").toBool());
    QMetaObject::invokeMethod(action("selectAll"), "trigger");
    QMetaObject::invokeMethod(editMenu, "close");
    QTRY_VERIFY(!editMenu->property("visible").toBool());
    // Select All acted on the editor while the menu had the keyboard.
    QCOMPARE(editor->property("selectedText").toString(), editor->property("text").toString());

    QMetaObject::invokeMethod(editMenu, "open");
    QTRY_VERIFY(editMenu->property("opened").toBool());
    QVERIFY(action("copy")->property("enabled").toBool());
    QMetaObject::invokeMethod(action("copy"), "trigger");
    QMetaObject::invokeMethod(editMenu, "close");
    QTRY_VERIFY(!editMenu->property("visible").toBool());
    QCOMPARE(QGuiApplication::clipboard()->text(), editor->property("text").toString());
    // Closing the menu gives the focus back to the editor.
    QTRY_VERIFY(editor->hasActiveFocus());

    // Focus moved on by the user: the Edit commands no longer reach the card.
    QVERIFY(tabTo(app.window, QStringLiteral("textColorPicker")));
    // canPerform is asked for the window after the focus moved to the colour well.
    QVERIFY(!app.delegate.canPerform(QStringLiteral("selectAll"), app.window));
}

// Each menu opens as a PopupMenu named by its title, the bar's items read as MenuItem titles in
// menu order, and the standard commands show shortcuts.
void AccessibilityTest::menusHaveMenuRolesAndShortcuts()
{
    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QObject *bar = nullptr;
    QTRY_VERIFY((bar = app.window->findChild<QObject *>(QStringLiteral("menu.file"))));
    // Every id from the delegate must have a "menu." object, in the order the delegate lists them.
    for (const QString &id : app.delegate.menus()) {
        QObject *menu = app.window->findChild<QObject *>(QStringLiteral("menu.") + id);
        QVERIFY2(menu, qPrintable(id));
        QMetaObject::invokeMethod(menu, "open");
        QTRY_VERIFY(menu->property("opened").toBool());
        auto *popupItem = menu->property("contentItem").value<QQuickItem *>();
        QVERIFY(popupItem);
        // The menu's list, and the popup around it, are a menu to a screen reader.
        QAccessibleInterface *iface = nullptr;
        // Walks up from the content item, itself included, to the first item with the PopupMenu
        // role.
        for (QQuickItem *it = popupItem; it; it = it->parentItem()) {
            iface = QAccessible::queryAccessibleInterface(it);
            if (iface && iface->role() == QAccessible::PopupMenu)
                break;
        }
        QVERIFY2(iface && iface->role() == QAccessible::PopupMenu, qPrintable(id));
        // The accessible name is the title with its "&" mnemonic markers removed.
        QCOMPARE(iface->text(QAccessible::Name), menu->property("title").toString().remove(u'&'));
        QMetaObject::invokeMethod(menu, "close");
        QTRY_VERIFY(!menu->property("visible").toBool());
    }
    // The bar's titles are menu items read by their titles, not more menu bars.
    QStringList titles;
    // A std::function, so the lambda can call itself. It collects MenuItem names in tree order and
    // checks that no MenuBar node carries a name.
    const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        if (node->role() == QAccessible::MenuItem)
            titles << node->text(QAccessible::Name);
        QVERIFY2(node->role() != QAccessible::MenuBar || node->text(QAccessible::Name).isEmpty(),
                 qPrintable(node->text(QAccessible::Name)));
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(app.window));
    QStringList expected;
    for (const QString &id : app.delegate.menus())
        expected << app.window->findChild<QObject *>(QStringLiteral("menu.") + id)->property("title").toString().remove(u'&');
    // Titles in tree order must equal the delegate's menu order.
    QCOMPARE(titles, expected);
    // The standard shortcuts show beside their commands.
    for (const char *command : {"edit.copy", "edit.paste", "edit.undo", "file.quit"}) {
        QObject *action = app.window->findChild<QObject *>(QStringLiteral("menu.") + QLatin1String(command));
        QVERIFY2(action, command);
        // Each of these commands must carry a non-empty shortcut text.
        QVERIFY2(!action->property("shortcutText").toString().isEmpty(), command);
    }
}

// Makes the application object and runs every private slot of the test in declaration order.
QTEST_MAIN(AccessibilityTest)
#include "accessibilitytest.moc"
