#pragma once

#include "catalog/fontspack.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class FontInstaller;
class FontResolver;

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
        PreviewFontRole, // the preview font at the preview size
        PackRole,        // the FontsPack itself, handed to the detail screen
        InstalledRole,   // whether the pack is installed (false without an installer)
    };
    Q_ENUM(Role)

    // Without a resolver, previews use the default font.
    PackListModel(QList<FontsPack> packs, FontResolver *fontResolver, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const QList<FontsPack> &packs() const { return m_packs; }
    // Answers InstalledRole, and tells the views of a pack that it was installed.
    void setInstaller(FontInstaller *installer);

private:
    QList<FontsPack> m_packs;
    FontResolver *m_fontResolver = nullptr;
    QPointer<FontInstaller> m_installer;
};
