#pragma once

#include "fonts/fontformat.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

struct _FcConfig;

// What the validator decided about one font file, before anything is installed.
struct FontValidation
{
    Q_GADGET
public:
    enum class Status {
        New,              // a usable font, no copy of it installed
        AlreadyInstalled, // the same version is installed
        OlderInstalled,   // an older version is installed, which this one would replace
        NewerInstalled,   // a newer version is installed: installing would go back
        NotAFont,
        Damaged,
        Unsupported,      // a font, but of a kind that is not installed (Type 1, bitmap, ...)
    };
    Q_ENUM(Status)

    struct Face
    {
        QString postScriptName;
        QString revision;          // of this file, as "1.100"
        Status status = Status::New;
        QString reason;
        QString installedRevision; // of the installed copy compared with, when there is one
        QStringList installedFiles;
    };

    Status status = Status::NotAFont;
    QString reason;   // in plain words, as shown to the user
    FontFormat::Kind format = FontFormat::Kind::Unknown;
    bool webFont = false;
    QByteArray fontData; // what would be installed: the file, or the font a web font wraps
    QList<Face> faces;   // each face of a collection; empty when refused

    // Refused files are never installed.
    [[nodiscard]] bool refused() const
    {
        return status == Status::NotAFont || status == Status::Damaged || status == Status::Unsupported;
    }
};

// Decides whether a file is a font that can be installed, and how it stands against
// the fonts installed already: the one check made before any install.
//
// Installed fonts are those of fontconfig's configuration as a new process reads it,
// read once when the validator is made (some tens of milliseconds): make it on a
// worker thread, and make a new one to see fonts installed since. Not thread-safe.
class FontValidator
{
public:
    FontValidator();
    ~FontValidator();
    FontValidator(const FontValidator &) = delete;
    FontValidator &operator=(const FontValidator &) = delete;

    [[nodiscard]] FontValidation validate(const QString &path) const;
    [[nodiscard]] FontValidation validateData(const QByteArray &data) const;

    // "1.100" for a head table revision of 1.1 (16.16 fixed point).
    [[nodiscard]] static QString revisionText(long fixed);

private:
    void compareWithInstalled(FontValidation::Face &face, long revision) const;

    _FcConfig *m_config = nullptr;
};
