#include "opened/openedfonts.h"

#include "fonts/fontarchive.h"
#include "fonts/fontresolver.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QUrl>

#include <algorithm>

Q_LOGGING_CATEGORY(lcOpened, "scriva.opened")

using Status = FontValidation::Status;

QString OpenedFace::displayName() const
{
    if (refused())
        return QFileInfo(source).fileName();
    if (!face.fullNames.isEmpty())
        return face.fullNames.first();
    return face.style.isEmpty() ? face.family : face.family + u' ' + face.style;
}

struct OpenedFonts::Job
{
    QStringList paths;
    QString folder; // where copies go
    std::shared_ptr<std::atomic_bool> cancelled;
};

struct OpenedFonts::Batch
{
    QList<OpenedFace> faces;
    QList<std::shared_ptr<FontArchive>> archives;
    int found = 0; // files found since the last batch
    int read = 0;  // files read since the last batch
};

namespace {

struct Candidate
{
    QString path;
    bool inFolder = false; // found in a folder, not named by the user
};

bool isZip(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head == QByteArrayLiteral("PK\x03\x04") || head == QByteArrayLiteral("PK\x05\x06");
}

OpenedFace refusedFile(const QString &filePath, const QString &source, Status status, const QString &reason,
                       FontFormat::Kind format = FontFormat::Kind::Unknown)
{
    OpenedFace face;
    face.filePath = filePath;
    face.source = source;
    face.status = status;
    face.reason = reason;
    face.format = format;
    return face;
}

// The faces of one font file, or the file refused. A web font's font goes into a
// file of ours in folder, so that it is drawn like any other. Nothing for a file
// that is not a font, where inFolder says that the user did not name it.
QList<OpenedFace> readFont(const FontValidator &validator, const QString &path, const QString &source, bool inFolder,
                           const QString &folder)
{
    FontValidation validation = validator.validate(path);
    if (validation.refused()) {
        if (inFolder && validation.status == Status::NotAFont)
            return {};
        return {refusedFile(path, source, validation.status, validation.reason, validation.format)};
    }
    const FontFile::Inspection named = FontFile::inspect(validation.fontData, /*withNames=*/true);
    if (!named.ok() || named.faces.size() != validation.faces.size())
        return {refusedFile(path, source, Status::Damaged, named.error, validation.format)};

    QString filePath = path;
    if (validation.webFont) {
        static std::atomic_int serial = 0;
        const bool cff = FontFormat::sniff(validation.fontData) == FontFormat::Kind::OpenTypeCff;
        filePath = QStringLiteral("%1/%2.%3").arg(folder).arg(++serial).arg(cff ? u"otf" : u"ttf");
        QFile copy(filePath);
        if (!copy.open(QIODevice::WriteOnly) || copy.write(validation.fontData) != validation.fontData.size())
            return {refusedFile(path, source, Status::Unsupported,
                                QStringLiteral("cannot be unpacked: %1").arg(copy.errorString()), validation.format)};
    }
    const QString address = QUrl::fromLocalFile(filePath).toString();
    QList<OpenedFace> faces;
    for (qsizetype i = 0; i < named.faces.size(); ++i) {
        OpenedFace face;
        face.key = address + u'#' + QString::number(i);
        face.filePath = filePath;
        face.source = source;
        face.face = named.faces.at(i);
        face.status = validation.faces.at(i).status;
        face.reason = validation.faces.at(i).reason;
        face.format = validation.format;
        faces.append(std::move(face));
    }
    return faces;
}

} // namespace

OpenedFonts::OpenedFonts(FontResolver *fontResolver, QObject *parent)
    : QObject(parent)
    , m_fontResolver(fontResolver)
    , m_cancelled(std::make_shared<std::atomic_bool>(false))
{
    // One opening after another, in the order asked.
    m_readers.setMaxThreadCount(1);
}

OpenedFonts::~OpenedFonts()
{
    m_cancelled->store(true);
    m_readers.waitForDone();
}

void OpenedFonts::open(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    if (!m_folder) {
        m_folder = std::make_unique<QTemporaryDir>();
        if (!m_folder->isValid())
            qCWarning(lcOpened) << "No temporary folder for opened fonts:" << m_folder->errorString();
    }
    Job job{paths, m_folder->path(), m_cancelled};
    const quint64 generation = m_generation;
    ++m_pending;
    if (m_pending == 1)
        Q_EMIT readingChanged();
    Q_EMIT openRequested();
    m_readers.start([this, job = std::move(job), generation] {
        read(job, [this, generation](Batch &&batch) {
            // Delivered on the GUI thread, or dropped with this object: the pool
            // waits for this task before the object goes.
            QMetaObject::invokeMethod(
                this, [this, generation, batch = std::move(batch)]() mutable { receive(generation, std::move(batch)); },
                Qt::QueuedConnection);
        });
        QMetaObject::invokeMethod(this, [this, generation] { finished(generation); }, Qt::QueuedConnection);
    });
}

