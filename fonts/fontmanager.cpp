#include "fonts/fontmanager.h"

#include "fonts/fontfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <latch>
#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <vector>

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fontconfig/fontconfig.h>

namespace {

// Written by hand rather than with QSaveFile, whose temporary file is named after
// the font ("Name.ttf.XXXXXX"): fontconfig would list it, cut short, while it is
// written or after a kill. Ours are hidden (fontconfig skips names that begin with a
// dot) and carry the writer's process id, so that later calls and later processes
// know which ones were left behind.
const QByteArray kTempPrefix = QByteArrayLiteral(".scriva-");
const QByteArray kTempSuffix = QByteArrayLiteral(".tmp");

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// A temporary file name's writer, or -1 when the name is not one of ours.
pid_t tempOwner(const char *name)
{
    const QByteArray text(name);
    if (!text.startsWith(kTempPrefix) || !text.endsWith(kTempSuffix))
        return -1;
    const QByteArray middle = text.mid(kTempPrefix.size(), text.size() - kTempPrefix.size() - kTempSuffix.size());
    bool ok = false;
    const long pid = middle.left(middle.indexOf('-')).toLong(&ok);
    return ok && pid > 0 ? pid_t(pid) : -1;
}

bool processAlive(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// A group's subfolder name: letters, digits, "-" and "_" as they are, every other
// byte as %XX, so that no group's name leaves the folder, is hidden from fontconfig
// ("." first), or takes the name of a font file (which has a dot). Distinct groups
// get distinct names; one too long for the file system is cut and completed with
// the digest of the whole text.
QByteArray groupFolderName(const std::optional<QString> &group)
{
    if (!group)
        return {};
    // The empty text's own: a lone "%", where every other text's "%" has two
    // more characters after it.
    if (group->isEmpty())
        return QByteArrayLiteral("%");
    QByteArray name = group->toUtf8().toPercentEncoding("-_", ".~");
    if (name.size() > 200)
        name = name.left(150) + "%%" + QCryptographicHash::hash(group->toUtf8(), QCryptographicHash::Sha1).toHex();
    return name;
}

bool isRegularFileAt(int dirFd, const char *name)
{
    struct stat info;
    return dirFd >= 0 && ::fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
}

void report(const FontManager::Handler &handler, const QList<FontManagerError> &errors)
{
    if (!errors.isEmpty() && !handler(errors, false))
        return;
    handler({}, true);
}

// At most one error per element, handed over in the elements' order.
class ErrorList
{
public:
    explicit ErrorList(const QList<std::optional<QString>> &urls)
        : m_urls(urls)
        , m_messages(size_t(urls.size()))
        , m_codes(size_t(urls.size()), FontManagerError::Code::Failed)
    {
    }
    void add(qsizetype index, const QString &message,
             FontManagerError::Code code = FontManagerError::Code::Failed)
    {
        m_messages[size_t(index)] = message;
        m_codes[size_t(index)] = code;
    }
    void addAll(const QString &message)
    {
        for (qsizetype i = 0; i < m_urls.size(); ++i)
            add(i, message);
    }
    [[nodiscard]] QList<FontManagerError> take() const
    {
        QList<FontManagerError> errors;
        for (qsizetype i = 0; i < m_urls.size(); ++i)
            if (!m_messages[size_t(i)].isEmpty())
                errors.append({m_urls[i], m_messages[size_t(i)], i, m_codes[size_t(i)]});
        return errors;
    }

private:
    const QList<std::optional<QString>> &m_urls;
    std::vector<QString> m_messages;
    std::vector<FontManagerError::Code> m_codes;
};

// What one call changed in the font folders.
struct Changes
{
    std::vector<QByteArray> rescan;  // folders whose cache is out of date
    std::vector<QByteArray> dropped; // subfolders removed, whose cache goes with them

    [[nodiscard]] bool any() const { return !rescan.empty() || !dropped.empty(); }
};

} // namespace

struct FontManager::Private
{
    explicit Private(QString folderPath)
        : folder(QDir::cleanPath(std::move(folderPath)))
        , nativeFolder(QFile::encodeName(folder))
        , nativeParent(QFile::encodeName(QFileInfo(folder).path()))
    {
        // Calls mostly wait for the disk: many may run at once, which also lets their
        // flushes share journal commits.
        pool.setMaxThreadCount(16);
        helpers.setMaxThreadCount(16);
    }

