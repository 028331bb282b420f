#include "fonts/fontresolver.h"
#include "fonts/colouremoji.h"
#include "fonts/interfacefont.h"

#include "fonts/fontmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QFileInfo>
#include <QRawFont>
#include <QScopeGuard>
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

QString fcString(FcPattern *pattern, const char *object)
{
    FcChar8 *value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

int fcInteger(FcPattern *pattern, const char *object)
{
    int value = 0;
    return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : 0;
}

// A folder as fontconfig names it and as the file system resolves it.
struct Folder
{
    explicit Folder(const QString &path)
        : path(QDir::cleanPath(path))
        , canonical(QFileInfo(path).canonicalFilePath())
    {
    }
    [[nodiscard]] bool holds(const QString &file) const
    {
        const QFileInfo info(file);
        if (path.isEmpty())
            return false;
        const QString folder = QDir::cleanPath(info.absolutePath());
        if (folder == path || folder.startsWith(path + u'/'))
            return true;
        const QString resolved = QFileInfo(folder).canonicalFilePath();
        return !canonical.isEmpty() && (resolved == canonical || resolved.startsWith(canonical + u'/'));
    }
    QString path;
    QString canonical;
};

// Where in fontconfig's font list the fonts of a folder stand: fonts come folder
// by folder in the order of fontconfig's folder list, the configured folders
// first, then each folder found inside one as that is read.
class FolderOrder
{
public:
    explicit FolderOrder(FcConfig *config)
    {
        if (FcStrList *dirs = FcConfigGetFontDirs(config)) {
            while (FcChar8 *dir = FcStrListNext(dirs))
                m_folders.append(QDir::cleanPath(QFile::decodeName(reinterpret_cast<const char *>(dir))));
            FcStrListDone(dirs);
        }
        for (qsizetype i = 0; i < m_folders.size(); ++i)
            m_rank.insert(m_folders[i], double(i));
    }

    // The folder's rank. A folder not made yet would be found inside its parent,
    // after every folder queued before the parent was read and after the
    // parent's other folders: a rank between two. None when fontconfig would not
    // read it at all.
    [[nodiscard]] std::optional<double> rank(const QString &folder) const
    {
        if (const auto it = m_rank.constFind(folder); it != m_rank.constEnd())
            return *it;
        const double parent = m_rank.value(QFileInfo(folder).path(), -1);
        if (parent < 0)
            return std::nullopt;
        double rank = -0.5;
        for (qsizetype i = 0; i < m_folders.size(); ++i)
            if (m_rank.value(QFileInfo(m_folders[i]).path(), -1) <= parent) // configured, or queued before
                rank = double(i) + 0.5;
        return rank;
    }

private:
    QStringList m_folders;
    QHash<QString, double> m_rank;
};

// The face of that PostScript name in a file, as fontconfig's scan of a folder
// holding it would list it at filePath; null when the file has no such face.
FcPattern *scannedFace(FcConfig *config, const OtherCopiesQuery::Font &font, const QString &filePath)
{
    const QByteArray file = QFile::encodeName(font.catalogueFile);
    const auto *fcFile = reinterpret_cast<const FcChar8 *>(file.constData());
    int count = 1;
    for (int id = 0; id < count; ++id) {
        FcPattern *pattern = FcFreeTypeQuery(fcFile, id, nullptr, &count);
        if (!pattern)
            continue;
        if (fcString(pattern, FC_POSTSCRIPT_NAME) == font.postScriptName) {
            const QByteArray target = QFile::encodeName(filePath);
            FcPatternDel(pattern, FC_FILE);
            FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8 *>(target.constData()));
            FcConfigSubstitute(config, pattern, FcMatchScan);
            return pattern;
        }
        FcPatternDestroy(pattern);
    }
    return nullptr;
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

void FontResolver::addFontFile(const QString &name, const QString &filePath, const FontFile::Face &face)
{
    m_fontFiles.insert(name, {filePath, face});
    m_cache.remove(name);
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
    if (const auto it = m_fontFiles.constFind(name); it != m_fontFiles.constEnd()) {
        const IndexedFace *found = firstReadable({&*it});
        return found ? std::optional(describe(*found, false, checkPixelSize)) : std::nullopt;
    }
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

QString FontResolver::installFolder() const
{
    return m_installFolder ? *m_installFolder : FontManager::defaultFolder();
}

OtherCopiesQuery FontResolver::otherCopiesQuery(const QStringList &names) const
{
    OtherCopiesQuery query;
    query.installFolder = installFolder();
    query.ownFolders = {m_bundle.resourcePath(), linkFolder()};
    for (const QString &name : names) {
        if (name.isEmpty() || std::any_of(query.fonts.cbegin(), query.fonts.cend(),
                                          [&](const OtherCopiesQuery::Font &f) { return f.postScriptName == name; }))
            continue;
        if (std::optional<QString> file = namedCatalogueFile(name)) {
            query.fonts.append({name, *file, 0});
            continue;
        }
        for (const IndexedFace &entry : catalogueIndex()) {
            if (entry.face.postScriptName == name) {
                query.fonts.append({name, entry.filePath, entry.face.index});
                break;
            }
        }
    }
    return query;
}

QHash<QString, OtherCopy> FontResolver::otherCopies(const OtherCopiesQuery &query)
{
    QHash<QString, OtherCopy> found;
    if (query.fonts.isEmpty())
        return found;
    // A configuration of its own, read as a new process reads it: its font list
    // holds what every other application sees, and none of this process's fonts.
    FcConfig *config = FcInitLoadConfigAndFonts();
    if (!config)
        return found;
    const auto destroyConfig = qScopeGuard([config] { FcConfigDestroy(config); });
    FcFontSet *listed = FcConfigGetFonts(config, FcSetSystem);
    if (!listed)
        return found;

    const Folder install(query.installFolder);
    QList<Folder> own;
    for (const QString &folder : query.ownFolders)
        if (!folder.isEmpty())
            own.append(Folder(folder));
    const auto isOwn = [&](const QString &file) {
        return std::any_of(own.cbegin(), own.cend(), [&](const Folder &f) { return f.holds(file); });
    };

    // Every face of each font's name in the list: the app's installed copy, and the others.
    struct Faces
    {
        FcPattern *installed = nullptr;
        QList<FcPattern *> others;
    };
    QHash<QString, Faces> byName;
    for (const OtherCopiesQuery::Font &font : query.fonts)
        byName.insert(font.postScriptName, {});
    for (int i = 0; i < listed->nfont; ++i) {
        FcPattern *face = listed->fonts[i];
        const auto it = byName.find(fcString(face, FC_POSTSCRIPT_NAME));
        if (it == byName.end() || fcInteger(face, FC_INDEX) >> 16) // named instances are no faces of their own
            continue;
        const QString file = fcFile(face);
        if (install.holds(file))
            it->installed = face;
        else if (!isOwn(file))
            it->others.append(face);
    }

    // The list as fontconfig would read it with every font here installed: the
    // missing copies stand where the install folder's fonts would be listed.
    QList<FcPattern *> standIns;
    const auto destroyStandIns = qScopeGuard([&standIns] {
        for (FcPattern *pattern : std::as_const(standIns))
            FcPatternDestroy(pattern);
    });
    QHash<QString, FcPattern *> appCopies;
    for (const OtherCopiesQuery::Font &font : query.fonts) {
        const Faces &faces = byName[font.postScriptName];
        if (faces.others.isEmpty())
            continue;
        if (faces.installed) {
            appCopies.insert(font.postScriptName, faces.installed);
        } else if (FcPattern *standIn = scannedFace(config, font,
                                                    install.path + u'/' + QFileInfo(font.catalogueFile).fileName())) {
            standIns.append(standIn);
            appCopies.insert(font.postScriptName, standIn);
        }
    }
    const FolderOrder order(config);
    const std::optional<double> installRank = order.rank(install.path);
    FcFontSet *composed = FcFontSetCreate();
    const auto destroyComposed = qScopeGuard([composed] { FcFontSetDestroy(composed); });
    const auto add = [composed](FcPattern *pattern) {
        FcPatternReference(pattern);
        FcFontSetAdd(composed, pattern);
    };
    bool standInsAdded = standIns.isEmpty() || !installRank;
    for (int i = 0; i < listed->nfont; ++i) {
        if (!standInsAdded && order.rank(QFileInfo(fcFile(listed->fonts[i])).path()).value_or(-1) > *installRank) {
            std::for_each(standIns.cbegin(), standIns.cend(), add);
            standInsAdded = true;
        }
        add(listed->fonts[i]);
    }
    if (!standInsAdded)
        std::for_each(standIns.cbegin(), standIns.cend(), add);

    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        if (it->others.isEmpty())
            continue;
        FcPattern *appCopy = appCopies.value(it.key());
        // What an application asks for: the font's family and style.
        FcPattern *first = it->others.constFirst();
        FcPattern *request = FcPatternCreate();
        FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8 *>(fcString(first, FC_FAMILY).toUtf8().constData()));
        FcPatternAddString(request, FC_STYLE, reinterpret_cast<const FcChar8 *>(fcString(first, FC_STYLE).toUtf8().constData()));
        FcConfigSubstitute(config, request, FcMatchPattern);
        FcDefaultSubstitute(request);
        FcResult result = FcResultNoMatch;
        FcFontSet *sets[] = {composed};
        FcPattern *match = FcFontSetMatch(config, sets, 1, request, &result);
        FcPatternDestroy(request);
        const auto sameFace = [match](FcPattern *face) {
            return match && face && fcFile(match) == fcFile(face) && fcInteger(match, FC_INDEX) == fcInteger(face, FC_INDEX);
        };
        // The copy shown: the one applications get, else the first fontconfig lists.
        FcPattern *shown = first;
        OtherCopy::Chosen chosen = OtherCopy::Chosen::Neither;
        if (appCopy && sameFace(appCopy)) {
            chosen = OtherCopy::Chosen::AppCopy;
        } else if (const auto other = std::find_if(it->others.cbegin(), it->others.cend(), sameFace);
                   other != it->others.cend()) {
            chosen = OtherCopy::Chosen::ThisCopy;
            shown = *other;
        }
        if (match)
            FcPatternDestroy(match);
        QString fullName = fcString(shown, FC_FULLNAME);
        if (fullName.isEmpty())
            fullName = fcString(shown, FC_FAMILY) + u' ' + fcString(shown, FC_STYLE);
        const bool newer = appCopy && fcInteger(shown, FC_FONTVERSION) > fcInteger(appCopy, FC_FONTVERSION);
        found.insert(it.key(), {it.key(), fullName, fcFile(shown), newer, chosen});
    }
    return found;
}

int FontResolver::addApplicationFont(const QString &filePath)
{
    if (const auto it = m_applicationFonts.constFind(filePath); it != m_applicationFonts.constEnd())
        return *it;
    const int id = QFontDatabase::addApplicationFont(filePath);
    m_applicationFonts.insert(filePath, id);
    if (id >= 0)
        ColourEmoji::keepFullestAfter(filePath, QFontDatabase::applicationFontFamilies(id));
    return id;
}
