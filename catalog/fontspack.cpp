#include "catalog/fontspack.h"

#include "platform/debuglog.h"

#include <QFile>
#include <QStringDecoder>
#include <cmath>
#include <cstring>
#include <limits>
#include <simdjson.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Up to this size a catalogue is parsed as one document (the fastest way); beyond
// it, value by value (see decodeValueByValue()), in bounded memory.
constexpr size_t kWholeDocumentLimit = size_t(2) << 20;

using simdjson::dom::element;
using simdjson::dom::object;

// QString::fromUtf8 takes a leading U+FEFF for a byte-order mark and drops it; in
// a catalogue string it is a character like any other.
QString textOf(std::string_view utf8)
{
    QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    if (utf8.starts_with("\xEF\xBB\xBF"))
        text.prepend(QChar(0xFEFF));
    return text;
}

bool readString(const object &obj, std::string_view key, QString &out)
{
    std::string_view sv;
    if (obj[key].get_string().get(sv) != simdjson::SUCCESS)
        return false;
    out = textOf(sv);
    return true;
}

bool readInt64(const object &obj, std::string_view key, qint64 &out)
{
    element e;
    if (obj[key].get(e) != simdjson::SUCCESS)
        return false;
    switch (e.type()) {
    case simdjson::dom::element_type::INT64:
        out = int64_t(e.get_int64());
        return true;
    case simdjson::dom::element_type::DOUBLE: {
        // A number written with a fraction or an exponent is still an integer
        // when its value is exactly one within range (28.0, 1e2).
        const double d = double(e.get_double());
        constexpr double lo = -9223372036854775808.0; // -2^63
        if (std::trunc(d) != d || d < lo || d >= -lo)
            return false;
        out = qint64(d);
        return true;
    }
    default:
        return false; // strings, booleans, null, and integers beyond the signed range
    }
}

bool decodeFont(const element &e, CustomFont &font, PackFields fields)
{
    object obj;
    if (e.get_object().get(obj) != simdjson::SUCCESS)
        return false;
    simdjson::dom::array files;
    std::string_view license;
    if (!readString(obj, "name", font.name) || obj["license"].get_string().get(license) != simdjson::SUCCESS
        || !readString(obj, "extension", font.extension) || obj["files"].get_array().get(files) != simdjson::SUCCESS)
        return false;
    if (fields == PackFields::All)
        font.license = textOf(license);
    font.files.reserve(qsizetype(files.size()));
    for (element file : files) {
        std::string_view sv;
        if (file.get_string().get(sv) != simdjson::SUCCESS)
            return false;
        font.files.append(textOf(sv));
    }
    return true;
}

bool decodePack(const element &e, FontsPack &pack, PackFields fields)
{
    object obj;
    if (e.get_object().get(obj) != simdjson::SUCCESS)
        return false;
    simdjson::dom::array fonts;
    if (obj["fonts"].get_array().get(fonts) != simdjson::SUCCESS)
        return false;
    pack.fonts.reserve(qsizetype(fonts.size()));
    for (element f : fonts) {
        CustomFont font;
        if (!decodeFont(f, font, fields))
            return false;
        pack.fonts.append(std::move(font));
    }
    return readString(obj, "name", pack.name) && readString(obj, "productId", pack.productId)
           && readString(obj, "previewText", pack.previewText)
           && readString(obj, "previewBackgroundColor", pack.previewBackgroundColor)
           && readString(obj, "previewTextColor", pack.previewTextColor)
           && readInt64(obj, "previewTextSize", pack.previewTextSize)
           && readString(obj, "previewTextFamilyName", pack.previewTextFamilyName);
}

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
// parser on its own, where it lies. The parser's buffers are then sized for one
// pack rather than for the whole file, and the caller may let go of the bytes
// already decoded: a catalogue of any size is decoded in a few megabytes. The walk
// accepts only JSON's own syntax between the values, and the parser checks each
// value whole, so the file is accepted exactly when it is one valid JSON document.
class TopLevelReader
{
public:
    TopLevelReader(const char *data, size_t size, size_t readable)
        : m_data(data)
        , m_size(size)
        , m_readable(readable)
    {
    }

