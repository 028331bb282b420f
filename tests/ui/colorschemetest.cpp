/*
 * Checks how ColorScheme chooses between dark and light. A table runs darkFor over theme names and
 * over whether the desktop is dark. A second test first points the style at a configuration file
 * and then sets the environment variable, showing that themeSetting reads the variable before the
 * file. Both variables belong to the whole process, so cleanup clears them after each test
 * function.
 */
#include "platform/quick/colorscheme.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

// The appearance of the screens drawn without controls follows the theme that the
// controls' Material style takes from the same settings.
class ColorSchemeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function; otherwise a variable set by one test would spoil the empty
    // setting the next one expects at its start.
    void cleanup()
    {
        qunsetenv("QT_QUICK_CONTROLS_MATERIAL_THEME");
        qunsetenv("QT_QUICK_CONTROLS_CONF");
    }

    void themeNames_data()
    {
        QTest::addColumn<QByteArray>("theme");
        QTest::addColumn<bool>("systemDark");
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << QByteArray("Dark") << false << true;
        QTest::newRow("dark in any case") << QByteArray("dARK") << false << true;
        QTest::newRow("light") << QByteArray("Light") << true << false;
        QTest::newRow("system, dark desktop") << QByteArray("System") << true << true;
        QTest::newRow("system, light desktop") << QByteArray("system") << false << false;
        // An absent name and an unknown one both give light, even when the desktop is dark.
        QTest::newRow("none") << QByteArray() << true << false;
        QTest::newRow("unknown") << QByteArray("Midnight") << true << false;
    }

    void themeNames()
    {
        QFETCH(QByteArray, theme);
        QFETCH(bool, systemDark);
        QFETCH(bool, dark);
        QCOMPARE(ColorScheme::darkFor(theme, systemDark), dark);
    }

    // The environment first, as the style reads it, then the configuration file.
    void settingFromEnvironmentThenFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString conf = dir.filePath(QStringLiteral("qtquickcontrols2.conf"));
        QFile file(conf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Controls]\nStyle=Material\n\n[Material]\nTheme=Dark\n");
        file.close();

        QCOMPARE(ColorScheme::themeSetting(), QByteArray());
        qputenv("QT_QUICK_CONTROLS_CONF", QFile::encodeName(conf));
        QCOMPARE(ColorScheme::themeSetting(), QByteArray("Dark"));
        QVERIFY(ColorScheme().isDark());
        // The variable wins over the file's Dark, and a new ColorScheme follows it.
        qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Light");
        QCOMPARE(ColorScheme::themeSetting(), QByteArray("Light"));
        QVERIFY(!ColorScheme().isDark());
    }
};

QTEST_MAIN(ColorSchemeTest)
#include "colorschemetest.moc"
