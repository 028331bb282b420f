/*
 * Decides whether a font file or its bytes can be installed and how they stand against installed
 * fonts. The file is mapped, its format sniffed, non-sfnt fonts refused by FreeType's name for
 * their format, web fonts unwrapped to the sfnt inside, and the table directory checked. Then each
 * face is opened with FreeType, its glyphs and PostScript name checked, and its revision compared
 * with the copies in the fontconfig configuration the validator loads once at construction. The
 * per-face results are merged into one status and reason for the whole file.
 */
#include "fonts/fontvalidator.h"

#include "fonts/fontfile.h"

#include <QFile>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>

namespace {

using Status = FontValidation::Status;

// A refused result never carries faces or data to install, but keeps whatever format and web-font
// flag were already set, so the caller can still report what the file was.
FontValidation refuse(FontValidation result, Status status, const QString &reason)
{
    result.status = status;
    result.reason = reason;
    result.faces.clear();
    result.fontData.clear();
    return result;
}

QString damaged(const QString &why)
{
    return QStringLiteral("damaged: %1").arg(why);
}

// A font FreeType reads that is not an sfnt (Type 1, BDF, PCF, Windows FNT): its
// format's name, or empty when FreeType reads no font in the data at all.
QString otherFontFormat(const QByteArray &data)
{
    // Only face 0 is tried; any error means FreeType recognises no font here at all, which the
    // caller reports as not a font.
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(FontFormat::freeType(), reinterpret_cast<const FT_Byte *>(data.constData()),
                           FT_Long(data.size()), 0, &face) != 0)
        return {};
    const QString format = QString::fromLatin1(FT_Get_Font_Format(face));
    FT_Done_Face(face);
    return format;
}

// The first glyph FreeType cannot load, as the reason; empty when every glyph loads.
// Bitmap-only faces have no outlines to load unscaled and are left to FreeType's open.
QString checkGlyphs(FT_Face face)
{
    // Only scalable faces are walked here.
    if (!FT_IS_SCALABLE(face))
        return {};
    for (FT_Long glyph = 0; glyph < face->num_glyphs; ++glyph) {
        // Each glyph is loaded unscaled and unhinted, so this checks the outline data itself, not
        // rendering; the walk stops at the first failure, and its cost grows with the glyph count.
        if (const FT_Error error = FT_Load_Glyph(face, FT_UInt(glyph), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING))
            return QStringLiteral("glyph %1 cannot be read (%2)").arg(glyph).arg(FontFormat::freeTypeError(error));
    }
    return {};
}

// For example, a collection of one AlreadyInstalled face (0) and one New face (1) reports New.
int priority(Status status)
{
    // A collection takes the status of the face that asks most of the user.
    switch (status) {
    case Status::NewerInstalled:
        return 3;
    case Status::OlderInstalled:
        return 2;
    case Status::New:
        return 1;
    default:
        return 0;
    }
}

} // namespace

// When fontconfig's configuration cannot be loaded this is null, and compareWithInstalled() then
// reports every face as New.
FontValidator::FontValidator()
    : m_config(FcInitLoadConfigAndFonts())
{
}

FontValidator::~FontValidator()
{
    if (m_config)
        FcConfigDestroy(m_config);
}

// Revisions are 16.16 fixed-point: 98304 / 65536 = 1.5, shown as "1.500".
QString FontValidator::revisionText(long fixed)
{
    return QString::number(double(fixed) / 65536.0, 'f', 3);
}

FontValidation FontValidator::validate(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse({}, Status::NotAFont, QStringLiteral("cannot be read: %1").arg(file.errorString()));
    // Mapped, so that a large file that is no font is never read whole.
    const qint64 size = file.size();
    // An empty file has nothing to map and goes through readAll(), which yields empty data.
    uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
    if (!mapped)
        return validateData(file.readAll());
    FontValidation result =
        validateData(QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), qsizetype(size)));
    // Unless a web font was unwrapped into new bytes, fontData still points into the mapping, so
    // it must own its bytes before unmap() below.
    result.fontData.detach(); // a copy of its own, before the mapping goes
    file.unmap(mapped);
    return result;
}

