#pragma once

#include "catalog/fontspack.h"
#include "catalog/remote/cataloguesource.h"
#include "catalog/remote/remotepolicy.h"
#include "install/fontinstaller.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class Download;
class FileCache;
class FontManager;
class QNetworkAccessManager;
class RemoteCatalogue;
class UserDefaults;

// The install of one pack of a remote catalogue: every file downloaded into the
// cache and checked (a few at a time), then, only when every one of them is in
// hand, the pack handed to the installer as a bundled pack is, under its own key
// (CatalogueSource::packKey). A file that fails leaves the pack uninstalled, with
// the reason of each failed file; Cancel stops the transfers and keeps what
// arrived for the next attempt.
//
// The installer reads the files from the pack's staging folder: links to the
// cached files under the catalogue's file names, in a folder named by the digest
// of the pack's key. It stays after the install, as the pack's resources, so that
// the pack's state can be read and the pack removed or installed again offline.
class RemotePackInstall : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(qint64 bytesDone READ bytesDone NOTIFY progressChanged)
    Q_PROPERTY(qint64 totalBytes READ totalBytes CONSTANT)
    Q_PROPERTY(int filesDone READ filesDone NOTIFY progressChanged)
    Q_PROPERTY(int totalFiles READ totalFiles CONSTANT)
public:
    enum class Status { Idle, Downloading, Installing, Installed, Failed, Cancelled };
    Q_ENUM(Status)

    // How many files download at once.
    static constexpr int kConcurrency = 4;

    struct Services
    {
        QNetworkAccessManager *network = nullptr;
        FileCache *cache = nullptr;
        UserDefaults *defaults = nullptr;
        FontManager *fontManager = nullptr;
        QString stagingRoot; // where packs' staging folders go (beside the cache)
        NetworkOptions options;
    };

    RemotePackInstall(const RemoteCatalogue *catalogue, FontsPack pack, Services services, QObject *parent = nullptr);
    ~RemotePackInstall() override;

    // The pack's staging folder, the resources its installer reads.
    [[nodiscard]] static QString stagingFolder(const QString &stagingRoot, const QString &packKey);
    // The pack as the installer knows it: its productId replaced by its key.
    [[nodiscard]] static FontsPack keyedPack(const CatalogueSource &source, FontsPack pack);

    void start();
    void cancel();

    [[nodiscard]] Status status() const { return m_status; }
    [[nodiscard]] qint64 bytesDone() const;
    [[nodiscard]] qint64 totalBytes() const { return m_totalBytes; }
    [[nodiscard]] int filesDone() const { return m_filesDone; }
    [[nodiscard]] int totalFiles() const { return int(m_files.size()); }
    // Failed: each file that failed, with why.
    [[nodiscard]] const QList<InstallOutcome::FileFailure> &failures() const { return m_failures; }

Q_SIGNALS:
    void statusChanged();
    void progressChanged();
    void finished();

private:
    struct File
    {
        QString font;     // the entry's name
        QString fileName; // with its extension
        QUrl url;
        FileDownload expected;
        Download *download = nullptr;
        bool done = false;
    };
    void startNext();
    void fileFinished(File &file);
    // Links the checked files under their names; false when a name is no plain name.
    bool stage();
    void install();
    void setStatus(Status status);
    void unpinAll();

    CatalogueSource m_source;
    FontsPack m_pack;
    Services m_services;
    QList<File> m_files;
    QList<InstallOutcome::FileFailure> m_failures;
    qint64 m_totalBytes = 0;
    int m_filesDone = 0;
    int m_running = 0;
    qsizetype m_next = 0;
    QStringList m_pinned;
    Status m_status = Status::Idle;
    std::unique_ptr<FontInstaller> m_installer;
};
