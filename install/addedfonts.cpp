/*
 * Installs font files the user adds into a folder kept by the font manager, one subfolder per
 * family group, and reads those families back. Each install, removal or reload runs on a
 * one-thread pool. An install validates each request, writes the font data to a staging folder,
 * registers the staged files with the manager group by group, waits through Calls for every
 * report, and then unregisters older copies of the replaced faces. Results return to the object's
 * thread through queued calls, which update the family list and lower the busy count that each
 * started job raised.
 */
#include "install/addedfonts.h"

#include "fonts/fontformat.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QVariantMap>

#include <condition_variable>
#include <map>
#include <mutex>

#include <sys/stat.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

Q_LOGGING_CATEGORY(lcAdded, "scriva.added")

namespace {

using Status = AddedFileOutcome::Status;
using Verdict = FontValidation::Status;

// The font manager names a group's folder by percent-encoding its text, and cuts a
// name longer than this with a digest; a family kept under it maps back to its
// folder and the folder back to it.
constexpr qsizetype kLongestFolderName = 200;

// Example: "Noto Sans" becomes "Noto%20Sans". "." and "~" are encoded too, so a folder name can
// never be "." or "..".
QByteArray folderNameOf(const QString &group)
{
    return group.toUtf8().toPercentEncoding("-_", ".~");
}

// The group a family is filed under: its name, cut to fit a folder name whole.
QString groupOf(QString family)
{
    // Whitespace is collapsed and an empty name becomes "Unnamed". Then one character at a time is
    // chopped until the encoded name fits in 200 bytes; a non-ASCII character costs several bytes,
    // so "é" takes 6 ("%C3%A9").
    family = family.simplified();
    if (family.isEmpty())
        family = QStringLiteral("Unnamed");
    while (folderNameOf(family).size() > kLongestFolderName)
        family.chop(1);
    return family;
}

// Waits for the font manager's last report of one or more calls.
class Calls
{
public:
    // Raises the open count for each call started. The returned handler lowers it when the manager
    // reports done, so wait() returns once every call has made its last report. Make every handler
    // before calling wait(). Reports are handled one at a time under the mutex, so onErrors may
    // change a shared outcome without a lock of its own.
    FontManager::Handler handler(std::function<void(const QList<FontManagerError> &)> onErrors)
    {
        std::lock_guard lock(m_mutex);
        ++m_open;
        return [this, onErrors = std::move(onErrors)](const QList<FontManagerError> &errors, bool done) {
            std::lock_guard lock(m_mutex);
            onErrors(errors);
            if (done && --m_open == 0)
                m_finished.notify_all();
            return true;
        };
    }
    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_finished.wait(lock, [this] { return m_open == 0; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_finished;
    int m_open = 0;
};

struct FaceNames
{
    QString family;
    QString style;
};

// A name of the face's name table: the Windows Unicode one in US English first,
// then any Windows Unicode one; empty when there is none.
QString sfntName(FT_Face face, FT_UShort nameId)
{
    QString found;
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        // Only Windows records in the Unicode or symbol encodings are read; their strings are
        // UTF-16 big-endian.
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != nameId || name.platform_id != TT_PLATFORM_MICROSOFT
            || (name.encoding_id != TT_MS_ID_UNICODE_CS && name.encoding_id != TT_MS_ID_SYMBOL_CS))
            continue;
        QString text(qsizetype(name.string_len / 2), Qt::Uninitialized);
        for (FT_UInt k = 0; k + 1 < name.string_len; k += 2)
            text[qsizetype(k / 2)] = QChar(char16_t(name.string[k] << 8 | name.string[k + 1]));
        // Returns at the first US English record; otherwise the first readable record found is
        // kept.
        if (name.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES)
            return text;
        if (found.isEmpty())
            found = text;
    }
    return found;
}

// The family and style of each face, as fc-list shows them first: the typographic
// names when the font has them, else FreeType's (read from the name table without
// fontconfig's query, which works out every face's character set).
QList<FaceNames> faceNames(const QByteArray &data)
{
    QList<FaceNames> names;
    // Starts at 1 and becomes the file's face count once face 0 opens, so one loop walks a single
    // font and a collection alike. A face that fails to open ends the walk, and a file FreeType
    // cannot read gives an empty list.
    FT_Long count = 1;
    for (FT_Long index = 0; index < count; ++index) {
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(FontFormat::freeType(), reinterpret_cast<const FT_Byte *>(data.constData()),
                               FT_Long(data.size()), index, &face) != 0)
            break;
        count = face->num_faces;
        // Typographic family and subfamily come first, then the legacy names, then FreeType's own.
        FaceNames each{sfntName(face, TT_NAME_ID_TYPOGRAPHIC_FAMILY), sfntName(face, TT_NAME_ID_TYPOGRAPHIC_SUBFAMILY)};
        // FreeType's own names are cut to ASCII: the name table's come first.
        if (each.family.isEmpty())
            each.family = sfntName(face, TT_NAME_ID_FONT_FAMILY);
        if (each.family.isEmpty())
            each.family = QString::fromUtf8(face->family_name);
        if (each.style.isEmpty())
            each.style = sfntName(face, TT_NAME_ID_FONT_SUBFAMILY);
        if (each.style.isEmpty())
            each.style = QString::fromUtf8(face->style_name);
        FT_Done_Face(face);
        names.append(each);
    }
    return names;
}

