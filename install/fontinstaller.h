#pragma once

#include "catalog/fontspack.h"
#include "platform/bundle.h"
#include "platform/fontmanager.h"

#include <QList>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class UserDefaults;

// What became of one installPack: every file in place and the pack remembered;
// some files not installed, each with the reason; or every file in place but the
// installed flag not stored, so that the next start would not know of it.
class InstallOutcome
{
    Q_GADGET
    Q_PROPERTY(QString productId MEMBER productId CONSTANT)
    Q_PROPERTY(Status status MEMBER status CONSTANT)
    Q_PROPERTY(QStringList failedFiles READ failedFiles CONSTANT)
    Q_PROPERTY(QStringList failureReasons READ failureReasons CONSTANT)
    Q_PROPERTY(QString storeError MEMBER storeError CONSTANT)
public:
    enum class Status { Installed, NotInstalled, NotRemembered };
    Q_ENUM(Status)

    struct FileFailure
    {
        QString font; // the entry's name
        QString file; // the file's name with its extension
        QString reason;
        friend bool operator==(const FileFailure &, const FileFailure &) = default;
    };

    QString productId;
    Status status = Status::NotInstalled;
    QList<FileFailure> failures; // NotInstalled: the files that failed, in entry order
    QString storeError;          // NotRemembered: why the flag could not be stored

    [[nodiscard]] QStringList failedFiles() const;
    [[nodiscard]] QStringList failureReasons() const;
};

// Installs whole packs through the font manager and keeps each pack's installed
// flag in the user defaults under its productId.
//
// Runs on the main thread: the font manager's handlers, called on its threads,
// hand each report to the main thread, where every entry is counted and the final
// action runs once the last one has finished.
class FontInstaller : public QObject
{
    Q_OBJECT
public:
    FontInstaller(Bundle bundle, UserDefaults *userDefaults, FontManager *fontManager, QObject *parent = nullptr);
    ~FontInstaller() override;

    // Starts installing and returns at once. Each entry's files are registered over
    // any copy installed before, which each file replaces in one step: a reinstall,
    // even one cut short, leaves every file that was installed in place. The flag is
    // written once every entry has finished, and only when every file of every entry
    // was registered; otherwise it stays as it was and each failed file is logged.
    // A pack marked installed whose files are not all in place is unmarked at the
    // start, so that the flag is true only while every file is in place.
    void installPack(FontsPack pack);
    [[nodiscard]] bool isInstalled(const QString &productId) const;
    // Whether an install of the pack has started and its outcome is not out yet.
    [[nodiscard]] bool isInstalling(const QString &productId) const { return m_installing.contains(productId); }
    // Font names (file base names) of every installed pack, in catalogue order.
    [[nodiscard]] QList<QString> installedFontNames() const;

Q_SIGNALS:
    // After the final action of an install has run and its flag has been stored, or
    // has failed to be.
    void installFinished(const InstallOutcome &outcome);

private:
    struct Install;
    void report(const std::shared_ptr<Install> &install, qsizetype entry, const QList<FontManagerError> &errors,
                bool done);
    void finish(const std::shared_ptr<Install> &install);
    void announce(const InstallOutcome &outcome);

    Bundle m_bundle;
    QPointer<UserDefaults> m_userDefaults;
    FontManager *m_fontManager;
    // How many installs of each product id are under way.
    QHash<QString, int> m_installing;
};
