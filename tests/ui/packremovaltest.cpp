#include "app/translations.h"
#include "fonts/interfacefont.h"
#include "ui/screentestsupport.h"

#include <QGuiApplication>
#include <QRawFont>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

using namespace screens;

// Installing and then removing a pack leaves every other text of the window in
// its own font: the interface's labels, and the other packs' previews, on the
// main screen and on another pack's screen.
class PackRemovalTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTranslations(*QCoreApplication::instance(), QLocale(QLocale::English)); }
    void textKeepsItsFontsAfterRemoval();
};

namespace {

// The family that draws an item's text, as the font engine reports it.
QString drawnFamily(QQuickItem *item)
{
    return item ? QRawFont::fromFont(item->property("font").value<QFont>()).familyName() : QString();
}

QQuickItem *cardNamed(QQuickWindow *window, const QString &name)
{
    for (QQuickItem *card : findItems(window->contentItem(), QStringLiteral("packCard")))
        if (card->property("name").toString() == name)
            return card;
    return nullptr;
}

QQuickItem *child(QQuickItem *root, const QString &name)
{
    const QList<QQuickItem *> found = findItems(root, name);
    return found.isEmpty() ? nullptr : found.constFirst();
}

// The first text item under root showing this text, in tree order.
QQuickItem *textShowing(QQuickItem *root, const QString &text)
{
    if (!root || (root->inherits("QQuickText") && root->property("text").toString() == text))
        return root;
    for (QQuickItem *item : root->childItems())
        if (QQuickItem *found = textShowing(item, text))
            return found;
    return nullptr;
}

// How many pixels differ by more than a little in any channel.
qsizetype differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    qsizetype count = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            count += qAbs(qRed(p[col]) - qRed(q[col])) > 8 || qAbs(qGreen(p[col]) - qGreen(q[col])) > 8
                     || qAbs(qBlue(p[col]) - qBlue(q[col])) > 8;
    }
    return count;
}

// The window once it has stopped changing (animations ended).
QImage settledGrab(QQuickWindow *window)
{
    QImage shot = window->grabWindow();
    for (int tries = 0; tries < 50; ++tries) {
        QTest::qWait(50);
        QImage next = window->grabWindow();
        if (next == shot)
            break;
        shot = std::move(next);
    }
    return shot;
}

} // namespace

void PackRemovalTest::textKeepsItsFontsAfterRemoval()
{
    QTemporaryDir dir;
    const QString resources = dir.filePath(QStringLiteral("resources"));
    QVERIFY(makeResourceFolder(resources, fixtureCatalogue(QStringLiteral("removal.json")),
                               {QStringLiteral("JetBrainsMono-Regular.ttf"), QStringLiteral("JetBrainsMono-Bold.ttf"),
                                QStringLiteral("Vollkorn-Regular.ttf"), QStringLiteral("Vollkorn-Italic.ttf")}));

    // As the app does before Qt first reads fonts: the interface's font (its
    // copies, where there is a colour emoji font) and the first previews' fonts
    // handed to fontconfig for this process, then the application font set.
    InterfaceFont::Copies interfaceFont(dir.filePath(QStringLiteral("interface-font")));
    interfaceFont.prepare(InterfaceFont::systemFamily());
    const QStringList families = interfaceFont.families();
    QVERIFY(!families.isEmpty());
    QFont font = QGuiApplication::font();
    font.setFamilies(families);
    QGuiApplication::setFont(font);
    AppWindow app(resources, dir.filePath(QStringLiteral("defaults.ini")), {390, 700}, [&](AppServices &services) {
        services.fontResolver.setLinkFolder(dir.filePath(QStringLiteral("links")));
        services.fontResolver.registerCatalogueFonts(
            {QStringLiteral("JetBrainsMono-Regular"), QStringLiteral("Vollkorn-Italic")});
    });
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QQuickItem *card = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (card = cardNamed(app.window, QStringLiteral("Book Serif"))) != nullptr; }));

    const auto labels = [&] {
        return QStringList{drawnFamily(child(card, QStringLiteral("countText"))),
                           drawnFamily(textShowing(app.window->contentItem(), qtTrId("tabbar.item1"))),
                           drawnFamily(child(card, QStringLiteral("previewText")))};
    };
    const QStringList before = labels();
    QCOMPARE(before.at(0), families.constFirst());
    QCOMPARE(before.at(1), families.constFirst());
    QCOMPARE(before.at(2), QStringLiteral("Vollkorn"));
    const QImage reference = settledGrab(app.window);

    FontsPack mono;
    for (const FontsPack &pack : app.services.catalogue.packs())
        if (pack.name == QStringLiteral("Code Mono"))
            mono = pack;
    QVERIFY(!mono.fonts.isEmpty());
    QSignalSpy installed(&app.services.fontInstaller, &FontInstaller::installFinished);
    app.services.fontInstaller.installPack(mono);
    QVERIFY(installed.wait(30000));
    QCOMPARE(installed.first().at(0).value<InstallOutcome>().status, InstallOutcome::Status::Installed);
    QSignalSpy removed(&app.services.fontInstaller, &FontInstaller::removeFinished);
    app.services.fontInstaller.removePack(mono);
    QVERIFY(removed.wait(30000));
    QCOMPARE(removed.first().at(0).value<RemoveOutcome>().status, RemoveOutcome::Status::Removed);

    QCOMPARE(labels(), before);
    const QImage after = settledGrab(app.window);
    // Compared above the tab bar, whose highlight may still move, and on the tab
    // labels themselves. A caret's blink at most; a text in other glyphs changes
    // thousands.
    const auto area = [&](QQuickItem *item) {
        const qreal ratio = reference.devicePixelRatio();
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return QRect((rect.topLeft() * ratio).toPoint(), (rect.size() * ratio).toSize());
    };
    QQuickItem *tabBar = app.find(QStringLiteral("tabBar"));
    QVERIFY(tabBar);
    const QRect aboveTabs(0, 0, reference.width(), area(tabBar).top());
    qsizetype changed = differingPixels(reference.copy(aboveTabs), after.copy(aboveTabs));
    for (const char *title : {"tabbar.item0", "tabbar.item1"}) {
        const QRect label = area(textShowing(app.window->contentItem(), qtTrId(title)));
        changed += differingPixels(reference.copy(label), after.copy(label));
    }
    if (changed > 100) {
        reference.save(dir.filePath(QStringLiteral("before.png")));
        after.save(dir.filePath(QStringLiteral("after.png")));
        dir.setAutoRemove(false);
    }
    QVERIFY2(changed <= 100, qPrintable(QStringLiteral("%1 pixels changed; see %2").arg(changed).arg(dir.path())));

    // Another pack's screen: its title in the interface's font, its rows in theirs.
    tap(card);
    const auto rowOf = [&](const QString &fontName) -> QQuickItem * {
        for (QQuickItem *row : findItems(app.find(QStringLiteral("detailView")), QStringLiteral("previewText")))
            if (row->property("text").toString() == fontName)
                return row;
        return nullptr;
    };
    QQuickItem *row = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (row = rowOf(QStringLiteral("Vollkorn-Italic"))) != nullptr; }));
    QCOMPARE(drawnFamily(row), QStringLiteral("Vollkorn"));
    QCOMPARE(drawnFamily(textShowing(app.window->contentItem(), qtTrId("tabbar.item1"))), before.at(1));
}

QTEST_MAIN(PackRemovalTest)
#include "packremovaltest.moc"
