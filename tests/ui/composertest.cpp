/*
 * Drives the composer screen (EditView) in a real Qt Quick window and checks the model's state,
 * what the window shows and the images the composer exports. Each test gets a ComposerWindow from
 * makeWindow. That window reads the font bundle that initTestCase copies into a temporary folder
 * once, and a defaults file of its own, numbered by the counter that init raises before every run.
 * ComposerWindow compiles a small inline ApplicationWindow around EditView, finds the view and its
 * EditViewModel, and offers lookups and clicks by object name. An optional setUp hook can swap
 * services such as the share targets and the URL opener before the engine receives them. main
 * forces a scale factor of 2 before the application exists, so every exported image is checked at
 * twice its size in points.
 */
#include "app/translations.h"
#include "fonts/fontresolver.h"
#include "platform/quick/shareactions.h"
#include "platform/quick/sharetargets.h"
#include "platform/urlopener.h"
#include "testsupport.h"
#include "platform/userdefaults.h"
#include "screens/composer/editviewmodel.h"
#include "ui/screentestsupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

// Links the statically built QML module in, so that the inline document's "import Scriva"
// resolves.
Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

namespace {

// The whole test runs on a screen of device pixel ratio 2 (see main()), so that an
// export that forgets the ratio shows.
constexpr int Ratio = 2;

// Stands in for the clipboard and the file system.
class RecordingShareTargets : public ShareTargets
{
public:
    // Keeps every copied image in call order, so a test can compare the list with the exact image
    // it expects.
    void copyImage(const QImage &image) override { copied.append(image); }
    // Every attempt is recorded, the failing ones too, before the result is given. With writable
    // false, the caller gets the fixed reason that the share sheet is expected to show.
    bool writePng(const QImage &image, const QString &path, QString *error) override
    {
        written.append({image, path});
        if (!writable && error)
            *error = QStringLiteral("disk full");
        return writable;
    }

    // Each image handed to copyImage, oldest first.
    QList<QImage> copied;
    // Image and target path of each writePng call; shareSheetActions counts the entries to tell
    // whether a save went through.
    QList<std::pair<QImage, QString>> written;
    // Setting this to false makes every later writePng fail.
    bool writable = true;
};


// Searches the visual item tree depth first, the root before its children, and returns the first
// item with that object name, or null. Only items reached through childItems are found, so the
// sheets are looked up through sheet() instead.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

// Gives the item's bounding box in window coordinates, the same space in which the model reports
// cardRect.
QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(item->boundingRect());
}

