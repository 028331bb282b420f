#pragma once

#include "fonts/fontfile.h"
#include "fonts/fontvalidator.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QThreadPool>

#include <atomic>
#include <memory>

class FontArchive;
class FontResolver;

// One face of a file the user opened, or a file that could not be read as a font.
struct OpenedFace
{
    // The name the font resolver finds the face by; empty for a refused file.
    QString key;
    // The file drawn from: the one opened, our copy of an archive's entry, or the
    // font a web font holds, unwrapped into a file of ours.
    QString filePath;
    // What the user opened, as shown: the file's path, or the archive's path and
    // the entry's name within it.
    QString source;
    FontFile::Face face; // names, weight and slope; face.index is the face's index in filePath
    FontValidation::Status status = FontValidation::Status::NotAFont;
    QString reason;      // the validator's words
    FontFormat::Kind format = FontFormat::Kind::Unknown;

    [[nodiscard]] bool refused() const
    {
        return status == FontValidation::Status::NotAFont || status == FontValidation::Status::Damaged
               || status == FontValidation::Status::Unsupported;
    }
    // The file to install or to inspect: the user's own (a web font as opened), or
    // our copy of an archive's entry.
    [[nodiscard]] QString userFile() const { return FontFormat::isWebFont(format) ? source : filePath; }
    // The face's full name, else family and style; the file's name for a refused file.
    [[nodiscard]] QString displayName() const;
};

// The font files the user opened: files, folders (every file under them, told
// apart by content, not name) and .zip archives, read on a worker thread. Each
// face of each file comes with the validator's verdict; files that are not fonts
// come with the reason, except inside a folder or an archive, where anything
// that is not a font is passed over. Faces arrive in batches while the reading
// goes on, the first file's at once. Every usable face is made known to the
// font resolver under its key, so that the screens draw it like any other font.
//
// open() and everything else run on the GUI thread.
class OpenedFonts : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY facesChanged)
    Q_PROPERTY(bool reading READ isReading NOTIFY readingChanged)
    // Files read and files found so far by the openings under way; both zero while
    // nothing is read.
    Q_PROPERTY(int filesRead READ filesRead NOTIFY progressChanged)
    Q_PROPERTY(int filesFound READ filesFound NOTIFY progressChanged)
public:
    explicit OpenedFonts(FontResolver *fontResolver = nullptr, QObject *parent = nullptr);
    ~OpenedFonts() override;

    // Reads these paths in the background, after any opening under way; a file
    // opened before is not listed twice.
    Q_INVOKABLE void open(const QStringList &paths);
    // Stops every opening under way; the faces read so far stay.
    Q_INVOKABLE void cancel();
    // Forgets every opened file (and stops the readings).
    Q_INVOKABLE void clear();

    [[nodiscard]] const QList<OpenedFace> &faces() const { return m_faces; }
    [[nodiscard]] int count() const { return int(m_faces.size()); }
    [[nodiscard]] bool isReading() const { return m_pending > 0; }
    [[nodiscard]] int filesRead() const { return m_filesRead; }
    [[nodiscard]] int filesFound() const { return m_filesFound; }

    // Sent at most this often while files are read: a list redrawn for every one of
    // a thousand small fonts would hold the window up.
    static constexpr int batchIntervalMs = 100;

Q_SIGNALS:
    // An opening started: the screens show the opened files.
    void openRequested();
    // faces() grew by count faces at its end.
    void facesAdded(int first, int count);
    void cleared();
    void facesChanged();
    void readingChanged();
    void progressChanged();

private:
    struct Batch;
    struct Job;

    static void read(const Job &job, const std::function<void(Batch &&)> &deliver);
    void receive(quint64 generation, Batch &&batch);
    void finished(quint64 generation);

    QPointer<FontResolver> m_fontResolver;
    QList<OpenedFace> m_faces;
    QSet<QString> m_sources;   // every source listed, so that none is listed twice
    // The archives whose copies are listed: their folders go with them.
    QList<std::shared_ptr<FontArchive>> m_archives;
    std::unique_ptr<QTemporaryDir> m_folder; // our copies of web fonts and archives' entries
    std::shared_ptr<std::atomic_bool> m_cancelled;
    quint64 m_generation = 0; // a clear() or cancel() drops what older readings still send
    int m_pending = 0;
    int m_filesRead = 0;
    int m_filesFound = 0;
    // Last, so that it is destroyed first: it waits for the reading under way.
    QThreadPool m_readers;
};
