#include "app/translations.h"
#include "fonts/interfacefont.h"
#include "fonts/interfacefontcopy.h"
#include "ui/screentestsupport.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

using namespace screens;

// Emoji typed in the interface's own fields come in colour; letters, and
// symbols shown as text by default, in the interface's family as before.
class TypedEmojiTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTranslations(*QCoreApplication::instance(), QLocale(QLocale::English)); }
    void emojiInColourInFields();
};

namespace {

// The family that draws each character of text in a field of this font, one
// entry a character (surrogate pairs as one).
QStringList drawingFamilies(const QFont &font, const QString &text)
{
    QStringList families;
    for (char32_t c : text.toUcs4()) {
        QTextLayout layout(QString::fromUcs4(&c, 1), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QStringList runs;
        for (const QGlyphRun &run : layout.glyphRuns())
            runs.append(run.rawFont().familyName());
        families.append(runs.join(u'+'));
    }
    return families;
}

} // namespace

void TypedEmojiTest::emojiInColourInFields()
{
    const QString emoji = InterfaceFont::colourEmojiFamily();
    if (emoji.isEmpty())
        QSKIP("no colour emoji font on this machine (scripts/deps.sh installs one)");
    QTemporaryDir dir;
    const QString resources = dir.filePath(QStringLiteral("resources"));
    QVERIFY(makeResourceFolder(resources, fixtureCatalogue(), fixtureFonts));

    // As the app does: the copies made and handed to fontconfig before Qt reads
    // fonts, then the application font set before the window is made.
    const QString family = InterfaceFont::systemFamily();
    InterfaceFont::Copies copies(dir.filePath(QStringLiteral("interface-font")));
    copies.prepare(family);
    QCOMPARE(copies.families().size(), 2); // the copies, then the colour emoji family
    QFont font = QGuiApplication::font();
    font.setFamilies(copies.families());
    QGuiApplication::setFont(font);

    AppWindow app(resources, dir.filePath(QStringLiteral("defaults.ini")), {390, 844});
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QQuickItem *search = app.find(QStringLiteral("searchField"));
    QVERIFY(search);

    const QString copy = InterfaceFontCopy::family(family);
    const QString typed = QStringLiteral("A\U0001F600\U0001F99C\U0001F355\u2764");
    const QStringList expected{copy, emoji, emoji, emoji, copy};

    // The catalogue's search field, a plain text input.
    search->setProperty("text", typed);
    QCOMPARE(drawingFamilies(search->property("font").value<QFont>(), typed), expected);
    search->setProperty("text", QString());

    // The pack's preview field, a control.
    QQuickItem *card = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (card = app.find(QStringLiteral("packCard"))) != nullptr; }));
    tap(card);
    QQuickItem *field = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (field = app.find(QStringLiteral("previewTextField"))) != nullptr; }));
    field->setProperty("text", typed);
    QCOMPARE(drawingFamilies(field->property("font").value<QFont>(), typed), expected);
}

QTEST_MAIN(TypedEmojiTest)
#include "typedemojitest.moc"