// Only red, green and blue are compared, so alpha is ignored. Each channel may differ by up to the
// tolerance: with 2, #34C759 matches #35C65B, because 0x59 and 0x5B differ by exactly 2.
bool sameColor(QColor actual, QColor expected, int tolerance = 2)
{
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
           && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// Some pixel of the image within rect (in pixels) has that colour.
bool containsColor(const QImage &image, const QRect &rect, QColor color)
{
    // Clipping to the image keeps every pixelColor call in range. An area lying wholly outside the
    // image is empty, and the function then returns false.
    const QRect area = rect.intersected(image.rect());
    // The bounds are inclusive because QRect's bottom() and right() are the last row and column
    // inside it.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (sameColor(image.pixelColor(x, y), color, 8))
                return true;
    return false;
}

// An EditView alone in a window, over the fixture catalogue and its own defaults.
class ComposerWindow
{
public:
    // setUp runs on the services before the window is made.
    ComposerWindow(const QString &bundleDir, const QString &defaultsFile, QSize size,
                   const std::function<void(screens::AppServices &)> &setUp)
        : services(bundleDir, defaultsFile)
    {
        // Runs before provide(), so the engine is given services that already hold any replaced
        // share targets or URL opener.
        if (setUp)
            setUp(services);
        // The services reach the engine before the component is created, so the QML types have
        // them when they are first built.
        services.provide(engine);
        // Adds the resource root to the import path, where "import Scriva" is looked up.
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        // The URL only names the inline document and gives it a base inside qrc:/; no such file is
        // read.
        component.setData(R"(
import QtQuick
import QtQuick.Controls
import Scriva
ApplicationWindow {
    visible: true
    EditView {
        objectName: "composer"
        anchors.fill: parent
    }
})",
                          QUrl(QStringLiteral("qrc:/composertest.qml")));
        // Width and height are passed as initial properties, so the first layout already uses the
        // requested size. The window is owned through the unique_ptr.
        window.reset(qobject_cast<QQuickWindow *>(component.createWithInitialProperties({
            {QStringLiteral("width"), size.width()},
            {QStringLiteral("height"), size.height()},
        })));
        // If the QML fails to load, the errors are logged and view and model stay null; each test
        // checks model before using it.
        if (!window) {
            qWarning() << component.errors();
            return;
        }
        // The view is found by the objectName set in the inline document, and the model as a
        // QObject child of that view.
        view = item(QStringLiteral("composer"));
        model = view ? view->findChild<EditViewModel *>() : nullptr;
    }

    // Assumes the window was created; callers reach it only after checking model.
    [[nodiscard]] QQuickItem *item(const QString &name) const { return findItem(window->contentItem(), name); }
    // A sheet (a popup, not an item) of the composer.
    [[nodiscard]] QObject *sheet(const QString &name) const { return view->findChild<QObject *>(name); }
    // Popup's opened turns true only once the enter transition has finished. The result is false
    // when no sheet of that name exists.
    [[nodiscard]] bool isOpen(const QString &name) const
    {
        QObject *popup = sheet(name);
        return popup && popup->property("opened").toBool();
    }
    // visible turns false once the exit transition has ended. A missing sheet counts as not
    // closed, so a wrong name cannot pass silently.
    [[nodiscard]] bool isClosed(const QString &name) const
    {
        QObject *popup = sheet(name);
        return popup && !popup->property("visible").toBool();
    }

    // Waits until the card's frame has been reported and returns it.
    [[nodiscard]] bool waitForFrame() const
    {
        // Returns true once the model's cardRect equals the card item's window rectangle and that
        // rectangle has a size. It returns false if there is no card item, or if the two do not
        // agree before qWaitFor's default timeout.
        QQuickItem *card = item(QStringLiteral("card"));
        return card && QTest::qWaitFor([&] { return model->cardRect() == sceneRect(card) && !sceneRect(card).isEmpty(); });
    }

    void click(const QString &name) const
    {
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        // Presses and releases the left button, with no modifiers, at the centre of the item, in
        // window coordinates.
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, target->mapToScene(target->boundingRect().center()).toPoint());
    }

    // Declared first so that it is destroyed last, after the engine and the window that use it.
    screens::AppServices services;
    // A reference into services, so it must be declared after services.
    UserDefaults &defaults = services.defaults;
    QQmlEngine engine;
    // Declared after the engine, so the window is destroyed before the engine that created it.
    std::unique_ptr<QQuickWindow> window;
    QQuickItem *view = nullptr;
    EditViewModel *model = nullptr;
};

} // namespace

class ComposerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void freshComposer();
    void pickerLists_data();
    void pickerLists();
    void pickerChoice_data();
    void pickerChoice();
    void exportedImageIsTheCard_data();
    void exportedImageIsTheCard();
    void nextExportFollowsTheCard();
    void shareEndsEditingFirst();
    void shareSheetActions();
    void writePng();

private:
    // With waitForExposure false, the caller can look at the model before the event loop has run
    // even once.
    [[nodiscard]] std::unique_ptr<ComposerWindow> makeWindow(QSize size = {600, 700}, bool waitForExposure = true,
                                                             const std::function<void(screens::AppServices &)> &setUp = {});
    void openPicker(ComposerWindow &w);

    // Holds the copied bundle, each run's defaults file and the PNGs that writePng writes; Qt
    // removes it when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_bundle;
    // Raised by init before every test function and every data row, so each window gets a fresh
    // file: the first run uses defaults-1.ini, the next defaults-2.ini.
    int m_run = 0;
};

void ComposerTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The fixture catalogue with real font files, so that each name resolves.
    m_bundle = m_dir.filePath(QStringLiteral("bundle"));
    QVERIFY(QDir().mkpath(m_bundle + QStringLiteral("/fonts")));
    // QFile::copy does not overwrite, which is why the copies are made only once, in initTestCase.
    // The catalogue comes from the test data and the five font files from the app's resources.
    QVERIFY(QFile::copy(QStringLiteral(SCRIVA_TEST_DATA "/composer/fonts.json"), m_bundle + QStringLiteral("/fonts.json")));
    for (const char *file : {"LeckerliOne-Regular.ttf", "Kristi.ttf", "Quicksand-Regular.ttf", "Quicksand-Bold.ttf",
                             "BebasNeueRegular.otf"})
        QVERIFY(QFile::copy(QStringLiteral(SCRIVA_RESOURCES_DIR "/fonts/") + QLatin1String(file),
                            m_bundle + QStringLiteral("/fonts/") + QLatin1String(file)));
}