FontValidation FontValidator::validateData(const QByteArray &data) const
{
    FontValidation result;
    result.format = FontFormat::sniff(data);
    if (!FontFormat::freeType())
        return refuse(result, Status::Unsupported, QStringLiteral("FreeType is not available"));
    // Unknown means no sfnt signature; FreeType then tells a non-font from a font of a format that
    // is not installed.
    if (result.format == FontFormat::Kind::Unknown) {
        const QString other = otherFontFormat(data);
        if (other.isEmpty())
            return refuse(result, Status::NotAFont, QStringLiteral("not a font file"));
        return refuse(result, Status::Unsupported,
                      QStringLiteral("a %1 font: only TrueType and OpenType fonts are installed").arg(other));
    }

    result.fontData = data;
    if (FontFormat::isWebFont(result.format)) {
        result.webFont = true;
        const FontFormat::Unwrapped unwrapped = FontFormat::unwrapWebFont(data);
        if (!unwrapped.error.isEmpty())
            return refuse(result, Status::Damaged, damaged(unwrapped.error));
        result.fontData = unwrapped.sfnt;
    }

    // The table directory is checked before FreeType opens any face.
    if (const QString directory = FontFile::checkTableDirectory(result.fontData); !directory.isEmpty())
        return refuse(result, Status::Damaged, damaged(directory));

    const auto *bytes = reinterpret_cast<const FT_Byte *>(result.fontData.constData());
    // Starts at 1 so face 0 is always opened; the first face's num_faces then widens the loop to
    // every face of a collection.
    FT_Long faceCount = 1;
    for (FT_Long index = 0; index < faceCount; ++index) {
        FT_Face face = nullptr;
        if (const FT_Error error =
                FT_New_Memory_Face(FontFormat::freeType(), bytes, FT_Long(result.fontData.size()), index, &face)) {
            // The face index is named only for collections, where it tells which face failed.
            const QString where = faceCount > 1 ? QStringLiteral("face %1: ").arg(index) : QString();
            return refuse(result, Status::Damaged, damaged(where + FontFormat::freeTypeError(error)));
        }
        faceCount = face->num_faces;
        FontValidation::Face checked;
        const char *postScriptName = FT_Get_Postscript_Name(face);
        checked.postScriptName = QString::fromLatin1(postScriptName ? postScriptName : "");
        const auto *head = static_cast<const TT_Header *>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
        // A face without a head table gets revision 0.
        const long revision = head ? long(head->Font_Revision) : 0;
        QString problem;
        // Glyph count and PostScript name are checked first, so the full glyph walk runs only on
        // faces that pass both.
        if (face->num_glyphs <= 0)
            problem = QStringLiteral("no glyphs");
        else if (checked.postScriptName.isEmpty())
            problem = QStringLiteral("no PostScript name");
        else
            problem = checkGlyphs(face);
        // Freed before any refusal, so no face is left open on either path.
        FT_Done_Face(face);
        if (!problem.isEmpty()) {
            const QString where = faceCount > 1 ? QStringLiteral("face %1: ").arg(index) : QString();
            return refuse(result, Status::Damaged, damaged(where + problem));
        }
        checked.revision = revisionText(revision);
        compareWithInstalled(checked, revision);
        result.faces.append(std::move(checked));
    }

    // The face list cannot be empty here: the loop opened face 0 and every failure returned early.
    result.status = result.faces.constFirst().status;
    result.reason = result.faces.constFirst().reason;
    for (const FontValidation::Face &face : std::as_const(result.faces)) {
        if (priority(face.status) > priority(result.status))
            result.status = face.status;
        // As soon as any face's reason differs from the first face's, the reason becomes the
        // per-face list, such as "A-Regular: not installed; A-Bold: already installed".
        if (face.reason != result.faces.constFirst().reason) {
            QStringList reasons;
            for (const FontValidation::Face &each : std::as_const(result.faces))
                reasons.append(QStringLiteral("%1: %2").arg(each.postScriptName, each.reason));
            result.reason = reasons.join(QStringLiteral("; "));
            break;
        }
    }
    // Prefixes the merged reason, so the user learns that the wrapped font inside is what gets
    // installed.
    if (result.webFont)
        result.reason = QStringLiteral("a web font: installed as the font it contains; %1").arg(result.reason);
    return result;
}

void FontValidator::compareWithInstalled(FontValidation::Face &face, long revision) const
{
    // These defaults stand when there is no configuration, no font set, or no copy.
    face.status = Status::New;
    face.reason = QStringLiteral("not installed");
    if (!m_config)
        return;
    const QByteArray name = face.postScriptName.toUtf8();
    FcPattern *pattern = FcPatternBuild(nullptr, FC_POSTSCRIPT_NAME, FcTypeString, name.constData(), nullptr);
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_FONTVERSION, nullptr);
    FcFontSet *fonts = FcFontList(m_config, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (!fonts)
        return;

    // Against several copies, the same version counts first, then the newest.
    bool same = false;
    long newest = 0;
    // FC_FONTVERSION is in the same 16.16 units as the head revision, so the two compare directly;
    // a copy without one counts as version 0.
    for (int i = 0; i < fonts->nfont; ++i) {
        int version = 0;
        FcPatternGetInteger(fonts->fonts[i], FC_FONTVERSION, 0, &version);
        FcChar8 *file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
            const QString path = QString::fromUtf8(reinterpret_cast<const char *>(file));
            // Installed file paths are gathered without duplicates.
            if (!face.installedFiles.contains(path))
                face.installedFiles.append(path);
        }
        same = same || version == revision;
        newest = std::max(newest, long(version));
    }
    const int copies = fonts->nfont;
    FcFontSetDestroy(fonts);
    if (copies == 0)
        return;
    // A matching copy wins over any newer one: with copies at 1.000 and 2.000 installed, a file at
    // 1.000 is AlreadyInstalled.
    if (same) {
        face.status = Status::AlreadyInstalled;
        face.installedRevision = face.revision;
        face.reason = QStringLiteral("already installed");
    } else if (newest < revision) {
        face.status = Status::OlderInstalled;
        face.installedRevision = revisionText(newest);
        face.reason =
            QStringLiteral("an older version is installed (%1 → %2)").arg(face.installedRevision, face.revision);
    } else {
        // Reached only when no copy matches and the newest copy's version is above the file's.
        face.status = Status::NewerInstalled;
        face.installedRevision = revisionText(newest);
        face.reason = QStringLiteral("a newer version is installed");
    }
}