// A file name made from the PostScript name (printable ASCII by its definition, but
// read from the file): letters, digits, "-", "_" and "+" kept, anything else "_".
QString installName(const FontValidation &validation)
{
    // Example: "Foo Bold?" becomes "Foo_Bold_". The base is cut to 120 characters before the
    // extension is added.
    QString base = validation.faces.isEmpty() ? QString() : validation.faces.constFirst().postScriptName;
    for (QChar &c : base) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'_' && c != u'+')
            c = u'_';
    }
    if (base.isEmpty())
        base = QStringLiteral("font");
    base.truncate(120);
    const QByteArray &data = validation.fontData;
    // The extension follows the data's leading tag: "ttcf" gives .ttc, "OTTO" gives .otf, and
    // anything else gives .ttf.
    if (data.startsWith("ttcf"))
        return base + QStringLiteral(".ttc");
    if (data.startsWith("OTTO"))
        return base + QStringLiteral(".otf");
    return base + QStringLiteral(".ttf");
}

bool isFolder(const QString &path)
{
    struct stat info;
    // lstat does not follow links, so a symbolic link to a folder is not taken for a family
    // folder.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The families in the folder, each read from its subfolder's files.
QList<AddedFamily> readFamilies(const QString &folder)
{
    QList<AddedFamily> families;
    const QDir root(folder);
    // Symbolic links are skipped, and a subfolder with no file FreeType can read yields no family.
    const QStringList subfolders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString &subfolder : subfolders) {
        const QString path = root.filePath(subfolder);
        AddedFamily family;
        family.folder = path;
        const QStringList files = QDir(path).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name);
        // The name it was filed under, when a face has it: a collection may hold several families.
        const QString group = QString::fromUtf8(QByteArray::fromPercentEncoding(QFile::encodeName(subfolder)));
        for (const QString &name : files) {
            QFile file(QDir(path).filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QList<FaceNames> faces = faceNames(file.readAll());
            if (faces.isEmpty())
                continue;
            family.files.append(file.fileName());
            QStringList styles;
            for (const FaceNames &face : faces) {
                styles.append(face.style);
                family.styles.append(face.style);
                // The first face's family is used unless a face carries the group's own name; once
                // the name equals the group, later faces leave it alone.
                if (family.name.isEmpty() || (face.family == group && family.name != group))
                    family.name = face.family;
            }
            // One entry per file, in the order of files, so the two lists stay aligned.
            family.fileStyles.append(styles.join(QStringLiteral(", ")));
        }
        if (family.files.isEmpty())
            continue;
        if (family.name.isEmpty())
            family.name = group;
        families.append(family);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Case-insensitive and locale-aware; the stable sort keeps equal names in folder order.
    std::stable_sort(families.begin(), families.end(), [&](const AddedFamily &a, const AddedFamily &b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return families;
}

} // namespace

int AddedInstallOutcome::count(AddedFileOutcome::Status status) const
{
    return int(std::count_if(files.cbegin(), files.cend(), [status](const auto &f) { return f.status == status; }));
}

QVariantList AddedInstallOutcome::filesForQml() const
{
    QVariantList list;
    for (const AddedFileOutcome &file : files)
        list.append(QVariant::fromValue(file));
    return list;
}

struct AddedFonts::Private
{
    explicit Private(const QString &folder)
        : manager(folder)
    {
        // One install or read at a time keeps outcomes and lists in the order asked.
        pool.setMaxThreadCount(1);
    }

    AddedInstallOutcome install(int request, const QList<AddedFontRequest> &requests, Replace replace);
    AddedRemoveOutcome remove(const QString &folder);
    // Takes away the copies of replaced faces that other files of ours hold.
    void removeReplaced(const QStringList &paths, const QStringList &keep);
    // The trailing slash keeps a sibling folder whose name merely begins the same from passing as
    // ours.
    [[nodiscard]] bool isOurs(const QString &path) const
    {
        return path.startsWith(manager.folder() + u'/');
    }

    FontManager manager;
    QThreadPool pool;
    int nextRequest = 0;
};

AddedInstallOutcome AddedFonts::Private::install(int request, const QList<AddedFontRequest> &requests,
                                                 Replace replace)
{
    // One outcome per request, in request order, whatever happens to each request.
    AddedInstallOutcome outcome;
    outcome.request = request;
    outcome.files.resize(requests.size());

    // Made here, so that it sees every font installed until now.
    const FontValidator validator;
    // QTemporaryDir deletes the staging folder and its files when install returns.
    QTemporaryDir staging;
    if (!staging.isValid())
        qCWarning(lcAdded) << "cannot make a staging folder:" << staging.errorString();

    // The files to write, by group; each request of one path shares the first's file.
    struct Write
    {
        QString staged;
        QList<qsizetype> requests;
        QStringList replacedCopies;
    };
    // std::map, so groups are registered in sorted order. Each group's vector index is recorded in
    // writeOfPath.
    std::map<QString, std::vector<Write>> writes;
    QHash<QString, std::pair<QString, qsizetype>> writeOfPath; // path -> group, index in writes[group]

    for (qsizetype i = 0; i < requests.size(); ++i) {
        const AddedFontRequest &asked = requests[i];
        AddedFileOutcome &file = outcome.files[i];
        file.path = asked.path;
        file.faceIndex = asked.faceIndex;
        // Duplicates are matched by absolute path, so the same file named twice is written once
        // and later requests copy the first one's outcome. Only a path that was staged is
        // recorded, so a refused or failed path is checked again for each request.
        const QString canonical = QFileInfo(asked.path).absoluteFilePath();
        if (const auto it = writeOfPath.constFind(canonical); it != writeOfPath.cend()) {
            Write &write = writes[it->first][size_t(it->second)];
            const AddedFileOutcome &first = outcome.files[write.requests.constFirst()];
            file.status = first.status;
            file.reason = first.reason;
            file.verdict = first.verdict;
            file.family = first.family;
            file.installedFile = first.installedFile;
            write.requests.append(i);
            continue;
        }
        // Checked here, however recently the caller looked: the file may have changed,
        // and what is installed since.
        const FontValidation validation = validator.validate(asked.path);
        file.verdict = validation.status;
        file.reason = validation.reason;
        if (validation.refused()) {
            file.status = Status::Refused;
            continue;
        }
        const QList<FaceNames> names = faceNames(validation.fontData);
        // A faceIndex of -1 or one out of range takes the names of face 0.
        const qsizetype face = asked.faceIndex >= 0 && asked.faceIndex < names.size() ? asked.faceIndex : 0;
        file.family = names.isEmpty() ? QString() : names[face].family;
        const bool installedAlready = validation.status == Verdict::AlreadyInstalled
                                      || validation.status == Verdict::OlderInstalled
                                      || validation.status == Verdict::NewerInstalled;
        // Stops at NeedsReplace so that the caller can ask again with another Replace.
        if (installedAlready && replace == Replace::Ask) {
            file.status = Status::NeedsReplace;
            continue;
        }
        const QString group = groupOf(file.family);
        const QString name = installName(validation);
        // Each in a folder of its own: two files may take one name.
        const QString stagedFolder = staging.filePath(QString::number(i));
        const QString staged = stagedFolder + u'/' + name;
        QFile out(staged);
        // The directory must be made and every byte written and flushed; any failure marks the
        // request Failed with QFile's message.
        if (!QDir().mkpath(stagedFolder) || !out.open(QIODevice::WriteOnly)
            || out.write(validation.fontData) != validation.fontData.size() || !out.flush()) {
            file.status = Status::Failed;
            file.reason = QStringLiteral("cannot be prepared for installing: %1").arg(out.errorString());
            continue;
        }
        out.close();
        file.status = Status::Installed;
        // The path the file is expected to take in its group's folder; it is cleared if the
        // manager reports an error for it.
        file.installedFile = manager.groupFolder(group) + u'/' + name;
        Write write{staged, {i}, {}};
        // Collects copies inside our folder other than the new file itself, each one once.
        for (const FontValidation::Face &each : validation.faces) {
            for (const QString &copy : each.installedFiles) {
                if (isOurs(copy) && copy != file.installedFile && !write.replacedCopies.contains(copy))
                    write.replacedCopies.append(copy);
            }
        }
        writes[group].push_back(write);
        writeOfPath.insert(canonical, {group, qsizetype(writes[group].size() - 1)});
    }

    // Every group's call started together: they share one cache rebuild.
    Calls calls;
    for (auto &[group, groupWrites] : writes) {
        QList<std::optional<QString>> urls;
        for (const Write &write : groupWrites)
            urls.append(write.staged);
        // A pointer to this group's vector. It stays valid because writes is not changed until
        // calls.wait() returns.
        std::vector<Write> *target = &groupWrites;
        manager.registerFontURLs(
            urls, FontManager::Scope::Persistent, true,
            calls.handler([&outcome, target](const QList<FontManagerError> &errors) {
                for (const FontManagerError &error : errors) {
                    // error.index is a position in urls, which follows groupWrites' order; the
                    // failure marks every request that shares the file.
                    for (const qsizetype i : (*target)[size_t(error.index)].requests) {
                        outcome.files[i].status = Status::Failed;
                        outcome.files[i].reason = error.message;
                        outcome.files[i].installedFile.clear();
                    }
                }
            }),
            group);
    }
    // Blocks this pool thread until every group's last report, so the statuses read below are
    // final.
    calls.wait();

    QStringList replaced;
    QStringList installed;
    for (const auto &[group, groupWrites] : writes) {
        for (const Write &write : groupWrites) {
            // Only installed writes count. The installed list keeps a replaced copy that is also a
            // newly installed path from being removed.
            if (outcome.files[write.requests.constFirst()].status != Status::Installed)
                continue;
            installed.append(outcome.files[write.requests.constFirst()].installedFile);
            for (const QString &copy : write.replacedCopies)
                if (!replaced.contains(copy))
                    replaced.append(copy);
        }
    }
    if (!replaced.isEmpty())
        removeReplaced(replaced, installed);
    for (const AddedFileOutcome &file : std::as_const(outcome.files)) {
        if (file.status == Status::Installed)
            qCInfo(lcAdded) << "installed" << file.path << "as" << file.installedFile;
        else
            qCInfo(lcAdded) << "not installed" << file.path << file.status << file.reason;
    }
    return outcome;
}

void AddedFonts::Private::removeReplaced(const QStringList &paths, const QStringList &keep)
{
    // By group: the folder's name maps back to the group it was made from.
    std::map<QString, QList<std::optional<QString>>> byGroup;
    for (const QString &path : paths) {
        if (keep.contains(path))
            continue;
        // Only paths directly inside a subfolder of the manager's folder are taken; any other path
        // is skipped.
        const QString subfolder = QFileInfo(path).dir().dirName();
        if (QFileInfo(path).dir().absolutePath() != manager.folder() + u'/' + subfolder)
            continue;
        // The subfolder's name is decoded back to the group it was made from, and the group is
        // handed to the manager.
        byGroup[QString::fromUtf8(QByteArray::fromPercentEncoding(QFile::encodeName(subfolder)))].append(path);
    }
    Calls calls;
    for (const auto &[group, urls] : byGroup) {
        manager.unregisterFontURLs(urls, FontManager::Scope::Persistent,
                                   calls.handler([](const QList<FontManagerError> &errors) {
                                       for (const FontManagerError &error : errors)
                                           qCWarning(lcAdded) << "replaced copy not removed:" << error.url.value_or(QString())
                                                              << error.message;
                                   }),
                                   group);
    }
    calls.wait();
}

AddedRemoveOutcome AddedFonts::Private::remove(const QString &folder)
{
    AddedRemoveOutcome outcome;
    outcome.folder = folder;
    const QFileInfo info(folder);
    // The folder must be a direct child of the manager's folder and a real folder, not a link.
    if (info.absolutePath() != manager.folder() || !isFolder(info.absoluteFilePath())) {
        outcome.failures.append(QStringLiteral("%1: not a family of added fonts").arg(folder));
        return outcome;
    }
    const QString group = QString::fromUtf8(QByteArray::fromPercentEncoding(QFile::encodeName(info.fileName())));
    QList<std::optional<QString>> urls;
    const QList<AddedFamily> families = readFamilies(manager.folder());
    // When the folder holds no readable font, urls stays empty and outcome.family stays blank.
    for (const AddedFamily &family : families) {
        if (family.folder != info.absoluteFilePath())
            continue;
        outcome.family = family.name;
        for (const QString &file : family.files)
            urls.append(file);
    }
    Calls calls;
    manager.unregisterFontURLs(urls, FontManager::Scope::Persistent,
                               calls.handler([&outcome](const QList<FontManagerError> &errors) {
                                   for (const FontManagerError &error : errors) {
                                       if (error.code == FontManagerError::Code::NotRegistered)
                                           continue; // gone already
                                       outcome.failures.append(QStringLiteral("%1: %2").arg(
                                           QFileInfo(error.url.value_or(QString())).fileName(), error.message));
                                   }
                               }),
                               group);
    calls.wait();
    // A file that is already unregistered does not count as a failure.
    outcome.removed = outcome.failures.isEmpty();
    qCInfo(lcAdded) << "removed" << folder << outcome.removed << outcome.failures;
    return outcome;
}

AddedFonts::AddedFonts(QObject *parent)
    : AddedFonts(defaultFolder(), parent)
{
}

AddedFonts::AddedFonts(const QString &folder, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>(folder))
{
    // The list fills asynchronously and stays empty until this first reload's result arrives.
    reload();
}

AddedFonts::~AddedFonts()
{
    // Waits for running jobs, which use d and this, before members are destroyed.
    d->pool.waitForDone();
}

// Returns the request number at once; the matching installFinished carries it. The busy count
// rises here and falls in the queued reply, so busyChanged fires only when the count leaves or
// returns to zero.
int AddedFonts::install(const QList<AddedFontRequest> &requests, Replace replace)
{
    const int request = ++d->nextRequest;
    if (m_running++ == 0)
        Q_EMIT busyChanged();
    // requests is captured by value and the job runs on the pool's single thread; the families are
    // read afterwards so that the list reflects the install.
    d->pool.start([this, request, requests, replace] {
        const AddedInstallOutcome outcome = d->install(request, requests, replace);
        const QList<AddedFamily> families = readFamilies(d->manager.folder());
        // The results are applied on the object's thread through a queued call, and
        // familiesChanged fires only when the list has actually changed.
        QMetaObject::invokeMethod(
            this,
            [this, outcome, families] {
                if (m_families != families) {
                    m_families = families;
                    Q_EMIT familiesChanged();
                }
                Q_EMIT installFinished(outcome);
                if (--m_running == 0)
                    Q_EMIT busyChanged();
            },
            Qt::QueuedConnection);
    });
    return request;
}

int AddedFonts::install(const QStringList &paths, Replace replace)
{
    QList<AddedFontRequest> requests;
    // A face index of -1 makes install use face 0.
    for (const QString &path : paths)
        requests.append({path, -1});
    return install(requests, replace);
}

int AddedFonts::installFaces(const QVariantList &faces, Replace replace)
{
    QList<AddedFontRequest> requests;
    for (const QVariant &face : faces) {
        const QVariantMap map = face.toMap();
        // A map without "faceIndex" gives -1, which also means face 0.
        requests.append({map.value(QStringLiteral("path")).toString(),
                         map.value(QStringLiteral("faceIndex"), -1).toInt()});
    }
    return install(requests, replace);
}

// No request number is returned; removeFinished carries the folder instead.
void AddedFonts::removeFamily(const QString &folder)
{
    if (m_running++ == 0)
        Q_EMIT busyChanged();
    d->pool.start([this, folder] {
        const AddedRemoveOutcome outcome = d->remove(folder);
        const QList<AddedFamily> families = readFamilies(d->manager.folder());
        QMetaObject::invokeMethod(
            this,
            [this, outcome, families] {
                if (m_families != families) {
                    m_families = families;
                    Q_EMIT familiesChanged();
                }
                Q_EMIT removeFinished(outcome);
                if (--m_running == 0)
                    Q_EMIT busyChanged();
            },
            Qt::QueuedConnection);
    });
}

AddedFamily AddedFonts::family(const QString &folder) const
{
    for (const AddedFamily &family : m_families)
        if (family.folder == folder)
            return family;
    // An empty AddedFamily when no family has that folder.
    return {};
}

void AddedFonts::reload()
{
    if (m_running++ == 0)
        Q_EMIT busyChanged();
    d->pool.start([this] {
        const QList<AddedFamily> families = readFamilies(d->manager.folder());
        QMetaObject::invokeMethod(
            this,
            [this, families] {
                if (m_families != families) {
                    m_families = families;
                    Q_EMIT familiesChanged();
                }
                if (--m_running == 0)
                    Q_EMIT busyChanged();
            },
            Qt::QueuedConnection);
    });
}

void AddedFonts::waitForDone()
{
    d->pool.waitForDone();
    // Delivers the queued replies that finished jobs posted to this object, so families and the
    // finished signals are in place on return. Call it from the object's thread.
    QCoreApplication::sendPostedEvents(this);
}

QString AddedFonts::folder() const
{
    return d->manager.folder();
}

QString AddedFonts::defaultFolder()
{
    // The added fonts live in a subfolder of the font manager's default folder.
    return FontManager::defaultFolder() + QStringLiteral("/Added by you");
}