    ~Private()
    {
        pool.waitForDone();
        helpers.waitForDone();
        if (config)
            FcConfigDestroy(config);
    }

    void start(std::function<void()> call);
    void registerFiles(const QList<std::optional<QString>> &urls, Scope scope, const Handler &handler,
                       const std::optional<QString> &group);
    void unregisterFiles(const QList<std::optional<QString>> &urls, Scope scope, const Handler &handler,
                         const std::optional<QString> &group);
    void moveEarlierCopies(const QList<EarlierCopy> &copies, const Handler &handler);
    void finish(const Handler &handler, QList<FontManagerError> errors, Changes changes = {});
    // Gives every element an error when the scope is not the persistent one.
    bool refuseUnsupportedScope(const QList<std::optional<QString>> &urls, Scope scope, const Handler &handler);
    void commitIfIdle(std::unique_lock<std::mutex> &lock);

    QString makeFolder() const;
    void removeLeftoverTemps();
    void removeLeftoverTemps(int dirFd);
    void rebuildCaches(const std::vector<QByteArray> &rescan, const std::vector<QByteArray> &dropped);
    [[nodiscard]] QByteArray nativeGroupFolder(const QByteArray &name) const
    {
        return name.isEmpty() ? nativeFolder : nativeFolder + '/' + name;
    }
    FcConfig *fontconfig();

    const QString folder;
    const QByteArray nativeFolder;
    const QByteArray nativeParent;
    QThreadPool pool;
    QThreadPool helpers; // its tasks never wait for anything, so a call may wait for them

    // Registrations hold it shared while they write into a subfolder, and
    // unregistrations while they take files away; removing a subfolder that its last
    // unregistration emptied, and moving the folder's own files into subfolders,
    // hold it alone.
    std::shared_mutex groupFolders;

    std::mutex tempMutex;
    std::set<QByteArray> liveTemps; // this process's temporary files being written
    std::atomic<quint64> tempCounter{0};

    // Calls that changed the folder wait, without holding a thread, until no call is
    // under way; then one cache rebuild covers them all and their handlers are called.
    // A pack's entries, started together, thus share one rebuild instead of one each.
    struct Completion
    {
        Handler handler;
        QList<FontManagerError> errors;
        Changes changes;
    };
    std::mutex batchMutex;
    int callsUnderWay = 0;
    bool committing = false;
    std::vector<Completion> waiting;

