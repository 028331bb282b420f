#pragma once

#include "install/addedfonts.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The "Added by you" section of the catalogue: one row per family the user added,
// read from AddedFonts, and the removal of one of them, asked first.
//
//   AddedFamilyListModel { addedFonts: AddedFonts }
class AddedFamilyListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AddedFonts *addedFonts READ addedFonts WRITE setAddedFonts NOTIFY addedFontsChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    // Why the last removal left files in place, in plain words; empty otherwise.
    Q_PROPERTY(QString removeError READ removeError NOTIFY removeErrorChanged)
public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        FolderRole,
        FilesRole,                 // the font files, by path
        FileStylesRole,            // for each file, its faces' styles
        StylesRole,                // the faces' styles, joined: "Regular, Bold"
        CountLabelRole,            // "2 fonts"
        AccessibleDescriptionRole, // the count and the styles
    };
    Q_ENUM(Role)

    explicit AddedFamilyListModel(QObject *parent = nullptr);

    [[nodiscard]] AddedFonts *addedFonts() const { return m_addedFonts; }
    void setAddedFonts(AddedFonts *addedFonts);
    [[nodiscard]] QString removeError() const { return m_removeError; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The removal question for the family in folder: its title and what it takes away.
    [[nodiscard]] Q_INVOKABLE QString removeTitle(const QString &folder) const;
    [[nodiscard]] Q_INVOKABLE QString removeText(const QString &folder) const;
    // A font file's address, for a FontLoader.
    [[nodiscard]] Q_INVOKABLE QUrl fileUrl(const QString &path) const { return QUrl::fromLocalFile(path); }
    // Removes the family in folder, once the user has confirmed.
    Q_INVOKABLE void remove(const QString &folder);

Q_SIGNALS:
    void addedFontsChanged();
    void countChanged();
    void removeErrorChanged();

private:
    void reset();
    void setRemoveError(const QString &error);
    [[nodiscard]] const AddedFamily *find(const QString &folder) const;

    QPointer<AddedFonts> m_addedFonts;
    QList<AddedFamily> m_families;
    QString m_removeError;
};
