#include "platform/fontresolver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QFileInfo>
#include <QRawFont>
#include <QStandardPaths>

#include <algorithm>

#include <fontconfig/fontconfig.h>

namespace {

const QStringList kFontExtensions = {QStringLiteral("ttf"), QStringLiteral("otf"), QStringLiteral("ttc"),
                                     QStringLiteral("otc")};

bool hasGuiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

// Among the faces of one family, the plainest: upright, weight nearest to regular.
int plainness(const FontFile::Face &face)
{
    return (face.italic ? 1000 : 0) + std::abs(face.weight - 400);
}

// Whether Qt, asked for this family and style, draws with the face of that PostScript name.
bool selectsFace(const QString &family, const QString &style, const QString &postScriptName, int pixelSize)
{
    QFont font(family);
    font.setStyleName(style);
    font.setPixelSize(pixelSize);
    // As FontResolver::font() draws it, so that the face loaded here is the one drawn.
    font.setHintingPreference(QFont::PreferNoHinting);
    const QRawFont raw = QRawFont::fromFont(font);
    return raw.isValid() && FontFile::postScriptNameFromNameTable(raw.fontTable("name")) == postScriptName;
}

QString fcString(FcPattern *pattern, const char *object, int n = 0)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

} // namespace

FontResolver::FontResolver(Bundle bundle, QObject *parent)
    : QObject(parent)
    , m_bundle(std::move(bundle))
{
}

std::optional<ResolvedFont> FontResolver::resolve(const QString &name, int checkPixelSize)
{
    if (const auto it = m_cache.constFind(name); it != m_cache.constEnd())
        return *it;
    std::optional<ResolvedFont> resolved = resolveUncached(name, qMax(1, checkPixelSize));
    m_cache.insert(name, resolved);
    return resolved;
}

QFont FontResolver::font(const QString &name, qreal pointSize)
{
    QFont f;
    const int pixelSize = qMax(1, qRound(pointSize));
    if (const auto resolved = resolve(name, pixelSize); resolved && !resolved->family.isEmpty()) {
        f.setFamily(resolved->family);
        f.setStyleName(resolved->styleName);
    }
    f.setPixelSize(pixelSize);
    // Drawn from the outlines as designed, at every size: hinting would bend
    // them to the pixel grid, and costs a pass over every glyph of every size.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void FontResolver::registerCatalogueFonts(const QStringList &names)
{
    QList<std::pair<QString, std::pair<QString, FontFile::Face>>> found;
    for (const QString &name : names) {
        if (name.isEmpty() || m_registered.contains(name))
            continue;
        if (std::any_of(found.cbegin(), found.cend(), [&](const auto &entry) { return entry.first == name; }))
            continue;
        if (auto named = namedCatalogueFile(name))
            found.append({name, std::move(*named)});
    }
    if (found.isEmpty())
        return;

    // The folder keeps the links to files handed over before, which fontconfig
    // may still read.
    QStringList files;
    for (const auto &registered : std::as_const(m_registered))
        files.append(registered.first);
    for (const auto &entry : std::as_const(found))
        files.append(entry.second.first);
    if (addThroughLinkFolder(files)) {
        for (auto &entry : found)
            m_registered.insert(entry.first, std::move(entry.second));
        return;
    }
    // No folder of links: fontconfig reads each file now.
    for (auto &entry : found) {
        const QByteArray path = QFile::encodeName(entry.second.first);
        if (FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8 *>(path.constData())))
            m_registered.insert(entry.first, std::move(entry.second));
    }
}

QString FontResolver::linkFolder() const
{
    if (m_linkFolder)
        return *m_linkFolder;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/catalogue-font-links");
}

bool FontResolver::addThroughLinkFolder(const QStringList &files)
{
    // fontconfig keeps a cache of every folder it reads, valid while the folder is
    // unchanged. The folder holds one link per file, named after the file's size
    // and time of change as well as its name: a file replaced by another gives
    // its link a new name, which changes the folder and so renews the cache.
    const QString folder = linkFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    QHash<QString, QString> wanted; // link name -> file
    for (const QString &file : files) {
        const QFileInfo info(file);
        if (!info.isFile())
            return false;
        const QString link = QStringLiteral("%1-%2-%3")
                                 .arg(info.size())
                                 .arg(info.lastModified().toMSecsSinceEpoch())
                                 .arg(info.fileName());
        wanted.insert(link, info.absoluteFilePath());
    }
    const QDir dir(folder);
    for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QFileInfo info(dir.filePath(entry));
        const auto it = wanted.constFind(entry);
        if (it != wanted.constEnd() && info.isSymLink() && info.symLinkTarget() == *it)
            continue;
        if (!QFile::remove(dir.filePath(entry)))
            return false;
    }
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const QString link = dir.filePath(it.key());
        if (!QFileInfo(link).isSymLink() && !QFile::link(it.value(), link))
            return false;
    }
    return FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8 *>(QFile::encodeName(folder).constData()));
}

std::optional<std::pair<QString, FontFile::Face>> FontResolver::namedCatalogueFile(const QString &postScriptName) const
{
    for (const QString &extension : kFontExtensions) {
        const std::optional<QString> path = m_bundle.urlForResource(postScriptName, extension);
        if (!path)
            continue;
        FontFile::Inspection inspection = FontFile::inspectFile(*path, true);
        for (FontFile::Face &face : inspection.faces)
            if (face.postScriptName == postScriptName)
                return std::pair{*path, std::move(face)};
    }
    return std::nullopt;
}

std::optional<ResolvedFont> FontResolver::resolveUncached(const QString &name, int checkPixelSize)
{
    if (name.isEmpty())
        return std::nullopt;
    if (auto resolved = resolveInCatalogue(name, checkPixelSize))
        return resolved;
    return resolveWithFontconfig(name, checkPixelSize);
}

