#include "platform/quick/symbol.h"
#include "platform/quick/symbolimageprovider.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

class SymbolImageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void symbolAtRequestedSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("square box") << "gear" << QSize(52, 52) << QSize(52, 52);
        QTest::newRow("width only") << "gear" << QSize(30, 0) << QSize(30, 30);
        QTest::newRow("natural size") << "gear" << QSize() << QSize(16, 16);
        // Nothing drawn: a null image, of size 0 x 0.
        QTest::newRow("unknown symbol") << "no.such.symbol" << QSize(24, 24) << QSize(0, 0);
        QTest::newRow("leaves the icons") << "../../data/app.scriva.Scriva" << QSize(24, 24) << QSize(0, 0);
        QTest::newRow("hidden name") << ".gear" << QSize(24, 24) << QSize(0, 0);
    }
    void symbolAtRequestedSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, requested);
        QFETCH(QSize, expected);
        SymbolImageProvider provider;
        QSize size;
        const QImage image = provider.requestImage(QStringLiteral("symbol/") + name, &size, requested);
        QCOMPARE(image.size(), expected);
        QCOMPARE(size, expected);
        if (!image.isNull()) {
            // Drawn: some pixels are ink, the corners of the box are not.
            bool ink = false;
            for (int y = 0; y < image.height() && !ink; ++y)
                for (int x = 0; x < image.width() && !ink; ++x)
                    ink = qAlpha(image.pixel(x, y)) > 200;
            QVERIFY(ink);
        }
    }

    // A drawn icon is kept and read back from the cache on the next request; a
    // cached file of the wrong length is drawn again and replaced.
    void drawnIconsCached()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString folder = temp.filePath(QStringLiteral("symbols"));
        SymbolImageProvider provider;
        provider.setCacheFolder(folder);
        const QImage drawn = provider.requestImage(QStringLiteral("symbol/gear"), nullptr, QSize(30, 30));
        QCOMPARE(drawn.size(), QSize(30, 30));
        const QStringList files = QDir(folder).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        const QString path = folder + u'/' + files.first();
        QCOMPARE(QFileInfo(path).size(), 30 * 30 * 4);

        // Read back, not drawn again: a marked file comes back as it is.
        QImage marked(30, 30, QImage::Format_ARGB32_Premultiplied);
        marked.fill(qRgba(0, 128, 0, 255));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(reinterpret_cast<const char *>(marked.constBits()), marked.sizeInBytes());
        }
        QCOMPARE(provider.requestImage(QStringLiteral("symbol/gear"), nullptr, QSize(30, 30)), marked);

        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("truncated");
        }
        QCOMPARE(provider.requestImage(QStringLiteral("symbol/gear"), nullptr, QSize(30, 30)), drawn);
        QCOMPARE(QFileInfo(path).size(), 30 * 30 * 4);

        // Another size is another icon.
        QCOMPARE(provider.requestImage(QStringLiteral("symbol/gear"), nullptr, QSize(60, 60)).size(), QSize(60, 60));
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
    }

    // A tinted icon keeps the icon's coverage in the one colour asked for, through
    // the URL that the screens use; a malformed colour or a missing symbol gives
    // no image.
    void tintedIconInOneColour()
    {
        SymbolImageProvider provider;
        provider.setCacheFolder({});
        const QImage plain = provider.requestImage(QStringLiteral("symbol/gear"), nullptr, QSize(30, 30));
        const QUrl url = Symbol(nullptr).tintedUrl(QStringLiteral("gear"), QColor(0, 122, 255));
        QCOMPARE(url.toString(), QStringLiteral("image://scriva/tinted/ff007aff/gear"));
        const QImage tinted = provider.requestImage(url.path().mid(1), nullptr, QSize(30, 30));
        QCOMPARE(tinted.size(), plain.size());
        int covered = 0;
        for (int y = 0; y < tinted.height(); ++y) {
            for (int x = 0; x < tinted.width(); ++x) {
                const QRgb before = plain.pixel(x, y);
                const QColor after = QColor::fromRgba(tinted.pixel(x, y));
                QCOMPARE(after.alpha(), qAlpha(before));
                if (qAlpha(before) == 255) {
                    ++covered;
                    QCOMPARE(after.rgb(), qRgb(0, 122, 255));
                }
            }
        }
        QVERIFY(covered > 0);
        QVERIFY(provider.requestImage(QStringLiteral("tinted/zz007aff/gear"), nullptr, QSize(30, 30)).isNull());
        QVERIFY(provider.requestImage(QStringLiteral("tinted/ff007aff/no.such.symbol"), nullptr, QSize(30, 30)).isNull());
    }

    // Without a cache folder the icon is drawn each time.
    void drawnWithoutCache()
    {
        SymbolImageProvider provider;
        provider.setCacheFolder({});
        QCOMPARE(provider.requestImage(QStringLiteral("symbol/gear"), nullptr, QSize(30, 30)).size(), QSize(30, 30));
    }

    // The nine-patch shadow: clear at its outer corners, one layer at the middle of
    // each outer edge, all five where they overlap, and the same all along each
    // stretched edge, so the corners lie within the 18-point borders.
    void cardShadow()
    {
        const QImage shadow = SymbolImageProvider::cardShadow();
        QCOMPARE(shadow.size(), QSize(60, 60));
        QCOMPARE(qAlpha(shadow.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(shadow.pixel(59, 59)), 0);
        const int centre = qAlpha(shadow.pixel(30, 30));
        QVERIFY2(centre >= 50 && centre <= 56, qPrintable(QString::number(centre))); // five layers of 11
        for (int x = 18; x < 42; ++x) {
            QCOMPARE(shadow.pixel(x, 1), shadow.pixel(30, 1));
            QCOMPARE(shadow.pixel(x, 58), shadow.pixel(30, 58));
        }
        for (int y = 18; y < 42; ++y)
            QCOMPARE(shadow.pixel(1, y), shadow.pixel(1, 30));
        for (const QPoint edge : {QPoint(30, 0), QPoint(30, 59), QPoint(0, 30), QPoint(59, 30)})
            QCOMPARE(qAlpha(shadow.pixel(edge)), 11);
    }

    // Any engine that uses the symbols gets the provider that draws them.
    void enginesGetTheProvider()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Scriva\nImage { source: Symbol.url(\"gear\"); sourceSize: Qt.size(24, 24) }",
                          QUrl());
        std::unique_ptr<QObject> image(component.create());
        QVERIFY2(image, qPrintable(component.errorString()));
        QVERIFY(engine.imageProvider(SymbolImageProvider::id));
        QCOMPARE(image->property("status").toInt(), 1); // Image.Ready
        QCOMPARE(image->property("implicitWidth").toReal(), 24.0);
    }

    // The provider hands the window textures of its own: a window draws the
    // tinted icon and the stretched shadow from them; an unknown symbol is an
    // image in error that draws nothing.
    void drawnInAWindow()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Scriva
            Window {
                width: 200; height: 100; color: "white"; visible: true
                property alias missing: missing
                Image { source: Symbol.tintedUrl("gear", "black"); sourceSize: Qt.size(48, 48) }
                Image { id: missing; x: 50; source: Symbol.tintedUrl("no.such.symbol", "black") }
                BorderImage {
                    x: 100; width: 100; height: 100
                    source: Symbol.cardShadowUrl()
                    border { left: 18; top: 18; right: 18; bottom: 18 }
                }
            })",
                          QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        QVERIFY(window);
        QCOMPARE(root->property("missing").value<QObject *>()->property("status").toInt(), 3); // Image.Error
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QImage shot = window->grabWindow();
        QVERIFY(!shot.isNull());
        const auto darkest = [&shot](const QRect &area) {
            int darkest = 255;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    darkest = std::min(darkest, qGray(shot.pixel(x, y)));
            return darkest;
        };
        QVERIFY(darkest({0, 0, 48, 48}) < 60);                    // the gear's ink
        QCOMPARE(darkest({50, 0, 50, 100}), 255);                 // nothing for the missing one
        const int shadow = darkest({140, 40, 20, 20});            // the stretched middle
        QVERIFY2(shadow < 250 && shadow > 150, qPrintable(QString::number(shadow)));
    }
};

QTEST_MAIN(SymbolImageTest)
#include "symbolimagetest.moc"