void ComposerTest::init()
{
    ++m_run;
}

std::unique_ptr<ComposerWindow> ComposerTest::makeWindow(QSize size, bool waitForExposure,
                                                        const std::function<void(screens::AppServices &)> &setUp)
{
    // Each run's defaults file starts out missing, so nothing from an earlier run carries over.
    auto w = std::make_unique<ComposerWindow>(m_bundle, m_dir.filePath(QStringLiteral("defaults-%1.ini").arg(m_run)),
                                              size, setUp);
    // If the window or the model is missing, the wait is skipped and the test's own QVERIFY(model)
    // reports the failure. A window that never shows only logs a warning.
    if (w->window && w->model && waitForExposure && !QTest::qWaitForWindowExposed(w->window.get()))
        qWarning("the composer's window was not exposed");
    return w;
}

void ComposerTest::openPicker(ComposerWindow &w)
{
    w.click(QStringLiteral("fontButton"));
    // The model's flag turns true as soon as the click is handled; the sheet itself opens only
    // after its transition.
    QVERIFY(w.model->isFontPickerShown());
    QTRY_VERIFY(w.isOpen(QStringLiteral("fontPickerSheet")));
}

void ComposerTest::freshComposer()
{
    // Exposure is not awaited, so that cardRect can be read before the event loop has turned.
    auto w = makeWindow({600, 700}, false);
    QVERIFY(w->model);
    EditViewModel *m = w->model;
    // The frame is reported on a later turn of the event loop, never at once.
    QCOMPARE(m->cardRect(), QRectF());
    QVERIFY(QTest::qWaitForWindowExposed(w->window.get()));
    QCOMPARE(m->isShareSheetShown(), false);
    QCOMPARE(m->isFontPickerShown(), false);
    QCOMPARE(m->fontSize(), 20.0);
    QCOMPARE(m->backgroundColor().name(QColor::HexRgb), QStringLiteral("#007aff"));
    // QColor::alphaF returns a float in Qt 6, hence the float literal.
    QCOMPARE(m->backgroundColor().alphaF(), 0.9f);
    QCOMPARE(m->textColor(), QColor(Qt::white));
    QCOMPARE(m->font(), std::nullopt);
    QCOMPARE(m->text(), qtTrId("default.text"));
    // An id with no translation comes back from qtTrId unchanged, so this checks that main
    // installed the English strings.
    QVERIFY(m->text() != QLatin1String("default.text"));

    QQuickItem *editor = w->item(QStringLiteral("editor"));
    QVERIFY(editor);
    QCOMPARE(editor->property("text").toString(), m->text());
    QCOMPARE(editor->property("color").value<QColor>(), QColor(Qt::white));
    QCOMPARE(editor->property("font").value<QFont>().pixelSize(), 20);
    QCOMPARE(editor->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
    // Predictive text is off, while automatic capitals stay on.
    const auto hints = Qt::InputMethodHints(editor->property("inputMethodHints").toInt());
    QVERIFY(hints.testFlag(Qt::ImhNoPredictiveText));
    QVERIFY(!hints.testFlag(Qt::ImhNoAutoUppercase));

    QQuickItem *slider = w->item(QStringLiteral("sizeSlider"));
    QVERIFY(slider);
    QCOMPARE(slider->property("from").toReal(), 0.0);
    QCOMPARE(slider->property("to").toReal(), 100.0);
    QCOMPARE(slider->property("stepSize").toReal(), 1.0);
    QCOMPARE(slider->property("value").toReal(), 20.0);

    // A 300-point square at the top of the card area, centred across the window.
    QVERIFY(w->waitForFrame());
    const QRectF card = m->cardRect();
    QCOMPARE(card.size(), QSizeF(300, 300));
    // The card is centred across the window: with a width of 600, its centre is at x 300, so a
    // 300-wide card runs from 150 to 450.
    QCOMPARE(card.center().x(), w->window->width() / 2.0);
    QQuickItem *row = w->item(QStringLiteral("controlRow"));
    QVERIFY(row);
    // The card sits 4 plus 8 below the control row: if the row ends at y 52, the card starts at
    // 64.
    QCOMPARE(card.top(), sceneRect(row).bottom() + 4 + 8);

    // Changes show on the card at once; a colour picked from the palette is opaque.
    m->setFontSize(100);
    // A size set on the model reaches the editor's font without a turn of the event loop.
    QCOMPARE(editor->property("font").value<QFont>().pixelSize(), 100);
    w->click(QStringLiteral("backgroundColorPicker"));
    QQuickItem *swatch = nullptr;
    // The swatch is looked up again on every retry, because it may only exist once the palette has
    // opened.
    QTRY_VERIFY((swatch = w->item(QStringLiteral("palette.#34C759"))) && swatch->isVisible());
    QTest::qWait(300); // the palette's opening transition
    w->click(QStringLiteral("palette.#34C759"));
    QCOMPARE(m->backgroundColor(), QColor(0x34, 0xC7, 0x59));
    // Compare with the fresh card's alpha of 0.9 checked above.
    QCOMPARE(m->backgroundColor().alphaF(), 1.0f);
    QCOMPARE(w->item(QStringLiteral("card"))->property("color").value<QColor>(), QColor(0x34, 0xC7, 0x59));
}

void ComposerTest::pickerLists_data()
{
    // installed lists the product ids marked installed before the picker opens; names lists the
    // rows expected then; namesAfterTwo lists the rows after test.two is added as well.
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("namesAfterTwo");

    // The rows follow the catalogue's order, not the order of installation: test.three marked
    // before test.one still lists test.one's fonts first.
    QTest::newRow("no pack installed") << QStringList{} << QStringList{}
                                       << QStringList{"Quicksand-Regular", "Quicksand-Bold"};
    QTest::newRow("two packs, installed last one first")
        << QStringList{"test.three", "test.one"} << QStringList{"LeckerliOne-Regular", "Kristi", "BebasNeueRegular"}
        << QStringList{"LeckerliOne-Regular", "Kristi", "Quicksand-Regular", "Quicksand-Bold", "BebasNeueRegular"};
}

void ComposerTest::pickerLists()
{
    QFETCH(QStringList, installed);
    QFETCH(QStringList, names);
    QFETCH(QStringList, namesAfterTwo);

    auto w = makeWindow();
    QVERIFY(w->model);
    // UserDefaults::setBool takes the value first and the key second.
    for (const QString &productId : installed)
        w->defaults.setBool(true, productId);

    const auto checkRows = [&](const QStringList &expected) {
        openPicker(*w);
        QQuickItem *empty = w->item(QStringLiteral("noFontsLabel"));
        QQuickItem *list = w->item(QStringLiteral("fontList"));
        QVERIFY(empty && list);
        // Exactly one of the two is visible: the label when no font is installed, the list
        // otherwise.
        QCOMPARE(empty->isVisible(), expected.isEmpty());
        QCOMPARE(list->isVisible(), !expected.isEmpty());
        if (expected.isEmpty()) {
            QCOMPARE(empty->property("text").toString(), qtTrId("fontpicker.noFontsInstalled"));
            return;
        }
        QCOMPARE(list->property("count").toInt(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QQuickItem *row = nullptr;
            // itemAtIndex returns null for a row the ListView has not created, which QVERIFY then
            // reports.
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, i));
            QVERIFY(row);
            QCOMPARE(row->property("text").toString(), expected.at(i));
            // Each name in its own font at 20 points.
            const QFont font = row->property("font").value<QFont>();
            QCOMPARE(font.pixelSize(), 20);
            // The family is taken from the resolver for that same name at 20, so the row must use
            // the resolved font, not just show its name.
            QCOMPARE(font.family(), w->services.fontResolver.font(expected.at(i), 20).family());
        }
    };

    checkRows(names);
    // A failing QVERIFY inside the lambda returns only from the lambda, so the test stops here by
    // hand.
    if (QTest::currentTestFailed())
        return;
    w->click(QStringLiteral("fontPickerCloseButton"));
    QTRY_VERIFY(w->isClosed(QStringLiteral("fontPickerSheet")));

    // A pack installed meanwhile shows up the next time the sheet opens.
    w->defaults.setBool(true, QStringLiteral("test.two"));
    // The same lambda opens the sheet a second time, which shows whether the list is rebuilt from
    // the defaults when the sheet reopens.
    checkRows(namesAfterTwo);
}

