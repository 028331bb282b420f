/*
 * Checks FontInspector against real font files and against fontconfig. The rows cover TrueType,
 * CFF-outlined OpenType, a collection built from two fonts, WOFF and WOFF2 wrappers, and a Unicode
 * file name. Each face's family, style, PostScript name and languages must equal what a separate
 * fc-scan process reports. Other tests read the name-table texts and layout features of one font,
 * map feature tags to names, and inspect a variable font if fontconfig lists one. A last test
 * confirms that non-font bytes give an error, no faces and an Unknown format.
 */
#include "fontfixtures.h"
#include "openfilefixtures.h"

#include "fonts/fontdetails.h"

#include <QTemporaryDir>
#include <QTest>

#include <fontconfig/fontconfig.h>

namespace {

// What a new fc-scan process reports of each face of a file, one line per face
// (named instances of a variable font left out).
QStringList fcScan(const QString &path)
{
    QStringList faces;
    const QStringList lines = fixtures::runTool(
        QStringLiteral("fc-scan"),
        {QStringLiteral("--format=%{index}|%{family[0]}|%{style[0]}|%{postscriptname}|%{lang}\\n"), path});
    for (const QString &line : lines) {
        // fontconfig puts the named-instance number in the upper 16 bits of the index, so an index
        // of 0x10000 or more is an instance, not a face of its own.
        if (line.section(u'|', 0, 0).toInt() >= 0x10000)
            continue;
        // %{lang} prints the language set with | between tags, so everything from the fifth field
        // on is the list; it is sorted here, while asScanned joins face.languages as given, so
        // those must already be sorted.
        QStringList languages = line.section(u'|', 4).split(u'|');
        languages.sort();
        // Keeps family, style and PostScript name, dropping the index, to match asScanned's
        // layout.
        faces.append(line.section(u'|', 1, 3) + u'|' + languages.join(u'|'));
    }
    return faces;
}

QString asScanned(const FaceDetails &face)
{
    // Same family|style|PostScript name|languages layout that fcScan builds, so a face compares as
    // one string.
    return QStringList{face.family, face.style, face.postScriptName, face.languages.join(u'|')}.join(u'|');
}

// A variable font fontconfig knows of, or empty.
QString variableFont()
{
    // Lists fonts marked variable in fontconfig's current configuration and takes the file of the
    // first one.
    FcPattern *pattern = FcPatternBuild(nullptr, FC_VARIABLE, FcTypeBool, FcTrue, nullptr);
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, pattern, objects);
    QString path;
    FcChar8 *file = nullptr;
    if (fonts && fonts->nfont > 0 && FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &file) == FcResultMatch)
        path = QString::fromUtf8(reinterpret_cast<const char *>(file));
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return path;
}

} // namespace

class FontDetailsTest : public QObject
{
    Q_OBJECT

private:
    // Holds the fonts the rows write at test time, and is removed together with the test object.
    QTemporaryDir m_dir;

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        return fixtures::writeFile(path, bytes) ? path : QString();
    }

