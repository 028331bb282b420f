#include "app/translations.h"
#include "ui/screentestsupport.h"

#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

using namespace screens;
using namespace Qt::StringLiterals;

// Files opened from outside the app show as a pack of their own, "Opened files",
// on the pack screen in a real window: a row per face in the face's own font with
// its verdict, files that are no font with why, and a way to close them.
class OpenedPackTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTranslations(*QCoreApplication::instance(), QLocale(QLocale::English)); }
    void showsOpenedFilesAsAPack_data();
    void showsOpenedFilesAsAPack();
};

namespace {

QString drawnFamily(QQuickItem *item)
{
    return item ? QRawFont::fromFont(item->property("font").value<QFont>()).familyName() : QString();
}

// The visible child of item with that object name.
QQuickItem *childNamed(QQuickItem *item, const QString &name)
{
    for (QQuickItem *found : findItems(item, name))
        if (found->isVisible())
            return found;
    return nullptr;
}

// The preview rows made, by the text of their verdict line.
QHash<QString, QQuickItem *> rowsByVerdict(QQuickItem *list)
{
    QHash<QString, QQuickItem *> rows;
    for (QQuickItem *row : findItems(list, u"previewRow"_s))
        if (QQuickItem *verdict = childNamed(row, u"verdict"_s))
            rows.insert(verdict->property("text").toString(), row);
    return rows;
}

} // namespace

void OpenedPackTest::showsOpenedFilesAsAPack_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("phone") << QSize(390, 844);
    QTest::newRow("tablet") << QSize(1180, 820);
}

void OpenedPackTest::showsOpenedFilesAsAPack()
{
    QFETCH(QSize, size);
    QTemporaryDir dir;
    const QString resources = dir.filePath(u"resources"_s);
    QVERIFY(makeResourceFolder(resources, fixtureCatalogue(), fixtureFonts));
    const QString folder = dir.filePath(u"opened"_s);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(QStringLiteral(SCRIVA_RESOURCES_DIR "/fonts/Comfortaa-Light.ttf"), folder + u"/Comfortaa-Light.ttf"_s));
    QFile cut(folder + u"/cut.ttf"_s);
    QVERIFY(cut.open(QIODevice::WriteOnly));
    QFile whole(QStringLiteral(SCRIVA_RESOURCES_DIR "/fonts/Lato-Bold.ttf"));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    cut.write(whole.readAll().left(3000));
    cut.close();
    const QString notes = dir.filePath(u"notes.otf"_s);
    QFile text(notes);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("Some notes, not a font");
    text.close();

    AppWindow app(resources, dir.filePath(u"defaults.ini"_s), size);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    app.delegate.openFiles({folder, notes});

    // The opened files' screen comes at once, and lists every face once all is read.
    QQuickItem *list = nullptr;
    QVERIFY(QTest::qWaitFor([&] {
        QQuickItem *view = app.find(u"detailView"_s);
        list = view && view->property("openedFonts").value<QObject *>() ? childNamed(view, u"previewList"_s) : nullptr;
        return list && !app.services.openedFonts.isReading() && list->property("count").toInt() == 3;
    }, 30000));
    QQuickItem *view = app.find(u"detailView"_s);
    QCOMPARE(view->property("viewModel").value<QObject *>()->property("title").toString(), qtTrId("opened.title"));
    // Beside the cards on a wide window, the catalogue lists them first.
    if (size.width() >= 720)
        QVERIFY(app.find(u"openedEntry"_s));

    QHash<QString, QQuickItem *> rows;
    QVERIFY(QTest::qWaitFor([&] { return (rows = rowsByVerdict(list)).size() == 3; }));
    // The font in its own font; the damaged file and the file that is no font saying why.
    QQuickItem *font = rows.value(qtTrId("opened.verdict.new"));
    QVERIFY(font);
    QCOMPARE(drawnFamily(childNamed(font, u"previewText"_s)), u"Comfortaa"_s);
    QVERIFY(childNamed(font, u"installFaceButton"_s));
    QVERIFY(childNamed(font, u"faceDetailsButton"_s));
    const QStringList verdicts = rows.keys();
    const auto startingWith = [&](const QString &start) {
        return std::count_if(verdicts.cbegin(), verdicts.cend(), [&](const QString &v) { return v.startsWith(start); });
    };
    QCOMPARE(startingWith(u"Damaged ("_s), 1);
    QCOMPARE(startingWith(u"Not a font (not a font file)"_s), 1);
    // Grouped by family: the first row of each family carries its name.
    QStringList headings;
    for (QQuickItem *heading : findItems(list, u"sectionHeading"_s))
        if (isShown(heading))
            headings.append(heading->property("text").toString());
    headings.sort();
    QCOMPARE(headings, (QStringList{u"Comfortaa"_s, qtTrId("opened.section.refused")}));
    for (QQuickItem *row : std::as_const(rows))
        if (row != font)
            QVERIFY(!childNamed(row, u"installFaceButton"_s));

    // Closing forgets them: the screen goes, and so does the catalogue's entry.
    QTRY_VERIFY(!app.find(u"detailStack"_s)->property("busy").toBool()); // the push's transition over
    QQuickItem *close = childNamed(view, u"closeOpenedButton"_s);
    QVERIFY(close);
    tap(close);
    QTRY_COMPARE(app.services.openedFonts.count(), 0);
    QTRY_VERIFY(!app.find(u"detailView"_s));
    QTRY_VERIFY(!app.find(u"openedEntry"_s));
}

QTEST_MAIN(OpenedPackTest)
#include "openedpacktest.moc"
