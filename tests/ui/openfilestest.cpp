/*
 * Drives the real app window, built by AppWindow from a temporary resource folder, through the two
 * ways files come in: synthetic drag-and-drop events, and the Open and Open Folder dialogs reached
 * through the delegate's perform(). Each case counts the delegate's filesOpened signal with a
 * QSignalSpy and compares the paths it carries. Where a drop has files to report, the test reads
 * the OpenFilesController found under the window, then taps the banner's dismiss button and waits
 * for the banner to go. All fixture files live in one QTemporaryDir, made once in initTestCase()
 * and shared by every case.
 */
#include "app/openfilescontroller.h"
#include "app/translations.h"
#include "core/fontfixtures.h"
#include "ui/screentestsupport.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Links the statically built QML module in, so that the engine can resolve the app's QML imports
// when Main.qml loads.
Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

using namespace screens;

// Files coming in through the window: dropped on it, or chosen in File > Open...'s
// dialogs. Either way they reach the delegate's openFiles() once.
class OpenFilesTest : public QObject
{
    Q_OBJECT

private:
    // Lives for the whole test case, so the fixture paths below stay valid in every row.
    QTemporaryDir m_dir;
    QString m_resources;
    QString m_font;
    QString m_folder;
    QString m_archive;
    QString m_notes;
    // Numbers the defaults files: the first window gets defaults1.ini, the second defaults2.ini,
    // and so on, so no window reads settings that an earlier case wrote.
    int m_windows = 0;

    std::unique_ptr<AppWindow> makeWindow()
    {
        auto window = std::make_unique<AppWindow>(
            m_resources, m_dir.filePath(QStringLiteral("defaults%1.ini").arg(++m_windows)), QSize(1180, 820));
        return window;
    }

