#include "platform/fontmanager.h"

#include "platform/fontfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <latch>
#include <mutex>
#include <set>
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

bool hasGuiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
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
    {
    }
    void add(qsizetype index, const QString &message) { m_messages[size_t(index)] = message; }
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
                errors.append({m_urls[i], m_messages[size_t(i)], i});
        return errors;
    }

private:
    const QList<std::optional<QString>> &m_urls;
    std::vector<QString> m_messages;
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
    void registerFiles(const QList<std::optional<QString>> &urls, Scope scope, const Handler &handler);
    void unregisterFiles(const QList<std::optional<QString>> &urls, Scope scope, const Handler &handler);
    void finish(const Handler &handler, QList<FontManagerError> errors, bool changedFolder, QStringList placed = {});
    // Gives every element an error when the scope is not the persistent one.
    bool refuseUnsupportedScope(const QList<std::optional<QString>> &urls, Scope scope, const Handler &handler);
    void commitIfIdle(std::unique_lock<std::mutex> &lock);

    QString makeFolder() const;
    void removeLeftoverTemps();
    void removeLeftoverTemps(int dirFd);
    void rebuildCache();
    FcConfig *fontconfig();
    void addToFontDatabase(const QStringList &paths);
    void removeFromFontDatabase(const QStringList &paths);

    const QString folder;
    const QByteArray nativeFolder;
    const QByteArray nativeParent;
    QThreadPool pool;
    QThreadPool helpers; // its tasks never wait for anything, so a call may wait for them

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
        QStringList placed; // to add to this process's font database
    };
    std::mutex batchMutex;
    int callsUnderWay = 0;
    bool committing = false;
    std::vector<Completion> waiting;

    std::once_flag configOnce;
    FcConfig *config = nullptr;

    std::mutex appFontMutex;
    QHash<QString, int> appFonts; // installed file -> id in this process's font database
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

