#include "platform/bundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString executableDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

bool isSafeComponent(const QString &part)
{
    return !part.contains(u'/') && !part.contains(u'\\') && !part.contains(QChar(0))
           && part != QLatin1String("..") && part != QLatin1String(".");
}

} // namespace

Bundle::Bundle(QString resourceDir)
    : m_dir(std::move(resourceDir))
    , m_canonicalDir(QFileInfo(m_dir).canonicalFilePath())
    // The fonts folder is a real folder of the resources, not a link elsewhere.
    , m_plainFontsDir(!m_canonicalDir.isEmpty()
                      && QFileInfo(m_dir + QStringLiteral("/fonts")).canonicalFilePath() == m_canonicalDir + QStringLiteral("/fonts"))
{
}

Bundle Bundle::main()
{
    const QString prefix = QDir::cleanPath(executableDir() + QStringLiteral("/.."));
    return Bundle(QDir::cleanPath(prefix + u'/' + QStringLiteral(SCRIVA_RESOURCE_SUBDIR)));
}

std::optional<QString> Bundle::urlForResource(const QString &name, const QString &extension) const
{
    if (name.isEmpty() || !isSafeComponent(name) || (!extension.isEmpty() && !isSafeComponent(extension)))
        return std::nullopt;

    const QString fileName = extension.isEmpty() ? name : name + u'.' + extension;
    // Resolved once when the folder already exists: every font lookup asks.
    const QString root = m_canonicalDir.isEmpty() ? QFileInfo(m_dir).canonicalFilePath() : m_canonicalDir;
    if (root.isEmpty())
        return std::nullopt;
    // Font files are kept in their own subfolder of the resources.
    for (const QString &folder : {m_dir, m_dir + QStringLiteral("/fonts")}) {
        const QFileInfo info(folder + u'/' + fileName);
        if (!info.isFile())
            continue;
        // A plain file of a folder known to be inside needs no resolving, which
        // costs a system call per component of its path.
        const bool plainFolder = folder == m_dir ? !m_canonicalDir.isEmpty() : m_plainFontsDir;
        if (plainFolder && !info.isSymLink())
            return info.absoluteFilePath();
        // A symbolic link inside the folder must not lead out of it either.
        if (!info.canonicalFilePath().startsWith(root + u'/'))
            return std::nullopt;
        return info.absoluteFilePath();
    }
    return std::nullopt;
}
