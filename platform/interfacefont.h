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

// The family of the colour emoji font fontconfig offers for "emoji", asked once
// per process; empty when there is none (or only a monochrome one). Text the
// user types in a preview font lists it second, so that a pictograph the
// preview font lacks is drawn in colour rather than by the first outline font
// of Qt's fallback list.
QString colourEmojiFamily();

} // namespace InterfaceFont
