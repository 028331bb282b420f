#pragma once

#include "catalog/fontspack.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The catalogue's packs as the cards of the main screen show them.
class PackListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the main screen")
    Q_PROPERTY(int count READ rowCount CONSTANT)
public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        ProductIdRole,
        FileCountRole,
        PreviewTextRole,
        PreviewTextFamilyNameRole,
        PreviewTextSizeRole,
        PreviewTextColorRole,
        PreviewBackgroundColorRole,
    };
    Q_ENUM(Role)

    explicit PackListModel(QList<FontsPack> packs, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<FontsPack> &packs() const { return m_packs; }

private:
    QList<FontsPack> m_packs;
};
