#pragma once

#include "catalog/fontspack.h"
#include "platform/bundle.h"
#include "fonts/fontmanager.h"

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

// What became of one removePack: every file of the pack gone and its flag cleared;
// some files still in place, each with the reason; or nothing removed because the
// flag could not be cleared on disk, so that no start can take a pack whose files
// are going for installed.
class RemoveOutcome
{
    Q_GADGET
    Q_PROPERTY(QString productId MEMBER productId CONSTANT)
    Q_PROPERTY(Status status MEMBER status CONSTANT)
    Q_PROPERTY(QString storeError MEMBER storeError CONSTANT)
public:
    enum class Status { Removed, NotRemoved, NotRemembered };
    Q_ENUM(Status)

    QString productId;
    Status status = Status::NotRemoved;
    QList<InstallOutcome::FileFailure> failures; // NotRemoved: the files still in place, in report order
    QString storeError;                          // NotRemembered: why the flag could not be cleared
};

// Installs and removes whole packs through the font manager and keeps each pack's
// installed flag in the user defaults under its productId.
//
// Runs on the main thread and never waits there: the font manager's handlers,
// called on its threads, hand each report to the main thread, where every entry
// is counted and the final action runs once the last one has finished; the store
// writes each flag on a thread of its own and answers on the main thread, and a
// step that must come after a flag is on disk starts from that answer.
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
    // "finished install all fonts" is logged once the flag's write has reached the
    // disk (or failed).
    // A pack marked installed whose files are not all in place is unmarked at the
    // start, so that the flag is true only while every file is in place.
    void installPack(FontsPack pack);
    // Starts removing and returns at once: clears the pack's flag (the pack is not
    // whole from now on, whatever becomes of its files) and, once that has reached
    // the disk, unregisters every file of every entry from the persistent scope. A
    // file that has no copy in place is not a failure; one that cannot be removed
    // is logged and reported. When the flag cannot be cleared, no file goes.
    void removePack(FontsPack pack);
    [[nodiscard]] bool isInstalled(const QString &productId) const;
    // Whether an install of the pack has started and its outcome is not out yet.
    [[nodiscard]] bool isInstalling(const QString &productId) const { return m_busy.value(productId).installs > 0; }
    // Whether a removal of the pack has started and its outcome is not out yet.
    [[nodiscard]] bool isRemoving(const QString &productId) const { return m_busy.value(productId).removals > 0; }

    enum class PackState { NotInstalled, PartlyInstalled, Installed };
    Q_ENUM(PackState)
    // The pack's state as the cards and the pack's screen all show it: read from
    // its flag and files when first asked, and again after each install or removal
    // of it and on refreshPackState(). Installed: flagged and every file in place.
    // Not installed: not flagged and no file in place. Partly installed: anything
    // between, such as files removed by hand or left by an install that failed or
    // was cut short. filesInPlace, when given, receives how many of the pack's
    // files were in place.
    [[nodiscard]] PackState packState(const FontsPack &pack, qsizetype *filesInPlace = nullptr) const;
    // Reads the pack's flag and files again, for a screen about to show them (files
    // may have gone by other means); packStateChanged() follows if they changed.
    void refreshPackState(const FontsPack &pack);
    // How many of the pack's files have a copy in place.
    [[nodiscard]] qsizetype filesInPlace(const FontsPack &pack) const;
    // Font names (file base names) of every installed pack, in catalogue order.
    [[nodiscard]] QList<QString> installedFontNames() const;

    // Moves the fonts that earlier versions installed into the font folder itself
    // into their packs' subfolders, so that an install no longer reads them; returns
    // at once and does the work on the font manager's threads. A file belongs to
    // the packs that name it as install names it (base name, then "." and the
    // extension when there is one): it goes to each of those that is marked
    // installed, or to the first when none is. A file that no pack names stays
    // where it is, untouched. Every file stays in place all the while, so flags and
    // pack states hold; a file that cannot be moved stays in the folder, where it
    // is still found and removable, and is logged, and the next call tries again.
    // earlierLayoutMoved() follows.
    void moveEarlierLayout(const QList<FontsPack> &packs);

Q_SIGNALS:
    // After the final action of an install has run and its flag has been stored, or
    // has failed to be.
    void installFinished(const InstallOutcome &outcome);
    // After the final action of a removal has run.
    void removeFinished(const RemoveOutcome &outcome);
    // The pack's state or its number of files in place changed: once per change,
    // after the install or removal that made it (its outcome signal first) or when
    // refreshPackState() finds it.
    void packStateChanged(const QString &productId);
    // After moveEarlierLayout() has finished: how many files went into their packs'
    // folders, and how many that belong to packs could not.
    void earlierLayoutMoved(qsizetype moved, qsizetype left);

private:
    enum class Kind { Install, Remove };
    struct Operation;
    // Hands every entry of an install or a removal to the font manager.
    void start(const std::shared_ptr<Operation> &operation);
    void report(const std::shared_ptr<Operation> &operation, qsizetype entry, const QList<FontManagerError> &errors,
                bool done);
    // The final action, once every entry has finished.
    void finish(const std::shared_ptr<Operation> &operation);
    void done(const QString &productId, Kind kind);
    struct Known
    {
        PackState state = PackState::NotInstalled;
        qsizetype filesInPlace = 0;
        friend bool operator==(const Known &, const Known &) = default;
    };
    [[nodiscard]] Known readPackState(const FontsPack &pack) const;
    // Reads the pack's state again; whether it changed.
    bool updateKnown(const FontsPack &pack);
    void reportMove(const QList<FontManager::EarlierCopy> &copies, const QList<FontManagerError> &errors);

    Bundle m_bundle;
    QPointer<UserDefaults> m_userDefaults;
    FontManager *m_fontManager;
    // How many installs and removals of each product id are under way.
    struct Busy
    {
        int installs = 0;
        int removals = 0;
    };
    QHash<QString, Busy> m_busy;
    // What every view of a pack shows, by product id: held here so that each
    // change is told once and no view shows a state the others were not told of.
    mutable QHash<QString, Known> m_known;
};
