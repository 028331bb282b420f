/*
 * Gathers what each face of a font file says about itself, for display. inspect() maps the file
 * and hands the bytes to inspectData(), which opens every face in turn with FreeType and has
 * readFace() fill one FaceDetails per face. fontconfig supplies family, style and covered
 * languages, FreeType the PostScript name and the head and OS/2 fields, and HarfBuzz, over the
 * same FreeType face, the name table texts, variation axes, named instances and layout features.
 * featureName() turns feature tags into registered names and is the fallback readFeatures() uses
 * when the font gives no name of its own.
 */
#include "fonts/fontdetails.h"

#include "fonts/fontfile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>
#include <fontconfig/fcfreetype.h>
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

using namespace Qt::StringLiterals;

namespace FontInspector {

namespace {

// Two calls: the first, with no buffer, returns the text's length in UTF-16 units; the second
// fills a buffer one longer, room for the terminator, and sets size to the units written. An
// invalid id or a missing record gives an empty string.
QString nameText(hb_face_t *face, hb_ot_name_id_t id)
{
    if (id == HB_OT_NAME_ID_INVALID)
        return {};
    // HB_LANGUAGE_INVALID: the English record where there is one, else the first.
    unsigned int length = hb_ot_name_get_utf16(face, id, HB_LANGUAGE_INVALID, nullptr, nullptr);
    if (length == 0)
        return {};
    std::vector<uint16_t> text(length + 1);
    unsigned int size = length + 1;
    hb_ot_name_get_utf16(face, id, HB_LANGUAGE_INVALID, &size, text.data());
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(size)).trimmed();
}

// hb_tag_to_string writes exactly four characters with no terminator, hence the explicit length.
QString tagText(hb_tag_t tag)
{
    char text[4];
    hb_tag_to_string(tag, text);
    return QString::fromLatin1(text, 4);
}

// The codes of the face's fontconfig language set, in alphabetical order; empty when the pattern
// has none. The string set FcLangSetGetLangs returns belongs to the caller, hence its destroy
// after the list is done.
QStringList languages(FcPattern *pattern)
{
    QStringList result;
    FcLangSet *langs = nullptr;
    if (FcPatternGetLangSet(pattern, FC_LANG, 0, &langs) != FcResultMatch)
        return result;
    FcStrSet *set = FcLangSetGetLangs(langs);
    FcStrList *list = FcStrListCreate(set);
    while (FcChar8 *lang = FcStrListNext(list))
        result.append(QString::fromUtf8(reinterpret_cast<const char *>(lang)));
    FcStrListDone(list);
    FcStrSetDestroy(set);
    result.sort();
    return result;
}

// HarfBuzz may lower count below axisCount, so only the axes it filled are read. Each named
// instance gets one design coordinate per axis reported, in axis order, matching details.axes; a
// font that is not variable has no axes and no instances and adds nothing.
void readAxes(hb_face_t *face, FaceDetails &details)
{
    const unsigned int axisCount = hb_ot_var_get_axis_count(face);
    std::vector<hb_ot_var_axis_info_t> axes(axisCount);
    unsigned int count = axisCount;
    hb_ot_var_get_axis_infos(face, 0, &count, axes.data());
    for (unsigned int i = 0; i < count; ++i) {
        details.axes.append({tagText(axes[i].tag), nameText(face, axes[i].name_id), axes[i].min_value,
                             axes[i].default_value, axes[i].max_value});
    }
    const unsigned int instances = hb_ot_var_get_named_instance_count(face);
    for (unsigned int i = 0; i < instances; ++i) {
        FontInstance instance;
        instance.name = nameText(face, hb_ot_var_named_instance_get_subfamily_name_id(face, i));
        instance.postScriptName = nameText(face, hb_ot_var_named_instance_get_postscript_name_id(face, i));
        std::vector<float> coords(axisCount);
        unsigned int coordCount = axisCount;
        hb_ot_var_named_instance_get_design_coords(face, i, &coordCount, coords.data());
        for (unsigned int c = 0; c < coordCount; ++c)
            instance.coordinates.append(coords[c]);
        details.instances.append(std::move(instance));
    }
}

// Tags are gathered across GSUB and GPOS into names, so a tag listed several times, in one table
// for several scripts or in both, appears once. A font's own name replaces whatever is held, while
// a registered name is taken only for a tag not yet seen: ss01 named by the font in GSUB keeps
// that name, and kern found only in GPOS gets "Kerning".
void readFeatures(hb_face_t *face, FaceDetails &details)
{
    QHash<QString, QString> names; // tag -> name, the font's own name winning
    for (const hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
        const unsigned int total = hb_ot_layout_table_get_feature_tags(face, table, 0, nullptr, nullptr);
        std::vector<hb_tag_t> tags(total);
        unsigned int count = total;
        hb_ot_layout_table_get_feature_tags(face, table, 0, &count, tags.data());
        for (unsigned int i = 0; i < count; ++i) {
            const QString tag = tagText(tags[i]);
            hb_ot_name_id_t label = HB_OT_NAME_ID_INVALID;
            // i is the feature index in this table, the same index the tag came from; only the UI
            // label is asked for, and it stays invalid when the font names none.
            hb_ot_layout_feature_get_name_ids(face, table, i, &label, nullptr, nullptr, nullptr, nullptr);
            const QString own = nameText(face, label);
            if (!own.isEmpty() || !names.contains(tag))
                names.insert(tag, own.isEmpty() ? featureName(tag) : own);
        }
    }
    // Sorted by tag, so features show alphabetically rather than in table order.
    QStringList tags = names.keys();
    tags.sort();
    for (const QString &tag : std::as_const(tags))
        details.features.append({tag, names.value(tag)});
}

// index is the face's place in a collection, 0 for a single font.
FaceDetails readFace(FT_Face ftFace, int index)
{
    FaceDetails details;
    details.index = index;
    details.glyphCount = int(ftFace->num_glyphs);
    details.outlines = QString::fromLatin1(FT_Get_Font_Format(ftFace));

    // fontconfig reads the open FreeType face directly; the empty file name only fills the
    // pattern's file field. Its full name is preferred, and the name table's is used only when
    // fontconfig gives none.
    if (FcPattern *pattern = FcFreeTypeQueryFace(ftFace, reinterpret_cast<const FcChar8 *>(""), unsigned(index),
                                                 nullptr)) {
        const FontFile::Face face = FontFile::faceFromPattern(pattern);
        details.family = face.family;
        details.style = face.style;
        details.fullName = face.fullNames.value(0);
        details.languages = languages(pattern);
        FcPatternDestroy(pattern);
    }
    if (const char *postScriptName = FT_Get_Postscript_Name(ftFace))
        details.postScriptName = QString::fromLatin1(postScriptName);
    // Font_Revision is 16.16 fixed point: 0x0001199A is 72090 / 65536, about 1.10001, shown as
    // "1.100".
    if (const auto *head = static_cast<const TT_Header *>(FT_Get_Sfnt_Table(ftFace, FT_SFNT_HEAD)))
        details.revision = QString::number(double(head->Font_Revision) / 65536.0, 'f', 3);
    // The vendor code is four bytes padded with spaces, which trimmed() drops.
    if (const auto *os2 = static_cast<const TT_OS2 *>(FT_Get_Sfnt_Table(ftFace, FT_SFNT_OS2)))
        details.vendorId = QString::fromLatin1(reinterpret_cast<const char *>(os2->achVendID), 4).trimmed();

    // HarfBuzz reads the tables through FreeType, which has undone any web font's
    // compression already.
    hb_face_t *face = hb_ft_face_create_referenced(ftFace);
    if (details.fullName.isEmpty())
        details.fullName = nameText(face, HB_OT_NAME_ID_FULL_NAME);
    details.version = nameText(face, HB_OT_NAME_ID_VERSION_STRING);
    details.designer = nameText(face, HB_OT_NAME_ID_DESIGNER);
    details.designerUrl = nameText(face, HB_OT_NAME_ID_DESIGNER_URL);
    details.manufacturer = nameText(face, HB_OT_NAME_ID_MANUFACTURER);
    details.vendorUrl = nameText(face, HB_OT_NAME_ID_VENDOR_URL);
    details.copyright = nameText(face, HB_OT_NAME_ID_COPYRIGHT);
    details.licence = nameText(face, HB_OT_NAME_ID_LICENSE);
    details.licenceUrl = nameText(face, HB_OT_NAME_ID_LICENSE_URL);
    readAxes(face, details);
    readFeatures(face, details);
    hb_face_destroy(face);
    return details;
}

} // namespace

