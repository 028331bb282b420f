#include "catalog/fontspack.h"

#include "platform/debuglog.h"

#include <QFile>
#include <QStringDecoder>
#include <cmath>
#include <limits>
#include <simdjson.h>
#include <unistd.h>

namespace {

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

bool decodeFont(const element &e, CustomFont &font)
{
    object obj;
    if (e.get_object().get(obj) != simdjson::SUCCESS)
        return false;
    simdjson::dom::array files;
    if (!readString(obj, "name", font.name) || !readString(obj, "license", font.license)
        || !readString(obj, "extension", font.extension) || obj["files"].get_array().get(files) != simdjson::SUCCESS)
        return false;
    font.files.reserve(qsizetype(files.size()));
    for (element file : files) {
        std::string_view sv;
        if (file.get_string().get(sv) != simdjson::SUCCESS)
            return false;
        font.files.append(textOf(sv));
    }
    return true;
}

bool decodePack(const element &e, FontsPack &pack)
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
        if (!decodeFont(f, font))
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

std::optional<FontsPacks> decodeFontsPacks(const QByteArray &utf8, qsizetype readable)
{
    // The parser is kept per thread: it owns buffers sized for the largest document.
    thread_local simdjson::dom::parser parser;
    element root;
    const qsizetype capacity = readable >= 0 ? readable : utf8.capacity();
    const simdjson::padded_string_view input(utf8.constData(), size_t(utf8.size()), size_t(capacity));
    // QByteArray only guarantees one terminating byte of slack, so pad a copy
    // unless the buffer is known to be large enough.
    simdjson::padded_string padded;
    simdjson::error_code error;
    if (capacity - utf8.size() >= qsizetype(simdjson::SIMDJSON_PADDING)) {
        error = parser.parse(input).get(root);
    } else {
        padded = simdjson::padded_string(utf8.constData(), size_t(utf8.size()));
        error = parser.parse(padded).get(root);
    }
    if (error != simdjson::SUCCESS)
        return std::nullopt;

    object rootObject;
    simdjson::dom::array packs;
    if (root.get_object().get(rootObject) != simdjson::SUCCESS
        || rootObject["packs"].get_array().get(packs) != simdjson::SUCCESS)
        return std::nullopt;

    FontsPacks result;
    result.packs.reserve(qsizetype(packs.size()));
    for (element p : packs) {
        FontsPack pack;
        if (!decodePack(p, pack))
            return std::nullopt;
        result.packs.append(std::move(pack));
    }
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

LoadFault decodeText(const QByteArray &utf8, std::optional<FontsPacks> &out)
{
    out = decodeFontsPacks(utf8);
    if (out)
        return LoadFault::None;
    // UTF-8 is checked only when parsing failed: the parser validates it anyway.
    return simdjson::validate_utf8(utf8.constData(), size_t(utf8.size())) ? LoadFault::NotCatalogue
                                                                           : LoadFault::NotText;
}

LoadFault readCatalogue(const QString &path, std::optional<FontsPacks> &out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LoadFault::Unreadable;
    const qint64 size = file.size();

    // Map the file and parse it where it lies when the parser's padding fits in
    // the last page (bytes past the end of a file up to the page end read as zero).
    static const qint64 page = sysconf(_SC_PAGESIZE);
    const qint64 slack = size % page == 0 ? 0 : page - size % page;
    if (size > 3 && slack >= qint64(simdjson::SIMDJSON_PADDING)) {
        if (const uchar *map = file.map(0, size)) {
            const auto *data = reinterpret_cast<const char *>(map);
            if (!QStringConverter::encodingForData(QByteArrayView(data, 4))) {
                const QByteArray utf8 = QByteArray::fromRawData(data, qsizetype(size));
                out = decodeFontsPacks(utf8, qsizetype(size + slack));
                if (out)
                    return LoadFault::None;
                return simdjson::validate_utf8(data, size_t(size)) ? LoadFault::NotCatalogue : LoadFault::NotText;
            }
        }
    }

    QByteArray bytes;
    bytes.reserve(qsizetype(size) + qsizetype(simdjson::SIMDJSON_PADDING));
    bytes.resize(qsizetype(size));
    if (file.read(bytes.data(), size) != size || !file.atEnd())
        return LoadFault::Unreadable;
    const std::optional<QByteArray> utf8 = textFileToUtf8(bytes);
    if (!utf8)
        return LoadFault::NotText;
    return decodeText(*utf8, out);
}

} // namespace

QList<FontsPack> loadPacks(const Bundle &bundle)
{
    const std::optional<QString> location = bundle.urlForResource(QStringLiteral("fonts"), QStringLiteral("json"));
    if (!location) {
        debugLog(QStringLiteral("Unable to find fonts JSON"));
        return {};
    }
    std::optional<FontsPacks> decoded;
    switch (readCatalogue(*location, decoded)) {
    case LoadFault::Unreadable:
    case LoadFault::NotText:
        debugLog(QStringLiteral("Unable to load fonts JSON"));
        return {};
    case LoadFault::NotCatalogue:
        return {};
    case LoadFault::None:
        break;
    }
    return std::move(decoded->packs);
}
