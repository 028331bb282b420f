#include "catalog/fontspack.h"

#include "platform/debuglog.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>
#include <QScopeGuard>
#include <cerrno>
#include <fcntl.h>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <simdjson.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Up to this size a catalogue is parsed as one document (the fastest way); beyond
// it, value by value (see decodeValueByValue()), read piece by piece into one
// buffer, in bounded memory.
constexpr size_t kWholeDocumentLimit = size_t(2) << 20;
// The piece of a large catalogue read at a time: small enough to stay in the
// processor's caches while it is scanned and parsed, large enough that reading
// costs few calls.
constexpr qsizetype kChunkBytes = qsizetype(1) << 20;

using simdjson::dom::element;
using simdjson::dom::object;
namespace ondemand = simdjson::ondemand;

// QString::fromUtf8 takes a leading U+FEFF for a byte-order mark and drops it; in
// a catalogue string it is a character like any other.
QString plainTextOf(std::string_view utf8)
{
    QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    if (utf8.starts_with("\xEF\xBB\xBF"))
        text.prepend(QChar(0xFEFF));
    return text;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Long texts (licences above all) are nearly all ASCII. Where the processor has
// AVX2, their ASCII is widened to UTF-16 32 bytes a step, some four times faster
// than Qt's conversion, which is built for any x86-64 processor; Qt's converts
// the other characters.
constexpr qsizetype kWideText = 128;

bool hasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init(); // in case this runs before the constructors that set it up
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

// Widens the bytes of src to dst, 32 at a time, up to the first 32 that are not
// all ASCII or fewer than 32 remain; how many were widened.
__attribute__((target("avx2"))) qsizetype widenAscii(const char *src, qsizetype size, char16_t *dst)
{
    qsizetype done = 0;
    for (; size - done >= 32; done += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src + done));
        if (_mm256_movemask_epi8(bytes) != 0)
            break;
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + done), _mm256_cvtepu8_epi16(_mm256_castsi256_si128(bytes)));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + done + 16),
                            _mm256_cvtepu8_epi16(_mm256_extracti128_si256(bytes, 1)));
    }
    return done;
}

// Widens the bytes of src to dst, 32 at a time, up to the first that is not ASCII
// or is a backslash, or until fewer than 32 remain; how many were widened. Writes
// the whole block that holds the byte where it stops.
__attribute__((target("avx2"))) qsizetype widenPlainJson(const char *src, qsizetype size, char16_t *dst)
{
    const __m256i backslash = _mm256_set1_epi8('\\');
    qsizetype done = 0;
    for (; size - done >= 32; done += 32) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src + done));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + done), _mm256_cvtepu8_epi16(_mm256_castsi256_si128(bytes)));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + done + 16),
                            _mm256_cvtepu8_epi16(_mm256_extracti128_si256(bytes, 1)));
        const unsigned special = unsigned(_mm256_movemask_epi8(bytes))
            | unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, backslash)));
        if (special != 0)
            return done + std::countr_zero(special);
    }
    return done;
}

QString textOf(std::string_view utf8)
{
    const qsizetype size = qsizetype(utf8.size());
    if (size < kWideText || !hasAvx2())
        return plainTextOf(utf8);
    // The parser has checked the UTF-8. Every piece handed to the decoder starts
    // and ends at an ASCII byte or an end of the text, so at whole characters; a
    // U+FEFF, first or not, stays a character.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString text(size, Qt::Uninitialized); // UTF-16 takes no more units than UTF-8 bytes
    QChar *out = text.data();
    const char *from = utf8.data();
    const char *const end = from + size;
    while (from < end) {
        const qsizetype ascii = widenAscii(from, end - from, reinterpret_cast<char16_t *>(out));
        from += ascii;
        out += ascii;
        if (end - from < 32) {
            out = decoder.appendToBuffer(out, QByteArrayView(from, end));
            break;
        }
        // 32 bytes with others than ASCII, up to the next ASCII byte.
        const char *to = from + 32;
        while (to < end && uchar(*to) >= 0x80)
            ++to;
        out = decoder.appendToBuffer(out, QByteArrayView(from, to));
        from = to;
    }
    text.truncate(out - text.constData());
    return text;
}
#else
QString textOf(std::string_view utf8)
{
    return plainTextOf(utf8);
}
#endif

// The four hexadecimal digits at `at` as a number; false when they are not.
bool hexQuad(const char *at, const char *end, char16_t &out)
{
    if (end - at < 4)
        return false;
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = at[i];
        const unsigned digit = c >= '0' && c <= '9' ? unsigned(c - '0')
            : c >= 'a' && c <= 'f'                  ? unsigned(c - 'a' + 10)
            : c >= 'A' && c <= 'F'                  ? unsigned(c - 'A' + 10)
                                                    : 16u;
        if (digit > 15)
            return false;
        value = value << 4 | digit;
    }
    out = char16_t(value);
    return true;
}

// The escape that starts at `from`, just after its backslash: the UTF-16 units it
// stands for in `units` and how many, `from` moved past it; 0 for an escape JSON
// does not have, or a \u escape of half a surrogate pair without its other half.
int unescape(const char *&from, const char *end, char16_t units[2])
{
    if (from == end)
        return 0;
    switch (*from++) {
    case '"': units[0] = u'"'; return 1;
    case '\\': units[0] = u'\\'; return 1;
    case '/': units[0] = u'/'; return 1;
    case 'b': units[0] = u'\b'; return 1;
    case 'f': units[0] = u'\f'; return 1;
    case 'n': units[0] = u'\n'; return 1;
    case 'r': units[0] = u'\r'; return 1;
    case 't': units[0] = u'\t'; return 1;
    case 'u':
        if (!hexQuad(from, end, units[0]) || QChar::isLowSurrogate(units[0]))
            return 0;
        from += 4;
        if (!QChar::isHighSurrogate(units[0]))
            return 1;
        if (end - from < 6 || from[0] != '\\' || from[1] != 'u' || !hexQuad(from + 2, end, units[1])
            || !QChar::isLowSurrogate(units[1]))
            return 0;
        from += 6;
        return 2;
    default:
        return 0;
    }
}