std::optional<ResolvedFont> FontResolver::resolveInCatalogue(const QString &name, int checkPixelSize)
{
    // Catalogue files are named after the PostScript name of the font they hold:
    // try that file first and read no other. Files handed to fontconfig before
    // Qt read its fonts are known to Qt already.
    if (const auto it = m_registered.constFind(name); it != m_registered.constEnd())
        return describe(it->first, it->second, true, checkPixelSize);
    if (const auto named = namedCatalogueFile(name))
        return describe(named->first, named->second, false, checkPixelSize);

    const std::vector<IndexedFace> &index = catalogueIndex();
    const auto find = [&](auto matches) -> const IndexedFace * {
        const IndexedFace *best = nullptr;
        for (const IndexedFace &entry : index)
            if (matches(entry.face) && (!best || plainness(entry.face) < plainness(best->face)))
                best = &entry;
        return best;
    };
    const IndexedFace *found = find([&](const FontFile::Face &f) { return f.postScriptName == name; });
    if (!found)
        found = find([&](const FontFile::Face &f) { return f.fullNames.contains(name); });
    if (!found)
        found = find([&](const FontFile::Face &f) { return f.familyNames.contains(name); });
    if (!found)
        return std::nullopt;
    return describe(found->filePath, found->face, false, checkPixelSize);
}

const std::vector<FontResolver::IndexedFace> &FontResolver::catalogueIndex()
{
    if (m_catalogue)
        return *m_catalogue;
    m_catalogue.emplace();
    QStringList filters;
    for (const QString &extension : kFontExtensions)
        filters << QStringLiteral("*.") + extension;
    for (const QString &folder : {m_bundle.resourcePath(), m_bundle.resourcePath() + QStringLiteral("/fonts")}) {
        const QDir dir(folder);
        for (const QString &file : dir.entryList(filters, QDir::Files, QDir::Name)) {
            const QString path = dir.filePath(file);
            for (FontFile::Face &face : FontFile::inspectFile(path, true).faces)
                m_catalogue->push_back({path, std::move(face)});
        }
    }
    return *m_catalogue;
}

std::optional<ResolvedFont> FontResolver::resolveWithFontconfig(const QString &name, int checkPixelSize)
{
    FcConfig *config = FcConfigGetCurrent();
    if (!config)
        return std::nullopt;
    const QByteArray utf8 = name.toUtf8();
    for (const char *object : {FC_POSTSCRIPT_NAME, FC_FULLNAME, FC_FAMILY}) {
        FcPattern *pattern = FcPatternCreate();
        FcPatternAddString(pattern, object, reinterpret_cast<const FcChar8 *>(utf8.constData()));
        FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_INDEX, object, nullptr);
        FcFontSet *set = FcFontList(config, pattern, objects);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        if (!set)
            continue;

        // fontconfig compares names loosely (case, spaces): keep exact matches only.
        std::vector<std::pair<QString, int>> files;
        for (int i = 0; i < set->nfont; ++i) {
            FcPattern *font = set->fonts[i];
            int faceIndex = 0;
            FcPatternGetInteger(font, FC_INDEX, 0, &faceIndex);
            if (faceIndex >> 16) // a named instance of a variable font
                continue;
            bool exact = false;
            for (int n = 0; !exact; ++n) {
                const QString value = fcString(font, object, n);
                if (value.isNull())
                    break;
                exact = value == name;
            }
            if (exact)
                files.emplace_back(QFile::decodeName(fcString(font, FC_FILE).toUtf8()), faceIndex);
        }
        FcFontSetDestroy(set);
        std::sort(files.begin(), files.end());

        std::optional<std::pair<QString, FontFile::Face>> best;
        for (const auto &[path, faceIndex] : files) {
            const FontFile::Inspection inspection = FontFile::inspectFile(path, true);
            if (faceIndex >= inspection.faces.size())
                continue;
            const FontFile::Face &face = inspection.faces[faceIndex];
            if (!best || plainness(face) < plainness(best->second))
                best.emplace(path, face);
        }
        if (best)
            return describe(best->first, best->second, true, checkPixelSize);
    }
    return std::nullopt;
}

ResolvedFont FontResolver::describe(const QString &filePath, const FontFile::Face &face, bool knownToQt,
                                   int checkPixelSize)
{
    ResolvedFont resolved{face.postScriptName, face.family, face.style, filePath, face.index};
    if (!hasGuiApplication())
        return resolved;

    // Qt may list one face under several families ("Lato" / "Light" and "Lato Light" /
    // "Regular"): take the first family and style that really selects this face.
    const auto trySelect = [&](const QStringList &families) {
        if (selectsFace(face.family, face.style, face.postScriptName, checkPixelSize))
            return true;
        for (const QString &family : families) {
            for (const QString &style : QFontDatabase::styles(family)) {
                if (selectsFace(family, style, face.postScriptName, checkPixelSize)) {
                    resolved.family = family;
                    resolved.styleName = style;
                    return true;
                }
            }
        }
        return false;
    };
    if (knownToQt && trySelect(face.familyNames))
        return resolved;
    const int id = addApplicationFont(filePath);
    QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    for (const QString &family : face.familyNames)
        if (!families.contains(family))
            families.append(family);
    if (trySelect(families))
        return resolved;
    // Another font holds this face's family and style in Qt: no family would draw this face.
    resolved.family.clear();
    resolved.styleName.clear();
    return resolved;
}

int FontResolver::addApplicationFont(const QString &filePath)
{
    if (const auto it = m_applicationFonts.constFind(filePath); it != m_applicationFonts.constEnd())
        return *it;
    const int id = QFontDatabase::addApplicationFont(filePath);
    m_applicationFonts.insert(filePath, id);
    return id;
}
