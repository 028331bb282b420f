#include "platform/fontresolver.h"
#include "platform/interfacefont.h"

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

QString fcFile(FcPattern *pattern)
{
    FcChar8 *file = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch || !file)
        return {};
    return QFile::decodeName(reinterpret_cast<const char *>(file));
}

// A named instance of a variable font: not a face of its own in the file.
bool isNamedInstance(const FontFile::Face &face)
{
    return face.index >> 16;
}

} // namespace

FontResolver::FontResolver(Bundle bundle, QObject *parent)
    : QObject(parent)
    , m_bundle(std::move(bundle))
{
}

FontResolver::~FontResolver() = default;

std::optional<ResolvedFont> FontResolver::resolve(const QString &name, int checkPixelSize)
{
    if (const auto it = m_cache.constFind(name); it != m_cache.constEnd())
        return *it;
    std::optional<ResolvedFont> resolved = resolveUncached(name, qMax(1, checkPixelSize));
    m_cache.insert(name, resolved);
    return resolved;
}

std::shared_ptr<const CharacterSet> FontResolver::characterSet(const QString &name)
{
    const std::optional<ResolvedFont> resolved = resolve(name);
    if (!resolved)
        return nullptr;
    const std::pair key{resolved->filePath, resolved->faceIndex};
    if (const auto it = m_coverage.constFind(key); it != m_coverage.constEnd())
        return *it;
    std::shared_ptr<const CharacterSet> set;
    if (const std::shared_ptr<const FontFile::Contents> file = m_files.value(resolved->filePath))
        if (std::optional<CharacterSet> read = CharacterSet::fromContents(*file, resolved->faceIndex))
            set = std::make_shared<const CharacterSet>(std::move(*read));
    m_coverage.insert(key, set);
    return set;
}

QFont FontResolver::font(const QString &name, qreal pointSize)
{
    QFont f;
    const int pixelSize = qMax(1, qRound(pointSize));
    if (const auto resolved = resolve(name, pixelSize); resolved && !resolved->family.isEmpty()) {
        // Pictographs the font lacks come from the colour emoji font, not from
        // the first outline font of the fallback list that happens to have them.
        const QString emoji = InterfaceFont::colourEmojiFamily();
        if (emoji.isEmpty() || emoji == resolved->family)
            f.setFamily(resolved->family);
        else
            f.setFamilies({resolved->family, emoji});
        f.setStyleName(resolved->styleName);
    }
    f.setPixelSize(pixelSize);
    // Drawn from the outlines as designed, at every size: hinting would bend
    // them to the pixel grid, and costs a pass over every glyph of every size.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

const std::vector<FontResolver::IndexedFace> &FontResolver::catalogueIndex() const
{
    std::call_once(m_catalogueRead, [this] {
        // fontconfig keeps a cache of each folder, valid while the folder is unchanged:
        // after the first run, no catalogue file is opened for its names.
        for (const QString &folder : {m_bundle.resourcePath(), m_bundle.resourcePath() + QStringLiteral("/fonts")}) {
            const QByteArray path = QFile::encodeName(folder);
            FcCache *cache = FcDirCacheRead(reinterpret_cast<const FcChar8 *>(path.constData()), FcFalse, nullptr);
            if (!cache)
                continue;
            std::vector<IndexedFace> faces;
            if (FcFontSet *set = FcCacheCopySet(cache)) {
                for (int i = 0; i < set->nfont; ++i) {
                    IndexedFace entry{fcFile(set->fonts[i]), FontFile::faceFromPattern(set->fonts[i])};
                    if (!isNamedInstance(entry.face) && !entry.face.postScriptName.isEmpty())
                        faces.push_back(std::move(entry));
                }
                FcFontSetDestroy(set);
            }
            FcDirCacheUnload(cache);
            // In file order, so that of equally plain faces the first file's is found.
            std::sort(faces.begin(), faces.end(), [](const IndexedFace &a, const IndexedFace &b) {
                return std::pair(a.filePath, a.face.index) < std::pair(b.filePath, b.face.index);
            });
            std::move(faces.begin(), faces.end(), std::back_inserter(m_catalogue));
        }
    });
    return m_catalogue;
}

std::optional<QString> FontResolver::namedCatalogueFile(const QString &name) const
{
    for (const QString &extension : kFontExtensions)
        if (std::optional<QString> path = m_bundle.urlForResource(name, extension))
            return path;
    return std::nullopt;
}

void FontResolver::registerCatalogueFonts(const QStringList &names)
{
    const std::lock_guard lock(m_registeredLock);
    QList<std::pair<QString, QString>> found; // name -> the catalogue file named after it
    for (const QString &name : names) {
        if (name.isEmpty() || m_registered.contains(name))
            continue;
        if (std::any_of(found.cbegin(), found.cend(), [&](const auto &entry) { return entry.first == name; }))
            continue;
        if (std::optional<QString> file = namedCatalogueFile(name))
            found.append({name, std::move(*file)});
    }
    if (found.isEmpty())
        return;

    // The folder keeps the links to files handed over before, which fontconfig
    // may still read.
    QStringList files;
    for (const IndexedFace &registered : std::as_const(m_registered))
        files.append(registered.filePath);
    for (const auto &entry : std::as_const(found))
        files.append(entry.second);
    const std::optional<QHash<QString, IndexedFace>> linked = addThroughLinkFolder(files);
    for (const auto &[name, file] : std::as_const(found)) {
        if (linked) {
            const auto face = linked->constFind(name);
            if (face != linked->constEnd() && face->filePath == QFileInfo(file).absoluteFilePath())
                m_registered.insert(name, *face);
            continue;
        }
        // No folder of links: fontconfig reads each file now, and the faces' names
        // come from the catalogue's index.
        const QByteArray path = QFile::encodeName(file);
        if (!FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8 *>(path.constData())))
            continue;
        for (const IndexedFace &entry : catalogueIndex())
            if (entry.filePath == file && entry.face.postScriptName == name)
                m_registered.insert(name, entry);
    }
}

