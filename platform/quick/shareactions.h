#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Services;
class ShareTargets;

// What the share sheet does with its image: copy it, save it as a PNG, open it in
// the default viewer (written to a temporary PNG, handed to the URL opener). The sheet reports how the last action went so it can say so;
// nobody else observes the outcome.
class ShareActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Services *services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    Q_PROPERTY(QString savePath READ savePath WRITE setSavePath NOTIFY savePathChanged)
    Q_PROPERTY(Outcome outcome READ outcome NOTIFY outcomeChanged)
    // What the sheet says about the last action; empty before any.
    Q_PROPERTY(QString outcomeText READ outcomeText NOTIFY outcomeChanged)
public:
    enum class Outcome { None, Copied, Saved, Opened, Failed };
    Q_ENUM(Outcome)

    explicit ShareActions(QObject *parent = nullptr);

    [[nodiscard]] Services *services() const { return m_services; }
    void setServices(Services *services);
    [[nodiscard]] QImage image() const { return m_image; }
    void setImage(const QImage &image);
    [[nodiscard]] bool hasImage() const { return !m_image.isNull(); }
    [[nodiscard]] QString savePath() const { return m_savePath; }
    void setSavePath(const QString &path);
    [[nodiscard]] Outcome outcome() const { return m_outcome; }
    [[nodiscard]] QString outcomeText() const;

    // ~/Pictures/scriva-card.png, or scriva-card-2.png and so on where that file
    // exists, in the user's pictures folder; a leading ~/ stands for the home folder.
    [[nodiscard]] static QString defaultSavePath();

    Q_INVOKABLE void copy();
    Q_INVOKABLE void save();
    Q_INVOKABLE void open();

Q_SIGNALS:
    void servicesChanged();
    void imageChanged();
    void savePathChanged();
    void outcomeChanged();

private:
    [[nodiscard]] ShareTargets *targets() const;
    void setOutcome(Outcome outcome);

    QPointer<Services> m_services;
    QImage m_image;
    QString m_savePath = defaultSavePath();
    Outcome m_outcome = Outcome::None;
};
