/*
 * Finds a raw font that can draw a character for a QFont. It tries the font's own families in
 * order, then the families that fontconfig sorts for the first family. Each fontconfig sort and
 * each resolved QRawFont is cached in file-scope hashes guarded by one mutex. Both caches are
 * cleared when the application's font database changes.
 */
#include "platform/fallbackfont.h"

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
        // Applies the configuration's substitutions and defaults as a normal match would, so the
        // order follows the user's fontconfig rules.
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
            // A font without a character set or a family can be neither tested nor named, so it is
            // skipped.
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
    // Copying would destroy m_set twice, and every Entry's character set points into it.
    SortedFonts(const SortedFonts &) = delete;
    SortedFonts &operator=(const SortedFonts &) = delete;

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

QRawFont rawFont(const QFont &font, const QString &family)
{
    // The family and font.key() are joined with a line feed, so the same family with a different
    // key is cached apart.
    const QString key = family + u'\n' + font.key();
    auto it = rawFonts.constFind(key);
    if (it != rawFonts.constEnd())
        return *it;
    QFont single = font;
    // Limiting the font to one family means any substitution by Qt shows up as a different family
    // name, which is checked below.
    single.setFamilies({family});
    QRawFont raw = QRawFont::fromFont(single);
    // A family name Qt resolves to another family stands for nothing.
    if (raw.isValid() && raw.familyName().compare(family, Qt::CaseInsensitive) != 0)
        raw = QRawFont();
    // Invalid results are cached too, so a family that resolves to nothing is not resolved again.
    rawFonts.insert(key, raw);
    return raw;
}

} // namespace

QRawFont FallbackFont::forCharacter(const QFont &font, char32_t character)
{
    const QMutexLocker lock(&mutex);
    // Fonts registered later (a pack installed) take part from then on.
    static const bool forgetsOnChange = qGuiApp && QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged,
                                                                    qGuiApp, [] {
                                                                        const QMutexLocker lock(&mutex);
                                                                        sortedByFamily.clear();
                                                                        rawFonts.clear();
                                                                    });
    Q_UNUSED(forgetsOnChange);
    // Falls back to the single family() when families() is empty.
    const QStringList families = font.families().isEmpty() ? QStringList{font.family()} : font.families();
    for (const QString &family : families) {
        const QRawFont raw = rawFont(font, family);
        if (raw.isValid() && raw.supportsCharacter(character))
            return raw;
    }
    // The sort is keyed and built on the first family alone. operator[] inserts an empty pointer,
    // which is filled at once.
    std::shared_ptr<const SortedFonts> &sorted = sortedByFamily[families.front()];
    if (!sorted)
        sorted = std::make_shared<const SortedFonts>(families.front());
    QRawFont found;
    sorted->visitHaving(character, [&](const QString &family) {
        const QRawFont raw = rawFont(font, family);
        // fontconfig's character set and Qt's font are both asked, and a refusal from Qt keeps the
        // search going.
        if (!raw.isValid() || !raw.supportsCharacter(character))
            return false;
        found = raw;
        return true;
    });
    // Stays invalid when no sorted family has the character.
    return found;
}