QString FontResolver::linkFolder() const
{
    if (m_linkFolder)
        return *m_linkFolder;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/catalogue-font-links");
}

std::optional<QHash<QString, FontResolver::IndexedFace>> FontResolver::addThroughLinkFolder(const QStringList &files)
{
    // Saves fontconfig scanning each preview file at every start (for the
    // catalogue's eleven, 6 to 10 ms or 7% of the start-up's instructions).
    // fontconfig keeps a cache of every folder it reads, valid while the folder is
    // unchanged. The folder holds one link per file, named after the file's size
    // and time of change as well as its name: a file replaced by another gives
    // its link a new name, which changes the folder and so renews the cache.
    const QString folder = linkFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return std::nullopt;
    QHash<QString, QString> wanted; // link name -> file
    for (const QString &file : files) {
        const QFileInfo info(file);
        if (!info.isFile())
            return std::nullopt;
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
            return std::nullopt;
    }
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const QString link = dir.filePath(it.key());
        if (!QFileInfo(link).isSymLink() && !QFile::link(it.value(), link))
            return std::nullopt;
    }
    const QByteArray nativeFolder = QFile::encodeName(folder);
    const auto *fcFolder = reinterpret_cast<const FcChar8 *>(nativeFolder.constData());
    if (!FcConfigAppFontAddDir(nullptr, fcFolder))
        return std::nullopt;

    // The faces' names, from the cache that fontconfig has just read or written
    // for the folder: by PostScript name, with the files the links stand for.
    QHash<QString, IndexedFace> faces;
    if (FcCache *cache = FcDirCacheRead(fcFolder, FcFalse, nullptr)) {
        if (FcFontSet *set = FcCacheCopySet(cache)) {
            for (int i = 0; i < set->nfont; ++i) {
                const QString file = wanted.value(QFileInfo(fcFile(set->fonts[i])).fileName());
                FontFile::Face face = FontFile::faceFromPattern(set->fonts[i]);
                const QString postScriptName = face.postScriptName;
                if (!file.isEmpty() && !isNamedInstance(face))
                    faces.insert(postScriptName, {file, std::move(face)});
            }
            FcFontSetDestroy(set);
        }
        FcDirCacheUnload(cache);
    }
    return faces;
}

std::optional<FontResolver::IndexedFace> FontResolver::registeredFace(const QString &name)
{
    const std::lock_guard lock(m_registeredLock);
    const auto it = m_registered.constFind(name);
    return it == m_registered.constEnd() ? std::nullopt : std::optional(*it);
}