// data must outlive every FreeType face made from it, and does, as each face is closed before the
// next opens. faceCount starts at 1 and takes the real count from the first face, so a single font
// runs once and a collection once per face.
FontDetails inspectData(const QByteArray &data, const QString &fileName)
{
    FontDetails details;
    details.fileName = fileName;
    details.fileSize = data.size();
    // Sniffed from the bytes alone, so format is set even when no face opens.
    details.format = FontFormat::sniff(data);
    FT_Library library = FontFormat::freeType();
    if (!library) {
        details.error = QStringLiteral("FreeType is not available");
        return details;
    }
    const auto *bytes = reinterpret_cast<const FT_Byte *>(data.constData());
    FT_Long faceCount = 1;
    for (FT_Long index = 0; index < faceCount; ++index) {
        FT_Face face = nullptr;
        // One face that fails to open discards those already read, so error and faces are never
        // both filled. The index goes into the message only for a collection, where it tells which
        // face failed; a failure on face 0 always gets the plain message, as faceCount is still 1.
        if (const FT_Error error = FT_New_Memory_Face(library, bytes, FT_Long(data.size()), index, &face)) {
            details.error = faceCount > 1
                ? QStringLiteral("face %1: %2").arg(index).arg(FontFormat::freeTypeError(error))
                : FontFormat::freeTypeError(error);
            details.faces.clear();
            return details;
        }
        faceCount = face->num_faces;
        details.faces.append(readFace(face, int(index)));
        FT_Done_Face(face);
    }
    return details;
}

