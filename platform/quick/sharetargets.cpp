/*
 * Puts images on the clipboard and writes PNG or raw bytes to disk; both writes share one routine
 * that checks the path, writes into a QSaveFile and commits only when everything succeeded, giving
 * the first failure's reason through the optional error string.
 */
#include "platform/quick/sharetargets.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

ShareTargets::~ShareTargets() = default;

void ShareTargets::copyImage(const QImage &image)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(image);
}

namespace {

// Writes through save() into a QSaveFile at path, in a folder that exists.
template<typename Save>
bool writeAtomically(const QString &path, QString *error, Save save)
{
    // Sets the reason only when the caller asked for one and returns false, so each check can
    // return it directly.
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (path.isEmpty())
        return fail(qtTrId("share.error.noName"));
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir())
        return fail(qtTrId("share.error.noFolder").arg(QDir::toNativeSeparators(folder.filePath())));
    if (QFileInfo(path).isDir())
        return fail(qtTrId("share.error.isFolder").arg(QDir::toNativeSeparators(path)));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // Cancelling leaves any existing file at the path untouched; an empty encoder error falls back
    // to a generic message.
    if (!save(file)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(reason.isEmpty() ? qtTrId("share.error.encode") : reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace

bool ShareTargets::writePng(const QImage &image, const QString &path, QString *error)
{
    // A null image is refused before the path is checked, so that reason wins over a bad path.
    if (image.isNull()) {
        if (error)
            *error = qtTrId("share.error.noImage");
        return false;
    }
    return writeAtomically(path, error, [&](QSaveFile &file) { return image.save(&file, "PNG"); });
}

bool ShareTargets::writeFile(const QByteArray &data, const QString &path, QString *error)
{
    if (data.isEmpty()) {
        if (error)
            *error = qtTrId("share.error.noImage");
        return false;
    }
    return writeAtomically(path, error, [&](QSaveFile &file) { return file.write(data) == data.size(); });
}
