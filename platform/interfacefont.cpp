/*
 * Finds, through fontconfig, the family it matches for sans-serif, a colour emoji family and a
 * family's font files, and keeps copies of those files in a cache folder, each made by
 * InterfaceFontCopy::withoutEmoji. Copies::prepare runs first: it records the family and, when the
 * folder already holds exactly the expected copies, hands the folder to fontconfig and marks the
 * copies in use. Otherwise makeMissing makes the copies on a worker thread, and addToQt, queued
 * back to the object's thread, adds them to Qt's font database and sets the application font to
 * the copy family followed by the colour emoji family. Every call to makeMissing is answered by
 * one finished signal, whether or not copies end up in use.
 */
#include "platform/interfacefont.h"

#include "platform/interfacefontcopy.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSet>
#include <QStandardPaths>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <tuple>

namespace InterfaceFont {
namespace {

// The family fontconfig matches for a pattern such as "sans-serif"; with
// requireColour, only when the match is a colour font.
QString matchedFamily(const char *name, bool requireColour = false)
{
    // FcInit also succeeds when fontconfig is already loaded, so each call can begin with it; a
    // failure gives an empty family.
    if (!FcInit())
        return {};
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(name));
    if (!pattern)
        return {};
    // Substitution applies the configuration's aliases and preferences (what "sans-serif" stands
    // for) and then the default values; without it the match would ignore the user's preferred
    // families.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // A match is found for nearly any pattern, so it is the colour check below that tells a real
    // colour emoji font apart from an ordinary fallback.
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    QString family;
    FcChar8 *found = nullptr;
    FcBool colour = FcFalse;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch
        && (!requireColour || (FcPatternGetBool(match, FC_COLOR, 0, &colour) == FcResultMatch && colour)))
        family = QString::fromUtf8(reinterpret_cast<const char *>(found));
    if (match)
        FcPatternDestroy(match);
    return family;
}

// Raised whenever a change here makes earlier copies unfit, so that they are
// made again.
constexpr int copyFormat = 1;

} // namespace

QString systemFamily()
{
    return matchedFamily("sans-serif");
}

QString colourEmojiFamily()
{
    // A function-local static: matched on the first call only, with initialisation that is
    // thread-safe under C++ rules.
    static const QString family = matchedFamily("emoji:color=true", true);
    return family;
}