FontDetails inspect(const QString &path)
{
    QFile file(path);
    // On an open failure only fileName and error are set; fileSize stays 0.
    if (!file.open(QIODevice::ReadOnly)) {
        FontDetails details;
        details.fileName = QFileInfo(path).fileName();
        details.error = file.errorString();
        return details;
    }
    // Mapped, so that a large file that is no font is never read whole.
    const qint64 size = file.size();
    // An empty file is not mapped, and a failed mapping falls back to reading the file whole;
    // either way the bytes go to inspectData().
    uchar *mapped = size > 0 ? file.map(0, size) : nullptr;
    if (!mapped)
        return inspectData(file.readAll(), QFileInfo(path).fileName());
    // fromRawData wraps the mapping without copying it, so unmap waits until inspectData() has
    // returned.
    FontDetails details = inspectData(
        QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), qsizetype(size)), QFileInfo(path).fileName());
    file.unmap(mapped);
    return details;
}

// A fixed table of registered tags, then a rule for the numbered ones; lookup is by exact,
// case-sensitive tag.
QString featureName(const QString &tag)
{
    static const QHash<QString, QString> registered = {
        {u"aalt"_s, u"Access All Alternates"_s},   {u"abvf"_s, u"Above-base Forms"_s},
        {u"abvm"_s, u"Above-base Mark Positioning"_s}, {u"abvs"_s, u"Above-base Substitutions"_s},
        {u"afrc"_s, u"Alternative Fractions"_s},   {u"akhn"_s, u"Akhand"_s},
        {u"blwf"_s, u"Below-base Forms"_s},        {u"blwm"_s, u"Below-base Mark Positioning"_s},
        {u"blws"_s, u"Below-base Substitutions"_s}, {u"c2pc"_s, u"Petite Capitals From Capitals"_s},
        {u"c2sc"_s, u"Small Capitals From Capitals"_s}, {u"calt"_s, u"Contextual Alternates"_s},
        {u"case"_s, u"Case-Sensitive Forms"_s},    {u"ccmp"_s, u"Glyph Composition / Decomposition"_s},
        {u"cjct"_s, u"Conjunct Forms"_s},          {u"clig"_s, u"Contextual Ligatures"_s},
        {u"cpct"_s, u"Centered CJK Punctuation"_s}, {u"cpsp"_s, u"Capital Spacing"_s},
        {u"cswh"_s, u"Contextual Swash"_s},        {u"curs"_s, u"Cursive Positioning"_s},
        {u"dist"_s, u"Distances"_s},               {u"dlig"_s, u"Discretionary Ligatures"_s},
        {u"dnom"_s, u"Denominators"_s},            {u"expt"_s, u"Expert Forms"_s},
        {u"falt"_s, u"Final Glyph on Line Alternates"_s}, {u"fin2"_s, u"Terminal Forms #2"_s},
        {u"fin3"_s, u"Terminal Forms #3"_s},       {u"fina"_s, u"Terminal Forms"_s},
        {u"frac"_s, u"Fractions"_s},               {u"fwid"_s, u"Full Widths"_s},
        {u"half"_s, u"Half Forms"_s},              {u"haln"_s, u"Halant Forms"_s},
        {u"halt"_s, u"Alternate Half Widths"_s},   {u"hist"_s, u"Historical Forms"_s},
        {u"hkna"_s, u"Horizontal Kana Alternates"_s}, {u"hlig"_s, u"Historical Ligatures"_s},
        {u"hwid"_s, u"Half Widths"_s},             {u"init"_s, u"Initial Forms"_s},
        {u"isol"_s, u"Isolated Forms"_s},          {u"ital"_s, u"Italics"_s},
        {u"jalt"_s, u"Justification Alternates"_s}, {u"kern"_s, u"Kerning"_s},
        {u"liga"_s, u"Standard Ligatures"_s},      {u"lnum"_s, u"Lining Figures"_s},
        {u"locl"_s, u"Localized Forms"_s},         {u"ltra"_s, u"Left-to-right Alternates"_s},
        {u"ltrm"_s, u"Left-to-right Mirrored Forms"_s}, {u"mark"_s, u"Mark Positioning"_s},
        {u"med2"_s, u"Medial Forms #2"_s},         {u"medi"_s, u"Medial Forms"_s},
        {u"mgrk"_s, u"Mathematical Greek"_s},      {u"mkmk"_s, u"Mark to Mark Positioning"_s},
        {u"nalt"_s, u"Alternate Annotation Forms"_s}, {u"nukt"_s, u"Nukta Forms"_s},
        {u"numr"_s, u"Numerators"_s},              {u"onum"_s, u"Oldstyle Figures"_s},
        {u"opbd"_s, u"Optical Bounds"_s},          {u"ordn"_s, u"Ordinals"_s},
        {u"ornm"_s, u"Ornaments"_s},               {u"palt"_s, u"Proportional Alternate Widths"_s},
        {u"pcap"_s, u"Petite Capitals"_s},         {u"pnum"_s, u"Proportional Figures"_s},
        {u"pref"_s, u"Pre-base Forms"_s},          {u"pres"_s, u"Pre-base Substitutions"_s},
        {u"pstf"_s, u"Post-base Forms"_s},         {u"psts"_s, u"Post-base Substitutions"_s},
        {u"pwid"_s, u"Proportional Widths"_s},     {u"rclt"_s, u"Required Contextual Alternates"_s},
        {u"rkrf"_s, u"Rakar Forms"_s},             {u"rlig"_s, u"Required Ligatures"_s},
        {u"rphf"_s, u"Reph Form"_s},               {u"rtla"_s, u"Right-to-left Alternates"_s},
        {u"rtlm"_s, u"Right-to-left Mirrored Forms"_s}, {u"ruby"_s, u"Ruby Notation Forms"_s},
        {u"salt"_s, u"Stylistic Alternates"_s},    {u"sinf"_s, u"Scientific Inferiors"_s},
        {u"size"_s, u"Optical Size"_s},            {u"smcp"_s, u"Small Capitals"_s},
        {u"smpl"_s, u"Simplified Forms"_s},        {u"ssty"_s, u"Math Script Style Alternates"_s},
        {u"subs"_s, u"Subscript"_s},               {u"sups"_s, u"Superscript"_s},
        {u"swsh"_s, u"Swash"_s},                   {u"titl"_s, u"Titling"_s},
        {u"tnam"_s, u"Traditional Name Forms"_s},  {u"tnum"_s, u"Tabular Figures"_s},
        {u"trad"_s, u"Traditional Forms"_s},       {u"twid"_s, u"Third Widths"_s},
        {u"unic"_s, u"Unicase"_s},                 {u"valt"_s, u"Alternate Vertical Metrics"_s},
        {u"vert"_s, u"Vertical Alternates"_s},     {u"vhal"_s, u"Alternate Vertical Half Metrics"_s},
        {u"vkna"_s, u"Vertical Kana Alternates"_s}, {u"vkrn"_s, u"Vertical Kerning"_s},
        {u"vpal"_s, u"Proportional Alternate Vertical Metrics"_s}, {u"vrt2"_s, u"Vertical Alternates and Rotation"_s},
        {u"vrtr"_s, u"Vertical Alternates for Rotation"_s}, {u"zero"_s, u"Slashed Zero"_s},
    };
    if (const auto it = registered.constFind(tag); it != registered.cend())
        return it.value();
    // Numbered features: ss01 to ss20 and cv01 to cv99.
    bool numbered = false;
    // mid(2) takes what follows the two-letter prefix: "ss03" gives 3 and "Stylistic Set 3".
    // "ss21" parses but fails the bound and the cv prefix, so it returns empty; "ss00" and "cv00"
    // give 0 and return empty; a tag whose tail is not a number fails toInt.
    const int number = tag.mid(2).toInt(&numbered);
    if (numbered && number > 0 && tag.startsWith(u"ss") && number <= 20)
        return QStringLiteral("Stylistic Set %1").arg(number);
    // No upper bound here: a four-character tag leaves two digits, at most 99.
    if (numbered && number > 0 && tag.startsWith(u"cv"))
        return QStringLiteral("Character Variant %1").arg(number);
    return {};
}

} // namespace FontInspector