    // Drags the URLs over the window's middle and drops them there; whether the
    // window took the drag.
    static bool drop(QQuickWindow *window, const QList<QUrl> &urls)
    {
        QMimeData data;
        data.setUrls(urls);
        const QPoint middle(window->width() / 2, window->height() / 2);
        QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &enter);
        // A window that refuses the enter event is never sent the drop, as in a real drag, so a
        // refusal returns false before any drop happens.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &dropped);
        return dropped.isAccepted();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // English is installed so the message words compared in dropped() match the translated
        // text.
        installTranslations(*QCoreApplication::instance(), QLocale(QLocale::English));
        QVERIFY(m_dir.isValid());
        m_resources = m_dir.filePath(QStringLiteral("resources"));
        QVERIFY(makeResourceFolder(m_resources, fixtureCatalogue(), fixtureFonts));
        m_font = m_dir.filePath(QStringLiteral("Lato-Regular.ttf"));
        QVERIFY(QFile::copy(fixtures::resourceFont(QStringLiteral("Lato-Regular.ttf")), m_font));
        m_folder = m_dir.filePath(QStringLiteral("Family"));
        QVERIFY(QDir().mkpath(m_folder));
        m_archive = m_dir.filePath(QStringLiteral("family.zip"));
        // A small file with a .zip name, four set bytes followed by 60 zero bytes; the rows below
        // only expect its path to be passed on.
        QVERIFY(fixtures::writeFile(m_archive, QByteArray("PK\x03\x04", 4) + QByteArray(60, '\0')));
        m_notes = m_dir.filePath(QStringLiteral("notes.txt"));
        // A readable file that is neither a font, a folder nor an archive, so it is reported and
        // left out.
        QVERIFY(fixtures::writeFile(m_notes, "not a font\n"));
    }

    void dropped_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QStringList>("opened");
        // Words the message must hold; empty: no message.
        QTest::addColumn<QStringList>("message");
        QTest::newRow("a font, a folder and an archive")
            << QList<QUrl>{QUrl::fromLocalFile(m_font), QUrl::fromLocalFile(m_folder), QUrl::fromLocalFile(m_archive)}
            << QStringList{m_font, m_folder, m_archive} << QStringList{};
        // gone.otf is never created, so it is reported as missing, and no filesOpened is emitted
        // because nothing is usable.
        QTest::newRow("nothing usable")
            << QList<QUrl>{QUrl::fromLocalFile(m_notes), QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("gone.otf")))}
            << QStringList{}
            << QStringList{"Nothing to open", "notes.txt: not a font, a folder or a .zip archive",
                           "gone.otf: it is no longer there"};
        QTest::newRow("a font beside a text file")
            << QList<QUrl>{QUrl::fromLocalFile(m_notes), QUrl::fromLocalFile(m_font)} << QStringList{m_font}
            << QStringList{"Left out", "notes.txt"};
        // The address is only reported, while the local font beside it still opens; the drag is
        // taken because one URL is a local file.
        QTest::newRow("a web address beside a font")
            << QList<QUrl>{QUrl(QStringLiteral("https://fonts.example/Lato.ttf")), QUrl::fromLocalFile(m_font)}
            << QStringList{m_font} << QStringList{"https://fonts.example/Lato.ttf: not a file on this computer"};
    }
    void dropped()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QStringList, opened);
        QFETCH(QStringList, message);
        const auto app = makeWindow();
        QVERIFY(app->window && QTest::qWaitForWindowExposed(app->window));
        QSignalSpy filesOpened(&app->delegate, &AppDelegate::filesOpened);

        QVERIFY(drop(app->window, urls));
        // An empty opened list means no signal at all, never a signal with an empty list.
        QCOMPARE(filesOpened.count(), opened.isEmpty() ? 0 : 1);
        if (!opened.isEmpty())
            QCOMPARE(filesOpened.constFirst().constFirst().toStringList(), opened);
        QQuickItem *banner = app->find(QStringLiteral("openMessage"));
        // The banner appears exactly when some input was refused, whether or not anything opened.
        QCOMPARE(banner != nullptr, !message.isEmpty());
        if (!banner)
            return;
        // The message text is read from the controller rather than the banner item.
        auto *controller = app->window->findChild<OpenFilesController *>();
        QVERIFY(controller);
        for (const QString &words : std::as_const(message))
            QVERIFY2(controller->message().contains(words), qPrintable(controller->message()));
        tap(app->find(QStringLiteral("openMessageDismiss")));
        // QTRY polls, because the banner can take time to leave after the tap.
        QTRY_VERIFY(!app->find(QStringLiteral("openMessage")));
    }

    // A drag of nothing from this computer is not taken.
    void remoteOnlyDragIsRefused()
    {
        const auto app = makeWindow();
        QVERIFY(app->window && QTest::qWaitForWindowExposed(app->window));
        // Only web addresses: the enter or the drop is refused, so drop() returns false.
        QVERIFY(!drop(app->window, {QUrl(QStringLiteral("https://fonts.example/Lato.ttf"))}));
    }

    void openDialogs_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("chosenProperty");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("Open...: several files") << "open" << "openFileDialog" << "selectedFile" << "font";
        QTest::newRow("Open Folder...") << "openFolder" << "openFolderDialog" << "selectedFolder" << "folder";
    }
    void openDialogs()
    {
        QFETCH(QString, command);
        QFETCH(QString, dialog);
        QFETCH(QString, chosenProperty);
        QFETCH(QString, chosen);
        const auto app = makeWindow();
        QVERIFY(app->window && QTest::qWaitForWindowExposed(app->window));
        QSignalSpy filesOpened(&app->delegate, &AppDelegate::filesOpened);

        app->delegate.perform(command, app->window);
        QObject *fileDialog = nullptr;
        // Polled, because the dialog object may appear only after perform() runs.
        QTRY_VERIFY((fileDialog = app->window->findChild<QObject *>(dialog)));
        QTRY_VERIFY(fileDialog->property("visible").toBool());
        if (command == u"open") {
            // FileDialog.OpenFiles, with fonts and archives first among the filters.
            QCOMPARE(fileDialog->property("fileMode").toInt(), 1);
            const QStringList filters = fileDialog->property("nameFilters").toStringList();
            QVERIFY2(filters.value(0).contains(QStringLiteral("*.woff2")) && filters.value(0).contains(QStringLiteral("*.zip")),
                     qPrintable(filters.join(u',')));
        }

        // Qt 6.4's own file dialog takes no file set from outside (selectedFile) on
        // accept(): the file dialog is checked for its set-up only.
        if (chosen != u"folder")
            return;
        const QString path = m_folder;
        // Sets selectedFolder to the folder's URL, then accept() must send that path to
        // filesOpened once.
        QVERIFY(fileDialog->setProperty(chosenProperty.toLatin1(), QUrl::fromLocalFile(path)));
        QVERIFY(QMetaObject::invokeMethod(fileDialog, "accept"));
        QTRY_COMPARE(filesOpened.count(), 1);
        QCOMPARE(filesOpened.constFirst().constFirst().toStringList(), QStringList{path});
    }

    // File > Open... and Open Folder... lead the File menu, Open with Ctrl+O.
    void menuCommands()
    {
        // Built without a keyboard-avoidance object or a window; menuCommands() is read only as
        // data.
        AppDelegate delegate(nullptr, nullptr);
        const QVariantList commands = delegate.menuCommands(QStringLiteral("file"));
        // Needs two entries before the first two are indexed.
        QVERIFY(commands.size() >= 2);
        QCOMPARE(commands.at(0).toMap().value(QStringLiteral("command")).toString(), QStringLiteral("open"));
        QCOMPARE(commands.at(0).toMap().value(QStringLiteral("shortcut")).toString(), QStringLiteral("Ctrl+O"));
        QCOMPARE(commands.at(1).toMap().value(QStringLiteral("command")).toString(), QStringLiteral("openFolder"));
    }
};

QTEST_MAIN(OpenFilesTest)
#include "openfilestest.moc"
