#include "screens/pack/detailviewmodel.h"

#include "app/services.h"
#include "catalog/colorfromhex.h"
#include "install/fontinstaller.h"
#include "platform/userdefaults.h"
#include "screens/pack/rating.h"

DetailViewModel::DetailViewModel(QObject *parent)
    : QObject(parent)
    , m_rows(new PreviewListModel(nullptr, this))
{
}

void DetailViewModel::setServices(Services *services)
{
    if (m_services == services)
        return;
    m_services = services;
    Q_EMIT servicesChanged();
}

void DetailViewModel::setPack(const QVariant &pack)
{
    const FontsPack value = pack.value<FontsPack>();
    // Packs are equal by productId alone: compare what the screen shows too.
    if (value == m_pack && value.name == m_pack.name && value.fonts == m_pack.fonts)
        return;
    m_pack = value;
    Q_EMIT packChanged();
    m_rows->setFontNames(m_pack.fileNames());
}

QColor DetailViewModel::textColor() const
{
    return colorFromHex(m_pack.previewTextColor);
}

QColor DetailViewModel::backgroundColor() const
{
    return colorFromHex(m_pack.previewBackgroundColor);
}

double DetailViewModel::fontSize() const
{
    if (!m_services || !m_services->userDefaults())
        return defaultFontSize;
    return m_services->userDefaults()->doubleForKey(fontSizeKey, defaultFontSize);
}

void DetailViewModel::setFontSize(double size)
{
    if (!m_services || !m_services->userDefaults() || size == fontSize())
        return;
    // The store tells every screen, this one included, through changed().
    m_services->userDefaults()->setDouble(size, fontSizeKey);
}

QString DetailViewModel::fontTextExample() const
{
    if (!m_services || !m_services->userDefaults())
        return {};
    return m_services->userDefaults()->stringForKey(fontTextExampleKey);
}

void DetailViewModel::setFontTextExample(const QString &text)
{
    if (!m_services || !m_services->userDefaults() || text == fontTextExample())
        return;
    m_services->userDefaults()->setString(text, fontTextExampleKey);
}

void DetailViewModel::preferenceChanged(const QString &key)
{
    if (key == fontSizeKey) {
        m_rows->setPointSize(fontSize());
        Q_EMIT fontSizeChanged();
    } else if (key == fontTextExampleKey) {
        m_rows->setText(fontTextExample());
        Q_EMIT fontTextExampleChanged();
    }
}

void DetailViewModel::setTrailingItem(TrailingItem item)
{
    if (m_trailingItem == item)
        return;
    m_trailingItem = item;
    Q_EMIT trailingItemChanged();
}

void DetailViewModel::appear()
{
    if (!m_services || !m_services->fontInstaller())
        return;
    setTrailingItem(m_services->fontInstaller()->isInstalled(m_pack.productId) ? TrailingItem::InstalledLabel
                                                                                : TrailingItem::InstallButton);
}

void DetailViewModel::install()
{
    if (!m_services || !m_services->fontInstaller())
        return;
    m_services->fontInstaller()->installPack(m_pack);
    setTrailingItem(TrailingItem::InstalledLabel);
    if (m_services->scenes() && m_services->storeReview())
        Rating::requestStoreReview(*m_services->scenes(), *m_services->storeReview());
}

void DetailViewModel::componentComplete()
{
    if (m_services)
        m_rows->setFontResolver(m_services->fontResolver());
    if (m_services && m_services->userDefaults())
        connect(m_services->userDefaults(), &UserDefaults::changed, this, &DetailViewModel::preferenceChanged,
                Qt::UniqueConnection);
    m_rows->setPointSize(fontSize());
    m_rows->setText(fontTextExample());
    m_rows->setFontNames(m_pack.fileNames());
    Q_EMIT fontSizeChanged();
    Q_EMIT fontTextExampleChanged();
}
