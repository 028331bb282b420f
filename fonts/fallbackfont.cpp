#include "fonts/fallbackfont.h"

#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>

#include <fontconfig/fontconfig.h>

#include <memory>
#include <vector>

namespace {

// The fonts fontconfig sorts for one family, each with its character set.
class SortedFonts
{
public:
    explicit SortedFonts(const QString &family)
    {
        FcPattern *pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.toUtf8().constData()));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // Trimmed: a font that adds no character to those before it is left out.
        m_set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
        FcPatternDestroy(pattern);
        if (!m_set)
            return;
        for (int i = 0; i < m_set->nfont; ++i) {
            FcCharSet *characters = nullptr;
            FcChar8 *name = nullptr;
            if (FcPatternGetCharSet(m_set->fonts[i], FC_CHARSET, 0, &characters) != FcResultMatch
                || FcPatternGetString(m_set->fonts[i], FC_FAMILY, 0, &name) != FcResultMatch)
                continue;
            m_fonts.push_back({characters, QString::fromUtf8(reinterpret_cast<const char *>(name))});
        }
    }
    ~SortedFonts()
    {
        if (m_set)
            FcFontSetDestroy(m_set);
    }
    SortedFonts(const SortedFonts &) = delete;
    SortedFonts &operator=(const SortedFonts &) = delete;

    // Each font's character set and family, in order, until visit() returns true.
    template<typename Visit>
    void visitSets(Visit visit) const
    {
        for (const Entry &font : m_fonts)
            if (visit(font.characters, font.family))
                return;
    }

    // The families that have the character, in order.
    template<typename Visit>
    bool visitHaving(char32_t character, Visit visit) const
    {
        for (const Entry &font : m_fonts)
            if (FcCharSetHasChar(font.characters, FcChar32(character)) && visit(font.family))
                return true;
        return false;
    }

private:
    struct Entry
    {
        FcCharSet *characters; // owned by m_set
        QString family;
    };
    FcFontSet *m_set = nullptr;
    std::vector<Entry> m_fonts;
};

QMutex mutex;
QHash<QString, std::shared_ptr<const SortedFonts>> sortedByFamily;
QHash<QString, QRawFont> rawFonts; // by family and the font's key

// The fonts sorted for a family, sorted once. Sorting takes milliseconds, so the
// lock is not held while it runs; two threads may sort the same family at once.
std::shared_ptr<const SortedFonts> sortedFor(const QString &family)
{
    {
        const QMutexLocker lock(&mutex);
        if (std::shared_ptr<const SortedFonts> sorted = sortedByFamily.value(family))
            return sorted;
    }
    auto sorted = std::make_shared<const SortedFonts>(family);
    const QMutexLocker lock(&mutex);
    std::shared_ptr<const SortedFonts> &slot = sortedByFamily[family];
    if (!slot)
        slot = std::move(sorted);
    return slot;
}

// The character set of the face fontconfig matches for the family, as a font of
// that family opens; null when there is none.
FcCharSet *matchedCharacters(const QString &family)
{
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.toUtf8().constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FcCharSet *characters = nullptr;
    if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &characters) == FcResultMatch)
        characters = FcCharSetCopy(characters);
    else
        characters = nullptr;
    if (match)
        FcPatternDestroy(match);
    return characters;
}

// The lowest member of a set that has one.
char32_t firstMember(const FcCharSet *set)
{
    FcChar32 map[FC_CHARSET_MAP_SIZE];
    FcChar32 next = 0;
    for (FcChar32 base = FcCharSetFirstPage(set, map, &next); base != FC_CHARSET_DONE;
         base = FcCharSetNextPage(set, map, &next)) {
        for (int i = 0; i < FC_CHARSET_MAP_SIZE; ++i)
            if (map[i] != 0)
                return char32_t(base + FcChar32(i) * 32 + FcChar32(__builtin_ctz(map[i])));
    }
    return 0;
}

QRawFont rawFont(const QFont &font, const QString &family)
{
    const QString key = family + u'\n' + font.key();
    auto it = rawFonts.constFind(key);
    if (it != rawFonts.constEnd())
        return *it;
    QFont single = font;
    single.setFamilies({family});
    QRawFont raw = QRawFont::fromFont(single);
    // A family name Qt resolves to another family stands for nothing.
    if (raw.isValid() && raw.familyName().compare(family, Qt::CaseInsensitive) != 0)
        raw = QRawFont();
    rawFonts.insert(key, raw);
    return raw;
}

} // namespace

QRawFont FallbackFont::forCharacter(const QFont &font, char32_t character)
{
    QMutexLocker lock(&mutex);
    // Fonts registered later (a pack installed) take part from then on.
    static const bool forgetsOnChange = qGuiApp && QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged,
                                                                    qGuiApp, [] {
                                                                        const QMutexLocker lock(&mutex);
                                                                        sortedByFamily.clear();
                                                                        rawFonts.clear();
                                                                    });
    Q_UNUSED(forgetsOnChange);
    const QStringList families = font.families().isEmpty() ? QStringList{font.family()} : font.families();
    for (const QString &family : families) {
        const QRawFont raw = rawFont(font, family);
        if (raw.isValid() && raw.supportsCharacter(character))
            return raw;
    }
    // Sorting is left to sortedFor(), which takes the lock itself.
    std::shared_ptr<const SortedFonts> sorted = sortedByFamily.value(families.front());
    if (!sorted) {
        lock.unlock();
        sorted = sortedFor(families.front());
        lock.relock();
    }
    QRawFont found;
    sorted->visitHaving(character, [&](const QString &family) {
        const QRawFont raw = rawFont(font, family);
        if (!raw.isValid() || !raw.supportsCharacter(character))
            return false;
        found = raw;
        return true;
    });
    return found;
}

std::vector<char32_t> FallbackFont::standInSamples(const QFont &font, std::span<const char32_t> characters)
{
    const QStringList families = font.families().isEmpty() ? QStringList{font.family()} : font.families();
    FcCharSet *own = matchedCharacters(families.front());
    FcCharSet *lacking = FcCharSetCreate();
    for (const char32_t character : characters)
        if (!own || !FcCharSetHasChar(own, FcChar32(character)))
            FcCharSetAddChar(lacking, FcChar32(character));
    if (own)
        FcCharSetDestroy(own);

    std::vector<char32_t> samples;
    if (FcCharSetCount(lacking) > 0) {
        // The first opens the font's own families and sorts the fonts after them.
        samples.push_back(firstMember(lacking));
        sortedFor(families.front())->visitSets([&](const FcCharSet *set, const QString &) {
            FcCharSet *common = FcCharSetIntersect(lacking, set);
            if (common && FcCharSetCount(common) > 0) {
                if (const char32_t sample = firstMember(common); sample != samples.front())
                    samples.push_back(sample);
                FcCharSet *rest = FcCharSetSubtract(lacking, common);
                FcCharSetDestroy(lacking);
                lacking = rest;
            }
            if (common)
                FcCharSetDestroy(common);
            return !lacking || FcCharSetCount(lacking) == 0;
        });
    }
    if (lacking)
        FcCharSetDestroy(lacking);
    return samples;
}