void ComposerTest::pickerChoice_data()
{
    QTest::addColumn<QString>("earlier");
    QTest::addColumn<int>("row"); // -1: the close button
    QTest::addColumn<QString>("expected");

    // With test.one and test.three installed, the rows are LeckerliOne-Regular, Kristi and
    // BebasNeueRegular, so row 1 is Kristi and row 2 is BebasNeueRegular.
    QTest::newRow("row sets exactly its name") << QString() << 1 << QStringLiteral("Kristi");
    QTest::newRow("row replaces an earlier choice") << QStringLiteral("Kristi") << 2 << QStringLiteral("BebasNeueRegular");
    QTest::newRow("close keeps no font") << QString() << -1 << QString();
    QTest::newRow("close keeps the earlier choice") << QStringLiteral("Kristi") << -1 << QStringLiteral("Kristi");
}

void ComposerTest::pickerChoice()
{
    QFETCH(QString, earlier);
    QFETCH(int, row);
    QFETCH(QString, expected);

    auto w = makeWindow();
    QVERIFY(w->model);
    w->defaults.setBool(true, QStringLiteral("test.one"));
    w->defaults.setBool(true, QStringLiteral("test.three"));
    if (!earlier.isEmpty())
        w->model->setFont(earlier);
    QSignalSpy fontChanges(w->model, &EditViewModel::fontChanged);

    openPicker(*w);
    if (row >= 0) {
        QQuickItem *list = w->item(QStringLiteral("fontList"));
        QQuickItem *delegate = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, delegate), Q_ARG(int, row));
        QVERIFY(delegate);
        QTest::mouseClick(w->window.get(), Qt::LeftButton, {},
                          delegate->mapToScene(delegate->boundingRect().center()).toPoint());
    } else {
        w->click(QStringLiteral("fontPickerCloseButton"));
    }

    QCOMPARE(w->model->isFontPickerShown(), false);
    QTRY_VERIFY(w->isClosed(QStringLiteral("fontPickerSheet")));
    QCOMPARE(w->model->hasFont(), !expected.isEmpty());
    QCOMPARE(w->model->fontName(), expected);
    // Choosing a row emits fontChanged exactly once, while closing the sheet emits nothing, even
    // when an earlier font stays.
    QCOMPARE(fontChanges.size(), row >= 0 ? 1 : 0);
    // The card's text is drawn in the chosen font at the current size.
    const QFont shown = w->item(QStringLiteral("editor"))->property("font").value<QFont>();
    // When expected is empty, the editor must show whatever family the resolver gives for an empty
    // name.
    QCOMPARE(shown.family(), w->services.fontResolver.font(expected, 20).family());
    QCOMPARE(shown.pixelSize(), 20);
}