    std::once_flag configOnce;
    FcConfig *config = nullptr;
};

FontManager::FontManager(QObject *parent)
    : FontManager(defaultFolder(), parent)
{
}

FontManager::FontManager(QString folder, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>(std::move(folder)))
{
    // What a killed process left is cleared at once, not at the next install.
    d->helpers.start([d = d.get()] { d->removeLeftoverTemps(); });
}

FontManager::~FontManager() = default;

bool FontManager::isRegistered(const QString &url, const std::optional<QString> &group) const
{
    const QString name = QFileInfo(url).fileName();
    if (d->folder.isEmpty() || name.isEmpty() || name.startsWith(u'.'))
        return false;
    const auto isFile = [](const QString &path) {
        struct stat info;
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
    };
    return (group && isFile(groupFolder(group) + u'/' + name)) || isFile(d->folder + u'/' + name);
}

QStringList FontManager::earlierCopies() const
{
    QStringList names;
    if (d->folder.isEmpty())
        return names;
    const int dirFd = ::open(d->nativeFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return names;
    DIR *dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return names;
    }
    while (const dirent *entry = ::readdir(dir)) {
        // Hidden names are never fonts to fontconfig, and ours are temporary files.
        if (entry->d_name[0] == '.')
            continue;
        if (entry->d_type == DT_REG || (entry->d_type == DT_UNKNOWN && isRegularFileAt(dirFd, entry->d_name)))
            names.append(QFile::decodeName(entry->d_name));
    }
    ::closedir(dir);
    return names;
}

void FontManager::moveEarlierCopies(const QList<EarlierCopy> &copies, Handler handler)
{
    d->start([d = d.get(), copies, handler = std::move(handler)] { d->moveEarlierCopies(copies, handler); });
}

QString FontManager::folder() const
{
    return d->folder;
}

QString FontManager::groupFolder(const std::optional<QString> &group) const
{
    const QByteArray name = groupFolderName(group);
    return name.isEmpty() ? d->folder : d->folder + u'/' + QFile::decodeName(name);
}

QString FontManager::defaultFolder()
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(dataHome + QStringLiteral("/fonts/scriva"));
}

void FontManager::waitForDone()
{
    d->pool.waitForDone();
}

void FontManager::registerFontURLs(const QList<std::optional<QString>> &urls, Scope scope, bool enabled,
                                   Handler handler, const std::optional<QString> &group)
{
    // A font in a fontconfig folder is always enabled: there is no disabled state to give it.
    Q_UNUSED(enabled);
    d->start([d = d.get(), urls, scope, handler = std::move(handler), group] {
        d->registerFiles(urls, scope, handler, group);
    });
}

void FontManager::unregisterFontURLs(const QList<std::optional<QString>> &urls, Scope scope, Handler handler,
                                     const std::optional<QString> &group)
{
    d->start([d = d.get(), urls, scope, handler = std::move(handler), group] {
        d->unregisterFiles(urls, scope, handler, group);
    });
}

bool FontManager::Private::refuseUnsupportedScope(const QList<std::optional<QString>> &urls, Scope scope,
                                                  const Handler &handler)
{
    if (scope == Scope::Persistent)
        return false;
    ErrorList errors(urls);
    errors.addAll(QStringLiteral("only the persistent scope is supported"));
    finish(handler, errors.take());
    return true;
}