// Whether every escape of a JSON string as written is one JSON has (unescape()).
bool validEscapes(std::string_view raw)
{
    const char *from = raw.data();
    const char *const end = from + raw.size();
    while ((from = static_cast<const char *>(std::memchr(from, '\\', size_t(end - from))))) {
        char16_t units[2];
        if (unescape(++from, end, units) == 0)
            return false;
    }
    return true;
}

// A JSON string as written between its quotes, escapes and all, decoded to UTF-16
// in one pass; false for an escape JSON does not have, or a \u escape of half a
// surrogate pair without its other half. The parser has checked the UTF-8 and that
// no control character is written as itself.
bool jsonTextOf(std::string_view raw, QString &out)
{
    const char *from = raw.data();
    const char *const end = from + raw.size();
    // An escape takes more bytes than the UTF-16 units it stands for, and a
    // character of UTF-8 no fewer: the text fits in as many units as there are bytes.
    QString text(qsizetype(raw.size()), Qt::Uninitialized);
    QChar *to = text.data();
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    while (from < end) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
        if (end - from >= 32 && hasAvx2()) {
            const qsizetype plain = widenPlainJson(from, end - from, reinterpret_cast<char16_t *>(to));
            from += plain;
            to += plain;
            if (from == end)
                break;
        }
#endif
        const char c = *from;
        if (uchar(c) >= 0x80) {
            // Characters of several bytes, up to the next ASCII byte.
            const char *ascii = from + 1;
            while (ascii < end && uchar(*ascii) >= 0x80)
                ++ascii;
            to = decoder.appendToBuffer(to, QByteArrayView(from, ascii));
            from = ascii;
            continue;
        }
        if (c != '\\') {
            *to++ = QLatin1Char(c);
            ++from;
            continue;
        }
        char16_t units[2];
        const int count = unescape(++from, end, units);
        if (count == 0)
            return false;
        *to++ = QChar(units[0]);
        if (count == 2)
            *to++ = QChar(units[1]);
    }
    text.truncate(to - text.constData());
    out = std::move(text);
    return true;
}

// The texts of one decoding: a text met again (a licence that many fonts share,
// an extension, a colour, a file name) is converted once and shared from then on,
// so that it costs neither a second conversion nor a second copy in memory.
//
// An open-addressing table of the texts' UTF-8 bytes: looking a text up copies
// nothing and allocates nothing. With `bytesStay` the bytes handed in stay where
// they are for the pool's whole life (the parser's strings of one whole
// document) and are referred to in place; otherwise the pool keeps a copy of
// each new text's bytes.
class TextPool
{
public:
    explicit TextPool(bool bytesStay)
        : m_bytesStay(bytesStay)
    {
        m_entries.reserve(kInitialSlots / 2);
        m_slots.assign(kInitialSlots, 0);
    }

    QString operator()(std::string_view utf8)
    {
        QString text;
        take(utf8, text, [](std::string_view bytes, QString &out) {
            out = textOf(bytes);
            return true;
        });
        return text;
    }

    // The text of `bytes` as convert(bytes, text) makes it, the first time they
    // are met; false when convert() refuses them.
    template<typename Convert>
    bool take(std::string_view bytes, QString &out, Convert convert)
    {
        const size_t hash = hashOf(bytes);
        const size_t mask = m_slots.size() - 1;
        size_t slot = hash & mask;
        for (; m_slots[slot] != 0; slot = (slot + 1) & mask) {
            const Entry &entry = m_entries[m_slots[slot] - 1];
            if (entry.hash == hash && entry.bytes == bytes) {
                out = entry.text;
                return true;
            }
        }
        if (!convert(bytes, out))
            return false;
        m_entries.push_back(Entry{hash, m_bytesStay ? bytes : keep(bytes), out});
        m_slots[slot] = quint32(m_entries.size());
        if (m_entries.size() * 2 > m_slots.size())
            grow();
        return true;
    }

private:
    static constexpr size_t kInitialSlots = 512; // a power of two

    struct Entry
    {
        size_t hash;
        std::string_view bytes;
        QString text;
    };

    // A long text is hashed by its length and three samples (its start, middle and
    // end), not every byte: licences make up most of a catalogue, and texts that
    // agree on all of these are told apart by comparing them whole. The hash is a
    // plain multiplicative one, eight bytes a step: the texts come from the
    // application's own catalogue, and most are a few bytes long.
    static size_t hashOf(std::string_view utf8)
    {
        constexpr size_t sample = 32;
        if (utf8.size() <= 3 * sample)
            return finish(mix(utf8.size(), utf8.data(), utf8.size()));
        quint64 h = mix(utf8.size(), utf8.data(), sample);
        h = mix(h, utf8.data() + utf8.size() / 2, sample);
        return finish(mix(h, utf8.data() + utf8.size() - sample, sample));
    }
    static quint64 mix(quint64 h, const char *bytes, size_t size)
    {
        constexpr quint64 k = 0x9e3779b97f4a7c15u;
        for (; size >= 8; bytes += 8, size -= 8) {
            quint64 word;
            std::memcpy(&word, bytes, 8);
            h = (std::rotl(h, 5) ^ word) * k;
        }
        if (size > 0) {
            quint64 word = 0;
            std::memcpy(&word, bytes, size);
            h = (std::rotl(h, 5) ^ word) * k;
        }
        return h;
    }
    // The table's slot is taken from the low bits: the product's high bits are
    // folded into them.
    static size_t finish(quint64 h) { return size_t(h ^ (h >> 32) ^ (h >> 47)); }