private Q_SLOTS:
    void details_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FontFormat::Kind>("format");
        QTest::addColumn<QString>("outlines");
        QTest::addColumn<QStringList>("postScriptNames");

        const QByteArray regular = fixtures::readAll(fixtures::resourceFont(QStringLiteral("Lato-Regular.ttf")));
        const QByteArray bold = fixtures::readAll(fixtures::resourceFont(QStringLiteral("Lato-Bold.ttf")));
        QTest::newRow("TrueType") << fixtures::resourceFont(QStringLiteral("Lato-Regular.ttf"))
                                  << FontFormat::Kind::TrueType << QStringLiteral("TrueType")
                                  << QStringList{QStringLiteral("Lato-Regular")};
        QTest::newRow("OpenType with CFF outlines")
            << fixtures::resourceFont(QStringLiteral("BebasNeueRegular.otf")) << FontFormat::Kind::OpenTypeCff
            << QStringLiteral("CFF") << QStringList{QStringLiteral("BebasNeueRegular")};
        // Two single fonts joined into one collection in order, so face 0 is the regular and face
        // 1 the bold.
        QTest::newRow("collection") << write(QStringLiteral("Lato.ttc"), fixtures::makeCollection({regular, bold}))
                                    << FontFormat::Kind::Collection << QStringLiteral("TrueType")
                                    << QStringList{QStringLiteral("Lato-Regular"), QStringLiteral("Lato-Bold")};
        QTest::newRow("WOFF") << write(QStringLiteral("Lato-Regular.woff"), openfixtures::makeWoff(regular))
                              << FontFormat::Kind::Woff << QStringLiteral("TrueType")
                              << QStringList{QStringLiteral("Lato-Regular")};
        QTest::newRow("WOFF2") << write(QStringLiteral("BebasNeue.woff2"), openfixtures::makeWoff2(fixtures::readAll(
                                      fixtures::resourceFont(QStringLiteral("BebasNeueRegular.otf")))))
                               << FontFormat::Kind::Woff2 << QStringLiteral("CFF")
                               << QStringList{QStringLiteral("BebasNeueRegular")};
        QTest::newRow("name with spaces and Unicode")
            << write(QStringLiteral("Läto Ünïcode ñ 字体.ttf"), regular) << FontFormat::Kind::TrueType
            << QStringLiteral("TrueType") << QStringList{QStringLiteral("Lato-Regular")};
    }

    void details()
    {
        QFETCH(QString, path);
        QFETCH(FontFormat::Kind, format);
        QFETCH(QString, outlines);
        QFETCH(QStringList, postScriptNames);

        // inspect must succeed and report the file's own name and size alongside the detected
        // format.
        const FontDetails details = FontInspector::inspect(path);
        QVERIFY2(details.error.isEmpty(), qPrintable(details.error));
        QCOMPARE(details.fileName, QFileInfo(path).fileName());
        QCOMPARE(details.fileSize, QFileInfo(path).size());
        QCOMPARE(details.format, format);

        // Names and languages as fontconfig's own tool reads them, face by face.
        const QStringList scanned = fcScan(path);
        QCOMPARE(details.faces.size(), postScriptNames.size());
        // The inspector and fc-scan must both see exactly the expected number of faces, so a face
        // lost on either side is caught before the face-by-face comparison.
        QCOMPARE(scanned.size(), postScriptNames.size());
        for (qsizetype i = 0; i < details.faces.size(); ++i) {
            const FaceDetails &face = details.faces[i];
            // Faces come in file order, each carrying its index within the file.
            QCOMPARE(face.index, int(i));
            QCOMPARE(face.postScriptName, postScriptNames[i]);
            QCOMPARE(asScanned(face), scanned[i]);
            QCOMPARE(face.outlines, outlines);
            QVERIFY(face.glyphCount > 0);
            QVERIFY(!face.fullName.isEmpty());
            QVERIFY(face.version.startsWith(u"Version "));
            QVERIFY(!face.revision.isEmpty());
            QVERIFY(!face.copyright.isEmpty());
            // None of these rows is a variable font, so there are no axes, and every one has
            // layout features.
            QVERIFY(face.axes.isEmpty());
            QVERIFY(!face.features.isEmpty());
        }
    }

    // Texts read from the name table of one known font; the licence URL only needs to look like a
    // web address.
    void textsOfTheNameTable()
    {
        const FontDetails details = FontInspector::inspect(fixtures::resourceFont(QStringLiteral("Lato-Regular.ttf")));
        QCOMPARE(details.faces.size(), 1);
        const FaceDetails &face = details.faces.constFirst();
        QCOMPARE(face.family, QStringLiteral("Lato"));
        QCOMPARE(face.style, QStringLiteral("Regular"));
        QCOMPARE(face.fullName, QStringLiteral("Lato Regular"));
        QVERIFY2(face.copyright.contains(u"Lukasz Dziedzic"), qPrintable(face.copyright));
        QVERIFY2(face.licence.contains(u"SIL Open Font License"), qPrintable(face.licence));
        QVERIFY2(face.licenceUrl.startsWith(u"http"), qPrintable(face.licenceUrl));
        QVERIFY(!face.designer.isEmpty());
        QCOMPARE(face.vendorId.size(), 4);
        QVERIFY(face.languages.contains(QStringLiteral("pl")));
    }

    void features()
    {
        const FontDetails details = FontInspector::inspect(fixtures::resourceFont(QStringLiteral("Lato-Regular.ttf")));
        const QList<FontFeature> features = details.faces.constFirst().features;
        // Returns the name of the first feature with this tag, or (absent), which matches no
        // expected name, so a missing tag fails the comparison.
        const auto named = [&](const QString &tag) {
            for (const FontFeature &feature : features) {
                if (feature.tag == tag)
                    return feature.name;
            }
            return QStringLiteral("(absent)");
        };
        QCOMPARE(named(QStringLiteral("kern")), QStringLiteral("Kerning"));
        QCOMPARE(named(QStringLiteral("liga")), QStringLiteral("Standard Ligatures"));
        for (qsizetype i = 1; i < features.size(); ++i)
            QVERIFY(features[i - 1].tag < features[i].tag); // sorted, each tag once
    }

    void featureName_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("name");
        QTest::newRow("registered") << QStringLiteral("smcp") << QStringLiteral("Small Capitals");
        QTest::newRow("stylistic set") << QStringLiteral("ss03") << QStringLiteral("Stylistic Set 3");
        // ss01 to ss20 are named by number; ss21 and unregistered tags give an empty name.
        QTest::newRow("last stylistic set") << QStringLiteral("ss20") << QStringLiteral("Stylistic Set 20");
        QTest::newRow("no 21st stylistic set") << QStringLiteral("ss21") << QString();
        QTest::newRow("character variant") << QStringLiteral("cv12") << QStringLiteral("Character Variant 12");
        QTest::newRow("not registered") << QStringLiteral("abcd") << QString();
    }

    void featureName()
    {
        QFETCH(QString, tag);
        QFETCH(QString, name);
        QCOMPARE(FontInspector::featureName(tag), name);
    }

    void variableFont()
    {
        // The :: reaches the free function of the same name, not this slot.
        const QString path = ::variableFont();
        if (path.isEmpty())
            QSKIP("no variable font among the fonts fontconfig knows here; none is shipped small enough");
        const FontDetails details = FontInspector::inspect(path);
        QVERIFY2(details.error.isEmpty(), qPrintable(details.error));
        const FaceDetails &face = details.faces.constFirst();
        QVERIFY(!face.axes.isEmpty());
        for (const FontAxis &axis : face.axes) {
            QCOMPARE(axis.tag.size(), 4);
            // The default may sit on either bound of the axis but not outside it.
            QVERIFY(axis.minimum <= axis.defaultValue && axis.defaultValue <= axis.maximum);
        }
        for (const FontInstance &instance : face.instances) {
            QVERIFY(!instance.name.isEmpty());
            // Each named instance gives one coordinate per axis.
            QCOMPARE(instance.coordinates.size(), face.axes.size());
        }
    }

    void notAFont_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << QByteArray("not a font\n");
        // Empty input must also be rejected, not read as a font with no faces.
        QTest::newRow("empty") << QByteArray();
    }

    void notAFont()
    {
        QFETCH(QByteArray, bytes);
        // The .ttf name alone must not make these bytes a font, because detection goes by content.
        const FontDetails details = FontInspector::inspectData(bytes, QStringLiteral("notes.ttf"));
        QVERIFY(!details.error.isEmpty());
        QVERIFY(details.faces.isEmpty());
        QCOMPARE(details.format, FontFormat::Kind::Unknown);
    }
};

QTEST_GUILESS_MAIN(FontDetailsTest)
#include "fontdetailstest.moc"
