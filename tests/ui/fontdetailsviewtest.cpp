/*
 * Tests the font details screen: FontDetailsViewModel reads one face of a font file in the
 * background and shows it as labelled rows grouped in sections, and the QML FontDetailsView shows
 * those rows. Each case sets the face index before the path, because setting the path starts the
 * read: status is Reading at once, then Ready or Failed. waitUntilRead polls for that change, and
 * valueOf looks up a row's value by its label text. fcScan runs fc-scan in its own process, so the
 * model's names are checked against how fontconfig reads the same face. Files a case builds are
 * written into m_dir, which lives as long as the test object.
 */
#include "app/translations.h"
#include "core/fontfixtures.h"
#include "ui/screentestsupport.h"

#include "screens/details/fontdetailsviewmodel.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Links in the Scriva QML module, so the inline QML in the view test can import Scriva and
// FontDetailsView.
Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

namespace {

// The model's value under a label, or empty.
QString valueOf(const FontDetailsViewModel &model, const QString &label)
{
    // Scans the rows in order, so with a duplicate label the first row wins. With no match the
    // result is empty, and any comparison with a real value then fails.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        if (index.data(FontDetailsViewModel::LabelRole).toString() == label)
            return index.data(FontDetailsViewModel::ValueRole).toString();
    }
    return {};
}

// What a new fc-scan process reads of one face: family, style and PostScript name.
QStringList fcScan(const QString &path, int face)
{
    // Asks for one line per face: index, first family, first style and PostScript name, joined by
    // '|'. The escaped backslash-n reaches fc-scan as its own newline escape.
    const QStringList lines = fixtures::runTool(
        QStringLiteral("fc-scan"), {QStringLiteral("--format=%{index}|%{family[0]}|%{style[0]}|%{postscriptname}\\n"), path});
    for (const QString &line : lines) {
        // The first field is the face index. The rest, split on '|', is [family, style, PostScript
        // name]; "1|Lato|Bold|Lato-Bold" for face 1 gives three entries.
        if (line.section(u'|', 0, 0).toInt() == face)
            return line.section(u'|', 1).split(u'|');
    }
    // No face with that index gives an empty list, which the caller's size check of 3 rejects.
    return {};
}

bool waitUntilRead(FontDetailsViewModel &model)
{
    // qWaitFor runs the event loop while it polls, so the read's result can be delivered. It
    // returns true on Ready and Failed alike, and false if the model is still Reading after 60
    // seconds.
    return QTest::qWaitFor([&] { return model.status() != FontDetailsViewModel::Status::Reading; }, 60000);
}

} // namespace

class FontDetailsViewTest : public QObject
{
    Q_OBJECT

private:
    // Files written here by the _data functions must last through every row that uses them, so the
    // directory belongs to the test object and not to one case.
    QTemporaryDir m_dir;

