/*
 * Builds a copy of one sfnt face that maps no emoji-presentation characters and carries a new
 * family name, while the face's other tables are kept as they are, except for the signature table,
 * which is left out. withoutEmoji opens the face, gets a cmap-only subset from cmapWithoutEmoji,
 * and rewrites the name table with renamedNameTable. It then assembles every table with HarfBuzz's
 * face builder and checks that FontFile::inspect can read the result. HarfBuzz objects are owned
 * by unique_ptr aliases, so every early return frees them.
 */
#include "fonts/interfacefontcopy.h"

#include "fonts/fontfile.h"

#include <QtEndian>

#include <hb-subset.h>
#include <hb.h>
#include <unicode/uchar.h>
#include <unicode/uset.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace InterfaceFontCopy {
namespace {

// The destroy function is a template argument, so each unique_ptr alias needs no stored deleter
// and calls the matching HarfBuzz destroy function.
template<typename T, void (*destroy)(T *)>
struct Deleter
{
    void operator()(T *p) const { destroy(p); }
};
using Blob = std::unique_ptr<hb_blob_t, Deleter<hb_blob_t, hb_blob_destroy>>;
using Face = std::unique_ptr<hb_face_t, Deleter<hb_face_t, hb_face_destroy>>;
using Set = std::unique_ptr<hb_set_t, Deleter<hb_set_t, hb_set_destroy>>;
using SubsetInput = std::unique_ptr<hb_subset_input_t, Deleter<hb_subset_input_t, hb_subset_input_destroy>>;

constexpr hb_tag_t cmapTag = HB_TAG('c', 'm', 'a', 'p');
constexpr hb_tag_t nameTag = HB_TAG('n', 'a', 'm', 'e');
// A signature over the face's bytes, which the copy no longer matches.
constexpr hb_tag_t signatureTag = HB_TAG('D', 'S', 'I', 'G');

// The blob's bytes are copied into the array; an empty blob gives an empty array.
QByteArray bytes(hb_blob_t *blob)
{
    unsigned length = 0;
    const char *data = hb_blob_get_data(blob, &length);
    return QByteArray(data, qsizetype(length));
}

// Tags are read in pages of 32; a short page ends the loop. For 40 tables, the first call gives 32
// and the second gives 8. For exactly 32, a second call gives 0 and the loop returns.
std::vector<hb_tag_t> tableTags(hb_face_t *face)
{
    std::vector<hb_tag_t> tags;
    hb_tag_t page[32];
    unsigned start = 0;
    for (;;) {
        unsigned count = std::size(page);
        hb_face_get_table_tags(face, start, &count, page);
        tags.insert(tags.end(), page, page + count);
        if (count < std::size(page))
            return tags;
        start += count;
    }
}

// The face's 'cmap' without the characters whose default presentation is emoji,
// written by HarfBuzz's subsetter, asked for 'cmap' alone. Glyph ids are
// retained, so the map fits the face's other tables as they are.
QByteArray cmapWithoutEmoji(hb_face_t *face, int *unmapped, QString *error)
{
    SubsetInput input(hb_subset_input_create_or_fail());
    if (!input) {
        *error = QStringLiteral("out of memory");
        return {};
    }
    // The input owns this set; it is filled with every code point the face maps, then thinned.
    hb_set_t *characters = hb_subset_input_unicode_set(input.get());
    hb_face_collect_unicodes(face, characters);
    const unsigned mapped = hb_set_get_population(characters);
    UErrorCode status = U_ZERO_ERROR;
    const USet *emoji = u_getBinaryPropertySet(UCHAR_EMOJI_PRESENTATION, &status);
    if (U_FAILURE(status)) {
        *error = QStringLiteral("no emoji property in ICU: %1").arg(QString::fromLatin1(u_errorName(status)));
        return {};
    }
    // Each emoji-presentation range is removed. unmapped is the drop in population, e.g. 3000
    // mapped before and 2950 after gives 50.
    for (int32_t i = 0; i < uset_getRangeCount(emoji); ++i) {
        UChar32 first = 0;
        UChar32 last = 0;
        uset_getItem(emoji, i, &first, &last, nullptr, 0, &status);
        hb_set_del_range(characters, hb_codepoint_t(first), hb_codepoint_t(last));
    }
    *unmapped = int(mapped - hb_set_get_population(characters));

    // No glyph is asked for by id: the subsetter would keep the characters
    // mapped to it. Ids are kept all the same, so the map points at the face's
    // own glyphs.
    if (hb_face_get_glyph_count(face) == 0) {
        *error = QStringLiteral("no glyphs");
        return {};
    }
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NOTDEF_OUTLINE
                                               | HB_SUBSET_FLAGS_PASSTHROUGH_UNRECOGNIZED);
    // The drop-table set is cleared of its defaults, then given every tag but cmap, so the subset
    // holds the character map alone.
    hb_set_t *dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    hb_set_clear(dropped);
    for (hb_tag_t tag : tableTags(face)) {
        if (tag != cmapTag)
            hb_set_add(dropped, tag);
    }
    const Face subset(hb_subset_or_fail(face, input.get()));
    if (!subset) {
        *error = QStringLiteral("the subsetter refused the font");
        return {};
    }
    // A missing table comes back as an empty blob, which gives the "no character map written"
    // error.
    const Blob cmap(hb_face_reference_table(subset.get(), cmapTag));
    QByteArray table = bytes(cmap.get());
    if (table.isEmpty())
        *error = QStringLiteral("no character map written");
    return table;
}