bool FontManager::isRegistered(const QString &url) const
{
    const QString name = QFileInfo(url).fileName();
    if (d->folder.isEmpty() || name.isEmpty() || name.startsWith(u'.'))
        return false;
    struct stat info;
    return ::lstat(QFile::encodeName(d->folder + u'/' + name).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

QString FontManager::folder() const
{
    return d->folder;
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
                                   Handler handler)
{
    // A font in a fontconfig folder is always enabled: there is no disabled state to give it.
    Q_UNUSED(enabled);
    d->start([d = d.get(), urls, scope, handler = std::move(handler)] { d->registerFiles(urls, scope, handler); });
}

void FontManager::unregisterFontURLs(const QList<std::optional<QString>> &urls, Scope scope, Handler handler)
{
    d->start([d = d.get(), urls, scope, handler = std::move(handler)] { d->unregisterFiles(urls, scope, handler); });
}

bool FontManager::Private::refuseUnsupportedScope(const QList<std::optional<QString>> &urls, Scope scope,
                                                  const Handler &handler)
{
    if (scope == Scope::Persistent)
        return false;
    ErrorList errors(urls);
    errors.addAll(QStringLiteral("only the persistent scope is supported"));
    finish(handler, errors.take(), false);
    return true;
}

void FontManager::Private::registerFiles(const QList<std::optional<QString>> &urls, Scope scope,
                                         const Handler &handler)
{
    if (refuseUnsupportedScope(urls, scope, handler))
        return;
    ErrorList errors(urls);

    QString folderError = makeFolder();
    int dirFd = -1;
    if (folderError.isEmpty()) {
        dirFd = ::open(nativeFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd < 0)
            folderError = errnoText(errno);
        else
            removeLeftoverTemps(dirFd);
    }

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
            errors.add(i, QStringLiteral("font folder %1 not writable: %2").arg(folder, folderError));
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
            errors.add(i, QStringLiteral("cannot write into %1: %2").arg(folder, errnoText(errno)));
            continue;
        }
        if (!writeAll(p.fd, data.constData(), data.size())) {
            errors.add(i, QStringLiteral("cannot write into %1: %2").arg(folder, errnoText(errno)));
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

    QStringList placed;
    for (Pending &p : pending) {
        if (p.syncError != 0) {
            errors.add(p.index, QStringLiteral("cannot write into %1: %2").arg(folder, errnoText(p.syncError)));
            discard(p);
            continue;
        }
        ::close(p.fd);
        p.fd = -1;
        if (::renameat(dirFd, p.tempName.constData(), dirFd, p.finalName.constData()) != 0) {
            errors.add(p.index, QStringLiteral("cannot write into %1: %2").arg(folder, errnoText(errno)));
            discard(p);
            continue;
        }
        placed.append(folder + u'/' + QFile::decodeName(p.finalName));
    }
    {
        std::lock_guard lock(tempMutex);
        for (const QByteArray &name : tempNames)
            liveTemps.erase(name);
    }
    if (dirFd >= 0)
        ::close(dirFd);

    finish(handler, errors.take(), !placed.isEmpty(), placed);
}

void FontManager::Private::unregisterFiles(const QList<std::optional<QString>> &urls, Scope scope,
                                           const Handler &handler)
{
    if (refuseUnsupportedScope(urls, scope, handler))
        return;
    ErrorList errors(urls);

    const int dirFd = ::open(nativeFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int folderErrno = dirFd < 0 ? errno : 0;
    QStringList removed;
    for (qsizetype i = 0; i < urls.size(); ++i) {
        if (!urls[i]) {
            errors.add(i, QStringLiteral("no font file at this location"));
            continue;
        }
        const QByteArray name = QFile::encodeName(QFileInfo(*urls[i]).fileName());
        if (dirFd < 0 || name.isEmpty() || name.startsWith('.')) {
            errors.add(i, folderErrno == ENOENT || dirFd >= 0
                              ? QStringLiteral("not registered")
                              : QStringLiteral("font folder %1 not usable: %2").arg(folder, errnoText(folderErrno)));
            continue;
        }
        // A look-up alone does not lock the folder, which calls writing into it hold.
        struct stat info;
        if (::fstatat(dirFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) {
            errors.add(i, QStringLiteral("not registered"));
            continue;
        }
        if (::unlinkat(dirFd, name.constData(), 0) != 0) {
            const int error = errno;
            errors.add(i, error == ENOENT ? QStringLiteral("not registered")
                                          : QStringLiteral("cannot remove the font: %1").arg(errnoText(error)));
            continue;
        }
        removed.append(folder + u'/' + QFile::decodeName(name));
    }
    if (dirFd >= 0)
        ::close(dirFd);

    removeFromFontDatabase(removed);
    finish(handler, errors.take(), !removed.isEmpty());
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

void FontManager::Private::finish(const Handler &handler, QList<FontManagerError> errors, bool changedFolder,
                                  QStringList placed)
{
    if (!changedFolder) {
        // Nothing to wait for. Reported before this call stops counting, so that a
        // call made from the handler joins the same batch.
        report(handler, errors);
        std::unique_lock lock(batchMutex);
        --callsUnderWay;
        commitIfIdle(lock);
        return;
    }
    std::unique_lock lock(batchMutex);
    waiting.push_back({handler, std::move(errors), std::move(placed)});
    --callsUnderWay;
    commitIfIdle(lock);
}

void FontManager::Private::commitIfIdle(std::unique_lock<std::mutex> &lock)
{
    while (callsUnderWay == 0 && !committing && !waiting.empty()) {
        committing = true;
        std::vector<Completion> batch = std::exchange(waiting, {});
        lock.unlock();
        // While fontconfig scans the folder, the renames of the whole batch reach the
        // disk with one flush of the folder and Qt reads the new fonts.
        QStringList placed;
        for (const Completion &completion : batch)
            placed += completion.placed;
        std::latch added(1);
        helpers.start([this, &placed, &added] {
            if (const int dirFd = ::open(nativeFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
                ::fsync(dirFd);
                ::close(dirFd);
            }
            addToFontDatabase(placed);
            added.count_down();
        });
        rebuildCache();
        added.wait();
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

void FontManager::Private::rebuildCache()
{
    FcConfig *cfg = fontconfig();
    if (!cfg)
        return;
    const auto *dir = reinterpret_cast<const FcChar8 *>(nativeFolder.constData());
    // Forced: a rescan of a folder never cached yet would give nothing.
    if (FcCache *cache = FcDirCacheRead(dir, FcTrue, cfg))
        FcDirCacheUnload(cache);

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

void FontManager::Private::addToFontDatabase(const QStringList &paths)
{
    // Qt's font database is safe from any thread, but exists only in a GUI application.
    if (paths.isEmpty() || !hasGuiApplication())
        return;
    std::lock_guard lock(appFontMutex);
    for (const QString &path : paths) {
        // A later call of the same batch may have taken it away again.
        if (!QFileInfo::exists(path))
            continue;
        if (const int old = appFonts.value(path, -1); old >= 0)
            QFontDatabase::removeApplicationFont(old);
        const int id = QFontDatabase::addApplicationFont(path);
        if (id >= 0)
            appFonts.insert(path, id);
        else
            appFonts.remove(path);
    }
}

void FontManager::Private::removeFromFontDatabase(const QStringList &paths)
{
    if (paths.isEmpty() || !hasGuiApplication())
        return;
    std::lock_guard lock(appFontMutex);
    for (const QString &path : paths) {
        if (const auto it = appFonts.constFind(path); it != appFonts.constEnd()) {
            QFontDatabase::removeApplicationFont(*it);
            appFonts.erase(it);
        }
    }
}
