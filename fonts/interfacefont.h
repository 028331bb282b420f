#pragma once

#include <QList>
#include <QString>
#include <QStringList>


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

struct SourceFace
{
    QString path;
    int index = 0;
};

// The faces of a family among the system's and the user's fonts (never those a
// process added), of normal width: the styles the interface can ask for.
QList<SourceFace> familyFaces(const QString &family);

// The interface's font as the application font: the family's faces copied
// without their emoji (interfacefontcopy.h) under a name of their own, then the
// colour emoji font, so that an emoji typed in any of the interface's fields is
// drawn in colour. Letters come from the copies, which draw and lay out as the
// family itself.
//
// The copies are kept in the user's cache folder, each named after its source
// file's path, size and time of change, so they are made once (at the first
// run, or after the family's files change) and otherwise only handed to
// fontconfig, which reads the folder from its own cache. Either way this happens
// before Qt first reads fonts: Qt Quick's controls take the application font
// once, when their style is set up, and fields already made keep theirs, so the
// copies cannot come later. Without a colour emoji font, or when a copy cannot
// be made, the family itself stays the application font and the reason is
// logged.
class Copies
{
public:
    // folder: where the copies are kept; by default "interface-font" in the
    // application's cache folder.
    explicit Copies(QString folder = {});

    // Any thread but before Qt first reads fonts, once: makes the copies of
    // family's faces that are missing (some tens of milliseconds a face), removes
    // every other file of the folder, and hands the copies to fontconfig.
    void prepare(const QString &family);

    // The application font's families: the copies' family then the colour emoji
    // family once the copies are in use, else the family alone (none when
    // prepare() was given none).
    [[nodiscard]] QStringList families() const;
    [[nodiscard]] QString folder() const { return m_folder; }

private:
    [[nodiscard]] QString copyName(const SourceFace &face) const;
    // Whether the folder holds exactly the copies of m_faces, so that none can
    // be a stale copy of the same style.
    [[nodiscard]] bool made() const;
    // The copies made; false with error set on a failure.
    bool make(QString *error) const;

    QString m_folder;
    QString m_family;
    QList<SourceFace> m_faces;
    bool m_inUse = false;
};

} // namespace InterfaceFont
