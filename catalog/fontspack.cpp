#include "catalog/fontspack.h"

#include "platform/debuglog.h"

#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace ondemand = simdjson::ondemand;
using PackSink = std::function<bool(FontsPack &&)>;

// The deepest that arrays and objects may nest anywhere in a catalogue: simdjson's
// default for a whole document, 1024 (1023 levels around a value). The members a
// catalogue reads lie at most five deep; an ignored member's value goes to the DOM
// parser with what remains of this limit (see Decoder::checked()).
constexpr size_t kMaxDepth = simdjson::DEFAULT_MAX_DEPTH;
// How many arrays and objects enclose the values of the members of the root, of a
// pack and of a font entry.
constexpr size_t kRootMemberDepth = 1;
constexpr size_t kPackMemberDepth = 3;
constexpr size_t kFontMemberDepth = 5;

// QString::fromUtf8 takes a leading U+FEFF for a byte-order mark and drops it; in
// a catalogue string it is a character like any other.
QString textOf(std::string_view utf8)
{
    QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    if (utf8.starts_with("\xEF\xBB\xBF"))
        text.prepend(QChar(0xFEFF));
    return text;
}

// The value of a valid JSON number as written, when it is a whole number within the
// signed 64-bit range, in any notation (28, 28.0, 2.8e1, -0). Read from the text, as
// a double cannot tell 9223372036854775807.0 from 2^63, nor 28.000000000000000001
// from 28.
std::optional<qint64> integerOf(std::string_view literal)
{
    const bool negative = literal.starts_with('-');
    if (negative)
        literal.remove_prefix(1);
    // The value is digits × 10^exponent.
    qint64 exponent = 0;
    if (const size_t e = literal.find_first_of("eE"); e != std::string_view::npos) {
        std::string_view power = literal.substr(e + 1);
        if (power.starts_with('+'))
            power.remove_prefix(1);
        // simdjson refuses an exponent of more than 18 digits.
        if (std::from_chars(power.data(), power.data() + power.size(), exponent).ec != std::errc())
            return std::nullopt;
        literal = literal.substr(0, e);
    }
    std::string digits(literal);
    if (const size_t point = digits.find('.'); point != std::string::npos) {
        exponent -= qint64(digits.size() - point - 1);
        digits.erase(point, 1);
    }
    digits.erase(0, digits.find_first_not_of('0'));
    if (digits.empty())
        return 0;
    while (digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    // The range's limits have 19 digits; 19 digits fit 64 unsigned bits.
    if (exponent < 0 || qint64(digits.size()) + exponent > 19)
        return std::nullopt;
    digits.append(size_t(exponent), '0');
    quint64 magnitude = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (magnitude > quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0))
        return std::nullopt;
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

enum class Decoding { Catalogue, NotCatalogue, Stopped };

// One decoding of a catalogue, parsed on demand as one whole document: values are
// checked and converted as the walk meets them, and each pack is handed on as soon
// as it is decoded. Parsing on demand checks only what is read, so every value is
// read or checked, the members of names the catalogue does not know included.
class Decoder
{
public:
    Decoder(PackFields fields, Downloads downloads, const PackSink &onPack)
        : m_fields(fields)
        , m_downloads(downloads)
        , m_onPack(onPack)
    {
    }

    // `json` has the parser's padding readable after it.
    Decoding decode(simdjson::padded_string_view json)
    {
        ondemand::document document;
        ondemand::object root;
        if (m_parser.iterate(json).get(document) || document.get_object().get(root))
            return Decoding::NotCatalogue;
        static constexpr std::array<std::string_view, 1> names{"packs"};
        const bool whole = members(root, names, kRootMemberDepth, [this](size_t, ondemand::value packs) {
            return elements(packs, [this](ondemand::value value) {
                FontsPack pack;
                if (!decodePack(value, pack))
                    return false;
                m_stopped = !m_onPack(std::move(pack));
                return !m_stopped;
            });
        });
        if (m_stopped)
            return Decoding::Stopped;
        // Nothing may follow the root: past its end the document has no location.
        const bool atEnd = document.current_location().error() == simdjson::OUT_OF_BOUNDS;
        return whole && atEnd ? Decoding::Catalogue : Decoding::NotCatalogue;
    }

private:
    bool decodePack(ondemand::value value, FontsPack &pack)
    {
        enum { Fonts, Name, ProductId, PreviewText, Background, TextColor, TextSize, FamilyName };
        static constexpr std::array<std::string_view, 8> names{
            "fonts", "name", "productId", "previewText", "previewBackgroundColor", "previewTextColor",
            "previewTextSize", "previewTextFamilyName"};
        ondemand::object object;
        if (value.get_object().get(object))
            return false;
        return members(object, names, kPackMemberDepth, [&](size_t member, ondemand::value v) {
            switch (member) {
            case Fonts:
                return elements(v, [&](ondemand::value fontValue) {
                    CustomFont font;
                    if (!decodeFont(fontValue, font))
                        return false;
                    pack.fonts.append(std::move(font));
                    return true;
                });
            case Name: return text(v, &pack.name);
            case ProductId: return text(v, &pack.productId);
            case PreviewText: return text(v, &pack.previewText);
            case Background: return text(v, &pack.previewBackgroundColor);
            case TextColor: return text(v, &pack.previewTextColor);
            case TextSize: return integer(v, pack.previewTextSize);
            case FamilyName: return text(v, &pack.previewTextFamilyName);
            }
            return false;
        });
    }

    bool decodeFont(ondemand::value value, CustomFont &font)
    {
        enum { Name, License, Extension, Files, Sha256, Size, Url };
        static constexpr std::array<std::string_view, 4> names{"name", "license", "extension", "files"};
        static constexpr std::array<std::string_view, 7> remoteNames{"name",   "license", "extension", "files",
                                                                     "sha256", "size",    "url"};
        ondemand::object object;
        if (value.get_object().get(object))
            return false;
        const auto take = [&](size_t member, ondemand::value v) {
            switch (member) {
            case Name: return text(v, &font.name);
            // Checked always, kept only when asked for.
            case License: return text(v, m_fields == PackFields::WithoutLicences ? nullptr : &font.license);
            case Extension: return text(v, &font.extension);
            case Files: return texts(v, font.files);
            case Sha256:
                return downloadMembers(v, font.downloads, [this](ondemand::value item, FileDownload &download) {
                    return text(item, &download.sha256) && isSha256(download.sha256);
                });
            case Size:
                return downloadMembers(v, font.downloads, [](ondemand::value item, FileDownload &download) {
                    return integer(item, download.size) && download.size >= 0 && download.size <= kMaxDownloadSize;
                });
            case Url:
                return downloadMembers(v, font.downloads, [this](ondemand::value item, FileDownload &download) {
                    return text(item, &download.url) && !download.url.isEmpty();
                });
            }
            return false;
        };
        if (m_downloads == Downloads::Ignored)
            return members(object, names, kFontMemberDepth, take);
        // The three arrays may come in any order, before or after "files": each fills
        // its member of the downloads, which must end as many as the files.
        m_downloadArrays = 0;
        return members(object, remoteNames, kFontMemberDepth, take) && font.downloads.size() == font.files.size()
               && m_downloadArrays == 3;
    }

    bool texts(ondemand::value value, QList<QString> &out)
    {
        return elements(value, [&](ondemand::value item) {
            QString name;
            if (!text(item, &name))
                return false;
            out.append(std::move(name));
            return true;
        });
    }

    // One of the parallel arrays of a remote font entry: element k sets one member of
    // downloads[k]. Each array must have as many elements as the first one read.
    template<typename Set>
    bool downloadMembers(ondemand::value value, QList<FileDownload> &downloads, Set set)
    {
        const bool first = m_downloadArrays++ == 0;
        qsizetype k = 0;
        const bool read = elements(value, [&](ondemand::value item) {
            if (first)
                downloads.emplace_back();
            else if (k >= downloads.size())
                return false;
            return set(item, downloads[k++]);
        });
        return read && k == downloads.size();
    }

    static bool isSha256(const QString &text)
    {
        return text.size() == 64 && std::all_of(text.begin(), text.end(), [](QChar c) {
                   return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
               });
    }

    // Hands take(index, value) the first member of each name in `names`, and checks
    // every other member as JSON (other names, and a name met again: the first
    // counts). False when take() refuses a member, another is no valid JSON, or a
    // name is missing. `depth` is how many arrays and objects enclose the values.
    template<size_t N, typename Take>
    bool members(ondemand::object object, const std::array<std::string_view, N> &names, size_t depth, Take take)
    {
        std::bitset<N> seen;
        for (auto member : object) {
            ondemand::field field;
            std::string_view key;
            if (std::move(member).get(field) || field.unescaped_key().get(key))
                return false;
            const size_t index = size_t(std::find(names.begin(), names.end(), key) - names.begin());
            const bool first = index < N && !seen.test(index);
            if (first)
                seen.set(index);
            if (!(first ? take(index, field.value()) : checked(field.value(), depth)))
                return false;
        }
        return seen.all();
    }

    template<typename Each>
    static bool elements(ondemand::value value, Each each)
    {
        ondemand::array array;
        if (value.get_array().get(array))
            return false;
        for (auto element : array) {
            ondemand::value item;
            if (std::move(element).get(item) || !each(item))
                return false;
        }
        return true;
    }

    // A string's text; only checked when `out` is null. Unescaped into one buffer
    // that each string reuses, not the parser's, which keeps every string of the
    // document: at start-up with 10,000 packs, their licences would add 150 MB.
    bool text(ondemand::value value, QString *out)
    {
        // The token runs from the opening quote to the next token: room for the text.
        const size_t room = value.raw_json_token().size() + simdjson::SIMDJSON_PADDING;
        ondemand::raw_json_string raw;
        if (value.get_raw_json_string().get(raw))
            return false;
        if (m_unescaped.size() < room)
            m_unescaped.resize(room);
        uint8_t *end = m_unescaped.data();
        std::string_view utf8;
        if (m_parser.unescape(raw, end).get(utf8))
            return false;
        if (out)
            *out = textOf(utf8);
        return true;
    }

    // A number whose value is a whole number within range, however it is written:
    // simdjson checks its syntax, integerOf() reads its value.
    static bool integer(ondemand::value value, qint64 &out)
    {
        const std::string_view token = value.raw_json_token();
        double number = 0;
        if (value.get_double().get(number))
            return false;
        const std::optional<qint64> integer = integerOf(token.substr(0, token.find_first_not_of("+-.0123456789eE")));
        if (!integer)
            return false;
        out = *integer;
        return true;
    }

    // A value the catalogue does not read, checked as JSON by simdjson's DOM parser
    // (which accepts the same documents, but for numbers it cannot hold: integers
    // beyond 64 bits, like the size's). It checks an array or an object without
    // recursion, within what remains of the depth limit below `depth` enclosing ones.
    bool checked(ondemand::value value, size_t depth)
    {
        std::string_view json = value.raw_json_token();
        ondemand::json_type type;
        if (value.type().get(type))
            return false;
        // Every value is read through, never left for the walk to skip: skipping
        // takes a string followed by a colon for a member's name.
        switch (type) {
        case ondemand::json_type::array: {
            ondemand::array array;
            if (value.get_array().get(array) || array.raw_json().get(json))
                return false;
            break;
        }
        case ondemand::json_type::object: {
            ondemand::object object;
            if (value.get_object().get(object) || object.raw_json().get(json))
                return false;
            break;
        }
        case ondemand::json_type::string: {
            ondemand::raw_json_string raw;
            if (value.get_raw_json_string().get(raw))
                return false;
            break;
        }
        case ondemand::json_type::number: {
            double number = 0;
            if (value.get_double().get(number))
                return false;
            break;
        }
        case ondemand::json_type::boolean: {
            bool truth = false;
            if (value.get_bool().get(truth))
                return false;
            break;
        }
        case ondemand::json_type::null: {
            bool null = false;
            if (value.is_null().get(null) || !null)
                return false;
            break;
        }
        }
        // The value lies inside the padded document, so the parser may read past it.
        simdjson::dom::element element;
        return !m_checker.allocate(json.size(), kMaxDepth - depth)
            && !m_checker.parse(json.data(), json.size(), false).get(element);
    }

    PackFields m_fields;
    Downloads m_downloads;
    const PackSink &m_onPack;
    ondemand::parser m_parser;
    simdjson::dom::parser m_checker;
    std::vector<uint8_t> m_unescaped;
    int m_downloadArrays = 0; // of the font entry being decoded
    bool m_stopped = false;
};

// Decodes in place when the parser's padding fits after the text, from a copy
// otherwise.
Decoding decode(const QByteArray &utf8, PackFields fields, const PackSink &onPack,
                Downloads downloads = Downloads::Ignored)
{
    simdjson::padded_string copy;
    simdjson::padded_string_view json(utf8.constData(), size_t(utf8.size()), size_t(utf8.capacity()));
    if (size_t(utf8.capacity() - utf8.size()) < simdjson::SIMDJSON_PADDING) {
        copy = simdjson::padded_string(utf8.constData(), size_t(utf8.size()));
        json = copy;
    }
    return Decoder(fields, downloads, onPack).decode(json);
}

// The whole file, with room after it for the parser's padding.
std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(file.size() + qsizetype(simdjson::SIMDJSON_PADDING));
    bytes.resize(file.size());
    if (file.read(bytes.data(), bytes.size()) != bytes.size())
        return std::nullopt;
    return bytes;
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

std::optional<FontsPacks> decodeFontsPacks(const QByteArray &utf8, PackFields fields, Downloads downloads)
{
    FontsPacks result;
    const auto append = [&result](FontsPack &&pack) {
        result.packs.append(std::move(pack));
        return true;
    };
    if (decode(utf8, fields, append, downloads) != Decoding::Catalogue)
        return std::nullopt;
    return result;
}

std::optional<QByteArray> textFileToUtf8(QByteArray bytes)
{
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes);
    if (!encoding || *encoding == QStringConverter::Utf8) {
        // Dropping the mark moves where the data starts, not the data.
        if (encoding)
            bytes.remove(0, 3);
        return bytes;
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

bool readPacks(const Bundle &bundle, PackFields fields, const std::function<bool(FontsPack &&)> &onPack)
{
    const std::optional<QString> location = bundle.urlForResource(QStringLiteral("fonts"), QStringLiteral("json"));
    if (!location) {
        debugLog(QStringLiteral("Unable to find fonts JSON"));
        return false;
    }
    std::optional<QByteArray> utf8;
    if (std::optional<QByteArray> bytes = readFile(*location))
        utf8 = textFileToUtf8(std::move(*bytes));
    if (!utf8) {
        debugLog(QStringLiteral("Unable to load fonts JSON"));
        return false;
    }
    const Decoding decoding = decode(*utf8, fields, onPack);
    // UTF-8 is checked on its own only when decoding failed: the parser checks it
    // anyway, but may stop at another fault first.
    if (decoding == Decoding::NotCatalogue && !simdjson::validate_utf8(utf8->constData(), size_t(utf8->size())))
        debugLog(QStringLiteral("Unable to load fonts JSON"));
    return decoding == Decoding::Catalogue;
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