    void grow()
    {
        m_slots.assign(m_slots.size() * 2, 0);
        const size_t mask = m_slots.size() - 1;
        for (size_t i = 0; i < m_entries.size(); ++i) {
            size_t slot = m_entries[i].hash & mask;
            while (m_slots[slot] != 0)
                slot = (slot + 1) & mask;
            m_slots[slot] = quint32(i + 1);
        }
    }

    // A copy of the bytes in blocks that never move; a text larger than a block
    // has one of its own.
    std::string_view keep(std::string_view utf8)
    {
        constexpr size_t kBlock = 64 * 1024;
        if (utf8.empty())
            return {};
        if (utf8.size() > kBlock / 4) {
            m_large.push_back(std::make_unique<char[]>(utf8.size()));
            std::memcpy(m_large.back().get(), utf8.data(), utf8.size());
            return {m_large.back().get(), utf8.size()};
        }
        if (m_blocks.empty() || kBlock - m_used < utf8.size()) {
            m_blocks.push_back(std::make_unique<char[]>(kBlock));
            m_used = 0;
        }
        char *copy = m_blocks.back().get() + m_used;
        std::memcpy(copy, utf8.data(), utf8.size());
        m_used += utf8.size();
        return {copy, utf8.size()};
    }

    bool m_bytesStay;
    std::vector<Entry> m_entries;
    std::vector<quint32> m_slots; // 1 + the index of an entry, or 0 for none
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::vector<std::unique_ptr<char[]>> m_large;
    size_t m_used = 0; // of the last block
};

// A number written with a fraction or an exponent is still an integer when its
// value is exactly one within range (28.0, 1e2).
bool integerOf(double d, qint64 &out)
{
    constexpr double lo = -9223372036854775808.0; // -2^63
    if (std::trunc(d) != d || d < lo || d >= -lo)
        return false;
    out = qint64(d);
    return true;
}

// Strings, booleans, null, and integers beyond the signed range are no integer.
bool readInt64(element e, qint64 &out)
{
    switch (e.type()) {
    case simdjson::dom::element_type::INT64:
        out = int64_t(e.get_int64());
        return true;
    case simdjson::dom::element_type::DOUBLE:
        return integerOf(double(e.get_double()), out);
    default:
        return false;
    }
}

bool readInt64(ondemand::value e, qint64 &out)
{
    ondemand::json_type type;
    ondemand::number number;
    if (e.type().get(type) || type != ondemand::json_type::number || e.get_number().get(number))
        return false;
    switch (number.get_number_type()) {
    case ondemand::number_type::signed_integer:
        out = number.get_int64();
        return true;
    case ondemand::number_type::floating_point_number:
        return integerOf(number.get_double(), out);
    default:
        return false;
    }
}

// An object's members in document order, each handed to each(key, value) with its
// name unescaped; false when the value is no object or each() refuses a member.
template<typename Each>
bool forEachMember(element e, Each each)
{
    object obj;
    if (e.get_object().get(obj) != simdjson::SUCCESS)
        return false;
    for (const simdjson::dom::key_value_pair member : obj) {
        if (!each(member.key, member.value))
            return false;
    }
    return true;
}

template<typename Each>
bool forEachMember(ondemand::object obj, Each each)
{
    for (auto member : obj) {
        ondemand::field field;
        std::string_view key;
        if (std::move(member).get(field) || field.unescaped_key().get(key) || !each(key, field.value()))
            return false;
    }
    return true;
}

template<typename Each>
bool forEachMember(ondemand::value e, Each each)
{
    ondemand::object obj;
    return !e.get_object().get(obj) && forEachMember(obj, each);
}

// An array's elements in order, each handed to each(value) once sized(count) has
// been told how many there are; false when the value is no array or each()
// refuses an element. The lists the elements go to are made to measure: with a
// large catalogue, the room a growing list keeps spare adds up to megabytes.
template<typename Sized, typename Each>
bool forEachElement(element e, Sized sized, Each each)
{
    simdjson::dom::array elements;
    if (e.get_array().get(elements) != simdjson::SUCCESS)
        return false;
    sized(elements.size());
    for (element value : elements) {
        if (!each(value))
            return false;
    }
    return true;
}

template<typename Sized, typename Each>
bool forEachElement(ondemand::value e, Sized sized, Each each)
{
    ondemand::array elements;
    size_t count = 0;
    // Counting walks the array's tokens and leaves it at its start.
    if (e.get_array().get(elements) || elements.count_elements().get(count))
        return false;
    sized(count);
    for (auto result : elements) {
        ondemand::value value;
        if (std::move(result).get(value) || !each(value))
            return false;
    }
    return true;
}

// Whether a value is valid JSON throughout. The whole-document parser has checked
// every value before the decoding sees it; parsing on demand checks only what is
// read, so a member that is not read (another name, a second of the same name) is
// walked through here: a document is accepted exactly when it is valid JSON,
// however it is parsed.
bool validJson(element)
{
    return true;
}