    // Returns the written path, or an empty string if writing failed; that empty path then reaches
    // the model as the row's file.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        return fixtures::writeFile(path, bytes) ? path : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // English translations make the labels and verdict texts compared below match exactly.
        installTranslations(*QCoreApplication::instance(), QLocale(QLocale::English));
        QVERIFY(m_dir.isValid());
    }

    // Columns: the file, the zero-based face to read, text the Format value must contain (in any
    // case), and the expected Face value, which is empty for a file with one face.
    void namesAsFontconfigReadsThem_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("face");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("faceOf");

        const QByteArray regular = fixtures::readAll(fixtures::resourceFont(QStringLiteral("Lato-Regular.ttf")));
        const QByteArray bold = fixtures::readAll(fixtures::resourceFont(QStringLiteral("Lato-Bold.ttf")));
        QTest::newRow("TrueType") << fixtures::resourceFont(QStringLiteral("Lato-Regular.ttf")) << 0 << "TrueType"
                                  << "";
        QTest::newRow("OpenType with CFF outlines") << fixtures::resourceFont(QStringLiteral("BebasNeueRegular.otf"))
                                                    << 0 << "OpenType (CFF)" << "";
        // A collection of the regular and bold Lato faces. Index 1 is the second face, which the
        // model shows one-based as "2 of 2".
        QTest::newRow("second face of a collection")
            << write(QStringLiteral("Lato.ttc"), fixtures::makeCollection({regular, bold})) << 1 << "collection"
            << "2 of 2";
    }
    void namesAsFontconfigReadsThem()
    {
        QFETCH(QString, path);
        QFETCH(int, face);
        QFETCH(QString, format);
        QFETCH(QString, faceOf);

        FontDetailsViewModel model;
        // The tester checks, on every signal, that the rows the model adds stay consistent with
        // its indexes.
        QAbstractItemModelTester tester(&model);
        QSignalSpy status(&model, &FontDetailsViewModel::statusChanged);
        model.setFaceIndex(face);
        model.setFilePath(path);
        // Checked before any event loop turn: the read has started, and the title already comes
        // from the file name alone.
        QCOMPARE(model.status(), FontDetailsViewModel::Status::Reading);
        QCOMPARE(model.title(), QFileInfo(path).fileName());
        QVERIFY(waitUntilRead(model));
        QCOMPARE(model.status(), FontDetailsViewModel::Status::Ready);
        QCOMPARE(model.error(), QString());

        // fontconfig's own reading of the same face in a separate process is the reference for the
        // three names below.
        const QStringList scanned = fcScan(path, face);
        QCOMPARE(scanned.size(), 3);
        QCOMPARE(valueOf(model, QStringLiteral("Family")), scanned.at(0));
        QCOMPARE(valueOf(model, QStringLiteral("Style")), scanned.at(1));
        QCOMPARE(valueOf(model, QStringLiteral("PostScript name")), scanned.at(2));
        QVERIFY2(valueOf(model, QStringLiteral("Format")).contains(format, Qt::CaseInsensitive),
                 qPrintable(valueOf(model, QStringLiteral("Format"))));
        QCOMPARE(valueOf(model, QStringLiteral("Face")), faceOf);
        QCOMPARE(valueOf(model, QStringLiteral("File name")), QFileInfo(path).fileName());
        // The glyph count is shown in locale format, so it is parsed back with the locale.
        // Anything that is not a number parses as 0 and fails the check.
        QVERIFY(QLocale().toInt(valueOf(model, QStringLiteral("Glyphs"))) > 100);
        // The fonts are not installed in this test's fontconfig.
        QCOMPARE(valueOf(model, QStringLiteral("Verdict")), QStringLiteral("A sound font, not installed yet."));
        // Every section heads its first row only; the copied text holds every row.
        const QString text = model.text();
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row);
            QVERIFY(text.contains(index.data(FontDetailsViewModel::LabelRole).toString() + QStringLiteral(": ")
                                  + index.data(FontDetailsViewModel::ValueRole).toString()));
            // A row starts a section when it is row 0 or when its section differs from the row
            // above it.
            const bool first = row == 0
                || model.index(row - 1).data(FontDetailsViewModel::SectionRole) != index.data(FontDetailsViewModel::SectionRole);
            QCOMPARE(index.data(FontDetailsViewModel::FirstInSectionRole).toBool(), first);
        }
    }

    // An empty error column only requires some error text; a non-empty one must match exactly.
    void failures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("face");
        QTest::addColumn<QString>("error");
        QTest::newRow("not a font") << write(QStringLiteral("notes.ttf"), QByteArray("just some text\n").repeated(20))
                                    << 0 << "";
        // Lato-Regular.ttf holds a single face, so asking for index 3 must fail with a message
        // naming both numbers.
        QTest::newRow("no such face") << fixtures::resourceFont(QStringLiteral("Lato-Regular.ttf")) << 3
                                      << "This file has no face 3: it holds 1.";
        // This path in m_dir is never written, so the file does not exist.
        QTest::newRow("gone") << m_dir.filePath(QStringLiteral("gone.ttf")) << 0 << "";
    }
    void failures()
    {
        QFETCH(QString, path);
        QFETCH(int, face);
        QFETCH(QString, error);
        FontDetailsViewModel model;
        model.setFaceIndex(face);
        model.setFilePath(path);
        QVERIFY(waitUntilRead(model));
        QCOMPARE(model.status(), FontDetailsViewModel::Status::Failed);
        // A failed read leaves no rows at all, not partial ones.
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!model.error().isEmpty());
        if (!error.isEmpty())
            QCOMPARE(model.error(), error);
    }

    // A reading overtaken by another file shows the later file only.
    void laterFileWins()
    {
        FontDetailsViewModel model;
        model.setFilePath(fixtures::resourceFont(QStringLiteral("Lato-Regular.ttf")));
        model.setFilePath(fixtures::resourceFont(QStringLiteral("Lato-Bold.ttf")));
        QVERIFY(waitUntilRead(model));
        QCOMPARE(valueOf(model, QStringLiteral("PostScript name")), QStringLiteral("Lato-Bold"));
        // Waits a little longer so that a late result from the first read, if one arrived, would
        // have replaced the rows before the second check.
        QTest::qWait(50);
        QCOMPARE(valueOf(model, QStringLiteral("PostScript name")), QStringLiteral("Lato-Bold"));
    }

    // The view: each value a read-only, selectable text reached with Tab, named for
    // a screen reader by its label.
    void viewValuesAreSelectableAndReachable()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        // A phone-sized window holding only the view, named "view" so it can be found by object
        // name.
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Scriva\n"
                          "ApplicationWindow { width: 390; height: 844; visible: true\n"
                          "  FontDetailsView { objectName: \"view\"; anchors.fill: parent } }",
                          QUrl(QStringLiteral("qrc:/test/Window.qml")));
        // Owns the created window, so it is destroyed at the end of the case.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *window = qobject_cast<QQuickWindow *>(root.get());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QQuickItem *view = screens::findItems(window->contentItem(), QStringLiteral("view")).value(0);
        QVERIFY(view);
        view->setProperty("filePath", fixtures::resourceFont(QStringLiteral("Lato-Regular.ttf")));
        // The view makes its own model; setting filePath on the view is what starts the read.
        auto *model = view->property("viewModel").value<FontDetailsViewModel *>();
        QVERIFY(model && waitUntilRead(*model));
        // Delegates appear after the model is ready, so this waits until there is one value item
        // per row.
        QTRY_COMPARE(screens::findItems(view, QStringLiteral("detailsValue")).size(), model->rowCount());

        const QList<QQuickItem *> values = screens::findItems(view, QStringLiteral("detailsValue"));
        for (QQuickItem *value : values) {
            QVERIFY(value->property("readOnly").toBool());
            QVERIFY(value->property("selectByMouse").toBool());
            QVERIFY(value->activeFocusOnTab());
        }
        // The first row is Family: a screen reader gets the label as the value's name and the
        // value itself as its description.
        QAccessibleInterface *first = QAccessible::queryAccessibleInterface(values.constFirst());
        QVERIFY(first);
        QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Family"));
        QCOMPARE(first->text(QAccessible::Description), QStringLiteral("Lato"));

        // Pictures to look at, where asked for: SCRIVA_SCREENSHOTS=<folder>.
        if (const QString folder = qEnvironmentVariable("SCRIVA_SCREENSHOTS"); !folder.isEmpty()) {
            for (const QSize size : {QSize(390, 844), QSize(1180, 820)}) {
                window->resize(size);
                // Waits for the layout to follow the resize, then a short while for rendering,
                // before the grab.
                QTRY_COMPARE(view->width(), qreal(size.width()));
                QTest::qWait(200);
                window->grabWindow().save(QStringLiteral("%1/details-%2x%3.png").arg(folder).arg(size.width()).arg(size.height()));
            }
            // Back to phone size, so the Tab check below runs on the same layout whatever the
            // environment variable says.
            window->resize(390, 844);
        }

        // Tab goes from value to value down the page.
        values.constFirst()->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_VERIFY(values.at(1)->hasActiveFocus());
        // Ctrl+A in the focused value must select the whole value, matching row 1 of the model.
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(values.at(1)->property("selectedText").toString(), model->index(1).data(FontDetailsViewModel::ValueRole).toString());
    }
};

QTEST_MAIN(FontDetailsViewTest)
#include "fontdetailsviewtest.moc"
