#pragma once

#include <QString>
#include <QStringList>

// Keeps the fullest colour emoji font drawing the pictographs that other fonts
// lack. A catalogue pack may ship a smaller copy of the system's colour emoji
// font under the same family name; Qt keeps one file per family and style, the
// one registered last, so once that copy is registered (installed, or shown in
// a preview) every pictograph it leaves out would come out as an empty box.
namespace ColourEmoji {

// To be called with the families of font files just registered with Qt: when
// one of them is the colour emoji family and the file was not the fullest
// copy, registers the fullest copy again so that it is the one Qt draws with.
void keepFullestAfter(const QString &registeredPath, const QStringList &registeredFamilies);

// Once per process, after Qt has read the fonts of the system and the user:
// when the family has more than one file, makes sure the fullest is the one
// Qt draws with.
void keepFullestAtStart();

} // namespace ColourEmoji