bool validJson(ondemand::value value)
{
    ondemand::json_type type;
    if (value.type().get(type))
        return false;
    switch (type) {
    case ondemand::json_type::object:
        return forEachMember(value, [](std::string_view, ondemand::value inner) { return validJson(inner); });
    case ondemand::json_type::array:
        return forEachElement(value, [](size_t) {}, [](ondemand::value inner) { return validJson(inner); });
    case ondemand::json_type::number: {
        ondemand::number number;
        return !value.get_number().get(number);
    }
    case ondemand::json_type::string: {
        std::string_view text;
        return !value.get_string().get(text);
    }
    case ondemand::json_type::boolean: {
        bool truth;
        return !value.get_bool().get(truth);
    }
    case ondemand::json_type::null: {
        bool null = false;
        return !value.is_null().get(null) && null;
    }
    }
    return false;
}

// The bit (1 << i) of the member named `key` among `names`, or 0 for another
// name. The names of a record's members all differ in length: the length picks
// the one candidate.
template<size_t N>
unsigned memberBit(std::string_view key, const std::array<std::string_view, N> &names)
{
    for (size_t i = 0; i < N; ++i) {
        if (key.size() == names[i].size())
            return key == names[i] ? 1u << i : 0;
    }
    return 0;
}

// Meets an object's members in one pass, handing take(bit, value) the first
// occurrence of each member named in `names` (bit 1 << its index) and checking
// the others, as a lookup by name would find them. False when the value is not an
// object, when take() refuses a member, or when one of them is missing.
template<size_t N, typename Value, typename Take>
bool takeMembers(Value &&e, const std::array<std::string_view, N> &names, Take take)
{
    unsigned seen = 0;
    const bool whole = forEachMember(e, [&](std::string_view key, auto &&value) {
        const unsigned which = memberBit(key, names);
        if (which == 0 || (seen & which) != 0)
            return validJson(value);
        seen |= which;
        return take(which, value);
    });
    return whole && seen == (1u << N) - 1;
}

// Decodes packs from their parsed values, sharing the texts that recur within one
// reading of a catalogue.
class PackDecoder
{
public:
    // bytesStay: the parsed strings stay in place for the decoder's whole life.
    PackDecoder(PackFields fields, bool bytesStay)
        : m_fields(fields)
        , m_texts(bytesStay)
    {
    }

    // A pack's value, as the whole-document parser or one parsing on demand gives it.
    template<typename Value>
    bool decode(Value e, FontsPack &pack)
    {
        // Every one of the eight members must be there.
        constexpr unsigned Fonts = 1u << 0, Name = 1u << 1, ProductId = 1u << 2, PreviewText = 1u << 3,
                           Background = 1u << 4, TextColor = 1u << 5, TextSize = 1u << 6, FamilyName = 1u << 7;
        static constexpr std::array<std::string_view, 8> names{"fonts", "name", "productId", "previewText",
                                                               "previewBackgroundColor", "previewTextColor",
                                                               "previewTextSize", "previewTextFamilyName"};
        return takeMembers(e, names, [&](unsigned which, Value value) {
            switch (which) {
            case Fonts: return decodeFonts(value, pack.fonts);
            // A pack's name and id are its own: not worth looking up among the others.
            case Name: return unique(value, pack.name);
            case ProductId: return unique(value, pack.productId);
            case PreviewText: return shared(value, pack.previewText);
            case Background: return shared(value, pack.previewBackgroundColor);
            case TextColor: return shared(value, pack.previewTextColor);
            case TextSize: return readInt64(value, pack.previewTextSize);
            case FamilyName: return shared(value, pack.previewTextFamilyName);
            }
            return false;
        });
    }

private:
    template<typename Value>
    bool decodeFonts(Value value, QList<CustomFont> &out)
    {
        return forEachElement(value, [&](size_t count) { out.reserve(qsizetype(count)); }, [&](Value f) {
            CustomFont font;
            if (!decodeFont(f, font))
                return false;
            out.append(std::move(font));
            return true;
        });
    }

    // One font entry, its members met as a pack's are (see decode()).
    template<typename Value>
    bool decodeFont(Value e, CustomFont &font)
    {
        constexpr unsigned Name = 1u << 0, License = 1u << 1, Extension = 1u << 2, Files = 1u << 3;
        static constexpr std::array<std::string_view, 4> names{"name", "license", "extension", "files"};
        return takeMembers(e, names, [&](unsigned which, Value value) {
            switch (which) {
            case Name: return shared(value, font.name);
            // Checked always, kept only when asked for.
            case License: return m_fields == PackFields::All ? shared(value, font.license) : checked(value);
            case Extension: return shared(value, font.extension);
            case Files: return decodeFiles(value, font.files);
            }
            return false;
        });
    }

    template<typename Value>
    bool decodeFiles(Value value, QList<QString> &out)
    {
        return forEachElement(value, [&](size_t count) { out.reserve(qsizetype(count)); }, [&](Value file) {
            QString name;
            if (!shared(file, name))
                return false;
            out.append(std::move(name));
            return true;
        });
    }

    // Parsed whole, a string comes unescaped, and its bytes are looked up among the
    // texts met before.
    bool shared(element value, QString &out)
    {
        std::string_view sv;
        if (value.get_string().get(sv) != simdjson::SUCCESS)
            return false;
        out = m_texts(sv);
        return true;
    }

    static bool unique(element value, QString &out)
    {
        std::string_view sv;
        if (value.get_string().get(sv) != simdjson::SUCCESS)
            return false;
        out = textOf(sv);
        return true;
    }

