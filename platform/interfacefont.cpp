#include "platform/interfacefont.h"

#include <fontconfig/fontconfig.h>

namespace InterfaceFont {
namespace {

// The family fontconfig matches for a pattern such as "sans-serif"; with
// requireColour, only when the match is a colour font.
QString matchedFamily(const char *name, bool requireColour = false)
{
    if (!FcInit())
        return {};
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(name));
    if (!pattern)
        return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    QString family;
    FcChar8 *found = nullptr;
    FcBool colour = FcFalse;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch
        && (!requireColour || (FcPatternGetBool(match, FC_COLOR, 0, &colour) == FcResultMatch && colour)))
        family = QString::fromUtf8(reinterpret_cast<const char *>(found));
    if (match)
        FcPatternDestroy(match);
    return family;
}

} // namespace

QString systemFamily()
{
    return matchedFamily("sans-serif");
}

QString colourEmojiFamily()
{
    static const QString family = matchedFamily("emoji:color=true", true);
    return family;
}

} // namespace InterfaceFont
