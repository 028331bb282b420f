#pragma once

#include <QImage>
#include <QObject>
#include <QString>

// Where the share sheet can put an image: the clipboard, and PNG files or other
// documents (an exported PDF). Each call
// reaches outside the application, so tests hand the share sheet a double.
class ShareTargets : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~ShareTargets() override;

    virtual void copyImage(const QImage &image);
    // Writes a PNG at full pixel size, atomically, into a folder that exists: no
    // folder is ever made. False when the file could not be written, with the reason
    // in error; nothing is left half-written.
    [[nodiscard]] virtual bool writePng(const QImage &image, const QString &path, QString *error = nullptr);
    // The same for a document's bytes, written as they are.
    [[nodiscard]] virtual bool writeFile(const QByteArray &data, const QString &path, QString *error = nullptr);
};