    static bool checked(element value)
    {
        std::string_view sv;
        return value.get_string().get(sv) == simdjson::SUCCESS;
    }

    // Parsed on demand, a string is looked up as it is written: a text met again
    // (a licence shared by many fonts) is neither unescaped nor converted again.
    // A text is written alike wherever it recurs in a catalogue; written once with
    // an escape and once without, it is only converted twice.
    bool shared(ondemand::value value, QString &out)
    {
        std::string_view raw;
        return rawString(value, raw) && m_texts.take(raw, out, jsonTextOf);
    }

    static bool unique(ondemand::value value, QString &out)
    {
        std::string_view raw;
        return rawString(value, raw) && jsonTextOf(raw, out);
    }

    // A string not kept is checked once for each way it is written.
    bool checked(ondemand::value value)
    {
        std::string_view raw;
        QString none;
        return rawString(value, raw) && m_checked.take(raw, none, [](std::string_view bytes, QString &) {
            return validEscapes(bytes);
        });
    }

    // A string value as written between its quotes, in place in the document: the
    // token runs from its opening quote to the next one the parser has found, and
    // ends in the string's closing quote and any white space after it.
    static bool rawString(ondemand::value value, std::string_view &raw)
    {
        std::string_view token = value.raw_json_token();
        ondemand::raw_json_string string;
        if (value.get_raw_json_string().get(string))
            return false;
        while (!token.empty() && token.back() != '"')
            token.remove_suffix(1);
        if (token.size() < 2)
            return false;
        raw = token.substr(1, token.size() - 2);
        return true;
    }

    PackFields m_fields;
    TextPool m_texts;
    TextPool m_checked{true};
};

} // namespace

QList<QString> FontsPack::fileNames() const
{
    QList<QString> names;
    names.reserve(fileCount());
    for (const CustomFont &font : fonts)
        names += font.files;
    return names;
}

qsizetype FontsPack::fileCount() const
{
    qsizetype count = 0;
    for (const CustomFont &font : fonts)
        count += font.files.size();
    return count;
}

QList<std::optional<QString>> CustomFont::fontURLs(const Bundle &bundle) const
{
    QList<std::optional<QString>> urls;
    urls.reserve(files.size());
    for (const QString &file : files)
        urls.append(bundle.urlForResource(file, extension));
    return urls;
}

namespace {

// The document is walked at its top two levels here, and every value below them
// (each pack, and each member of the root other than "packs") is handed to the
// parser on its own, where it lies in the buffer. The document is read into that
// one buffer a piece at a time: the bytes before the value under way are dropped
// and the rest moved to the front, and the buffer grows only for a value larger
// than it. A catalogue of any size is then decoded in a few megabytes, each byte
// read once from the file, and the parser's buffers are sized for one pack. The
// walk accepts only JSON's own syntax between the values, and the parser checks
// each value whole, so the file is accepted exactly when it is one valid JSON
// document.
class TopLevelReader
{
public:
    TopLevelReader(QIODevice &device, QByteArray &buffer, qsizetype chunkBytes)
        : m_device(device)
        , m_buffer(buffer)
    {
        const qsizetype wanted = qMax<qsizetype>(chunkBytes, 1) + qsizetype(simdjson::SIMDJSON_PADDING);
        if (m_buffer.size() != wanted) {
            m_buffer = QByteArray();
            m_buffer.resize(wanted);
        }
        m_data = m_buffer.data();
        m_capacity = size_t(wanted) - simdjson::SIMDJSON_PADDING;
    }

    // Whether reading the device failed (rather than the document ending).
    [[nodiscard]] bool failed() const { return m_failed; }

    // Skips white space; false when the document ends first.
    bool skipSpace()
    {
        m_keep = m_pos;
        while (true) {
            if (m_pos == m_end && !more())
                return false;
            const char c = at(m_pos);
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
                return true;
            ++m_pos;
        }
    }
    bool take(char c)
    {
        if (!skipSpace() || at(m_pos) != c)
            return false;
        ++m_pos;
        return true;
    }
    [[nodiscard]] bool atEnd() { return !skipSpace() && !m_failed; }

    // The extent of the value that starts here (after white space); false when
    // the data ends first. Brackets are only counted, not matched: the parser
    // refuses a value whose brackets do not match. The value stays valid until
    // the next call.
    bool nextValue(std::string_view &value)
    {
        if (!skipSpace())
            return false;
        const size_t start = m_pos;
        m_keep = start;
        const char first = at(start);
        if (first == '"') {
            if (!skipString())
                return false;
        } else if (first == '{' || first == '[') {
            size_t depth = 0;
            do {
                if (m_pos == m_end && !more())
                    return false;
                const char c = at(m_pos);
                if (c == '"') {
                    if (!skipString())
                        return false;
                    continue;
                }
                if (c == '{' || c == '[')
                    ++depth;
                else if (c == '}' || c == ']')
                    --depth;
                ++m_pos;
            } while (depth > 0);
        } else {
            // A number or a literal: up to the next delimiter.
            while ((m_pos < m_end || more()) && !std::strchr(",}] \n\r\t\"{[", at(m_pos)))
                ++m_pos;
        }
        value = std::string_view(m_data + (start - m_base), m_pos - start);
        return true;
    }

    // Parses a value that nextValue() gave, in place: the buffer holds the
    // parser's padding after whatever it has read.
    static simdjson::error_code parse(simdjson::dom::parser &parser, std::string_view value, element &out)
    {
        return parser.parse(value.data(), value.size(), false).get(out);
    }

private:
    [[nodiscard]] char at(size_t position) const { return m_data[position - m_base]; }

