#include "fonts/colouremoji.h"

#include "fonts/interfacefont.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <fontconfig/fontconfig.h>
#include <mutex>

namespace ColourEmoji {
namespace {

struct Copies {
    QString fullest;
    int count = 0; // colour files of the family
};

Copies listCopies()
{
    Copies copies;
    const QString family = InterfaceFont::colourEmojiFamily();
    if (family.isEmpty() || !FcInit())
        return copies;
    const QByteArray name = family.toUtf8();
    FcPattern *pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, name.constData(), FC_COLOR, FcTypeBool, FcTrue,
                                        static_cast<char *>(nullptr));
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_CHARSET, static_cast<char *>(nullptr));
    // The fonts of the system and the user, the ones Qt reads at start; not the
    // catalogue's preview fonts handed to fontconfig for this process alone.
    FcFontSet *system = FcConfigGetFonts(nullptr, FcSetSystem);
    FcFontSet *set = pattern && objects && system ? FcFontSetList(nullptr, &system, 1, pattern, objects) : nullptr;
    FcChar32 most = 0;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8 *file = nullptr;
        FcCharSet *charset = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch
            || FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch)
            continue;
        ++copies.count;
        if (const FcChar32 size = FcCharSetCount(charset); size > most) {
            most = size;
            copies.fullest = QFile::decodeName(reinterpret_cast<const char *>(file));
        }
    }
    if (set)
        FcFontSetDestroy(set);
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
    return copies;
}

const Copies &copies()
{
    static const Copies found = listCopies();
    return found;
}

void registerFullest()
{
    const QString file = copies().fullest;
    if (file.isEmpty() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    // Added once more, so that it is the last one added. Never removed first: on
    // fontconfig, Qt's removal of an application font drops every font handed to
    // fontconfig for this process, the interface's font among them. A file
    // added by its path costs Qt no copy of its bytes.
    QFontDatabase::addApplicationFont(file);
}

} // namespace

void keepFullestAfter(const QString &registeredPath, const QStringList &registeredFamilies)
{
    const QString family = InterfaceFont::colourEmojiFamily();
    if (family.isEmpty() || !registeredFamilies.contains(family))
        return;
    const QString fullest = copies().fullest;
    if (fullest.isEmpty() || QFileInfo(registeredPath).canonicalFilePath() == QFileInfo(fullest).canonicalFilePath())
        return;
    registerFullest();
}

void keepFullestAtStart()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (copies().count > 1)
            registerFullest();
    });
}

} // namespace ColourEmoji
