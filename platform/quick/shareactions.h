#pragma once

#include <QImage>
#include <QVariant>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ShareTargets;
class UrlOpener;

// What the share sheet does with its image: copy it, save it as a PNG, open it in
// the default viewer (written to a temporary PNG, handed to the URL opener). The sheet reports how the last action went so it can say so;
// nobody else observes the outcome.
class ShareActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Where Copy and Save put the image.
    Q_PROPERTY(ShareTargets *targets READ targets WRITE setTargets NOTIFY servicesChanged REQUIRED)
    // Open hands the written image to the desktop's viewer through it.
    Q_PROPERTY(UrlOpener *urlOpener READ urlOpener WRITE setUrlOpener NOTIFY servicesChanged REQUIRED)
    // A QImage, handed through QML as a variant: QML has no image value type.
    Q_PROPERTY(QVariant image READ imageValue WRITE setImageValue NOTIFY imageChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    // A PDF of the same content, saved in place of the image when format is Pdf;
    // empty where there is none.
    Q_PROPERTY(QByteArray document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(bool hasDocument READ hasDocument NOTIFY documentChanged)
    // What Save writes; changing it changes the save path's extension to match.
    Q_PROPERTY(Format format READ format WRITE setFormat NOTIFY formatChanged)
    // The default file's name before its number and extension.
    Q_PROPERTY(QString fileBaseName READ fileBaseName WRITE setFileBaseName NOTIFY savePathChanged)
    Q_PROPERTY(QString savePath READ savePath WRITE setSavePath NOTIFY savePathChanged)
    Q_PROPERTY(Outcome outcome READ outcome NOTIFY outcomeChanged)
    // What the sheet says about the last action, failures with their reason; empty
    // before any.
    Q_PROPERTY(QString outcomeText READ outcomeText NOTIFY outcomeChanged)
    // Save found a file at the save path: it waits for replace() or keepExisting().
    Q_PROPERTY(bool replacePending READ replacePending NOTIFY replacePendingChanged)
public:
    enum class Outcome { None, Copied, Saved, Opened, Failed };
    Q_ENUM(Outcome)
    enum class Format { Png, Pdf };
    Q_ENUM(Format)

    explicit ShareActions(QObject *parent = nullptr);

    [[nodiscard]] ShareTargets *targets() const { return m_targets; }
    void setTargets(ShareTargets *targets);
    [[nodiscard]] UrlOpener *urlOpener() const { return m_urlOpener; }
    void setUrlOpener(UrlOpener *opener);
    [[nodiscard]] QImage image() const { return m_image; }
    void setImage(const QImage &image);
    [[nodiscard]] QVariant imageValue() const { return m_image; }
    void setImageValue(const QVariant &image) { setImage(image.value<QImage>()); }
    [[nodiscard]] bool hasImage() const { return !m_image.isNull(); }
    [[nodiscard]] QByteArray document() const { return m_document; }
    void setDocument(const QByteArray &document);
    [[nodiscard]] bool hasDocument() const { return !m_document.isEmpty(); }
    [[nodiscard]] Format format() const { return m_format; }
    void setFormat(Format format);
    [[nodiscard]] QString fileBaseName() const { return m_fileBaseName; }
    void setFileBaseName(const QString &name);
    [[nodiscard]] QString savePath() const { return m_savePath; }
    void setSavePath(const QString &path);
    [[nodiscard]] Outcome outcome() const { return m_outcome; }
    [[nodiscard]] QString outcomeText() const;
    [[nodiscard]] bool replacePending() const { return m_replacePending; }

    // ~/Pictures/scriva-card.png, or scriva-card-2.png and so on where that file
    // exists, in the user's pictures folder (the home folder when there is none); a
    // leading ~/ stands for the home folder.
    [[nodiscard]] static QString defaultSavePath(const QString &baseName = QStringLiteral("scriva-card"),
                                                 const QString &suffix = QStringLiteral("png"));

    Q_INVOKABLE void copy();
    // Writes the PNG at the save path; where a file is there already, asks first.
    Q_INVOKABLE void save();
    // The answers to that question.
    Q_INVOKABLE void replace();
    Q_INVOKABLE void keepExisting();
    Q_INVOKABLE void open();

Q_SIGNALS:
    void servicesChanged();
    void imageChanged();
    void documentChanged();
    void formatChanged();
    void savePathChanged();
    void outcomeChanged();
    void replacePendingChanged();

private:
    void setOutcome(Outcome outcome, const QString &detail = {});
    void setReplacePending(bool pending);
    [[nodiscard]] QString resolvedSavePath() const;
    void write(const QString &path);

    QPointer<ShareTargets> m_targets;
    QPointer<UrlOpener> m_urlOpener;
    QImage m_image;
    QByteArray m_document;
    Format m_format = Format::Png;
    QString m_fileBaseName = QStringLiteral("scriva-card");
    QString m_savePath = defaultSavePath();
    Outcome m_outcome = Outcome::None;
    QString m_outcomeDetail; // Saved: where; Failed: why
    bool m_replacePending = false;
};