    // Reads on, keeping the bytes from m_keep; false at the end of the document
    // or on a fault.
    bool more()
    {
        if (m_done)
            return false;
        const size_t kept = m_end - m_keep;
        if (m_keep > m_base) {
            std::memmove(m_data, m_data + (m_keep - m_base), kept);
            m_base = m_keep;
        }
        if (kept == m_capacity) {
            // One value larger than the buffer: it grows to hold it.
            m_capacity *= 2;
            m_buffer.resize(qsizetype(m_capacity + simdjson::SIMDJSON_PADDING));
            m_data = m_buffer.data();
        }
        const qint64 read = m_device.read(m_data + kept, qint64(m_capacity - kept));
        if (read <= 0) {
            m_done = true;
            m_failed = read < 0;
            return false;
        }
        m_end += size_t(read);
        return true;
    }

    // From an opening quote to just after its closing one.
    bool skipString()
    {
        const size_t open = m_pos;
        size_t from = open + 1;
        while (true) {
            const void *quote = from < m_end ? std::memchr(m_data + (from - m_base), '"', m_end - from) : nullptr;
            if (!quote) {
                from = m_end;
                if (!more())
                    return false;
                continue;
            }
            const size_t found = m_base + size_t(static_cast<const char *>(quote) - m_data);
            size_t backslashes = 0;
            while (found - backslashes > open + 1 && at(found - backslashes - 1) == '\\')
                ++backslashes;
            from = found + 1;
            if (backslashes % 2 == 0) {
                m_pos = from;
                return true;
            }
        }
    }

    QIODevice &m_device;
    QByteArray &m_buffer;
    char *m_data = nullptr;
    size_t m_capacity = 0;
    // Positions count bytes from the start of the document; m_data holds those
    // from m_base to m_end.
    size_t m_base = 0;
    size_t m_end = 0;
    size_t m_pos = 0;
    size_t m_keep = 0; // the bytes from here on stay in the buffer when it is refilled
    bool m_done = false;
    bool m_failed = false;
};

enum class Decoding { Catalogue, NotCatalogue, Refused, ReadFault };

Decoding decodeValueByValue(QIODevice &device, qsizetype chunkBytes, PackFields fields,
                            const std::function<bool(FontsPack &&)> &onPack)
{
    // The parser and the buffer are kept per thread: a reading after the first
    // finds their memory in place. The parser owns buffers sized for the largest
    // value.
    thread_local simdjson::dom::parser parser;
    thread_local QByteArray buffer;
    TopLevelReader reader(device, buffer, chunkBytes);
    PackDecoder decoder(fields, false);
    const auto walk = [&]() -> Decoding {
        if (!reader.take('{'))
            return Decoding::NotCatalogue;
        bool packsSeen = false;
        if (!reader.take('}')) {
            do {
                std::string_view key;
                element keyElement;
                std::string_view keyText;
                // A member name is a string like any other: parsed, so that escapes
                // count ("pack\u0073" names "packs") and its text is checked.
                if (!reader.nextValue(key) || !key.starts_with('"') || reader.parse(parser, key, keyElement)
                    || keyElement.get_string().get(keyText) || !reader.take(':'))
                    return Decoding::NotCatalogue;
                const bool isPacks = !packsSeen && keyText == "packs";
                std::string_view value;
                if (!isPacks) {
                    // Only the first member of a name counts; the others must still
                    // be valid JSON.
                    element ignored;
                    if (!reader.nextValue(value) || reader.parse(parser, value, ignored))
                        return Decoding::NotCatalogue;
                    continue;
                }
                packsSeen = true;
                if (!reader.take('['))
                    return Decoding::NotCatalogue;
                if (reader.take(']'))
                    continue;
                do {
                    element packElement;
                    FontsPack pack;
                    if (!reader.nextValue(value) || reader.parse(parser, value, packElement)
                        || !decoder.decode(packElement, pack))
                        return Decoding::NotCatalogue;
                    if (!onPack(std::move(pack)))
                        return Decoding::Refused;
                } while (reader.take(','));
                if (!reader.take(']'))
                    return Decoding::NotCatalogue;
            } while (reader.take(','));
            if (!reader.take('}'))
                return Decoding::NotCatalogue;
        }
        return packsSeen && reader.atEnd() ? Decoding::Catalogue : Decoding::NotCatalogue;
    };
    const Decoding decoding = walk();
    // A value that grew the buffer is not kept beyond its reading.
    if (buffer.size() > chunkBytes + qsizetype(simdjson::SIMDJSON_PADDING))
        buffer = QByteArray();
    return reader.failed() ? Decoding::ReadFault : decoding;
}

// The whole document in one parse, on demand: for a small catalogue, the fastest
// way. Nothing but the values read are converted (no tree of the document is
// built), and every other value is checked as it is passed (validJson()).
Decoding decodeWhole(const char *data, size_t size, size_t readable, PackFields fields,
                     const std::function<bool(FontsPack &&)> &onPack)
{
    // The parser is kept per thread: a reading after the first finds its buffers in
    // place. Data without the parser's padding after it is copied.
    thread_local ondemand::parser parser;
    simdjson::padded_string copy;
    if (readable < size || readable - size < simdjson::SIMDJSON_PADDING) {
        copy = simdjson::padded_string(data, size);
        data = copy.data();
        readable = size + simdjson::SIMDJSON_PADDING;
    }
    ondemand::document document;
    ondemand::object root;
    if (parser.iterate(data, size, readable).get(document) || document.get_object().get(root))
        return Decoding::NotCatalogue;
    // The strings are read where they are in the document.
    PackDecoder decoder(fields, true);
    bool packsSeen = false;
    bool refused = false;
    const bool whole = forEachMember(root, [&](std::string_view key, ondemand::value value) {
        // Only the first member of a name counts; the others must still be valid JSON.
        if (packsSeen || key != "packs")
            return validJson(value);
        packsSeen = true;
        return forEachElement(value, [](size_t) {}, [&](ondemand::value packValue) {
            FontsPack pack;
            if (!decoder.decode(packValue, pack))
                return false;
            refused = !onPack(std::move(pack));
            return !refused;
        });
    });
    if (refused)
        return Decoding::Refused;
    // Nothing may follow the root: past its end the document has no location.
    const bool atEnd = document.current_location().error() == simdjson::OUT_OF_BOUNDS;
    return whole && packsSeen && atEnd ? Decoding::Catalogue : Decoding::NotCatalogue;
}

} // namespace