const FontResolver::IndexedFace *FontResolver::firstReadable(const std::vector<const IndexedFace *> &candidates)
{
    for (const IndexedFace *entry : candidates) {
        auto it = m_files.find(entry->filePath);
        if (it == m_files.end())
            it = m_files.insert(entry->filePath, FontFile::Contents::read(entry->filePath));
        // A file cut short is listed by fontconfig all the same: its table directory tells.
        if (*it && entry->face.index < (*it)->faceCount())
            return entry;
    }
    return nullptr;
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
    // Files handed to fontconfig before Qt read its fonts are known to Qt already.
    if (const std::optional<IndexedFace> registered = registeredFace(name))
        if (const IndexedFace *found = firstReadable({&*registered}))
            return describe(*found, true, checkPixelSize);

    const std::vector<IndexedFace> &index = catalogueIndex();
    // Catalogue files are named after the PostScript name of the font they hold:
    // that file first, then the plainest face.
    const auto rank = [&](const IndexedFace &entry) {
        return std::pair(QFileInfo(entry.filePath).completeBaseName() != name, plainness(entry.face));
    };
    const auto find = [&](auto matches) -> const IndexedFace * {
        std::vector<const IndexedFace *> candidates;
        for (const IndexedFace &entry : index)
            if (matches(entry.face))
                candidates.push_back(&entry);
        std::stable_sort(candidates.begin(), candidates.end(),
                         [&](const IndexedFace *a, const IndexedFace *b) { return rank(*a) < rank(*b); });
        return firstReadable(candidates);
    };
    const IndexedFace *found = find([&](const FontFile::Face &f) { return f.postScriptName == name; });
    if (!found)
        found = find([&](const FontFile::Face &f) { return f.fullNames.contains(name); });
    if (!found)
        found = find([&](const FontFile::Face &f) { return f.familyNames.contains(name); });
    if (!found)
        return std::nullopt;
    return describe(*found, false, checkPixelSize);
}

std::optional<ResolvedFont> FontResolver::resolveWithFontconfig(const QString &name, int checkPixelSize)
{
    FcConfig *config = FcConfigGetCurrent();
    if (!config)
        return std::nullopt;
    const QByteArray utf8 = name.toUtf8();
    enum Kind { PostScriptName, FullName, Family };
    for (const Kind kind : {PostScriptName, FullName, Family}) {
        const char *object = kind == PostScriptName ? FC_POSTSCRIPT_NAME : kind == FullName ? FC_FULLNAME : FC_FAMILY;
        FcPattern *pattern = FcPatternCreate();
        FcPatternAddString(pattern, object, reinterpret_cast<const FcChar8 *>(utf8.constData()));
        FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_POSTSCRIPT_NAME, FC_FULLNAME, FC_FAMILY, FC_STYLE,
                                                FC_WEIGHT, FC_SLANT, nullptr);
        FcFontSet *set = FcFontList(config, pattern, objects);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        if (!set)
            continue;

        // fontconfig compares names loosely (case, spaces): keep exact matches only.
        std::vector<IndexedFace> faces;
        for (int i = 0; i < set->nfont; ++i) {
            IndexedFace entry{fcFile(set->fonts[i]), FontFile::faceFromPattern(set->fonts[i])};
            const bool exact = kind == PostScriptName ? entry.face.postScriptName == name
                               : kind == FullName       ? entry.face.fullNames.contains(name)
                                                        : entry.face.familyNames.contains(name);
            if (exact && !isNamedInstance(entry.face))
                faces.push_back(std::move(entry));
        }
        FcFontSetDestroy(set);
        // In file order, then the plainest face.
        std::sort(faces.begin(), faces.end(), [](const IndexedFace &a, const IndexedFace &b) {
            return std::pair(a.filePath, a.face.index) < std::pair(b.filePath, b.face.index);
        });
        std::vector<const IndexedFace *> candidates;
        for (const IndexedFace &entry : faces)
            candidates.push_back(&entry);
        std::stable_sort(candidates.begin(), candidates.end(), [](const IndexedFace *a, const IndexedFace *b) {
            return plainness(a->face) < plainness(b->face);
        });
        if (const IndexedFace *found = firstReadable(candidates))
            return describe(*found, true, checkPixelSize);
    }
    return std::nullopt;
}

ResolvedFont FontResolver::describe(const IndexedFace &entry, bool knownToQt, int checkPixelSize)
{
    const FontFile::Face &face = entry.face;
    ResolvedFont resolved{face.postScriptName, face.family, face.style, entry.filePath, face.index};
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
    const int id = addApplicationFont(entry.filePath);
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
