#pragma once

#include "fonts/fontmanager.h"
#include "fonts/fontvalidator.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

// One font file to install, and which of a collection's faces the user chose
// (-1: the file as a whole). A collection is always installed whole, as the one
// file it is; the face chosen decides the family it is filed under.
struct AddedFontRequest
{
    QString path;
    int faceIndex = -1;
};

// What became of one file of an install.
class AddedFileOutcome
{
    Q_GADGET
    Q_PROPERTY(QString path MEMBER path CONSTANT)
    Q_PROPERTY(int faceIndex MEMBER faceIndex CONSTANT)
    Q_PROPERTY(Status status MEMBER status CONSTANT)
    Q_PROPERTY(QString reason MEMBER reason CONSTANT)
    Q_PROPERTY(QString family MEMBER family CONSTANT)
    Q_PROPERTY(QString installedFile MEMBER installedFile CONSTANT)
public:
    enum class Status {
        Installed,       // in place and listed by every new process
        Refused,         // the validator refused it: not a font, damaged, unsupported
        NeedsReplace,    // a copy is installed already (same, older or newer): nothing
                         // was done, the user is to choose, and install again with Replace
        Failed,          // valid, but could not be written or was not listed
    };
    Q_ENUM(Status)

    QString path;
    int faceIndex = -1;
    Status status = Status::Failed;
    QString reason;        // in plain words: the validator's verdict, or why the write failed
    FontValidation::Status verdict = FontValidation::Status::NotAFont;
    QString family;        // the family it was (or would be) filed under
    QString installedFile; // Installed: where it now lies
};

// What became of one install call, file by file in the order asked.
class AddedInstallOutcome
{
    Q_GADGET
    Q_PROPERTY(int request MEMBER request CONSTANT)
    Q_PROPERTY(int installedCount READ installedCount CONSTANT)
    Q_PROPERTY(int refusedCount READ refusedCount CONSTANT)
    Q_PROPERTY(int needsReplaceCount READ needsReplaceCount CONSTANT)
    Q_PROPERTY(int failedCount READ failedCount CONSTANT)
    Q_PROPERTY(QVariantList files READ filesForQml CONSTANT)
public:
    int request = 0;
    QList<AddedFileOutcome> files;

    [[nodiscard]] int count(AddedFileOutcome::Status status) const;
    [[nodiscard]] int installedCount() const { return count(AddedFileOutcome::Status::Installed); }
    [[nodiscard]] int refusedCount() const { return count(AddedFileOutcome::Status::Refused); }
    [[nodiscard]] int needsReplaceCount() const { return count(AddedFileOutcome::Status::NeedsReplace); }
    [[nodiscard]] int failedCount() const { return count(AddedFileOutcome::Status::Failed); }
    [[nodiscard]] QVariantList filesForQml() const;
};

// One family the user added, as read from its folder.
class AddedFamily
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString folder MEMBER folder CONSTANT)
    Q_PROPERTY(QStringList files MEMBER files CONSTANT)
    Q_PROPERTY(QStringList styles MEMBER styles CONSTANT)
    Q_PROPERTY(QStringList fileStyles MEMBER fileStyles CONSTANT)
public:
    QString name;       // the family's name, as fontconfig reads it from the files
    QString folder;     // the family's folder: its identity for removal
    QStringList files;  // the font files in it, by path, sorted
    QStringList styles; // each face's style ("Regular", "Bold Italic"), in file order
    QStringList fileStyles; // for each file, the styles of its faces: "Regular", or "Bold, Black"
    friend bool operator==(const AddedFamily &, const AddedFamily &) = default;
};

// Outcome of removing one family.
class AddedRemoveOutcome
{
    Q_GADGET
    Q_PROPERTY(QString folder MEMBER folder CONSTANT)
    Q_PROPERTY(QString family MEMBER family CONSTANT)
    Q_PROPERTY(bool removed MEMBER removed CONSTANT)
    Q_PROPERTY(QStringList failures MEMBER failures CONSTANT)
public:
    QString folder;
    QString family;
    bool removed = false;  // every file gone
    QStringList failures;  // "file: reason" for each file still in place
};

// Installs font files the user opened, each into a folder of its family under
// Scriva's font folder (in a folder of its own, whose name no pack's folder can
// take), and lists and removes them.
//
// Each file is checked by FontValidator, and the bytes it approved (for a web font,
// the TrueType or OpenType font it wraps) are what the font manager writes: atomically,
// flushed, and with the caches of the changed folders rebuilt, so that a new process
// lists the font. A file is named after its first face's PostScript name, never after
// the name it was opened under, so that a new version of a face replaces the old one.
// Nothing installed is replaced without the caller's Replace choice: with Ask, a file
// of which a copy is installed (same, older or newer version) is left alone and
// reported as NeedsReplace.
//
// The list is the folders on disk, read again at start and after each change: there
// is no other record of what was added.
//
// Runs on the main thread and never waits there: validation, reading and writing run
// on worker threads and the outcomes come back as signals on the main thread.
class AddedFonts : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<AddedFamily> families READ families NOTIFY familiesChanged)
    Q_PROPERTY(int count READ count NOTIFY familiesChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
public:
    enum class Replace { Ask, Replace };
    Q_ENUM(Replace)

    // Files go to defaultFolder().
    explicit AddedFonts(QObject *parent = nullptr);
    // Files go to subfolders of folder (tests, tools).
    explicit AddedFonts(const QString &folder, QObject *parent = nullptr);
    ~AddedFonts() override;

    // Starts installing and returns the request's number at once; installFinished()
    // follows with that number and one outcome per request, in order.
    int install(const QList<AddedFontRequest> &requests, Replace replace = Replace::Ask);
    Q_INVOKABLE int install(const QStringList &paths, Replace replace = Replace::Ask);
    // Each element a map {path, faceIndex}.
    Q_INVOKABLE int installFaces(const QVariantList &faces, Replace replace = Replace::Ask);

    // Removes every file of the family in folder (one of families()), once the user
    // has confirmed; removeFinished() follows.
    Q_INVOKABLE void removeFamily(const QString &folder);

    // The families added, sorted by name; empty until the first read has finished.
    [[nodiscard]] QList<AddedFamily> families() const { return m_families; }
    [[nodiscard]] int count() const { return int(m_families.size()); }
    // The family whose folder this is, or an empty one.
    [[nodiscard]] Q_INVOKABLE AddedFamily family(const QString &folder) const;
    [[nodiscard]] bool isBusy() const { return m_running > 0; }

    // Reads the folders again; familiesChanged() follows when the list changed.
    Q_INVOKABLE void reload();
    // Blocks until every install, removal and read started so far has reported (tests).
    void waitForDone();

    [[nodiscard]] QString folder() const;
    // Scriva's font folder's "Added by you" folder. Pack folders are named with
    // letters, digits, "-", "_" and "%" only, so a name with spaces is never one.
    [[nodiscard]] static QString defaultFolder();

Q_SIGNALS:
    void installFinished(const AddedInstallOutcome &outcome);
    void removeFinished(const AddedRemoveOutcome &outcome);
    void familiesChanged();
    void busyChanged();

private:
    struct Private;
    std::unique_ptr<Private> d;
    QList<AddedFamily> m_families;
    int m_running = 0;
};