void ComposerTest::exportedImageIsTheCard_data()
{
    QTest::addColumn<int>("areaHeight"); // 0: the window's own
    QTest::addColumn<int>("side");

    QTest::newRow("tall window: a 300-point square") << 0 << 300;
    QTest::newRow("low window: as high as the space") << 180 << 180;
}

void ComposerTest::exportedImageIsTheCard()
{
    QFETCH(int, areaHeight);
    QFETCH(int, side);

    auto w = makeWindow();
    QVERIFY(w->model);
    EditViewModel *m = w->model;
    // The card and text colours are far apart, so the pixel checks below cannot mistake one for
    // the other.
    const QColor cardColor(0xE0, 0x30, 0x1E);
    const QColor textColor(0x10, 0xA0, 0x10);
    m->setBackgroundColor(cardColor);
    m->setTextColor(textColor);
    m->setText(QStringLiteral("H"));
    m->setFontSize(60);
    QVERIFY(w->waitForFrame());
    if (areaHeight > 0) {
        // The card keeps 16 clear of what lies below the composer.
        w->window->setHeight(int(m->cardRect().top()) + areaHeight + 16);
        // The card shrinks to the space that is left, and the exported side follows it: 180 points
        // becomes 360 pixels.
        QTRY_COMPARE(m->cardRect().height(), qreal(areaHeight));
        QVERIFY(w->waitForFrame());
    }

    // share() makes the image at once: the flag and shareImage are read straight after it.
    m->share();
    QVERIFY(m->isShareSheetShown());
    const QImage image = m->shareImage();
    // The image is the card in device pixels: a 300-point card gives 600 by 600 at ratio 2.
    QCOMPARE(image.size(), QSize(side * Ratio, side * Ratio));
    QCOMPARE(image.devicePixelRatio(), qreal(Ratio));

    const int s = image.width();
    // The five points are the centre and the midpoints of the four edges, 3 points (6 pixels)
    // inside, which keeps them clear of the rounded corners.
    const int inset = 3 * Ratio;
    const QList<QPoint> cardPoints{{s / 2, s / 2}, {inset, s / 2}, {s - 1 - inset, s / 2}, {s / 2, inset},
                                   {s / 2, s - 1 - inset}};
    for (const QPoint &p : cardPoints)
        QVERIFY2(sameColor(image.pixelColor(p), cardColor),
                 qPrintable(QStringLiteral("(%1, %2) is %3").arg(p.x()).arg(p.y()).arg(image.pixelColor(p).name())));
    // The text, in its colour, in the top line; the screen's background beyond the rounded corner.
    QVERIFY(containsColor(image, QRect(0, 8 * Ratio, s, 60 * Ratio), textColor));
    // Pixel (1, 1) lies outside the rounded corner. The tolerance of 40 makes anything close to
    // the card colour fail.
    QVERIFY(!sameColor(image.pixelColor(1, 1), cardColor, 40));
}

