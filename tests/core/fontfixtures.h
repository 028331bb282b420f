#pragma once

// Font files for the font service tests: real fonts from the shipped resources,
// broken variants made from them at test time, and fontconfig as a separate process.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <fontconfig/fontconfig.h>

namespace fixtures {

inline QString resourceFont(const QString &fileName)
{
    return QStringLiteral(SCRIVA_RESOURCES_DIR "/fonts/") + fileName;
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A TrueType collection of the given single fonts: each font's table directory is
// copied with its table offsets moved to where the tables land in the collection.
inline QByteArray makeCollection(const QList<QByteArray> &fonts)
{
    const auto u16 = [](const QByteArray &b, qsizetype at) { return qFromBigEndian<quint16>(b.constData() + at); };
    const auto u32 = [](const QByteArray &b, qsizetype at) { return qFromBigEndian<quint32>(b.constData() + at); };
    const auto put32 = [](QByteArray &b, qsizetype at, quint32 v) { qToBigEndian(v, b.data() + at); };

    QByteArray out("ttcf", 4);
    out.append(QByteArray::fromHex("00010000"));
    out.append(QByteArray(4, '\0'));
    put32(out, 8, quint32(fonts.size()));
    const qsizetype offsetsAt = out.size();
    out.append(QByteArray(4 * fonts.size(), '\0'));
    for (qsizetype f = 0; f < fonts.size(); ++f) {
        const QByteArray &font = fonts[f];
        const int tables = u16(font, 4);
        const qsizetype dirSize = 12 + 16 * tables;
        put32(out, offsetsAt + 4 * f, quint32(out.size()));
        const qsizetype dirAt = out.size();
        out.append(font.left(dirSize));
        for (int t = 0; t < tables; ++t) {
            const qsizetype record = 12 + 16 * t;
            while (out.size() % 4)
                out.append('\0');
            put32(out, dirAt + record + 8, quint32(out.size()));
            out.append(font.mid(u32(font, record + 8), u32(font, record + 12)));
        }
    }
    return out;
}

// Runs a fontconfig tool in a new process, by default with this process's environment.
inline QStringList runTool(const QString &tool, const QStringList &arguments,
                           const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// What a new fc-list process lists, as "file|postscriptname" lines.
inline QStringList fcList(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    return runTool(QStringLiteral("fc-list"), {QStringLiteral("--format=%{file}|%{postscriptname}\\n")}, environment);
}

// The PostScript names that a new fc-list process lists from files in folder.
inline QStringList fcListedIn(const QString &folder,
                              const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QStringList names;
    for (const QString &line : fcList(environment)) {
        const QString file = line.section(u'|', 0, 0);
        if (QFileInfo(file).path() == folder)
            names.append(line.section(u'|', 1));
    }
    names.sort();
    return names;
}

// The PostScript names that a new fc-list process lists from files anywhere under
// folder, duplicates kept.
inline QStringList fcListedUnder(const QString &folder,
                                 const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QStringList names;
    for (const QString &line : fcList(environment)) {
        if (line.section(u'|', 0, 0).startsWith(folder + u'/'))
            names.append(line.section(u'|', 1));
    }
    names.sort();
    return names;
}

// Files anywhere under a folder, hidden ones included, as paths relative to it.
inline QStringList filesUnder(const QString &folder)
{
    QStringList files;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(root.relativeFilePath(it.next()));
    files.sort();
    return files;
}

// Files in a folder, hidden ones included.
inline QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A valid cache exists for the folder: a new process reads it instead of scanning.
inline bool cacheIsCurrent(const QString &folder)
{
    FcConfig *config = FcInitLoadConfig();
    FcCache *cache = FcDirCacheLoad(reinterpret_cast<const FcChar8 *>(QFile::encodeName(folder).constData()), config,
                                    nullptr);
    const bool current = cache != nullptr;
    if (cache)
        FcDirCacheUnload(cache);
    FcConfigDestroy(config);
    return current;
}

} // namespace fixtures