// No bounds check is made; callers check the table size before reading.
quint16 read16(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint16>(data.constData() + at);
}

void append16(QByteArray &out, quint16 value)
{
    const quint16 big = qToBigEndian(value);
    out.append(reinterpret_cast<const char *>(&big), 2);
}

struct NameRecord
{
    quint16 platform;
    quint16 encoding;
    quint16 language;
    quint16 nameId;
    QByteArray text;
};

// Unicode platforms and Windows store names in UTF-16BE; the Macintosh one in
// its Roman encoding, read here only where it is plain ASCII.
bool isUtf16(const NameRecord &r)
{
    return r.platform == 0 || r.platform == 3;
}

// An odd-length UTF-16 text is rejected. Each 16-bit unit becomes one QChar, so surrogate pairs
// pass through as two units. Other platforms and encodings give nullopt.
std::optional<QString> decode(const NameRecord &r)
{
    if (isUtf16(r)) {
        if (r.text.size() % 2)
            return std::nullopt;
        QString text(r.text.size() / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(read16(r.text, 2 * i));
        return text;
    }
    if (r.platform == 1 && r.encoding == 0
        && std::all_of(r.text.cbegin(), r.text.cend(), [](char c) { return uchar(c) < 0x80; }))
        return QString::fromLatin1(r.text);
    return std::nullopt;
}

// Non-UTF-16 records accept ASCII only; a non-ASCII new name gives nullopt.
std::optional<QByteArray> encode(const NameRecord &r, const QString &text)
{
    if (isUtf16(r)) {
        QByteArray out;
        for (QChar c : text)
            append16(out, c.unicode());
        return out;
    }
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return text.toLatin1();
    return std::nullopt;
}

// A name as a PostScript name spells it: printable ASCII without spaces or the
// characters PostScript reserves.
QString postScriptForm(const QString &name)
{
    // Keeps codes 33 to 126 outside the reserved set, e.g. "Noto Sans" becomes "NotoSans".
    QString form;
    for (QChar c : name) {
        if (c.unicode() > 32 && c.unicode() < 127 && !QStringLiteral("[](){}<>/%").contains(c))
            form.append(c);
    }
    return form;
}

} // namespace

QString family(const QString &sourceFamily)
{
    return QStringLiteral("Scriva Interface ") + sourceFamily;
}

