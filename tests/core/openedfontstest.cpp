#include "fontfixtures.h"
#include "openfilefixtures.h"

#include "fonts/fontresolver.h"
#include "opened/openedfonts.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <archive.h>
#include <archive_entry.h>

using namespace Qt::StringLiterals;
using Status = FontValidation::Status;

namespace {

QByteArray font(const QString &fileName)
{
    return fixtures::readAll(fixtures::resourceFont(fileName));
}

// A .zip of these files, by name; false when libarchive could not write it.
bool writeZip(const QString &path, const QList<std::pair<QString, QByteArray>> &files)
{
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    bool ok = archive_write_open_filename(a, QFile::encodeName(path).constData()) == ARCHIVE_OK;
    for (const auto &[name, data] : files) {
        archive_entry *e = archive_entry_new();
        archive_entry_set_pathname_utf8(e, name.toUtf8().constData());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, data.size());
        ok = ok && archive_write_header(a, e) == ARCHIVE_OK
             && archive_write_data(a, data.constData(), size_t(data.size())) == data.size();
        archive_entry_free(e);
    }
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}

// Waits until nothing is read any more.
bool waitUntilRead(OpenedFonts &opened)
{
    return QTest::qWaitFor([&] { return !opened.isReading(); }, 60000);
}

// One line per listed face: its source relative to the folder, its PostScript name
// or its verdict's reason, and its status.
QStringList listing(const OpenedFonts &opened, const QString &folder)
{
    QStringList lines;
    for (const OpenedFace &face : opened.faces()) {
        const QString what = face.refused() ? face.reason.section(u':', 0, 0) : face.face.postScriptName;
        lines.append(QDir(folder).relativeFilePath(face.source) + u" | "_s + what + u" | "_s
                     + QString::fromLatin1(QMetaEnum::fromType<Status>().valueToKey(int(face.status))));
    }
    lines.sort();
    return lines;
}

} // namespace

class OpenedFontsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_root.isValid()); }

    // Files, a folder searched by content, a collection, a web font, an archive,
    // files that are no font and a damaged one, in one opening.
    void readsEveryKindOfFile()
    {
        const QString dir = m_root.filePath(u"mixed"_s);
        QVERIFY(QDir().mkpath(dir + u"/folder/deeper"_s));
        const QByteArray regular = font(u"Lato-Regular.ttf"_s);
        const QByteArray bold = font(u"Lato-Bold.ttf"_s);
        QVERIFY(fixtures::writeFile(dir + u"/folder/Comfortaa"_s, font(u"Comfortaa-Bold.ttf"_s))); // no extension
        QVERIFY(fixtures::writeFile(dir + u"/folder/readme.txt"_s, "Fonts for the test"));        // passed over
        QVERIFY(fixtures::writeFile(dir + u"/folder/deeper/Lato.ttc"_s, fixtures::makeCollection({regular, bold})));
        QVERIFY(fixtures::writeFile(dir + u"/folder/deeper/cut.ttf"_s, regular.left(regular.size() / 2)));
        QVERIFY(fixtures::writeFile(dir + u"/Bebas.woff"_s, openfixtures::makeWoff(font(u"BebasNeueRegular.otf"_s))));
        QVERIFY(fixtures::writeFile(dir + u"/notes.ttf"_s, "not a font at all"));
        QVERIFY(writeZip(dir + u"/family.zip"_s, {{u"Lato/Lato-Italic.ttf"_s, font(u"Lato-Italic.ttf"_s)},
                                                 {u"Lato/OFL.txt"_s, "licence"}}));

        OpenedFonts opened;
        QSignalSpy requested(&opened, &OpenedFonts::openRequested);
        opened.open({dir + u"/folder"_s, dir + u"/Bebas.woff"_s, dir + u"/notes.ttf"_s, dir + u"/family.zip"_s,
                     dir + u"/missing.ttf"_s});
        QCOMPARE(requested.size(), 1);
        QVERIFY(opened.isReading());
        QVERIFY(waitUntilRead(opened));

        QCOMPARE(listing(opened, dir), (QStringList{
                                           u"Bebas.woff | BebasNeueRegular | New"_s,
                                           u"family.zip/Lato/Lato-Italic.ttf | Lato-Italic | New"_s,
                                           u"folder/Comfortaa | Comfortaa-Bold | New"_s,
                                           u"folder/deeper/Lato.ttc | Lato-Bold | New"_s,
                                           u"folder/deeper/Lato.ttc | Lato-Regular | New"_s,
                                           u"folder/deeper/cut.ttf | damaged | Damaged"_s,
                                           u"missing.ttf | cannot be read | NotAFont"_s,
                                           u"notes.ttf | not a font file | NotAFont"_s,
                                       }));
        for (const OpenedFace &face : opened.faces()) {
            // Each usable face is found under a key of its own, in a font file drawn from.
            QCOMPARE(face.key.isEmpty(), face.refused());
            if (!face.refused())
                QCOMPARE(FontFile::inspectFile(face.filePath).faces.size() > face.face.index, true);
        }
        const auto bebas = std::find_if(opened.faces().cbegin(), opened.faces().cend(),
                                        [](const OpenedFace &f) { return f.face.postScriptName == u"BebasNeueRegular"; });
        QCOMPARE(bebas->format, FontFormat::Kind::Woff);
        QVERIFY2(bebas->filePath.endsWith(u".otf"), qPrintable(bebas->filePath)); // the font it wraps, unwrapped
        const auto italic = std::find_if(opened.faces().cbegin(), opened.faces().cend(),
                                         [](const OpenedFace &f) { return f.face.postScriptName == u"Lato-Italic"; });
        QCOMPARE(italic->displayName(), u"Lato Italic"_s);
        const auto cut = std::find_if(opened.faces().cbegin(), opened.faces().cend(),
                                      [](const OpenedFace &f) { return f.status == Status::Damaged; });
        QCOMPARE(cut->displayName(), u"cut.ttf"_s);
        QCOMPARE(opened.filesFound(), 0); // the count goes once all is read
    }

    // Each usable face reaches the resolver under its key, as its own file.
    void resolverFindsFacesByKey()
    {
        const QString path = m_root.filePath(u"Light.ttf"_s);
        QVERIFY(fixtures::writeFile(path, font(u"Lato-Light.ttf"_s)));
        FontResolver resolver(Bundle(QStringLiteral(SCRIVA_RESOURCES_DIR)));
        OpenedFonts opened(&resolver);
        opened.open({path});
        QVERIFY(waitUntilRead(opened));
        QCOMPARE(opened.count(), 1);
        const std::optional<ResolvedFont> resolved = resolver.resolve(opened.faces().constFirst().key);
        QVERIFY(resolved);
        QCOMPARE(resolved->filePath, path);
        QCOMPARE(resolved->postScriptName, u"Lato-Light"_s);
    }

    // The first file's faces come while the rest are still read; a second opening of
    // the same files adds nothing; clear() forgets them all.
    void batchesThenOnceThenCleared()
    {
        const QString dir = manyFonts(u"batches"_s, 40);
        OpenedFonts opened;
        QSignalSpy added(&opened, &OpenedFonts::facesAdded);
        QList<std::pair<int, bool>> firstBatch; // faces listed, still reading
        connect(&opened, &OpenedFonts::facesAdded, this, [&] {
            if (firstBatch.isEmpty())
                firstBatch.append({opened.count(), opened.isReading()});
        });
        opened.open({dir});
        QVERIFY(waitUntilRead(opened));
        QCOMPARE(opened.count(), 40);
        QCOMPARE(firstBatch, (QList<std::pair<int, bool>>{{1, true}}));
        QCOMPARE(added.constFirst(), (QVariantList{0, 1}));

        added.clear();
        opened.open({dir, dir + u"/00.ttf"_s});
        QVERIFY(waitUntilRead(opened));
        QCOMPARE(opened.count(), 40);
        QCOMPARE(added.size(), 0);

        QSignalSpy cleared(&opened, &OpenedFonts::cleared);
        opened.clear();
        QCOMPARE(cleared.size(), 1);
        QCOMPARE(opened.count(), 0);
        opened.open({dir + u"/00.ttf"_s}); // known no more: listed again
        QVERIFY(waitUntilRead(opened));
        QCOMPARE(opened.count(), 1);
    }

    // Cancel stops the reading at once: nothing more is listed, what was read stays.
    void cancelMidWay()
    {
        const QString dir = manyFonts(u"cancel"_s, 300);
        OpenedFonts opened;
        QSignalSpy progress(&opened, &OpenedFonts::progressChanged);
        opened.open({dir});
        QVERIFY(QTest::qWaitFor([&] { return opened.count() > 0; }, 60000));
        QCOMPARE(opened.filesFound(), 300);
        opened.cancel();
        QVERIFY(!opened.isReading());
        QCOMPARE(opened.filesFound(), 0);
        const int kept = opened.count();
        QVERIFY2(kept < 300, qPrintable(QString::number(kept)));

        // A later opening runs after the cancelled one has stopped.
        const QString other = m_root.filePath(u"after.ttf"_s);
        QVERIFY(fixtures::writeFile(other, font(u"Lato-Black.ttf"_s)));
        opened.open({other});
        QVERIFY(waitUntilRead(opened));
        QCOMPARE(opened.count(), kept + 1);
        QCOMPARE(opened.faces().constLast().face.postScriptName, u"Lato-Black"_s);
    }

private:
    // A folder of count copies of one font, named 00.ttf, 01.ttf, ...
    QString manyFonts(const QString &name, int count)
    {
        const QString dir = m_root.filePath(name);
        QDir().mkpath(dir);
        const QByteArray data = font(u"Lato-Regular.ttf"_s);
        for (int i = 0; i < count; ++i)
            fixtures::writeFile(dir + QStringLiteral("/%1.ttf").arg(i, 2, 10, QChar(u'0')), data);
        return dir;
    }

    QTemporaryDir m_root;
};

QTEST_GUILESS_MAIN(OpenedFontsTest)
#include "openedfontstest.moc"
