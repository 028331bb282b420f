#include "screens/main/packlistmodel.h"

#include "catalog/colorfromhex.h"
#include "install/fontinstaller.h"
#include "platform/fontresolver.h"

#include <QFont>

PackListModel::PackListModel(QList<FontsPack> packs, FontResolver *fontResolver, QObject *parent)
    : QAbstractListModel(parent)
    , m_packs(std::move(packs))
    , m_fontResolver(fontResolver)
{
}

int PackListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_packs.size());
}

QVariant PackListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const FontsPack &pack = m_packs.at(index.row());
    switch (role) {
    case NameRole: return pack.name;
    case ProductIdRole: return pack.productId;
    case FileCountRole: return int(pack.fileCount());
    case PreviewTextRole: return pack.previewText;
    case PreviewTextFamilyNameRole: return pack.previewTextFamilyName;
    case PreviewTextSizeRole: return double(pack.previewTextSize);
    case PreviewTextColorRole: return colorFromHex(pack.previewTextColor);
    case PreviewBackgroundColorRole: return colorFromHex(pack.previewBackgroundColor);
    case PreviewFontRole: {
        const auto size = qreal(pack.previewTextSize);
        if (m_fontResolver)
            return m_fontResolver->font(pack.previewTextFamilyName, size);
        QFont font;
        font.setPixelSize(qMax(1, qRound(size)));
        return font;
    }
    case PackRole: return QVariant::fromValue(pack);
    case InstalledRole: return m_installer ? m_installer->isInstalled(pack.productId) : false;
    default: return {};
    }
}

QHash<int, QByteArray> PackListModel::roleNames() const
{
    return {
        {NameRole, "name"},
        {ProductIdRole, "productId"},
        {FileCountRole, "fileCount"},
        {PreviewTextRole, "previewText"},
        {PreviewTextFamilyNameRole, "previewTextFamilyName"},
        {PreviewTextSizeRole, "previewTextSize"},
        {PreviewTextColorRole, "previewTextColor"},
        {PreviewBackgroundColorRole, "previewBackgroundColor"},
        {PreviewFontRole, "previewFont"},
        {PackRole, "pack"},
        {InstalledRole, "installed"},
    };
}

void PackListModel::setInstaller(FontInstaller *installer)
{
    if (m_installer == installer)
        return;
    if (m_installer)
        disconnect(m_installer, nullptr, this, nullptr);
    m_installer = installer;
    if (m_installer) {
        // Whatever the outcome, the stored flag may have changed.
        connect(m_installer, &FontInstaller::installFinished, this, [this](const InstallOutcome &outcome) {
            for (qsizetype row = 0; row < m_packs.size(); ++row)
                if (m_packs.at(row).productId == outcome.productId)
                    Q_EMIT dataChanged(index(int(row)), index(int(row)), {InstalledRole});
        });
    }
    if (!m_packs.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_packs.size()) - 1), {InstalledRole});
}
