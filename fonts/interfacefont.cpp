/*
 * Finds the interface's font family and the colour emoji family through fontconfig, and keeps a
 * cache folder of copies of the interface family's faces with their emoji removed. Copies::prepare
 * records the family, lists its faces with familyFaces, checks the folder with made(), and if
 * needed rebuilds it with make(). It then hands the folder to fontconfig as an application font
 * directory. families() then tells which families to use, depending on whether that last step
 * succeeded (m_inUse).
 */
#include "fonts/interfacefont.h"

#include "fonts/interfacefontcopy.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    // When fontconfig cannot be initialised, an empty family is returned and Qt's default stands.
    if (!FcInit())
        return {};
    // FcNameParse reads fontconfig's pattern syntax, so "emoji:color=true" becomes the family
    // "emoji" plus a colour property.
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(name));
    if (!pattern)
        return {};
    // Configuration substitution comes before default substitution, as FcFontMatch expects;
    // without it the user's aliases and preferences would not shape the match.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    QString family;
    FcChar8 *found = nullptr;
    FcBool colour = FcFalse;
    // With requireColour, a match whose FC_COLOR is missing or false gives an empty family, so a
    // monochrome fallback is never reported.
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
    // A function-local static is initialised once and thread-safely, so fonts added later to
    // fontconfig cannot change the answer.
    static const QString family = matchedFamily("emoji:color=true", true);
    return family;
}

QList<SourceFace> familyFaces(const QString &family)
{
    QList<SourceFace> faces;
    if (family.isEmpty() || !FcInit())
        return faces;
    // Only the system set is searched, never the application set, so the copies added by
    // FcConfigAppFontAddDir are never listed as faces of the family.
    FcFontSet *system = FcConfigGetFonts(nullptr, FcSetSystem);
    if (!system)
        return faces;
    const QByteArray name = family.toUtf8();
    FcPattern *pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, name.constData(), nullptr);
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WIDTH, nullptr);
    FcFontSet *found = FcFontSetList(nullptr, &system, 1, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (!found)
        return faces;
    for (int i = 0; i < found->nfont; ++i) {
        FcChar8 *file = nullptr;
        int index = 0;
        // A face that reports no width counts as normal width.
        int width = FC_WIDTH_NORMAL;
        if (FcPatternGetString(found->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(found->fonts[i], FC_INDEX, 0, &index);
        FcPatternGetInteger(found->fonts[i], FC_WIDTH, 0, &width);
        if (width != FC_WIDTH_NORMAL)
            continue;
        // The named instances of a variable face come with the face.
        faces.append({QString::fromUtf8(reinterpret_cast<const char *>(file)), index & 0xFFFF});
    }
    FcFontSetDestroy(found);
    // std::unique removes only adjacent duplicates, hence the sort first. For example, named
    // instances with indices 0x10000 and 0x20000 both become index 0 after the mask and collapse
    // into one entry.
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

// An empty folder argument means the cache location plus "/interface-font".
Copies::Copies(QString folder)
    : m_folder(folder.isEmpty()
                   ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/interface-font")
                   : std::move(folder))
{
}

// The name is the source's complete base name, '-', then 16 hex digits of a SHA-1 over the format,
// family, path, index, size and modification time. Any change gives a new name, so a stale copy is
// never mistaken for a current one. Faces of one collection file differ only by the hashed index.
QString Copies::copyName(const SourceFace &face) const
{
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
    // Set before any early return, so families() still reports the family when no copies are used.
    m_family = family;
    // Asked here too, before any preview font reaches fontconfig.
    const bool colourEmoji = !colourEmojiFamily().isEmpty();
    // Without a colour emoji font the copies would gain nothing; m_inUse stays false and
    // families() returns the family alone.
    if (family.isEmpty() || !colourEmoji)
        return;
    m_faces = familyFaces(family);
    QString error;
    // made() is checked first so an intact folder is only handed to fontconfig, not rebuilt.
    if (!made() && !make(&error)) {
        qWarning().noquote() << "interface font: emoji stay as" << family << "draws them:" << error;
        return;
    }
    const QByteArray folder = QFile::encodeName(m_folder);
    m_inUse = FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8 *>(folder.constData()));
    if (!m_inUse)
        qWarning().noquote() << "interface font: emoji stay as" << family << "draws them: fontconfig cannot read"
                             << m_folder;
}

QStringList Copies::families() const
{
    if (m_inUse)
        return {InterfaceFontCopy::family(m_family), colourEmojiFamily()};
    if (m_family.isEmpty())
        return {};
    return {m_family};
}

bool Copies::made() const
{
    QStringList expected;
    for (const SourceFace &face : m_faces)
        expected.append(copyName(face));
    // Hidden files are listed so leftover temporary dot-files make the listing differ and made()
    // return false.
    QStringList present = QDir(m_folder).entryList(QDir::Files | QDir::Hidden);
    expected.sort();
    present.sort();
    // An empty expectation never counts as made, so a family with no faces goes on to make(),
    // which reports the error.
    return !expected.isEmpty() && present == expected;
}

bool Copies::make(QString *error) const
{
    // error must point to a valid string; it is written on every failure path.
    if (m_faces.isEmpty()) {
        *error = QStringLiteral("no font files of it among the system's fonts");
        return false;
    }
    QDir folder(m_folder);
    // mkpath(".") creates the folder and its parents, and succeeds when it already exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        *error = QStringLiteral("cannot make %1").arg(m_folder);
        return false;
    }
    QSet<QString> names;
    for (const SourceFace &face : m_faces) {
        const QString name = copyName(face);
        const QString path = folder.filePath(name);
        names.insert(name);
        // An existing file of the same name is kept as it is, since its name already encodes the
        // source's state.
        if (QFileInfo::exists(path))
            continue;
        QFile source(face.path);
        if (!source.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("%1: %2").arg(face.path, source.errorString());
            return false;
        }
        const InterfaceFontCopy::Result copy = InterfaceFontCopy::withoutEmoji(source.readAll(), face.index, m_family);
        if (copy.font.isEmpty()) {
            *error = QStringLiteral("%1: %2").arg(face.path, copy.error);
            return false;
        }
        // Written under a hidden name, which fontconfig does not list, then
        // renamed: a copy cut short by a kill is never read as a font.
        const QString temporary = folder.filePath(u'.' + name);
        QFile out(temporary);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(copy.font) != copy.font.size()
            || !out.flush()) {
            *error = QStringLiteral("%1: %2").arg(temporary, out.errorString());
            out.remove();
            return false;
        }
        out.close();
        // rename within one directory replaces the target in one step, so a reader sees either no
        // file or the whole copy.
        if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
            *error = QStringLiteral("cannot rename %1: %2").arg(temporary, QString::fromLocal8Bit(strerror(errno)));
            QFile::remove(temporary);
            return false;
        }
    }
    // Copies of earlier versions of the family, and files cut short.
    const QStringList present = folder.entryList(QDir::Files | QDir::Hidden);
    // This pruning runs only when every copy succeeded; after an early failure, leftovers stay and
    // the next run finds made() false again.
    for (const QString &name : present) {
        if (!names.contains(name))
            folder.remove(name);
    }
    return true;
}

} // namespace InterfaceFont
