#pragma once

#include "platform/bundle.h"
#include "fonts/characterset.h"
#include "fonts/fontfile.h"

#include <QFont>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QString>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// A font found by name: the file that holds it and how Qt selects it.
struct ResolvedFont
{
    QString postScriptName;
    QString family;    // family as Qt's font database knows it; empty when Qt cannot select this face
    QString styleName; // style as Qt's font database knows it
    QString filePath;
    int faceIndex = 0;
};

// A copy of a catalogue font that the device has apart from the app's own: one of
// the system's fonts or the user's, of the same PostScript name.
struct OtherCopy
{
    // Which copy an application gets when it asks fontconfig for the font by its
    // family and style, with the app's copy installed beside this one: fontconfig
    // weighs coverage (of languages its rules add to the request), then version,
    // then takes the copy it lists first. Neither: another font altogether, or the
    // app's copy could not be read.
    enum class Chosen { Neither, ThisCopy, AppCopy };

    QString postScriptName;
    QString fullName; // of this copy, as fontconfig lists it
    QString filePath;
    bool newer = false; // a higher version than the app's copy
    Chosen chosen = Chosen::Neither;
};

// The fonts to look for other copies of, gathered on the GUI thread for
// FontResolver::otherCopies().
struct OtherCopiesQuery
{
    struct Font
    {
        QString postScriptName;
        QString catalogueFile;
        int faceIndex = 0;
    };
    QList<Font> fonts;
    QString installFolder; // where the app's copies go when installed
    QStringList ownFolders; // hold no other copies: the catalogue's, the preview links
};

// Looks fonts up by name: exactly by PostScript name, then full name, then family
// name, first among the catalogue's own font files (added to this process's font
// database, so previews work before a pack is installed), then among
// the fonts fontconfig knows. Never a closest match. Names come from fontconfig (its
// cache of the catalogue folder, its font list); the file of a face found is read
// once, and its coverage later comes from that read.
//
// Threads: registerCatalogueFonts() may run on any thread before anything uses fonts
// (it changes fontconfig's font list, which Qt reads); the rest on the GUI thread only.
class FontResolver : public QObject
{
    Q_OBJECT
public:
    explicit FontResolver(Bundle bundle, QObject *parent = nullptr);
    ~FontResolver() override;

    // The font of that name, or none. Checking how Qt selects it loads the face
    // at checkPixelSize, so a caller that draws it at that size finds it loaded.
    [[nodiscard]] std::optional<ResolvedFont> resolve(const QString &name, int checkPixelSize = 20);

    // The characters that the font of that name covers, read from the file as read
    // to resolve the name and kept; null when the name resolves to no font.
    [[nodiscard]] std::shared_ptr<const CharacterSet> characterSet(const QString &name);

    // Hands the catalogue files of these fonts (by PostScript name) to fontconfig,
    // so that Qt lists them among its fonts when it first reads them, instead of
    // their being added one by one later: every font added to a running
    // application makes each window lay its text out again. Call before the first
    // use of fonts; later, the fonts are added on first use as always.
    //
    // The files reach fontconfig as a folder of links among the user's caches
    // (linkFolder()), whose contents fontconfig then reads from its own cache
    // rather than from every file at each start; where that folder cannot be
    // made, file by file.
    void registerCatalogueFonts(const QStringList &names);

    // Makes a face of a font file outside the catalogue and fontconfig (one the
    // user opened) found by this name, before any other font. The name should be
    // one no font has, such as the file's address and the face's index. The file is
    // read and handed to Qt only when the name is first resolved.
    void addFontFile(const QString &name, const QString &filePath, const FontFile::Face &face);

    // The folder of links to the registered files: by default in the application's
    // cache folder, empty for none. Set it before registering.
    [[nodiscard]] QString linkFolder() const;
    void setLinkFolder(const QString &folder) { m_linkFolder = folder; }

    // Where installed copies of catalogue fonts live, never "other" copies; by
    // default the font manager's folder.
    [[nodiscard]] QString installFolder() const;
    void setInstallFolder(const QString &folder) { m_installFolder = folder; }

    // What otherCopies() needs for the catalogue fonts of these PostScript names
    // (names with no catalogue file are left out). Cheap: no font is opened.
    [[nodiscard]] OtherCopiesQuery otherCopiesQuery(const QStringList &names) const;

    // The other copies of the query's fonts, by PostScript name: found in
    // fontconfig's font list as a new process reads it (without this process's
    // preview fonts), with the copy that applications get, asked of fontconfig's
    // matcher. Where the app's copy is not installed yet, it stands in the list
    // where fontconfig would put it once installed. Reads fontconfig's whole
    // configuration, some tens of milliseconds: for a worker thread; any thread.
    [[nodiscard]] static QHash<QString, OtherCopy> otherCopies(const OtherCopiesQuery &query);

    // A font of that name at a size in points (logical pixels), or the default
    // font at that size when the name resolves to none; unhinted either way.
    [[nodiscard]] QFont font(const QString &name, qreal pointSize);

private:
    struct IndexedFace
    {
        QString filePath;
        FontFile::Face face;
    };

    // Every face of the catalogue's files, from fontconfig's cache of its folders
    // (written at the first run); read once, on whichever thread first needs it.
    const std::vector<IndexedFace> &catalogueIndex() const;
    std::optional<ResolvedFont> resolveUncached(const QString &name, int checkPixelSize);
    std::optional<ResolvedFont> resolveInCatalogue(const QString &name, int checkPixelSize);
    std::optional<ResolvedFont> resolveWithFontconfig(const QString &name, int checkPixelSize);
    // The first of these candidates whose file reads as a usable font, kept read.
    const IndexedFace *firstReadable(const std::vector<const IndexedFace *> &candidates);
    std::optional<IndexedFace> registeredFace(const QString &name);
    // The catalogue file named after this font, unread.
    std::optional<QString> namedCatalogueFile(const QString &name) const;
    ResolvedFont describe(const IndexedFace &entry, bool knownToQt, int checkPixelSize);
    int addApplicationFont(const QString &filePath);
    // The registered faces by PostScript name, or none when the folder cannot be made.
    std::optional<QHash<QString, IndexedFace>> addThroughLinkFolder(const QStringList &files);

    const Bundle m_bundle;
    mutable std::once_flag m_catalogueRead;
    mutable std::vector<IndexedFace> m_catalogue;
    std::optional<QString> m_linkFolder;
    std::optional<QString> m_installFolder;

    // Guards m_registered, the one state of the resolver that registerCatalogueFonts() changes.
    std::mutex m_registeredLock;
    // PostScript name -> catalogue face, handed to fontconfig before Qt read its fonts
    QHash<QString, IndexedFace> m_registered;

    QHash<QString, IndexedFace> m_fontFiles; // name -> a face of a file added by addFontFile()
    QHash<QString, std::optional<ResolvedFont>> m_cache;
    QHash<QString, int> m_applicationFonts; // file -> id in Qt's font database
    QHash<QString, std::shared_ptr<const FontFile::Contents>> m_files; // every file read, by path
    QHash<std::pair<QString, int>, std::shared_ptr<const CharacterSet>> m_coverage; // by file and face
};