void ComposerTest::nextExportFollowsTheCard()
{
    auto w = makeWindow({600, 700});
    QVERIFY(w->model);
    EditViewModel *m = w->model;
    const QColor cardColor(0x20, 0x40, 0xC0);
    m->setBackgroundColor(cardColor);
    QVERIFY(w->waitForFrame());
    const QRectF before = m->cardRect();
    m->share();
    // The sheet is closed before the resize, so the next share() starts anew.
    m->setShareSheetShown(false);
    QTRY_VERIFY(w->isClosed(QStringLiteral("shareSheet")));

    w->window->setWidth(900);
    QTRY_COMPARE(w->view->width(), 900.0);
    QVERIFY(w->waitForFrame());
    // Widening the window from 600 to 900 moves the centred 300-point card from a left edge of 150
    // to one of 300.
    QCOMPARE(m->cardRect().left(), before.left() + 150);

    m->share();
    const QImage image = m->shareImage();
    QCOMPARE(image.size(), QSize(300 * Ratio, 300 * Ratio));
    const int s = image.width();
    // Points 3 points inside the left, right and bottom edges must all be card colour in the
    // export made after the move.
    for (const QPoint &p : {QPoint(3 * Ratio, s / 2), QPoint(s - 1 - 3 * Ratio, s / 2), QPoint(s / 2, s - 1 - 3 * Ratio)})
        QVERIFY2(sameColor(image.pixelColor(p), cardColor), qPrintable(image.pixelColor(p).name()));
}

void ComposerTest::shareEndsEditingFirst()
{
    auto w = makeWindow();
    QVERIFY(w->model);
    // Keyboard input only reaches an active window, so activation is awaited before typing.
    w->window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(w->window.get()));
    QVERIFY(w->waitForFrame());

    QQuickItem *editor = w->item(QStringLiteral("editor"));
    w->click(QStringLiteral("editor"));
    QTRY_VERIFY(editor->hasActiveFocus());
    QTest::keyClick(w->window.get(), '!');
    const QString text = w->model->text();
    QVERIFY2(text.contains(u'!'), qPrintable(text));

    bool editingWhenShown = true;
    bool imageWhenShown = false;
    // The handler records the state at the very moment the flag changes: editing must already be
    // over and the image already made when the sheet is reported shown.
    connect(w->model, &EditViewModel::isShareSheetShownChanged, this, [&] {
        editingWhenShown = editor->hasActiveFocus();
        imageWhenShown = !w->model->shareImage().isNull();
    });
    w->click(QStringLiteral("shareButton"));
    QVERIFY(w->model->isShareSheetShown());
    QVERIFY(!editingWhenShown);
    QVERIFY(imageWhenShown);
    QTRY_VERIFY(w->isOpen(QStringLiteral("shareSheet")));
    QQuickItem *preview = w->item(QStringLiteral("sharePreview"));
    QVERIFY(preview);
    // The preview shows the very image the model exports.
    QCOMPARE(preview->property("image").value<QImage>(), w->model->shareImage());

    // Closing the sheet leaves the composer as it was.
    w->click(QStringLiteral("shareCloseButton"));
    QCOMPARE(w->model->isShareSheetShown(), false);
    QTRY_VERIFY(w->isClosed(QStringLiteral("shareSheet")));
    QCOMPARE(w->model->text(), text);
    QCOMPARE(w->model->fontSize(), 20.0);
}

