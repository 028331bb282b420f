#pragma once

#include <QString>
#include <optional>

// The application's resource folder: a name and an extension locate one file in
// it (or in its fonts/ subfolder), or nothing. No lookup ever leaves the folder.
class Bundle
{
public:
    explicit Bundle(QString resourceDir);

    // The folder that ships beside the running executable: <prefix>/bin/scriva finds
    // <prefix>/share/scriva/resources, in the build tree as after installing.
    [[nodiscard]] static Bundle main();

    [[nodiscard]] std::optional<QString> urlForResource(const QString &name, const QString &extension) const;
    [[nodiscard]] QString resourcePath() const { return m_dir; }

private:
    QString m_dir;
    QString m_canonicalDir;
    bool m_plainFontsDir = false;
};