// The table is a 6-byte header (format, count, storage offset) followed by 12-byte records. Any
// header or record that runs past the end gives an empty result; for example, 10 records need at
// least 126 bytes.
QByteArray renamedNameTable(const QByteArray &table, const QString &oldFamily, const QString &newFamily)
{
    if (table.size() < 6 || oldFamily.isEmpty())
        return {};
    const quint16 count = read16(table, 2);
    const quint16 storage = read16(table, 4);
    if (table.size() < 6 + 12 * qsizetype(count) || storage > table.size())
        return {};
    const QString oldPostScript = postScriptForm(oldFamily);
    const QString newPostScript = postScriptForm(newFamily);

    std::vector<NameRecord> records;
    for (quint16 i = 0; i < count; ++i) {
        const qsizetype at = 6 + 12 * qsizetype(i);
        NameRecord r{read16(table, at), read16(table, at + 2), read16(table, at + 4), read16(table, at + 6), {}};
        // Languages given by tag (format 1) name nothing the copy needs.
        if (r.language >= 0x8000)
            continue;
        // The string offset is relative to the storage start.
        const qsizetype offset = qsizetype(storage) + read16(table, at + 10);
        const qsizetype length = read16(table, at + 8);
        if (offset + length > table.size())
            return {};
        r.text = table.mid(offset, length);

        const bool familyName = r.nameId == 1 || r.nameId == 16 || r.nameId == 21;
        const bool postScriptName = r.nameId == 6 || r.nameId == 20;
        if (familyName || postScriptName || r.nameId == 3 || r.nameId == 4 || r.nameId == 18) {
            const std::optional<QString> text = decode(r);
            // A name record of these ids that cannot be decoded is dropped from the copy rather
            // than kept under the old name; the same happens when encoding fails.
            if (!text)
                continue;
            QString renamed = *text;
            // The plain family is replaced first, then its PostScript form, e.g. "NotoSans-Bold"
            // becomes the new family's PostScript form plus "-Bold".
            renamed.replace(oldFamily, newFamily);
            renamed.replace(oldPostScript, newPostScript);
            // When the text did not contain the family, family names become the new family
            // outright. PostScript names get the new PostScript form plus the old suffix from the
            // first '-'. The other three ids get the new family and a space prefixed.
            if (renamed == *text) {
                if (familyName)
                    renamed = newFamily;
                else if (postScriptName)
                    renamed = newPostScript + (text->contains(u'-') ? text->mid(text->indexOf(u'-')) : QString());
                else
                    renamed = newFamily + u' ' + *text;
            }
            const std::optional<QByteArray> encoded = encode(r, renamed);
            if (!encoded)
                continue;
            r.text = *encoded;
        }
        records.push_back(std::move(r));
    }
    // Records are sorted by platform, encoding, language and name id, the order the OpenType name
    // table requires.
    std::sort(records.begin(), records.end(), [](const NameRecord &a, const NameRecord &b) {
        return std::tie(a.platform, a.encoding, a.language, a.nameId)
               < std::tie(b.platform, b.encoding, b.language, b.nameId);
    });

    QByteArray out;
    append16(out, 0);
    append16(out, quint16(records.size()));
    // Strings start right after the header and records: 6 plus 12 per record.
    append16(out, quint16(6 + 12 * records.size()));
    QByteArray strings;
    for (const NameRecord &r : records) {
        // String offsets are 16-bit, so storage past 0xFFFF bytes fails with an empty table.
        if (strings.size() + r.text.size() > 0xFFFF)
            return {};
        append16(out, r.platform);
        append16(out, r.encoding);
        append16(out, r.language);
        append16(out, r.nameId);
        append16(out, quint16(r.text.size()));
        append16(out, quint16(strings.size()));
        strings.append(r.text);
    }
    return out + strings;
}

Result withoutEmoji(const QByteArray &fontData, int faceIndex, const QString &sourceFamily)
{
    Result result;
    // The blob borrows fontData without copying, which holds because fontData outlives the call
    // and the result is copied out by bytes().
    const Blob blob(hb_blob_create(fontData.constData(), unsigned(fontData.size()), HB_MEMORY_MODE_READONLY,
                                   nullptr, nullptr));
    // hb_face_count gives 0 for data that is not sfnt, so any index then fails here.
    if (faceIndex < 0 || unsigned(faceIndex) >= hb_face_count(blob.get())) {
        result.error = QStringLiteral("not an sfnt font, or no face %1 in it").arg(faceIndex);
        return result;
    }
    const Face face(hb_face_create(blob.get(), unsigned(faceIndex)));
    const QByteArray cmap = cmapWithoutEmoji(face.get(), &result.unmapped, &result.error);
    // cmapWithoutEmoji has already set the error text.
    if (cmap.isEmpty())
        return result;
    const Blob nameBlob(hb_face_reference_table(face.get(), nameTag));
    const QByteArray name = renamedNameTable(bytes(nameBlob.get()), sourceFamily, family(sourceFamily));
    if (name.isEmpty()) {
        result.error = QStringLiteral("unreadable name table");
        return result;
    }

    // The builder writes the table directory and its checksums.
    const Face builder(hb_face_builder_create());
    for (hb_tag_t tag : tableTags(face.get())) {
        if (tag == signatureTag)
            continue;
        Blob table;
        // cmap and name are duplicated into their blobs; every other table is referenced from the
        // source face.
        if (tag == cmapTag)
            table.reset(hb_blob_create(cmap.constData(), unsigned(cmap.size()), HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr));
        else if (tag == nameTag)
            table.reset(hb_blob_create(name.constData(), unsigned(name.size()), HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr));
        else
            table.reset(hb_face_reference_table(face.get(), tag));
        if (!hb_face_builder_add_table(builder.get(), tag, table.get())) {
            result.error = QStringLiteral("out of memory");
            return result;
        }
    }
    // Referencing the builder's blob serialises all the added tables into one font file.
    const Blob written(hb_face_reference_blob(builder.get()));
    QByteArray font = bytes(written.get());
    // The copy is read back before it is returned; on failure result.font stays empty, which
    // callers treat as failure.
    const FontFile::Inspection inspection = FontFile::inspect(font);
    if (!inspection.ok()) {
        result.error = QStringLiteral("the copy does not read back: %1").arg(inspection.error);
        return result;
    }
    result.font = std::move(font);
    return result;
}

} // namespace InterfaceFontCopy
