#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// One failing element of a font manager call.
struct FontManagerError
{
    enum class Code { Failed, NotRegistered };

    std::optional<QString> url; // the element, none for an absent location
    QString message;
    qsizetype index = -1; // the element's position in the call's list
    Code code = Code::Failed; // NotRegistered: an unregistered file had no copy in place
};

// System-wide font registration in the persistent scope: fonts registered here are
// seen by every other application of the user. Handlers run on worker threads,
// possibly several at a time; a handler may be called more than once for one call
// (errors first, then with done set). One call's handler is never called twice at
// once, and a handler that returns false on an error report is not called again.
// Calls made together finish together (they share one cache rebuild), so a handler
// must return promptly and must not wait for another call of this manager; it may
// make new calls. Only the persistent scope is supported; any other gives an error
// for each element.
//
// On Linux the fonts live in the user's fontconfig folder
// ($XDG_DATA_HOME/fonts/scriva): each file is checked to be a usable font, written
// there atomically (hidden temporary file, fsync, rename), and the folder's
// fontconfig cache is rebuilt so that every new process lists it. This process's
// own font database is left alone: the application draws the catalogue's copies
// of the same files, and on fontconfig Qt's removal of an application font drops
// every font handed to fontconfig for this process (the interface's font, the
// catalogue's previews) until restart. Each failing element gives one error. Registering a
// file that is registered already replaces it in one step, so it is listed all the
// while. Hidden temporary files that a killed process left behind are removed when
// a manager is made, on a worker thread.
//
// Files registered in a group (an installer passes a pack's id) share a subfolder
// of their own, whose name is made from the group's text and never leaves the
// folder; a call then rebuilds the cache of that subfolder only, so its cost does
// not grow with the fonts of other groups. A file of the same name kept in the
// folder itself (where every file went before groups existed) counts as that
// group's copy: it is found and unregistered there, and registering the file in
// its group takes that earlier copy away once the new one is in place. The
// group's subfolder is removed when its last file is unregistered.
//
// Files still kept in the folder itself can be moved into their groups' subfolders
// once (moveEarlierCopies), after which a group's registration no longer reads them.
class FontManager : public QObject
{
    Q_OBJECT
public:
    enum class Scope { None = 0, Process = 1, Persistent = 2, Session = 3 };
    using Handler = std::function<bool(const QList<FontManagerError> &errors, bool done)>;

    // Registers into the user's fontconfig folder.
    explicit FontManager(QObject *parent = nullptr);
    // Registers into the given folder (tests, tools).
    explicit FontManager(QString folder, QObject *parent = nullptr);
    // Waits for the calls still running.
    ~FontManager() override;

    // No group registers into the folder itself; every group, the empty text
    // among them, has a subfolder of its own.
    virtual void registerFontURLs(const QList<std::optional<QString>> &urls, Scope scope, bool enabled,
                                  Handler handler, const std::optional<QString> &group = std::nullopt);
    virtual void unregisterFontURLs(const QList<std::optional<QString>> &urls, Scope scope, Handler handler,
                                    const std::optional<QString> &group = std::nullopt);

    // A file kept in the folder itself, by its name, and the groups it belongs to.
    struct EarlierCopy
    {
        QString name;
        QStringList groups;
    };
    // The names of the files kept in the folder itself (regular files, not hidden),
    // in no particular order. Reads the folder only; safe on any thread.
    [[nodiscard]] QStringList earlierCopies() const;
    // Moves each file kept in the folder itself into the subfolders of its groups:
    // renamed into its one group, or linked into every group but the last and then
    // renamed into that one, so that the file is in place all the while and, once
    // moved, in the folder no more. A group that already has its own copy keeps it,
    // and the folder's copy goes. Runs alone: registrations and removals wait for it.
    // A file that cannot be moved (the folder read-only or full, a subfolder that
    // cannot be made) stays where it was and gives an error at its index; one that
    // is no longer there gives a NotRegistered error. The caches of every folder
    // changed are rebuilt, as after a registration.
    virtual void moveEarlierCopies(const QList<EarlierCopy> &copies, Handler handler);

    // Whether the file at url has a registered copy in place, in the group's
    // subfolder or in the folder itself.
    [[nodiscard]] virtual bool isRegistered(const QString &url,
                                            const std::optional<QString> &group = std::nullopt) const;

    // Where registered fonts are kept.
    [[nodiscard]] QString folder() const;
    // Where the files of a group are kept: a subfolder of folder(), or folder() itself
    // for no group.
    [[nodiscard]] QString groupFolder(const std::optional<QString> &group) const;
    // $XDG_DATA_HOME/fonts/scriva, or ~/.local/share/fonts/scriva.
    [[nodiscard]] static QString defaultFolder();

    // Blocks until every call made so far has called its handler for the last time.
    void waitForDone();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