bool decodeFontsPacks(QIODevice &device, PackFields fields, const std::function<bool(FontsPack &&)> &onPack,
                      qsizetype chunkBytes)
{
    return decodeValueByValue(device, chunkBytes > 0 ? chunkBytes : kChunkBytes, fields, onPack) == Decoding::Catalogue;
}

std::optional<FontsPacks> decodeFontsPacks(const QByteArray &utf8, qsizetype readable, PackFields fields,
                                           CatalogueParsing parsing)
{
    if (parsing == CatalogueParsing::Auto)
        parsing = size_t(utf8.size()) <= kWholeDocumentLimit ? CatalogueParsing::WholeDocument : CatalogueParsing::ValueByValue;
    FontsPacks result;
    const auto append = [&result](FontsPack &&pack) {
        result.packs.append(std::move(pack));
        return true;
    };
    bool decoded = false;
    if (parsing == CatalogueParsing::WholeDocument) {
        const qsizetype capacity = readable >= 0 ? readable : utf8.capacity();
        decoded = decodeWhole(utf8.constData(), size_t(utf8.size()), size_t(qMax(capacity, utf8.size())), fields, append)
                  == Decoding::Catalogue;
    } else {
        QBuffer device;
        device.setData(utf8);
        device.open(QIODevice::ReadOnly);
        decoded = decodeFontsPacks(device, fields, append);
    }
    if (!decoded)
        return std::nullopt;
    return result;
}

std::optional<QByteArray> textFileToUtf8(const QByteArray &bytes)
{
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes);
    if (!encoding || *encoding == QStringConverter::Utf8) {
        // UTF-8 is validated by the parser; decodeText reports it.
        return encoding ? bytes.mid(3) : bytes;
    }

    // A last code unit cut short is no text: the decoder would drop it unsaid.
    const qsizetype unit = *encoding == QStringConverter::Utf16LE || *encoding == QStringConverter::Utf16BE ? 2 : 4;
    if (bytes.size() % unit != 0)
        return std::nullopt;
    // The mark at the very start only chooses the encoding; the decoder drops it,
    // and keeps any U+FEFF after it as a character.
    QStringDecoder decoder(*encoding);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    // Lone surrogates cannot be written as UTF-8 without loss.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return std::nullopt;
    }
    return text.toUtf8();
}

namespace {

enum class LoadFault { None, Unreadable, NotText, NotCatalogue };

using PackSink = std::function<bool(FontsPack &&)>;

LoadFault faultOf(Decoding decoding, bool validUtf8)
{
    switch (decoding) {
    case Decoding::Catalogue:
        return LoadFault::None;
    case Decoding::ReadFault:
        return LoadFault::Unreadable;
    case Decoding::Refused:
        return LoadFault::NotCatalogue;
    case Decoding::NotCatalogue:
        break;
    }
    // UTF-8 is checked only when decoding failed: the parser validates it anyway.
    return validUtf8 ? LoadFault::NotCatalogue : LoadFault::NotText;
}

// Whether the rest of the device is UTF-8, read a piece at a time into `buffer`.
// A read fault counts as no text.
bool restIsUtf8(QIODevice &device, QByteArray &buffer)
{
    char *data = buffer.data();
    const size_t capacity = size_t(buffer.size()) - simdjson::SIMDJSON_PADDING;
    size_t carried = 0;
    while (true) {
        const qint64 read = device.read(data + carried, qint64(capacity - carried));
        if (read < 0)
            return false;
        const size_t size = carried + size_t(read);
        if (read == 0)
            return simdjson::validate_utf8(data, size);
        // A character cut by the end of the piece is checked with the next one.
        size_t cut = size;
        size_t lead = size;
        while (lead > 0 && size - lead < 4 && (uchar(data[lead - 1]) & 0xC0) == 0x80)
            --lead;
        if (lead > 0 && size - lead < 4 && uchar(data[lead - 1]) >= 0xC0)
            cut = lead - 1;
        if (!simdjson::validate_utf8(data, cut))
            return false;
        carried = size - cut;
        std::memmove(data, data + cut, carried);
    }
}

// Reads into data until at least `enough` bytes are in, the file ends or `size`
// bytes are in; how many, or -1 on a fault. Of a regular file, a read that
// returns fewer bytes than asked for has reached its end.
qint64 readFully(int fd, char *data, qint64 size, qint64 enough)
{
    qint64 done = 0;
    while (done < enough) {
        const ssize_t read = ::read(fd, data + done, size_t(size - done));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return -1;
        if (read == 0)
            break;
        done += read;
    }
    return done;
}

qint64 readFully(int fd, char *data, qint64 size)
{
    return readFully(fd, data, size, size);
}

// Opens a regular file for reading, with `flags` beside O_RDONLY; -1 when it
// cannot be opened or is no regular file.
int openRegularFile(const QString &path, int flags, struct stat &status)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | flags);
    if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads the catalogue from `fd`, a regular file of `size` bytes, opened and read