void FontManager::Private::registerFiles(const QList<std::optional<QString>> &urls, Scope scope,
                                         const Handler &handler, const std::optional<QString> &group)
{
    if (refuseUnsupportedScope(urls, scope, handler))
        return;
    ErrorList errors(urls);
    Changes changes;
    const QByteArray subfolder = groupFolderName(group);
    std::shared_lock groupLock(groupFolders);

    QString folderError = makeFolder();
    int rootFd = -1;
    int dirFd = -1;
    if (folderError.isEmpty()) {
        rootFd = ::open(nativeFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (rootFd < 0)
            folderError = errnoText(errno);
    }
    if (rootFd >= 0 && subfolder.isEmpty()) {
        dirFd = rootFd;
    } else if (rootFd >= 0) {
        if (::mkdirat(rootFd, subfolder.constData(), 0755) == 0)
            changes.rescan.push_back(nativeFolder); // its cache lists its subfolders
        else if (errno != EEXIST)
            folderError = errnoText(errno);
        if (folderError.isEmpty()) {
            // Never through a link: whatever stands there, nothing is written outside.
            dirFd = ::openat(rootFd, subfolder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (dirFd < 0)
                folderError = errnoText(errno);
        }
    }
    if (dirFd >= 0)
        removeLeftoverTemps(dirFd);
    const QString targetFolder = subfolder.isEmpty() ? folder : folder + u'/' + QFile::decodeName(subfolder);

    struct Pending
    {
        qsizetype index;
        QByteArray tempName;
        QByteArray finalName;
        int fd = -1;
        int syncError = 0;
    };
    std::vector<Pending> pending;
    std::vector<QByteArray> tempNames;
    const auto discard = [&](Pending &p) {
        if (p.fd >= 0)
            ::close(p.fd);
        p.fd = -1;
        ::unlinkat(dirFd, p.tempName.constData(), 0);
    };

    for (qsizetype i = 0; i < urls.size(); ++i) {
        if (!urls[i]) {
            errors.add(i, QStringLiteral("no font file at this location"));
            continue;
        }
        const QString &path = *urls[i];
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            errors.add(i, QStringLiteral("cannot read the file: %1").arg(file.errorString()));
            continue;
        }
        const QByteArray data = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            errors.add(i, QStringLiteral("cannot read the file: %1").arg(file.errorString()));
            continue;
        }
        // The bytes checked are the bytes written: the source may change meanwhile.
        if (const FontFile::Inspection inspection = FontFile::inspect(data); !inspection.ok()) {
            errors.add(i, QStringLiteral("not a usable font: %1").arg(inspection.error));
            continue;
        }
        if (!folderError.isEmpty()) {
            errors.add(i, QStringLiteral("font folder %1 not writable: %2").arg(targetFolder, folderError));
            continue;
        }
        const QByteArray finalName = QFile::encodeName(QFileInfo(path).fileName());
        if (finalName.startsWith('.')) {
            errors.add(i, QStringLiteral("a hidden file name is never listed by fontconfig"));
            continue;
        }

        Pending p{i, kTempPrefix + QByteArray::number(::getpid()) + '-' + QByteArray::number(++tempCounter)
                         + kTempSuffix,
                  finalName};
        {
            std::lock_guard lock(tempMutex);
            liveTemps.insert(p.tempName);
        }
        tempNames.push_back(p.tempName);
        p.fd = ::openat(dirFd, p.tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (p.fd < 0) {
            errors.add(i, QStringLiteral("cannot write into %1: %2").arg(targetFolder, errnoText(errno)));
            continue;
        }
        if (!writeAll(p.fd, data.constData(), data.size())) {
            errors.add(i, QStringLiteral("cannot write into %1: %2").arg(targetFolder, errnoText(errno)));
            discard(p);
            continue;
        }
        // Start the write-back now, so that the flushes below mostly wait for work under way.
        ::sync_file_range(p.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        pending.push_back(std::move(p));
    }

    // One flush per file, issued together: the file system commits them in a few
    // journal transactions instead of one each.
    if (!pending.empty()) {
        std::latch flushed(std::ptrdiff_t(pending.size() - 1));
        for (size_t k = 1; k < pending.size(); ++k) {
            helpers.start([&pending, &flushed, k] {
                pending[k].syncError = ::fdatasync(pending[k].fd) == 0 ? 0 : errno;
                flushed.count_down();
            });
        }
        pending[0].syncError = ::fdatasync(pending[0].fd) == 0 ? 0 : errno;
        flushed.wait();
    }

    bool placed = false;
    bool earlierCopyGone = false;
    for (Pending &p : pending) {
        if (p.syncError != 0) {
            errors.add(p.index, QStringLiteral("cannot write into %1: %2").arg(targetFolder, errnoText(p.syncError)));
            discard(p);
            continue;
        }
        ::close(p.fd);
        p.fd = -1;
        if (::renameat(dirFd, p.tempName.constData(), dirFd, p.finalName.constData()) != 0) {
            errors.add(p.index, QStringLiteral("cannot write into %1: %2").arg(targetFolder, errnoText(errno)));
            discard(p);
            continue;
        }
        placed = true;
        // The copy that the folder itself kept before groups existed goes, now that
        // the new one is in place: fontconfig would list the font twice.
        if (dirFd != rootFd && isRegularFileAt(rootFd, p.finalName.constData())
            && ::unlinkat(rootFd, p.finalName.constData(), 0) == 0)
            earlierCopyGone = true;
    }
    {
        std::lock_guard lock(tempMutex);
        for (const QByteArray &name : tempNames)
            liveTemps.erase(name);
    }
    if (dirFd >= 0 && dirFd != rootFd)
        ::close(dirFd);
    if (rootFd >= 0)
        ::close(rootFd);
    groupLock.unlock();

    if (placed)
        changes.rescan.push_back(nativeGroupFolder(subfolder));
    if (earlierCopyGone)
        changes.rescan.push_back(nativeFolder);
    finish(handler, errors.take(), std::move(changes));
}

void FontManager::Private::unregisterFiles(const QList<std::optional<QString>> &urls, Scope scope,
                                           const Handler &handler, const std::optional<QString> &group)
{
    if (refuseUnsupportedScope(urls, scope, handler))
        return;
    ErrorList errors(urls);
    Changes changes;
    const QByteArray subfolder = groupFolderName(group);

    // A file being moved out of the folder itself is then in one place or the other,
    // not between the two looks below.
    std::shared_lock lookLock(groupFolders);
    const int rootFd = ::open(nativeFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int folderErrno = rootFd < 0 ? errno : 0;
    const int groupFd = rootFd < 0 || subfolder.isEmpty()
                            ? -1
                            : ::openat(rootFd, subfolder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    bool removedInGroup = false;
    bool removedInFolder = false;
    for (qsizetype i = 0; i < urls.size(); ++i) {
        if (!urls[i]) {
            errors.add(i, QStringLiteral("no font file at this location"));
            continue;
        }
        const QByteArray name = QFile::encodeName(QFileInfo(*urls[i]).fileName());
        if (rootFd < 0 || name.isEmpty() || name.startsWith('.')) {
            if (rootFd >= 0 || folderErrno == ENOENT)
                errors.add(i, QStringLiteral("not registered"), FontManagerError::Code::NotRegistered);
            else
                errors.add(i, QStringLiteral("font folder %1 not usable: %2").arg(folder, errnoText(folderErrno)));
            continue;
        }
        // The group's copy, and the one the folder itself may keep from before groups.
        bool found = false;
        int failure = 0;
        for (const int dirFd : {groupFd, rootFd}) {
            if (dirFd < 0)
                continue;
            // A look-up alone does not lock the folder, which calls writing into it hold.
            struct stat info;
            if (::fstatat(dirFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
                continue;
            if (::unlinkat(dirFd, name.constData(), 0) != 0) {
                if (errno != ENOENT)
                    failure = errno;
                continue;
            }
            found = true;
            (dirFd == rootFd ? removedInFolder : removedInGroup) = true;
        }
        if (failure != 0)
            errors.add(i, QStringLiteral("cannot remove the font: %1").arg(errnoText(failure)));
        else if (!found)
            errors.add(i, QStringLiteral("not registered"), FontManagerError::Code::NotRegistered);
    }
    lookLock.unlock();
    if (removedInGroup)
        changes.rescan.push_back(nativeGroupFolder(subfolder));
    if (groupFd >= 0) {
        // The group's last file gone, its subfolder goes too (a killed writer's
        // leftovers with it); a registration under way keeps it.
        removeLeftoverTemps(groupFd);
        std::unique_lock groupLock(groupFolders);
        if (::unlinkat(rootFd, subfolder.constData(), AT_REMOVEDIR) == 0) {
            changes.dropped.push_back(nativeGroupFolder(subfolder));
            removedInFolder = true;
        }
    }
    if (removedInFolder)
        changes.rescan.push_back(nativeFolder);
    if (groupFd >= 0)
        ::close(groupFd);
    if (rootFd >= 0)
        ::close(rootFd);

    finish(handler, errors.take(), std::move(changes));
}

void FontManager::Private::moveEarlierCopies(const QList<EarlierCopy> &copies, const Handler &handler)
{
    QList<std::optional<QString>> urls;
    urls.reserve(copies.size());
    for (const EarlierCopy &copy : copies)
        urls.append(folder + u'/' + copy.name);
    ErrorList errors(urls);
    Changes changes;

    std::unique_lock groupLock(groupFolders);
    const int rootFd = folder.isEmpty() ? -1 : ::open(nativeFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0) {
        const int error = folder.isEmpty() ? ENOENT : errno;
        for (qsizetype i = 0; i < copies.size(); ++i) {
            if (error == ENOENT)
                errors.add(i, QStringLiteral("not in the font folder"), FontManagerError::Code::NotRegistered);
            else
                errors.add(i, QStringLiteral("font folder %1 not usable: %2").arg(folder, errnoText(error)));
        }
        groupLock.unlock();
        finish(handler, errors.take());
        return;
    }

    // Each group's subfolder, made and opened on first use.
    struct Target
    {
        int fd = -1;
        bool made = false;     // by this call
        bool received = false; // a file of this call
        QString error;
    };
    std::map<QByteArray, Target> targets;
    const auto targetFor = [&](const QByteArray &subfolder) -> Target & {
        const auto [it, inserted] = targets.try_emplace(subfolder);
        Target &target = it->second;
        if (!inserted)
            return target;
        if (::mkdirat(rootFd, subfolder.constData(), 0755) == 0)
            target.made = true;
        else if (errno != EEXIST)
            target.error = errnoText(errno);
        if (target.error.isEmpty()) {
            // Never through a link: whatever stands there, nothing is written outside.
            target.fd = ::openat(rootFd, subfolder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (target.fd < 0)
                target.error = errnoText(errno);
        }
        return target;
    };

    bool folderChanged = false;
    for (qsizetype i = 0; i < copies.size(); ++i) {
        const QByteArray name = QFile::encodeName(copies[i].name);
        if (name.isEmpty() || name.contains('/') || name.startsWith('.')) {
            errors.add(i, QStringLiteral("not a file of the font folder"));
            continue;
        }
        struct stat info;
        if (::fstatat(rootFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                errors.add(i, QStringLiteral("not in the font folder"), FontManagerError::Code::NotRegistered);
            else
                errors.add(i, QStringLiteral("cannot look at the file: %1").arg(errnoText(errno)));
            continue;
        }
        if (!S_ISREG(info.st_mode)) {
            errors.add(i, QStringLiteral("not a regular file"));
            continue;
        }

        // The subfolders that need the file; those that have their own copy keep it.
        std::vector<std::pair<QByteArray, Target *>> needing;
        QString failure;
        for (const QString &group : copies[i].groups) {
            const QByteArray subfolder = groupFolderName(group);
            if (std::any_of(needing.cbegin(), needing.cend(), [&](const auto &n) { return n.first == subfolder; }))
                continue;
            Target &target = targetFor(subfolder);
            if (!target.error.isEmpty()) {
                failure = QStringLiteral("cannot make the folder %1: %2").arg(QFile::decodeName(subfolder), target.error);
                break;
            }
            struct stat there;
            if (::fstatat(target.fd, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
                if (S_ISREG(there.st_mode))
                    continue;
                failure = QStringLiteral("something other than a font stands in its place in %1")
                              .arg(QFile::decodeName(subfolder));
                break;
            }
            needing.emplace_back(subfolder, &target);
        }
        if (copies[i].groups.isEmpty())
            failure = QStringLiteral("no group to move it into");
        if (!failure.isEmpty()) {
            errors.add(i, failure);
            continue;
        }

        // Linked into all but the last, renamed into that one: the file is in place
        // at every moment, and leaves the folder itself in one step.
        std::vector<Target *> linked;
        for (size_t k = 0; k + 1 < needing.size() && failure.isEmpty(); ++k) {
            if (::linkat(rootFd, name.constData(), needing[k].second->fd, name.constData(), 0) == 0)
                linked.push_back(needing[k].second);
            else
                failure = QStringLiteral("cannot move the file into %1: %2")
                              .arg(QFile::decodeName(needing[k].first), errnoText(errno));
        }
        if (failure.isEmpty()) {
            const bool renamed = needing.empty()
                                     ? ::unlinkat(rootFd, name.constData(), 0) == 0
                                     : ::renameat(rootFd, name.constData(), needing.back().second->fd, name.constData()) == 0;
            if (!renamed)
                failure = QStringLiteral("cannot move the file: %1").arg(errnoText(errno));
            else if (!needing.empty())
                linked.push_back(needing.back().second);
        }
        if (!failure.isEmpty()) {
            // As it was: the links made go again.
            for (Target *target : linked)
                ::unlinkat(target->fd, name.constData(), 0);
            errors.add(i, failure);
            continue;
        }
        folderChanged = true;
        for (Target *target : linked)
            target->received = true;
    }

    for (auto &[subfolder, target] : targets) {
        if (target.fd >= 0)
            ::close(target.fd);
        // A subfolder made for files that could not come goes again.
        if (target.made && !target.received && ::unlinkat(rootFd, subfolder.constData(), AT_REMOVEDIR) == 0)
            changes.dropped.push_back(nativeGroupFolder(subfolder));
        if (target.made)
            folderChanged = true;
        if (target.received)
            changes.rescan.push_back(nativeGroupFolder(subfolder));
    }
    if (folderChanged)
        changes.rescan.push_back(nativeFolder);
    ::close(rootFd);
    groupLock.unlock();
    finish(handler, errors.take(), std::move(changes));
}

QString FontManager::Private::makeFolder() const
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(nativeFolder.toStdString()), error);
    if (error)
        return QString::fromStdString(error.message());
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("not a folder");
    return {};
}

void FontManager::Private::removeLeftoverTemps()
{
    if (folder.isEmpty())
        return;
    const int dirFd = ::open(nativeFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return;
    removeLeftoverTemps(dirFd);
    // And in each group's subfolder.
    if (DIR *dir = ::fdopendir(::dup(dirFd))) {
        ::rewinddir(dir); // a duplicate shares the position the listing above left at the end
        while (const dirent *entry = ::readdir(dir)) {
            if (entry->d_name[0] == '.' || (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN))
                continue;
            const int groupFd = ::openat(dirFd, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (groupFd >= 0) {
                removeLeftoverTemps(groupFd);
                ::close(groupFd);
            }
        }
        ::closedir(dir);
    }
    ::close(dirFd);
}

void FontManager::Private::removeLeftoverTemps(int dirFd)
{
    const int listFd = ::dup(dirFd);
    if (listFd < 0)
        return;
    DIR *dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    ::rewinddir(dir);
    const pid_t self = ::getpid();
    while (const dirent *entry = ::readdir(dir)) {
        const pid_t owner = tempOwner(entry->d_name);
        if (owner < 0)
            continue;
        if (owner == self) {
            std::lock_guard lock(tempMutex);
            if (liveTemps.count(QByteArray(entry->d_name)))
                continue;
        } else if (processAlive(owner)) {
            continue;
        }
        ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

void FontManager::Private::start(std::function<void()> call)
{
    {
        std::lock_guard lock(batchMutex);
        ++callsUnderWay;
    }
    pool.start(std::move(call));
}

void FontManager::Private::finish(const Handler &handler, QList<FontManagerError> errors, Changes changes)
{
    if (!changes.any()) {
        // Nothing to wait for. Reported before this call stops counting, so that a
        // call made from the handler joins the same batch.
        report(handler, errors);
        std::unique_lock lock(batchMutex);
        --callsUnderWay;
        commitIfIdle(lock);
        return;
    }
    std::unique_lock lock(batchMutex);
    waiting.push_back({handler, std::move(errors), std::move(changes)});
    --callsUnderWay;
    commitIfIdle(lock);
}

void FontManager::Private::commitIfIdle(std::unique_lock<std::mutex> &lock)
{
    while (callsUnderWay == 0 && !committing && !waiting.empty()) {
        committing = true;
        std::vector<Completion> batch = std::exchange(waiting, {});
        lock.unlock();
        // While fontconfig scans the folders, the renames of the whole batch reach the
        // disk with one flush of each folder.
        std::vector<QByteArray> rescan;
        std::vector<QByteArray> dropped;
        for (const Completion &completion : batch) {
            rescan.insert(rescan.end(), completion.changes.rescan.cbegin(), completion.changes.rescan.cend());
            dropped.insert(dropped.end(), completion.changes.dropped.cbegin(), completion.changes.dropped.cend());
        }
        std::sort(rescan.begin(), rescan.end());
        rescan.erase(std::unique(rescan.begin(), rescan.end()), rescan.end());
        std::latch flushed(1);
        helpers.start([&rescan, &flushed] {
            for (const QByteArray &path : rescan) {
                if (const int dirFd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
                    ::fsync(dirFd);
                    ::close(dirFd);
                }
            }
            flushed.count_down();
        });
        rebuildCaches(rescan, dropped);
        flushed.wait();
        for (Completion &completion : batch) {
            pool.start([handler = std::move(completion.handler), errors = std::move(completion.errors)] {
                report(handler, errors);
            });
        }
        lock.lock();
        committing = false;
    }
}

FcConfig *FontManager::Private::fontconfig()
{
    // The process's one configuration, which Qt has loaded already in the
    // application. Only what never changes after loading is read of it here (its
    // cache folders, font folders and scan rules), and fontconfig counts its
    // references atomically, so a worker thread may use it beside the main thread;
    // the reference keeps it alive should the current one be replaced.
    std::call_once(configOnce, [this] { config = FcConfigReference(nullptr); });
    return config;
}

void FontManager::Private::rebuildCaches(const std::vector<QByteArray> &rescan, const std::vector<QByteArray> &dropped)
{
    FcConfig *cfg = fontconfig();
    if (!cfg)
        return;
    for (const QByteArray &path : dropped) {
        struct stat info;
        if (::lstat(path.constData(), &info) != 0)
            FcDirCacheUnlink(reinterpret_cast<const FcChar8 *>(path.constData()), cfg);
    }
    // Only the folders that changed are read again: a group's registration reads
    // that group's files, whatever else is installed.
    for (const QByteArray &path : rescan) {
        struct stat info;
        if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
            continue;
        // Forced: a rescan of a folder never cached yet would give nothing.
        if (FcCache *cache = FcDirCacheRead(reinterpret_cast<const FcChar8 *>(path.constData()), FcTrue, cfg))
            FcDirCacheUnload(cache);
    }

    // The parent's cache lists its subfolders; making ours left it stale, and every
    // new process would rescan it.
    const QString parent = QFileInfo(folder).path();
    bool parentIsFontFolder = false;
    if (FcStrList *dirs = FcConfigGetFontDirs(cfg)) {
        while (const FcChar8 *configured = FcStrListNext(dirs)) {
            const QString configuredDir = QDir::cleanPath(QFile::decodeName(reinterpret_cast<const char *>(configured)));
            if (parent == configuredDir || parent.startsWith(configuredDir + u'/')) {
                parentIsFontFolder = true;
                break;
            }
        }
        FcStrListDone(dirs);
    }
    if (!parentIsFontFolder)
        return;
    const auto *parentDir = reinterpret_cast<const FcChar8 *>(nativeParent.constData());
    if (FcCache *cache = FcDirCacheLoad(parentDir, cfg, nullptr)) {
        FcDirCacheUnload(cache);
        return;
    }
    if (FcCache *cache = FcDirCacheRead(parentDir, FcTrue, cfg))
        FcDirCacheUnload(cache);
}
