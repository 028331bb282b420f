/*
 * Tests the font comparison. This covers ComparisonModel's list of fonts and its settings, how
 * they are stored through UserDefaults and read back by a new model on the same file, and the
 * model's limits and refusals. It also covers the comparison screen in a running window,
 * SpecimenExporter's PNG and PDF output, and ShareActions saving a file only after asking before
 * it replaces one. initTestCase builds a resource folder of fixture fonts in a temporary directory
 * and a FontResolver over it, which the models share. Each test takes a fresh settings file from
 * newStoreFile, so no test reads another's stored state.
 */
#include "app/translations.h"
#include "fonts/fontresolver.h"
#include "platform/quick/shareactions.h"
#include "platform/quick/sharetargets.h"
#include "platform/userdefaults.h"
#include "screens/compare/comparisonmodel.h"
#include "screens/compare/specimenexporter.h"
#include "ui/screentestsupport.h"

#include <algorithm>
#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

// Q_IMPORT_QML_PLUGIN registers a statically linked QML plugin, here the one whose types the
// screen test loads.
Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

namespace {

// The display names the fixture fonts are added under, and the names the model reports back.
const QString Gothic = QStringLiteral("NotoSansGothic-Regular");
const QString Runic = QStringLiteral("NotoSansRunic-Regular");
const QString Ugaritic = QStringLiteral("NotoSansUgaritic-Regular");

// The display names in the model's row order, used to check order after moves and removals.
QStringList names(const ComparisonModel &model)
{
    QStringList list;
    for (const ComparedFont &font : model.fonts())
        list.append(font.displayName);
    return list;
}

// A poppler tool's standard output for the file, or none where the tool is missing.
std::optional<QString> poppler(const QString &tool, const QStringList &arguments)
{
    // Gives one of three results: nullopt when the tool is not on the path, so the caller can
    // skip; an empty string when the tool fails or runs longer than a minute; otherwise its output
    // decoded as UTF-8.
    if (QStandardPaths::findExecutable(tool).isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Some pixel of the image is near that colour.
bool hasColor(const QImage &image, QColor color)
{
    // Every channel must be within 39 of the target. For example, (20,130,200) matches
    // (0,102,221). The scan stops at the first match and gives false for an empty image.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - color.red()) < 40 && qAbs(c.green() - color.green()) < 40
                && qAbs(c.blue() - color.blue()) < 40)
                return true;
        }
    return false;
}

} // namespace

class ComparisonTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_resources;
    std::unique_ptr<FontResolver> m_resolver;
    // Counts the settings files handed out, so each test gets a file no other test has used.
    int m_stores = 0;

    // The counter is incremented before use, so names start at defaults-1.conf and never repeat
    // within a run.
    [[nodiscard]] QString newStoreFile() { return m_dir.filePath(QStringLiteral("defaults-%1.conf").arg(++m_stores)); }
    // A copy of a fixture font at a path of its own, to add as an opened file.
    [[nodiscard]] QString copyOf(const QString &font, const QString &name)
    {
        const QString path = m_dir.filePath(name);
        // The old file is removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(path);
        QFile::copy(m_resources + QStringLiteral("/fonts/") + font + QStringLiteral(".ttf"), path);
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_resources = m_dir.filePath(QStringLiteral("resources"));
        QVERIFY(screens::makeResourceFolder(m_resources, screens::fixtureCatalogue(), screens::fixtureFonts));
        // Models receive the resolver as a raw pointer, so it must outlive them; keeping it in the
        // test object ensures that.
        m_resolver = std::make_unique<FontResolver>(Bundle(m_resources));
    }

    void addMoveRemoveAndRestart()
    {
        const QString file = newStoreFile();
        {
            UserDefaults defaults(file);
            ComparisonModel model;
            // The tester checks the model's indexes and signals against Qt's model rules on every
            // change and fails the test on any breach.
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
            model.setFontResolver(m_resolver.get());
            model.setPreferences(&defaults);
            QSignalSpy counts(&model, &ComparisonModel::countChanged);
            for (const QString &name : {Gothic, Runic, Ugaritic})
                QVERIFY(model.addFont(name));
            // One countChanged for each added font.
            QCOMPARE(counts.size(), 3);
            // move(0, 2) takes Gothic from the front to the last place: [G, R, U] becomes [R, U,
            // G].
            model.move(0, 2);
            QCOMPARE(names(model), (QStringList{Runic, Ugaritic, Gothic}));
            // move(2, 1) turns [R, U, G] into [R, G, U].
            model.move(2, 1);
            QCOMPARE(names(model), (QStringList{Runic, Gothic, Ugaritic}));
            model.move(0, 3); // out of range: nothing
            // remove(2) drops Ugaritic; remove(7) is out of range and changes nothing.
            model.remove(2);
            model.remove(7);
            QCOMPARE(names(model), (QStringList{Runic, Gothic}));
            model.setMode(ComparisonModel::Mode::Overlay);
            model.setText(QStringLiteral("ᚠᚢᚦ"));
            model.setPointSize(64);
            // Features on row 0 and axes on row 1 come back below as those rows' notes.
            model.setFeatures(0, {QStringLiteral("liga=0"), QStringLiteral("ss01")});
            model.setAxes(1, {{QStringLiteral("wght"), 700}});
            // Waits until the pending writes reach the file, before the block ends and this store
            // is destroyed.
            defaults.waitForWrites();
        }
        // As at the next start: a new store on the same file.
        UserDefaults defaults(file);
        ComparisonModel model;
        // No resolver is set here, so the restored list, settings and file paths come from the
        // settings file alone.
        model.setPreferences(&defaults);
        QCOMPARE(names(model), (QStringList{Runic, Gothic}));
        QCOMPARE(model.mode(), ComparisonModel::Mode::Overlay);
        QCOMPARE(model.text(), QStringLiteral("ᚠᚢᚦ"));
        QCOMPARE(model.pointSize(), 64.0);
        QCOMPARE(model.fonts().at(0).features, (QStringList{QStringLiteral("liga=0"), QStringLiteral("ss01")}));
        // liga=0 reads as 'liga off', ss01 is shown unchanged, and the two are joined with a
        // comma.
        QCOMPARE(model.data(model.index(0), ComparisonModel::NoteRole).toString(), QStringLiteral("liga off, ss01"));
        QCOMPARE(model.data(model.index(1), ComparisonModel::NoteRole).toString(), QStringLiteral("wght 700"));
        QVERIFY(model.fonts().at(0).available);
        QVERIFY(QFile::exists(model.fonts().at(0).filePath));
    }

    void refusals()
    {
        UserDefaults defaults(newStoreFile());
        ComparisonModel model;
        model.setFontResolver(m_resolver.get());
        model.setPreferences(&defaults);
        // A failed add leaves its reason in addError, naming the font; the next successful add
        // clears it.
        QVERIFY(!model.addFont(QStringLiteral("No Such Font")));
        QVERIFY(model.addError().contains(QStringLiteral("No Such Font")));
        QVERIFY(model.addFont(Gothic));
        QVERIFY(model.addError().isEmpty());
        // The same face again, by name or by its file.
        QVERIFY(!model.addFont(Gothic));
        // Adding the file already in the list fails, even under a new display name.
        QVERIFY(!model.addFile(model.fonts().at(0).filePath, 0, QStringLiteral("Again")));
        QCOMPARE(model.count(), 1);
        // Eight at most.
        for (int n = 1; n < ComparisonModel::MaxFonts; ++n)
            QVERIFY(model.addFile(copyOf(Runic, QStringLiteral("runic-%1.ttf").arg(n)), 0, QString()));
        // Copies at new paths count as new fonts, so one Gothic plus MaxFonts - 1 copies of Runic
        // fill the list.
        QCOMPARE(model.count(), ComparisonModel::MaxFonts);
        QVERIFY(!model.canAdd());
        // At the limit canAdd is false, and one more file is refused with a reason; removing a row
        // makes room again.
        QVERIFY(!model.addFile(copyOf(Runic, QStringLiteral("runic-9.ttf")), 0, QString()));
        QCOMPARE(model.count(), ComparisonModel::MaxFonts);
        QVERIFY(!model.addError().isEmpty());
        model.remove(0);
        QVERIFY(model.canAdd());
    }

    void missingFileAfterRestart_data()
    {
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<bool>("foundAgain");
        // A font added under a name the resolver knows is found at its new place.
        QTest::newRow("catalogue font found by its name") << Runic << true;
        // An opened file under a name no font has stays missing, and says where it was.
        QTest::newRow("opened file gone") << QStringLiteral("my-draft") << false;
    }

    void missingFileAfterRestart()
    {
        QFETCH(QString, displayName);
        QFETCH(bool, foundAgain);
        const QString file = newStoreFile();
        // The font gets a path of its own, so deleting it leaves the fixture folder untouched.
        const QString path = copyOf(Runic, QStringLiteral("moving.ttf"));
        {
            UserDefaults defaults(file);
            ComparisonModel model;
            model.setPreferences(&defaults);
            QVERIFY(model.addFile(path, 0, displayName));
            defaults.waitForWrites();
        }
        // The font's file is deleted between the two stores, as if it had moved between runs.
        QVERIFY(QFile::remove(path));
        UserDefaults defaults(file);
        ComparisonModel model;
        model.setPreferences(&defaults);
        // Kept, marked, never dropped.
        QCOMPARE(model.count(), 1);
        QVERIFY(!model.data(model.index(0), ComparisonModel::AvailableRole).toBool());
        QVERIFY(model.data(model.index(0), ComparisonModel::StatusTextRole).toString().contains(QStringLiteral("moving.ttf")));
        QVERIFY(!model.canOverlay());
        // refresh can look the row up again only once a resolver is set; each row of the table
        // says whether that lookup succeeds and the status text empties.
        model.setFontResolver(m_resolver.get());
        model.refresh();
        QCOMPARE(model.data(model.index(0), ComparisonModel::AvailableRole).toBool(), foundAgain);
        QCOMPARE(model.data(model.index(0), ComparisonModel::StatusTextRole).toString().isEmpty(), foundAgain);
    }

    // The screen, opened from the View menu's command, on the application's own
    // comparison: rows in order, Alt+Down moves the current font, a row's remove
    // button takes it out, every control named.
    void screenReordersAndRemoves()
    {
        // A full application window at a fixed size on a new settings file; fonts are added
        // through the application's own comparison service.
        screens::AppWindow app(m_resources, newStoreFile(), QSize(1180, 820));
        QVERIFY(app.window);
        QVERIFY(QTest::qWaitForWindowExposed(app.window));
        ComparisonModel &comparison = app.services.comparison;
        for (const QString &name : {Gothic, Runic, Ugaritic})
            QVERIFY(comparison.addFont(name));
        app.delegate.perform(QStringLiteral("compare"), app.window);
        QQuickItem *rows = nullptr;
        // QTRY keeps retrying while the screen loads, until its list view holds the three rows.
        QTRY_VERIFY((rows = app.find(QStringLiteral("compareRows"))) && rows->property("count").toInt() == 3);
        rows->forceActiveFocus();
        rows->setProperty("currentIndex", 0);
        // Alt+Down moves the current row, Gothic, down by one, and the current index follows it to
        // 1.
        QTest::keyClick(app.window, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(names(comparison), (QStringList{Runic, Gothic, Ugaritic}));
        QCOMPARE(rows->property("currentIndex").toInt(), 1);
        // Delete removes the current row, which is still Gothic at index 1.
        QTest::keyClick(app.window, Qt::Key_Delete);
        QCOMPARE(names(comparison), (QStringList{Runic, Ugaritic}));

        // The removed row's delegate may linger a moment: the buttons of the rows left,
        // top first.
        QList<QQuickItem *> removeButtons;
        // The lambda is called again on each retry, rebuilding the list from visible buttons whose
        // row is visible too.
        QTRY_VERIFY([&] {
            removeButtons.clear();
            for (QQuickItem *button : screens::findItems(rows, QStringLiteral("removeButton")))
                if (button->isVisible() && button->parentItem() && button->parentItem()->isVisible())
                    removeButtons.append(button);
            return removeButtons.size() == 2;
        }());
        // findItems' order need not match the screen's, so sorting by scene y makes the first
        // button belong to the top row.
        std::sort(removeButtons.begin(), removeButtons.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({}).y() < b->mapToScene({}).y();
        });
        // Each named control must exist and expose a non-empty accessible name; a failure reports
        // the control's name.
        for (const QString &name : {QStringLiteral("moveUpButton"), QStringLiteral("moveDownButton"),
                                    QStringLiteral("removeButton"), QStringLiteral("addFontButton"),
                                    QStringLiteral("exportButton"), QStringLiteral("copyImageButton"),
                                    QStringLiteral("compareText"), QStringLiteral("compareSize")}) {
            QQuickItem *item = app.find(name);
            QVERIFY2(item, qPrintable(name));
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
            QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(), qPrintable(name));
        }
        // The top row is now Runic, so tapping its button leaves only Ugaritic.
        screens::tap(removeButtons.constFirst());
        QTRY_COMPARE(names(comparison), (QStringList{Ugaritic}));
    }

    void pngAtScreenScaleAndDouble_data()
    {
        QTest::addColumn<qreal>("screenScale");
        QTest::addColumn<SpecimenExporter::Scale>("scale");
        QTest::addColumn<qreal>("pixelsPerPoint");
        // With the Screen scale, pixels per point follow the screen's scale; Double gives 2 with
        // the screen at 1.
        QTest::newRow("screen at 1") << 1.0 << SpecimenExporter::Scale::Screen << 1.0;
        QTest::newRow("screen at 1.5") << 1.5 << SpecimenExporter::Scale::Screen << 1.5;
        QTest::newRow("double") << 1.0 << SpecimenExporter::Scale::Double << 2.0;
    }

    void pngAtScreenScaleAndDouble()
    {
        QFETCH(qreal, screenScale);
        QFETCH(SpecimenExporter::Scale, scale);
        QFETCH(qreal, pixelsPerPoint);
        UserDefaults defaults(newStoreFile());
        ComparisonModel model;
        model.setFontResolver(m_resolver.get());
        model.setPreferences(&defaults);
        QVERIFY(model.addFont(Gothic));
        QVERIFY(model.addFont(Runic));
        SpecimenExporter exporter;
        exporter.setComparison(&model);
        exporter.setScreenScale(screenScale);
        exporter.setScale(scale);
        exporter.render();
        const QSizeF page = SpecimenExporter::pageSize(SpecimenExporter::fromComparison(model));
        QVERIFY(page.width() >= SpecimenExporter::MinimumWidth);
        // Each side of the image is the page's size in points times pixels per point, rounded up.
        // For example, a page 401.3 pt wide at 1.5 gives 602 pixels.
        QCOMPARE(exporter.image().size(), QSize(qCeil(page.width() * pixelsPerPoint), qCeil(page.height() * pixelsPerPoint)));
        // A pixel near the ink colour shows the samples were drawn, not only the page.
        QVERIFY(hasColor(exporter.image(), SpecimenExporter::Ink));
    }

    void overlayDrawsTwoColours()
    {
        UserDefaults defaults(newStoreFile());
        ComparisonModel model;
        model.setFontResolver(m_resolver.get());
        model.setPreferences(&defaults);
        model.setText(QStringLiteral("Hamburg"));
        model.setMode(ComparisonModel::Mode::Overlay);
        QVERIFY(model.addFont(Gothic));
        // One font: rows, nothing to overlay.
        QCOMPARE(SpecimenExporter::fromComparison(model).blocks.size(), 1);
        QVERIFY(!SpecimenExporter::fromComparison(model).blocks.at(0).overlaid);
        QVERIFY(model.addFont(Runic));
        // With two fonts, the overlay is a single block holding both, noted by their names in the
        // order they were added.
        const Specimen specimen = SpecimenExporter::fromComparison(model);
        QCOMPARE(specimen.blocks.size(), 1);
        QVERIFY(specimen.blocks.at(0).overlaid);
        QCOMPARE(specimen.blocks.at(0).notes, (QStringList{Gothic, Runic}));
        const QImage image = SpecimenExporter::renderImage(specimen, 1);
        // The two overlaid fonts come out in two colours, and both must appear in the image drawn
        // at 1 pixel per point.
        QVERIFY(hasColor(image, QColor(0, 102, 221)));
        QVERIFY(hasColor(image, QColor(221, 34, 68)));
    }

    void pdfNamesTheFonts()
    {
        UserDefaults defaults(newStoreFile());
        ComparisonModel model;
        model.setFontResolver(m_resolver.get());
        model.setPreferences(&defaults);
        model.setText(QStringLiteral("Hamburg"));
        for (const QString &name : {Gothic, Runic, Ugaritic})
            QVERIFY(model.addFont(name));
        model.setFeatures(1, {QStringLiteral("liga=0")});
        const Specimen specimen = SpecimenExporter::fromComparison(model);
        const QByteArray pdf = SpecimenExporter::renderPdf(specimen);
        QVERIFY(pdf.startsWith("%PDF"));
        // The PDF is written to a file because the poppler tools read from a path.
        const QString path = m_dir.filePath(QStringLiteral("comparison.pdf"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(pdf);
        out.close();

        const auto info = poppler(QStringLiteral("pdfinfo"), {path});
        // Without pdfinfo, the test is skipped rather than failed.
        if (!info)
            QSKIP("poppler-utils is not installed");
        QVERIFY2(info->contains(QRegularExpression(QStringLiteral("Pages: +1\n"))), qPrintable(*info));
        // The page is the specimen's own size, in points.
        const QSizeF page = SpecimenExporter::pageSize(specimen);
        QVERIFY2(info->contains(QRegularExpression(
                     QStringLiteral("Page size: +%1 x %2 pts").arg(page.width()).arg(page.height()))),
                 qPrintable(*info));
        // Read as characters, not ligature glyphs ("ﬀ").
        const QString text = poppler(QStringLiteral("pdftotext"), {path, QStringLiteral("-")})
                                 .value_or(QString())
                                 .normalized(QString::NormalizationForm_KC);
        // Each font's name, and the note for the second font's feature, must come out as text that
        // can be read back.
        for (const QString &name : {Gothic, Runic, Ugaritic})
            QVERIFY2(text.contains(name), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("liga off")), qPrintable(text));
        // The samples are outlines, not pictures: the file holds no image at all.
        const QString images = poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).value_or(QString());
        QCOMPARE(images.trimmed().split(u'\n').size(), 2); // the list's two header lines
    }

    void pdfSaveAsksBeforeReplacing()
    {
        // A file already sits at the save path, holding bytes that must survive the first save.
        const QString path = m_dir.filePath(QStringLiteral("taken.pdf"));
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("mine");
        existing.close();

        ShareTargets targets;
        ShareActions actions;
        actions.setTargets(&targets);
        actions.setImage(QImage(4, 4, QImage::Format_ARGB32));
        actions.setDocument(QByteArrayLiteral("%PDF-1.4 specimen"));
        actions.setFileBaseName(QStringLiteral("scriva-comparison"));
        // The default file name takes its extension from the format: PNG at first, PDF after
        // setFormat.
        QVERIFY(actions.savePath().endsWith(QStringLiteral("scriva-comparison.png")));
        actions.setFormat(ShareActions::Format::Pdf);
        QVERIFY(actions.savePath().endsWith(QStringLiteral("scriva-comparison.pdf")));
        actions.setSavePath(path);
        // Saving to a taken path only sets replacePending; keepExisting then leaves the old bytes
        // in place.
        actions.save();
        QVERIFY(actions.replacePending());
        actions.keepExisting();
        QFile check(path);
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), QByteArrayLiteral("mine"));
        check.close();
        // A second save asks again, and replace then writes the document and reports Saved.
        actions.save();
        actions.replace();
        QCOMPARE(actions.outcome(), ShareActions::Outcome::Saved);
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), QByteArrayLiteral("%PDF-1.4 specimen"));
    }
};

int main(int argc, char *argv[])
{
    // The application is built by hand rather than with QTEST_MAIN, so English translations are
    // installed before any test compares a text.
    QGuiApplication app(argc, argv);
    installTranslations(app, QLocale(QLocale::English));
    ComparisonTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "comparisontest.moc"