    void skipSpace()
    {
        while (m_pos < m_size) {
            const char c = m_data[m_pos];
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
                return;
            ++m_pos;
        }
    }
    bool take(char c)
    {
        skipSpace();
        if (m_pos >= m_size || m_data[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }
    [[nodiscard]] bool atEnd()
    {
        skipSpace();
        return m_pos == m_size;
    }
    [[nodiscard]] size_t position() const { return m_pos; }

    // The extent of the value that starts here (after white space); false when
    // the data ends first. Brackets are only counted, not matched: the parser
    // refuses a value whose brackets do not match.
    bool nextValue(std::string_view &value)
    {
        skipSpace();
        const size_t start = m_pos;
        if (start >= m_size)
            return false;
        const char first = m_data[start];
        if (first == '"') {
            if (!skipString())
                return false;
        } else if (first == '{' || first == '[') {
            size_t depth = 0;
            do {
                if (m_pos >= m_size)
                    return false;
                const char c = m_data[m_pos];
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
            while (m_pos < m_size && !std::strchr(",}] \n\r\t\"{[", m_data[m_pos]))
                ++m_pos;
        }
        value = std::string_view(m_data + start, m_pos - start);
        return true;
    }

    // Parses a value that nextValue() gave, in place when the parser's padding
    // lies within the readable bytes after it.
    simdjson::error_code parse(simdjson::dom::parser &parser, std::string_view value, element &out) const
    {
        const size_t end = size_t(value.data() - m_data) + value.size();
        const bool padded = m_readable >= end && m_readable - end >= simdjson::SIMDJSON_PADDING;
        return parser.parse(value.data(), value.size(), !padded).get(out);
    }

private:
    // From an opening quote to just after its closing one.
    bool skipString()
    {
        size_t from = m_pos + 1;
        while (true) {
            const void *quote = std::memchr(m_data + from, '"', m_size - from);
            if (!quote)
                return false;
            const size_t at = size_t(static_cast<const char *>(quote) - m_data);
            size_t backslashes = 0;
            while (at - backslashes > m_pos + 1 && m_data[at - backslashes - 1] == '\\')
                ++backslashes;
            from = at + 1;
            if (backslashes % 2 == 0) {
                m_pos = from;
                return true;
            }
        }
    }

    const char *m_data;
    size_t m_size;
    size_t m_readable;
    size_t m_pos = 0;
};

bool decodeValueByValue(const char *data, size_t size, size_t readable, PackFields fields,
                        const std::function<bool(FontsPack &&)> &onPack, const std::function<void(size_t)> &onConsumed)
{
    // The parser is kept per thread: it owns buffers sized for the largest value.
    thread_local simdjson::dom::parser parser;
    TopLevelReader reader(data, size, readable);
    if (!reader.take('{'))
        return false;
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
                return false;
            const bool isPacks = !packsSeen && keyText == "packs";
            std::string_view value;
            if (!isPacks) {
                // Only the first member of a name counts; the others must still
                // be valid JSON.
                element ignored;
                if (!reader.nextValue(value) || reader.parse(parser, value, ignored))
                    return false;
                continue;
            }
            packsSeen = true;
            if (!reader.take('['))
                return false;
            if (reader.take(']'))
                continue;
            do {
                element packElement;
                FontsPack pack;
                if (!reader.nextValue(value) || reader.parse(parser, value, packElement)
                    || !decodePack(packElement, pack, fields) || !onPack(std::move(pack)))
                    return false;
                if (onConsumed)
                    onConsumed(reader.position());
            } while (reader.take(','));
            if (!reader.take(']'))
                return false;
        } while (reader.take(','));
        if (!reader.take('}'))
            return false;
    }
    return packsSeen && reader.atEnd();
}

// The whole document in one parse: for a small catalogue, the fastest way.
bool decodeWhole(const char *data, size_t size, size_t readable, PackFields fields,
                 const std::function<bool(FontsPack &&)> &onPack)
{
    thread_local simdjson::dom::parser parser;
    element root;
    const bool padded = readable >= size && readable - size >= simdjson::SIMDJSON_PADDING;
    if (parser.parse(data, size, !padded).get(root) != simdjson::SUCCESS)
        return false;
    object rootObject;
    simdjson::dom::array packs;
    if (root.get_object().get(rootObject) != simdjson::SUCCESS
        || rootObject["packs"].get_array().get(packs) != simdjson::SUCCESS)
        return false;
    for (element p : packs) {
        FontsPack pack;
        if (!decodePack(p, pack, fields) || !onPack(std::move(pack)))
            return false;
    }
    return true;
}

} // namespace