void ComposerTest::shareSheetActions()
{
    // Declared before w, so both outlive the window whose services point at them.
    RecordingShareTargets targets;
    RecordingShareTargets *recorded = &targets;
    RecordingUrlOpener urlOpener;
    RecordingUrlOpener *opener = &urlOpener;
    // The lambda runs inside the ComposerWindow constructor, before the engine receives the
    // services.
    auto w = makeWindow({600, 700}, true, [&](screens::AppServices &services) {
        services.shareTargets = &targets;
        services.setUrlOpener(&urlOpener);
    });
    QVERIFY(w->model);
    QVERIFY(w->waitForFrame());
    // The default save path uses ~/Pictures only when that folder exists, which writePng checks
    // below.
    QVERIFY(QDir().mkpath(QDir::homePath() + QStringLiteral("/Pictures")));
    w->model->share();
    QTRY_VERIFY(w->isOpen(QStringLiteral("shareSheet")));
    const QImage image = w->model->shareImage();
    QVERIFY(!image.isNull());
    // ShareActions is a QObject child of the sheet's content item, not an item of its own.
    auto *actions = w->item(QStringLiteral("shareSheetContent"))->findChild<ShareActions *>();
    QVERIFY(actions);
    QQuickItem *outcome = w->item(QStringLiteral("shareOutcome"));
    QVERIFY(outcome);

    // The pictures folder made above.
    QCOMPARE(w->item(QStringLiteral("savePathField"))->property("text").toString(),
             QStringLiteral("~/Pictures/scriva-card.png"));

    w->click(QStringLiteral("copyButton"));
    // Copy hands over exactly the model's share image, and only once.
    QCOMPARE(recorded->copied, QList<QImage>{image});
    QCOMPARE(outcome->property("text").toString(), qtTrId("share.copied"));

    // Open writes a PNG of its own and hands that file to the viewer.
    w->click(QStringLiteral("openButton"));
    // Open is the first action that writes, so its file is entry 0.
    QCOMPARE(recorded->written.size(), 1);
    QCOMPARE(recorded->written.at(0).first, image);
    QVERIFY(recorded->written.at(0).second.endsWith(QLatin1String(".png")));
    QCOMPARE(opener->opened, QList<QUrl>{QUrl::fromLocalFile(recorded->written.at(0).second)});
    QFile::remove(recorded->written.at(0).second);

    // A leading ~ stands for the home folder and is expanded on save; the space in the name is
    // kept.
    actions->setSavePath(QStringLiteral("~/cards/my card.png"));
    w->click(QStringLiteral("saveButton"));
    QCOMPARE(recorded->written.size(), 2);
    QCOMPARE(recorded->written.at(1).second, QDir::homePath() + QStringLiteral("/cards/my card.png"));
    QCOMPARE(outcome->property("text").toString(),
             qtTrId("share.savedTo").arg(QDir::homePath() + QStringLiteral("/cards/my card.png")));

    // A name in use: nothing is written until the user says Replace.
    QObject *question = w->sheet(QStringLiteral("replaceQuestion"));
    QVERIFY(question);
    QVERIFY(!question->property("visible").toBool());
    // An empty file is enough to make the name count as taken.
    const QString taken = QDir::homePath() + QStringLiteral("/taken.png");
    QFile earlier(taken);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    actions->setSavePath(QStringLiteral("~/taken.png"));
    w->click(QStringLiteral("saveButton"));
    // The question opens before any write: the count stays at the 2 writes made so far.
    QTRY_VERIFY(question->property("opened").toBool());
    QCOMPARE(recorded->written.size(), 2);
    // Keep closes the question and writes nothing.
    w->click(QStringLiteral("keepButton"));
    QTRY_VERIFY(!question->property("visible").toBool());
    QCOMPARE(recorded->written.size(), 2);
    w->click(QStringLiteral("saveButton"));
    QTRY_VERIFY(question->property("opened").toBool());
    // Replace writes once, to the taken path itself.
    w->click(QStringLiteral("replaceButton"));
    QTRY_VERIFY(!question->property("visible").toBool());
    QCOMPARE(recorded->written.size(), 3);
    QCOMPARE(recorded->written.at(2).second, taken);
    QFile::remove(taken);

    // A failure says why.
    recorded->writable = false;
    // The failing save shows the reason from RecordingShareTargets, "disk full", in the outcome
    // text.
    actions->setSavePath(QStringLiteral("~/cards/other.png"));
    w->click(QStringLiteral("saveButton"));
    QCOMPARE(outcome->property("text").toString(), qtTrId("share.failedBecause").arg(QStringLiteral("disk full")));
}

