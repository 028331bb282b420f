#pragma once

#include "platform/bundle.h"
#include "platform/fontfile.h"

#include <QFont>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QString>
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

// Looks fonts up by name: exactly by PostScript name, then full name, then family
// name, first among the catalogue's own font files (added to this process's font
// database, so previews work before a pack is installed), then among
// the fonts fontconfig knows. Never a closest match. Main thread only.
class FontResolver : public QObject
{
    Q_OBJECT
public:
    explicit FontResolver(Bundle bundle, QObject *parent = nullptr);

    // The font of that name, or none. Checking how Qt selects it loads the face
    // at checkPixelSize, so a caller that draws it at that size finds it loaded.
    [[nodiscard]] std::optional<ResolvedFont> resolve(const QString &name, int checkPixelSize = 20);

    // Hands the catalogue files of these fonts (found by file name) to fontconfig,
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

    // The folder of links to the registered files: by default in the application's
    // cache folder, empty for none.
    [[nodiscard]] QString linkFolder() const;
    void setLinkFolder(const QString &folder) { m_linkFolder = folder; }

    // A font of that name at a size in points (logical pixels), or the default
    // font at that size when the name resolves to none; unhinted either way.
    [[nodiscard]] QFont font(const QString &name, qreal pointSize);

private:
    struct IndexedFace
    {
        QString filePath;
        FontFile::Face face;
    };

    std::optional<ResolvedFont> resolveUncached(const QString &name, int checkPixelSize);
    std::optional<ResolvedFont> resolveInCatalogue(const QString &name, int checkPixelSize);
    // The catalogue file named after this PostScript name, with that face, if any.
    std::optional<std::pair<QString, FontFile::Face>> namedCatalogueFile(const QString &postScriptName) const;
    std::optional<ResolvedFont> resolveWithFontconfig(const QString &name, int checkPixelSize);
    const std::vector<IndexedFace> &catalogueIndex();
    ResolvedFont describe(const QString &filePath, const FontFile::Face &face, bool knownToQt, int checkPixelSize);
    int addApplicationFont(const QString &filePath);
    bool addThroughLinkFolder(const QStringList &files);

    Bundle m_bundle;
    QHash<QString, std::optional<ResolvedFont>> m_cache;
    std::optional<std::vector<IndexedFace>> m_catalogue; // every face of the catalogue's files, read on first need
    QHash<QString, int> m_applicationFonts;              // file -> id in Qt's font database
    // PostScript name -> catalogue file and face, handed to fontconfig before Qt read its fonts
    QHash<QString, std::pair<QString, FontFile::Face>> m_registered;
    std::optional<QString> m_linkFolder;
};