bool decodeFontsPacks(const char *data, size_t size, size_t readable, PackFields fields,
                      const std::function<bool(FontsPack &&)> &onPack, const std::function<void(size_t)> &onConsumed,
                      CatalogueParsing parsing)
{
    if (parsing == CatalogueParsing::Auto)
        parsing = size <= kWholeDocumentLimit ? CatalogueParsing::WholeDocument : CatalogueParsing::ValueByValue;
    if (parsing == CatalogueParsing::WholeDocument)
        return decodeWhole(data, size, readable, fields, onPack);
    return decodeValueByValue(data, size, readable, fields, onPack, onConsumed);
}

std::optional<FontsPacks> decodeFontsPacks(const QByteArray &utf8, qsizetype readable, PackFields fields,
                                           CatalogueParsing parsing)
{
    const qsizetype capacity = readable >= 0 ? readable : utf8.capacity();
    FontsPacks result;
    const bool decoded = decodeFontsPacks(
        utf8.constData(), size_t(utf8.size()), size_t(qMax(capacity, utf8.size())), fields,
        [&result](FontsPack &&pack) {
            result.packs.append(std::move(pack));
            return true;
        },
        {}, parsing);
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

LoadFault decodeText(const char *data, size_t size, size_t readable, PackFields fields, const PackSink &onPack,
                     const std::function<void(size_t)> &onConsumed = {})
{
    if (decodeFontsPacks(data, size, readable, fields, onPack, onConsumed))
        return LoadFault::None;
    // UTF-8 is checked only when decoding failed: the parser validates it anyway.
    return simdjson::validate_utf8(data, size) ? LoadFault::NotCatalogue : LoadFault::NotText;
}

LoadFault readCatalogue(const QString &path, PackFields fields, const PackSink &onPack)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return LoadFault::Unreadable;
    const qint64 size = file.size();

    // A large UTF-8 file is decoded where it lies in the mapped file, and the
    // pages already decoded are handed back as it goes, so that a catalogue of any
    // size keeps only a few megabytes of it in memory at a time.
    if (size > qint64(kWholeDocumentLimit)) {
        if (const uchar *map = file.map(0, size)) {
            const auto *data = reinterpret_cast<const char *>(map);
            const std::optional<QStringConverter::Encoding> encoding =
                QStringConverter::encodingForData(QByteArrayView(data, 4));
            if (!encoding || *encoding == QStringConverter::Utf8) {
                const size_t skip = encoding ? 3 : 0;
                static const size_t page = size_t(sysconf(_SC_PAGESIZE));
                constexpr size_t releaseStep = size_t(1) << 20;
                size_t released = 0; // bytes of the mapping from its start already handed back
                const auto release = [&](size_t consumed) {
                    const size_t upTo = (skip + consumed) / page * page;
                    if (upTo - released >= releaseStep) {
                        madvise(const_cast<char *>(data) + released, upTo - released, MADV_DONTNEED);
                        released = upTo;
                    }
                };
                return decodeText(data + skip, size_t(size) - skip, size_t(size) - skip, fields, onPack, release);
            }
        }
    }

    // A small file is read into a buffer kept by the thread, padded for the
    // parser: each reading after the first finds its memory in place.
    thread_local QByteArray buffer;
    const qsizetype padded = qsizetype(size) + qsizetype(simdjson::SIMDJSON_PADDING);
    if (buffer.capacity() < padded || buffer.capacity() > 2 * padded + (qsizetype(1) << 20)) {
        buffer = QByteArray();
        buffer.reserve(padded);
    }
    buffer.resize(qsizetype(size));
    if (file.read(buffer.data(), size) != size || !file.atEnd())
        return LoadFault::Unreadable;
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(buffer);
    if (!encoding || *encoding == QStringConverter::Utf8) {
        const size_t skip = encoding ? 3 : 0;
        return decodeText(buffer.constData() + skip, size_t(size) - skip, size_t(buffer.capacity()) - skip, fields, onPack);
    }
    const std::optional<QByteArray> utf8 = textFileToUtf8(buffer);
    if (!utf8)
        return LoadFault::NotText;
    return decodeText(utf8->constData(), size_t(utf8->size()), size_t(utf8->capacity()), fields, onPack);
}

} // namespace

bool readPacks(const Bundle &bundle, PackFields fields, const std::function<bool(FontsPack &&)> &onPack)
{
    const std::optional<QString> location = bundle.urlForResource(QStringLiteral("fonts"), QStringLiteral("json"));
    if (!location) {
        debugLog(QStringLiteral("Unable to find fonts JSON"));
        return false;
    }
    switch (readCatalogue(*location, fields, onPack)) {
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