void ComposerTest::writePng()
{
    // This test uses the real ShareTargets, writing to disk inside the temporary folder.
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x12, 0x34, 0x56));
    // The ratio of 2 does not change the saved file, which keeps its 40 by 20 pixels.
    image.setDevicePixelRatio(2);
    ShareTargets targets;

    // No folder is ever made: a missing one is named in the reason.
    const QString missing = m_dir.filePath(QStringLiteral("new/folder"));
    QString error;
    // The reason names the missing folder in native separators, and no folder is made.
    QVERIFY(!targets.writePng(image, missing + QStringLiteral("/card.png"), &error));
    QCOMPARE(error, qtTrId("share.error.noFolder").arg(QDir::toNativeSeparators(missing)));
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("new"))));

    const QString path = m_dir.filePath(QStringLiteral("card.png"));
    // The error pointer may be left out when the reason is not needed.
    QVERIFY(targets.writePng(image, path));
    const QImage back(path);
    QCOMPARE(back.size(), QSize(40, 20));
    // The fill is opaque, so the centre pixel comes back with exactly the colour written.
    QCOMPARE(back.pixelColor(20, 10), QColor(0x12, 0x34, 0x56));

    // The sheet never proposes the name of a card saved before, nor a folder that
    // does not exist.
    const QString pictures = QDir::homePath() + QStringLiteral("/Pictures/");
    // removeRecursively also returns true when the folder is already absent.
    QVERIFY(QDir(pictures).removeRecursively());
    // Without a Pictures folder, the proposal falls back to the home folder itself.
    QCOMPARE(ShareActions::defaultSavePath(), QStringLiteral("~/scriva-card.png"));
    QVERIFY(QDir().mkpath(pictures));
    QCOMPARE(ShareActions::defaultSavePath(), QStringLiteral("~/Pictures/scriva-card.png"));
    // With scriva-card.png and scriva-card-2.png taken, the next proposal is scriva-card-3.png.
    QVERIFY(targets.writePng(image, pictures + QStringLiteral("scriva-card.png")));
    QVERIFY(targets.writePng(image, pictures + QStringLiteral("scriva-card-2.png")));
    QCOMPARE(ShareActions::defaultSavePath(), QStringLiteral("~/Pictures/scriva-card-3.png"));
    QFile::remove(pictures + QStringLiteral("scriva-card.png"));
    QFile::remove(pictures + QStringLiteral("scriva-card-2.png"));

    // A file where the folder should be: nothing is written.
    const QString blocked = path + QStringLiteral("/inside.png");
    // card.png is a file, so a path that uses it as a folder fails and names card.png as the
    // missing folder.
    QVERIFY(!targets.writePng(image, blocked, &error));
    QCOMPARE(error, qtTrId("share.error.noFolder").arg(QDir::toNativeSeparators(path)));
    QVERIFY(!QFile::exists(blocked));
}

int main(int argc, char *argv[])
{
    // Qt reads QT_SCALE_FACTOR when the application starts, so it must be set before
    // QGuiApplication is made; it gives every window a device pixel ratio of 2.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(Ratio));
    QGuiApplication app(argc, argv);
    // English strings are installed, so qtTrId returns real text and the checks can compare with
    // it.
    installTranslations(app, QLocale(QLocale::English));
    ComposerTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "composertest.moc"