// with as few calls as can be: at the size of the shipped catalogue they cost as
// much as a good part of its decoding.
LoadFault readCatalogue(int fd, qint64 size, PackFields fields, const PackSink &onPack)
{
    // A large UTF-8 file is read a piece at a time into one buffer and decoded
    // pack by pack, so that a catalogue of any size keeps only a few megabytes of
    // it in memory, and a reading after the first finds that memory in place.
    if (size > qint64(kWholeDocumentLimit)) {
        char head[4];
        if (readFully(fd, head, sizeof head) != qint64(sizeof head))
            return LoadFault::Unreadable;
        const std::optional<QStringConverter::Encoding> encoding =
            QStringConverter::encodingForData(QByteArrayView(head, sizeof head));
        if (!encoding || *encoding == QStringConverter::Utf8) {
            const qint64 skip = encoding ? 3 : 0;
            QFile file;
            if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered) || !file.seek(skip))
                return LoadFault::Unreadable;
            const Decoding decoding = decodeValueByValue(file, kChunkBytes, fields, onPack);
            if (decoding != Decoding::NotCatalogue)
                return faultOf(decoding, true);
            thread_local QByteArray buffer;
            buffer.resize(kChunkBytes + qsizetype(simdjson::SIMDJSON_PADDING));
            const bool text = file.seek(skip) && restIsUtf8(file, buffer);
            buffer = QByteArray();
            return faultOf(decoding, text);
        }
        if (::lseek(fd, 0, SEEK_SET) != 0)
            return LoadFault::Unreadable;
    }

    // A small file is read into a buffer kept by the thread, padded for the
    // parser: each reading after the first finds its memory in place. One byte
    // more than the size is asked for, so that one call also finds the end (and
    // a file that grew since its size was taken is refused).
    thread_local QByteArray buffer;
    const qsizetype padded = qsizetype(size) + qsizetype(simdjson::SIMDJSON_PADDING);
    if (buffer.capacity() < padded || buffer.capacity() > 2 * padded + (qsizetype(1) << 20)) {
        buffer = QByteArray();
        buffer.reserve(padded);
    }
    buffer.resize(qsizetype(size) + 1);
    if (readFully(fd, buffer.data(), size + 1, size) != size)
        return LoadFault::Unreadable;
    buffer.resize(qsizetype(size));
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(buffer);
    if (!encoding || *encoding == QStringConverter::Utf8) {
        const size_t skip = encoding ? 3 : 0;
        const char *data = buffer.constData() + skip;
        const size_t length = size_t(size) - skip;
        const Decoding decoding = decodeWhole(data, length, size_t(buffer.capacity()) - skip, fields, onPack);
        return faultOf(decoding, decoding != Decoding::NotCatalogue || simdjson::validate_utf8(data, length));
    }
    // UTF-16 and UTF-32 are converted whole, then decoded as any UTF-8 text (the
    // conversion has checked it).
    const std::optional<QByteArray> utf8 = textFileToUtf8(buffer);
    if (!utf8)
        return LoadFault::NotText;
    Decoding decoding;
    if (size_t(utf8->size()) <= kWholeDocumentLimit) {
        decoding = decodeWhole(utf8->constData(), size_t(utf8->size()), size_t(utf8->capacity()), fields, onPack);
    } else {
        QBuffer device;
        device.setData(*utf8);
        device.open(QIODevice::ReadOnly);
        decoding = decodeValueByValue(device, kChunkBytes, fields, onPack);
    }
    return faultOf(decoding, true);
}

} // namespace

bool readPacks(const Bundle &bundle, PackFields fields, const std::function<bool(FontsPack &&)> &onPack)
{
    // As a rule the catalogue is a plain file right in the resource folder, the
    // first place the bundle's lookup looks. Opened there without following a
    // link, a regular file is the one that lookup would find, and its own system
    // calls are spared; anything else (no such file, a link, a folder) takes the
    // lookup, with its rules and log lines.
    struct stat status;
    int fd = -1;
    if (!bundle.resourcePath().isEmpty())
        fd = openRegularFile(bundle.resourcePath() + QStringLiteral("/fonts.json"), O_NOFOLLOW | O_NONBLOCK, status);
    if (fd < 0) {
        const std::optional<QString> location = bundle.urlForResource(QStringLiteral("fonts"), QStringLiteral("json"));
        if (!location) {
            debugLog(QStringLiteral("Unable to find fonts JSON"));
            return false;
        }
        fd = openRegularFile(*location, 0, status);
    }
    const auto closeFile = qScopeGuard([fd] {
        if (fd >= 0)
            ::close(fd);
    });
    switch (fd < 0 ? LoadFault::Unreadable : readCatalogue(fd, status.st_size, fields, onPack)) {
    case LoadFault::Unreadable:
    case LoadFault::NotText:
        debugLog(QStringLiteral("Unable to load fonts JSON"));
        return false;
    case LoadFault::NotCatalogue:
        return false;
    case LoadFault::None:
        break;
    }
    return true;
}

QList<FontsPack> loadPacks(const Bundle &bundle, PackFields fields)
{
    QList<FontsPack> packs;
    const bool read = readPacks(bundle, fields, [&packs](FontsPack &&pack) {
        packs.append(std::move(pack));
        return true;
    });
    if (!read)
        return {};
    return packs;
}
