#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the details view shows of one face of a font file: a list of labelled
// texts in sections (names, makers, licence, file, coverage, variations,
// features, the validator's verdict). The file is read on a worker thread, so that
// a large collection does not hold the window.
//
//   FontDetailsViewModel { filePath: "/home/me/Fonts/Lato-Regular.ttf"; faceIndex: 0 }
class FontDetailsViewModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath NOTIFY filePathChanged)
    Q_PROPERTY(int faceIndex READ faceIndex WRITE setFaceIndex NOTIFY faceIndexChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    // Why the file could not be read, in plain words; empty otherwise.
    Q_PROPERTY(QString error READ error NOTIFY statusChanged)
    // The face's full name, else its family and style, else the file's name.
    Q_PROPERTY(QString title READ title NOTIFY statusChanged)
    // The file's name, at once, while it is being read.
    Q_PROPERTY(QString fileName READ fileName NOTIFY filePathChanged)
public:
    enum class Status { Empty, Reading, Ready, Failed };
    Q_ENUM(Status)
    enum Role { SectionRole = Qt::UserRole + 1, LabelRole, ValueRole, FirstInSectionRole };

    struct Row
    {
        QString section;
        QString label;
        QString value;
    };

    explicit FontDetailsViewModel(QObject *parent = nullptr);

    [[nodiscard]] QString filePath() const { return m_filePath; }
    void setFilePath(const QString &path);
    [[nodiscard]] int faceIndex() const { return m_faceIndex; }
    void setFaceIndex(int index);
    [[nodiscard]] Status status() const { return m_status; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString fileName() const;

    // Every row as "label: value" lines under their sections, on the clipboard.
    Q_INVOKABLE void copyAll() const;
    [[nodiscard]] QString text() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Everything shown, read once on the calling thread: the rows, the title, or
    // the error.
    struct Reading
    {
        QList<Row> rows;
        QString title;
        QString error;
    };
    [[nodiscard]] static Reading read(const QString &path, int faceIndex);

Q_SIGNALS:
    void filePathChanged();
    void faceIndexChanged();
    void statusChanged();

private:
    void reload();
    void finish(const Reading &reading);

    QString m_filePath;
    int m_faceIndex = 0;
    Status m_status = Status::Empty;
    QString m_error;
    QString m_title;
    QList<Row> m_rows;
    // Counts the readings started: one that ends after another began is dropped.
    int m_generation = 0;
};
