#pragma once

#include <QString>

// The interface's own font family: the one fontconfig matches for sans-serif
// among the fonts of the system and the user. Asked before the catalogue's
// preview fonts are handed to fontconfig, it cannot be one of them: Qt resolves
// its default family from fontconfig's preference list alone, so a preview font
// of a preferred family (a catalogue's regular-only Noto Sans, say) would
// otherwise become the interface font, without its bold.
namespace InterfaceFont {

// Empty when fontconfig cannot be read; Qt's default then stands.
QString systemFamily();

} // namespace InterfaceFont