void OpenedFonts::read(const Job &job, const std::function<void(Batch &&)> &deliver)
{
    // Every file first, for the count: listing is quick beside reading.
    QList<Candidate> candidates;
    for (const QString &path : job.paths) {
        if (job.cancelled->load())
            return;
        if (QFileInfo(path).isDir()) {
            QStringList files;
            QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (it.hasNext())
                files.append(it.next());
            files.sort();
            for (const QString &file : std::as_const(files))
                candidates.append({file, true});
        } else {
            candidates.append({path, false});
        }
    }
    Batch batch;
    batch.found = int(candidates.size());
    deliver(std::exchange(batch, {}));

    const FontValidator validator;
    QElapsedTimer sinceDelivery;
    sinceDelivery.start();
    bool anyDelivered = false;
    for (const Candidate &candidate : std::as_const(candidates)) {
        if (job.cancelled->load())
            return;
        if (isZip(candidate.path)) {
            auto archive = std::make_shared<FontArchive>(candidate.path, FontArchive::Limits(), job.folder);
            if (!archive->error().isEmpty()) {
                batch.faces.append(refusedFile(candidate.path, candidate.path, Status::Damaged, archive->error()));
            } else {
                for (const FontArchive::Entry &entry : archive->entries()) {
                    const QString source = candidate.path + u'/' + entry.name;
                    if (!entry.skipped.isEmpty()) {
                        // Only what is a font and cannot be taken is said; the rest of an
                        // archive (licences, read-me files) is passed over.
                        if (entry.skipped != u"not a font file")
                            batch.faces.append(refusedFile({}, source, Status::Unsupported, entry.skipped));
                        continue;
                    }
                    batch.faces.append(readFont(validator, entry.filePath, source, true, job.folder));
                }
                batch.archives.append(std::move(archive));
            }
        } else {
            batch.faces.append(readFont(validator, candidate.path, candidate.path, candidate.inFolder, job.folder));
        }
        ++batch.read;
        // The first font at once, then at most one batch per interval.
        if ((!anyDelivered && !batch.faces.isEmpty()) || sinceDelivery.elapsed() >= batchIntervalMs) {
            anyDelivered = anyDelivered || !batch.faces.isEmpty();
            deliver(std::exchange(batch, {}));
            sinceDelivery.restart();
        }
    }
    deliver(std::move(batch));
}

void OpenedFonts::receive(quint64 generation, Batch &&batch)
{
    if (generation != m_generation)
        return;
    m_archives.append(batch.archives);
    const int first = count();
    QString adding; // the source whose faces are being added (a collection has several)
    for (OpenedFace &face : batch.faces) {
        // A file is listed once, however often opened: its first reading stays.
        if (face.source != adding) {
            if (m_sources.contains(face.source))
                continue;
            adding = face.source;
            m_sources.insert(adding);
        }
        if (!face.key.isEmpty() && m_fontResolver)
            m_fontResolver->addFontFile(face.key, face.filePath, face.face);
        m_faces.append(std::move(face));
    }
    if (batch.found != 0 || batch.read != 0) {
        m_filesFound += batch.found;
        m_filesRead += batch.read;
        Q_EMIT progressChanged();
    }
    if (count() > first) {
        Q_EMIT facesAdded(first, count() - first);
        Q_EMIT facesChanged();
    }
}

void OpenedFonts::finished(quint64 generation)
{
    if (generation != m_generation || m_pending == 0)
        return;
    if (--m_pending > 0)
        return;
    m_filesRead = 0;
    m_filesFound = 0;
    Q_EMIT progressChanged();
    Q_EMIT readingChanged();
}

void OpenedFonts::cancel()
{
    // Readings under way stop before their next file; what they send from now on is dropped.
    m_cancelled->store(true);
    m_cancelled = std::make_shared<std::atomic_bool>(false);
    ++m_generation;
    const bool wasReading = isReading();
    m_pending = 0;
    if (m_filesFound != 0 || m_filesRead != 0) {
        m_filesRead = 0;
        m_filesFound = 0;
        Q_EMIT progressChanged();
    }
    if (wasReading)
        Q_EMIT readingChanged();
}

void OpenedFonts::clear()
{
    cancel();
    if (m_faces.isEmpty())
        return;
    // The files stay until this object goes: Qt and the resolver may still draw from them.
    m_faces.clear();
    m_sources.clear();
    Q_EMIT cleared();
    Q_EMIT facesChanged();
}