QList<SourceFace> familyFaces(const QString &family)
{
    QList<SourceFace> faces;
    if (family.isEmpty() || !FcInit())
        return faces;
    // Only the system set is listed, so fonts added to the application set, such as the copies'
    // folder, are never counted among a family's faces.
    FcFontSet *system = FcConfigGetFonts(nullptr, FcSetSystem);
    if (!system)
        return faces;
    const QByteArray name = family.toUtf8();
    FcPattern *pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, name.constData(), nullptr);
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WIDTH, nullptr);
    // Each listed pattern carries only the file, index and width objects asked for.
    FcFontSet *found = FcFontSetList(nullptr, &system, 1, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (!found)
        return faces;
    for (int i = 0; i < found->nfont; ++i) {
        FcChar8 *file = nullptr;
        int index = 0;
        int width = FC_WIDTH_NORMAL;
        if (FcPatternGetString(found->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        // An unset index leaves 0, the first face of the file.
        FcPatternGetInteger(found->fonts[i], FC_INDEX, 0, &index);
        FcPatternGetInteger(found->fonts[i], FC_WIDTH, 0, &width);
        // Condensed and expanded faces are skipped; only normal-width faces are copied.
        if (width != FC_WIDTH_NORMAL)
            continue;
        // The named instances of a variable face come with the face.
        faces.append({QString::fromUtf8(reinterpret_cast<const char *>(file)), index & 0xFFFF});
    }
    FcFontSetDestroy(found);
    // Sorting puts the duplicates the mask creates, one per named instance of a face, next to each
    // other for std::unique.
    std::sort(faces.begin(), faces.end(), [](const SourceFace &a, const SourceFace &b) {
        return std::tie(a.path, a.index) < std::tie(b.path, b.index);
    });
    faces.erase(std::unique(faces.begin(), faces.end(),
                            [](const SourceFace &a, const SourceFace &b) {
                                return a.path == b.path && a.index == b.index;
                            }),
                faces.end());
    return faces;
}

Copies::Copies(QString folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder.isEmpty()
                   ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/interface-font")
                   : std::move(folder))
{
}

Copies::~Copies()
{
    // Joined so that a worker thread still using this object ends before its members are
    // destroyed.
    if (m_maker.joinable())
        m_maker.join();
}

QString Copies::copyName(const SourceFace &face) const
{
    // The name changes whenever the format, family, source path, face index, file size or
    // modification time changes, so an updated source font gets a new name and prepare's exact
    // comparison fails. The result looks like "NotoSans-Regular-" plus 16 hex digits (8 bytes of
    // the SHA-1) plus ".ttf".
    const QFileInfo source(face.path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QStringLiteral("%1\n%2\n%3\n%4\n%5\n%6")
                     .arg(copyFormat)
                     .arg(m_family, face.path)
                     .arg(face.index)
                     .arg(source.size())
                     .arg(source.lastModified().toMSecsSinceEpoch())
                     .toUtf8());
    return source.completeBaseName() + u'-' + QString::fromLatin1(hash.result().toHex().left(16))
           + QStringLiteral(".ttf");
}

void Copies::prepare(const QString &family)
{
    // Stored before the early returns so that families() still answers the plain family when no
    // copies are used.
    m_family = family;
    // Without a colour emoji font there is nothing to draw the emoji the copies leave out, so no
    // copies are looked for.
    if (family.isEmpty() || colourEmojiFamily().isEmpty())
        return;
    m_faces = familyFaces(family);
    if (m_faces.isEmpty())
        return;
    // Only a folder that holds exactly the copies of these faces: another file
    // could be a stale copy of the same style.
    QStringList expected;
    for (const SourceFace &face : std::as_const(m_faces))
        expected.append(copyName(face));
    // Without QDir::Hidden, leftover hidden temporaries do not count against the comparison.
    QStringList present = QDir(m_folder).entryList(QDir::Files);
    expected.sort();
    present.sort();
    if (present != expected)
        return;
    // fontconfig reads the folder from its own cache after the first time.
    const QByteArray folder = QFile::encodeName(m_folder);
    // m_inUse becomes true only when fontconfig accepts the folder.
    m_inUse = FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8 *>(folder.constData()));
}

QStringList Copies::families() const
{
    // The copy family comes first and the colour emoji family second, so emoji missing from the
    // copy are found in colour.
    if (m_inUse)
        return {InterfaceFontCopy::family(m_family), colourEmojiFamily()};
    if (m_family.isEmpty())
        return {};
    return {m_family};
}

// Runs on the worker thread. Returns the copies' full paths in m_faces order, or an empty list
// with *error set; error must not be null.
QStringList Copies::make(QString *error) const
{
    if (m_faces.isEmpty()) {
        *error = QStringLiteral("no font files of %1 among the system's fonts").arg(m_family);
        return {};
    }
    QDir folder(m_folder);
    if (!folder.mkpath(QStringLiteral("."))) {
        *error = QStringLiteral("cannot make %1").arg(m_folder);
        return {};
    }
    QStringList files;
    QSet<QString> names;
    for (const SourceFace &face : m_faces) {
        const QString name = copyName(face);
        const QString path = folder.filePath(name);
        names.insert(name);
        files.append(path);
        // A file with this name is a copy of the same source state, so it is kept as it is.
        if (QFileInfo::exists(path))
            continue;
        QFile source(face.path);
        if (!source.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("%1: %2").arg(face.path, source.errorString());
            return {};
        }
        const InterfaceFontCopy::Result copy = InterfaceFontCopy::withoutEmoji(source.readAll(), face.index, m_family);
        if (copy.font.isEmpty()) {
            *error = QStringLiteral("%1: %2").arg(face.path, copy.error);
            return {};
        }
        // Written under a hidden name, which fontconfig does not list, then
        // renamed: a copy cut short by a kill is never read as a font.
        const QString temporary = folder.filePath(u'.' + name);
        QFile out(temporary);
        // A short write counts as a failure, as does a failed open or flush.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(copy.font) != copy.font.size()
            || !out.flush()) {
            *error = QStringLiteral("%1: %2").arg(temporary, out.errorString());
            out.remove();
            return {};
        }
        out.close();
        // rename replaces any file at path in one step, so a reader sees either no copy or a whole
        // one.
        if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
            *error = QStringLiteral("cannot rename %1: %2").arg(temporary, QString::fromLocal8Bit(strerror(errno)));
            QFile::remove(temporary);
            return {};
        }
    }
    // Copies of earlier versions of the family, and files cut short.
    const QStringList present = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : present) {
        if (!names.contains(name))
            folder.remove(name);
    }
    return files;
}

void Copies::makeMissing()
{
    // With copies in use, no faces, or a worker already running there is nothing to start;
    // finished is still queued so that it arrives after this call returns, as it would from the
    // worker.
    if (m_inUse || m_faces.isEmpty() || m_maker.joinable()) {
        QMetaObject::invokeMethod(this, &Copies::finished, Qt::QueuedConnection);
        return;
    }
    m_maker = std::thread([this] {
        QString error;
        const QStringList files = make(&error);
        // The result is carried back by value to the object's thread, where Qt's font database and
        // the application font may be changed.
        QMetaObject::invokeMethod(this, [this, files, error] { addToQt(files, error); }, Qt::QueuedConnection);
    });
}

void Copies::addToQt(const QStringList &files, const QString &error)
{
    // Posting this call is the worker's last step, so the join waits at most for its thread to
    // end.
    m_maker.join();
    if (files.isEmpty()) {
        qWarning().noquote() << "interface font: emoji stay as the interface font draws them:" << error;
        Q_EMIT finished();
        return;
    }
    QList<int> added;
    for (const QString &file : files) {
        const int id = QFontDatabase::addApplicationFont(file);
        // On a failure the files already added are removed again, so Qt never holds only part of
        // the copies.
        if (id < 0) {
            qWarning().noquote() << "interface font: emoji stay as the interface font draws them: Qt cannot read"
                                 << file;
            for (int each : std::as_const(added))
                QFontDatabase::removeApplicationFont(each);
            Q_EMIT finished();
            return;
        }
        added.append(id);
    }
    // Set before families() so that it answers the copy family and the emoji family.
    m_inUse = true;
    QFont font = QGuiApplication::font();
    font.setFamilies(families());
    // Setting the application font makes every window lay out its text again once, with the
    // copies.
    QGuiApplication::setFont(font);
    Q_EMIT finished();
}

} // namespace InterfaceFont
