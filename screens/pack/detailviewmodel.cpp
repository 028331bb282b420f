#include "screens/pack/detailviewmodel.h"

#include "catalog/colorfromhex.h"
#include "install/fontinstaller.h"
#include "fonts/fontresolver.h"
#include "platform/quick/scenes.h"
#include "platform/quick/storereview.h"
#include "platform/userdefaults.h"
#include "screens/pack/rating.h"

DetailViewModel::DetailViewModel(QObject *parent)
    : QObject(parent)
    , m_rows(new PreviewListModel(nullptr, this))
{
}

void DetailViewModel::setInstaller(FontInstaller *installer)
{
    if (m_installer == installer)
        return;
    if (m_installer)
        disconnect(m_installer, nullptr, this, nullptr);
    m_installer = installer;
    if (m_installer) {
        connect(m_installer, &FontInstaller::installFinished, this, &DetailViewModel::installFinished);
        connect(m_installer, &FontInstaller::removeFinished, this, &DetailViewModel::removeFinished);
        // An install or removal from another screen of the pack.
        connect(m_installer, &FontInstaller::packStateChanged, this, [this](const QString &productId) {
            if (productId == m_pack.productId && !isBusy())
                refreshPackState();
        });
    }
    Q_EMIT servicesChanged();
}

void DetailViewModel::setPreferences(UserDefaults *preferences)
{
    if (m_preferences == preferences)
        return;
    m_preferences = preferences;
    Q_EMIT servicesChanged();
}

void DetailViewModel::setFontResolver(FontResolver *fontResolver)
{
    if (m_fontResolver == fontResolver)
        return;
    m_fontResolver = fontResolver;
    Q_EMIT servicesChanged();
}

void DetailViewModel::setStoreReview(StoreReview *storeReview)
{
    if (m_storeReview == storeReview)
        return;
    m_storeReview = storeReview;
    Q_EMIT servicesChanged();
}

void DetailViewModel::setScenes(Scenes *scenes)
{
    if (m_scenes == scenes)
        return;
    m_scenes = scenes;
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
    if (!m_preferences)
        return defaultFontSize;
    return m_preferences->doubleForKey(fontSizeKey, defaultFontSize);
}

void DetailViewModel::setFontSize(double size)
{
    if (!m_preferences || size == fontSize())
        return;
    // The store tells every screen, this one included, through changed().
    m_preferences->setDouble(size, fontSizeKey);
}

QString DetailViewModel::fontTextExample() const
{
    if (!m_preferences)
        return {};
    return m_preferences->stringForKey(fontTextExampleKey);
}

void DetailViewModel::setFontTextExample(const QString &text)
{
    if (!m_preferences || text == fontTextExample())
        return;
    m_preferences->setString(text, fontTextExampleKey);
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
    if (m_installStatus == InstallStatus::Idle)
        Q_EMIT installStatusChanged(); // the status line follows the label

}

void DetailViewModel::setInstallStatus(InstallStatus status, const QString &failureText)
{
    if (m_installStatus == status && m_failureText == failureText)
        return;
    m_installStatus = status;
    m_failureText = failureText;
    Q_EMIT installStatusChanged();
}

QString DetailViewModel::statusText() const
{
    switch (m_installStatus) {
    case InstallStatus::Idle:
        if (packState() == FontInstaller::PackState::PartlyInstalled)
            return qtTrId("pack.partlyInstalled");
        return m_trailingItem == TrailingItem::InstalledLabel ? qtTrId("installed") : QString();
    case InstallStatus::Installing:
        return qtTrId("install.status.installing");
    case InstallStatus::Installed:
        return qtTrId("installed");
    case InstallStatus::NotInstalled:
        return qtTrId("install.status.notInstalled");
    case InstallStatus::NotRemembered:
        return qtTrId("install.status.notRemembered");
    case InstallStatus::Removing:
        return qtTrId("remove.status.removing");
    case InstallStatus::Removed:
        return qtTrId("remove.status.removed");
    case InstallStatus::NotRemoved:
        return qtTrId("remove.status.notRemoved");
    case InstallStatus::RemoveNotRemembered:
        return qtTrId("remove.status.notRemembered");
    }
    return {};
}

FontInstaller::PackState DetailViewModel::packState() const
{
    return m_installer ? m_installer->packState(m_pack) : FontInstaller::PackState::NotInstalled;
}

qsizetype DetailViewModel::filesInPlace() const
{
    qsizetype placed = 0;
    if (m_installer)
        static_cast<void>(m_installer->packState(m_pack, &placed));
    return placed;
}

QString DetailViewModel::stateText() const
{
    switch (packState()) {
    case FontInstaller::PackState::NotInstalled:
        return {};
    case FontInstaller::PackState::Installed:
        return qtTrId("pack.installed.text", int(m_pack.fileCount()));
    case FontInstaller::PackState::PartlyInstalled:
        //: A partly installed pack: %1 the fonts in place, %n all the pack's fonts.
        return qtTrId("pack.partial.text", int(m_pack.fileCount())).arg(filesInPlace());
    }
    return {};
}

bool DetailViewModel::canRemove() const
{
    return m_installer && packState() != FontInstaller::PackState::NotInstalled && !isBusy();
}

QString DetailViewModel::removeTitle() const
{
    //: The removal's confirmation: %1 the pack's name.
    return qtTrId("remove.confirm.title").arg(m_pack.name);
}

QString DetailViewModel::removeText() const
{
    return qtTrId("remove.confirm.text", int(m_pack.fileCount()));
}

bool DetailViewModel::isBusy() const
{
    return m_installer && (m_installer->isInstalling(m_pack.productId) || m_installer->isRemoving(m_pack.productId));
}

void DetailViewModel::refreshPackState()
{
    if (!m_installer)
        return;
    Q_EMIT packStateChanged(); // canRemove too, which follows the end of an install or removal
    const FontInstaller::PackState packState = this->packState();
    // A pack installed but not remembered has its files in place: it still shows
    // installed. Otherwise Install shows until every file is in place and flagged,
    // so that it repairs a partly installed pack.
    if (!isBusy())
        setTrailingItem(packState == FontInstaller::PackState::Installed
                                || m_installStatus == InstallStatus::NotRemembered
                            ? TrailingItem::InstalledLabel
                            : TrailingItem::InstallButton);
    if (m_installStatus == InstallStatus::Idle)
        Q_EMIT installStatusChanged(); // the status line follows the state
}

void DetailViewModel::appear()
{
    if (!m_installer)
        return;
    // An install under way, started here or from another screen of the pack,
    // shows as installed until its outcome is out; a removal under way shows
    // neither action.
    if (m_installer->isInstalling(m_pack.productId)) {
        setInstallStatus(InstallStatus::Installing);
        setTrailingItem(TrailingItem::InstalledLabel);
    } else if (m_installer->isRemoving(m_pack.productId)) {
        setInstallStatus(InstallStatus::Removing);
        setTrailingItem(TrailingItem::None);
    }
    // Files may have gone by other means since: read again, for the cards too.
    m_installer->refreshPackState(m_pack);
    refreshPackState();
}

void DetailViewModel::install()
{
    if (!m_installer || isBusy())
        return;
    m_lastActionWasRemove = false;
    setInstallStatus(InstallStatus::Installing);
    setTrailingItem(TrailingItem::InstalledLabel);
    m_installer->installPack(m_pack);
    Q_EMIT packStateChanged(); // no removal while it runs
    if (m_scenes && m_storeReview)
        Rating::requestStoreReview(*m_scenes, *m_storeReview);
}

void DetailViewModel::remove()
{
    if (!m_installer || isBusy())
        return;
    m_lastActionWasRemove = true;
    setInstallStatus(InstallStatus::Removing);
    setTrailingItem(TrailingItem::None);
    m_installer->removePack(m_pack);
    Q_EMIT packStateChanged();
}

void DetailViewModel::tryAgain()
{
    if (m_lastActionWasRemove)
        remove();
    else
        install();
}

QString DetailViewModel::failureLines(const QList<InstallOutcome::FileFailure> &failures)
{
    QStringList lines;
    for (const InstallOutcome::FileFailure &failure : failures)
        //: One file that could not be installed or removed: %1 the file's name, %2 why.
        lines.append(qtTrId("install.failure.file").arg(failure.file, failure.reason));
    if (lines.isEmpty())
        lines.append(qtTrId("install.failure.unknown"));
    return lines.join(u'\n');
}

void DetailViewModel::removeFinished(const RemoveOutcome &outcome)
{
    if (outcome.productId != m_pack.productId)
        return;
    switch (outcome.status) {
    case RemoveOutcome::Status::Removed:
        setInstallStatus(InstallStatus::Removed);
        break;
    case RemoveOutcome::Status::NotRemoved:
        setInstallStatus(InstallStatus::NotRemoved, failureLines(outcome.failures));
        break;
    case RemoveOutcome::Status::NotRemembered:
        //: %1 why the settings could not be written.
        setInstallStatus(InstallStatus::RemoveNotRemembered,
                         qtTrId("remove.failure.notRemembered").arg(outcome.storeError));
        break;
    }
    refreshPackState();
}

void DetailViewModel::installFinished(const InstallOutcome &outcome)
{
    if (outcome.productId != m_pack.productId)
        return;
    switch (outcome.status) {
    case InstallOutcome::Status::Installed:
        setInstallStatus(InstallStatus::Installed);
        break;
    case InstallOutcome::Status::NotInstalled:
        setInstallStatus(InstallStatus::NotInstalled, failureLines(outcome.failures));
        break;
    case InstallOutcome::Status::NotRemembered:
        //: %1 why the settings could not be written.
        setInstallStatus(InstallStatus::NotRemembered, qtTrId("install.failure.notRemembered").arg(outcome.storeError));
        break;
    }
    refreshPackState();
}

void DetailViewModel::componentComplete()
{
    m_rows->setFontResolver(m_fontResolver);
    if (m_preferences)
        connect(m_preferences, &UserDefaults::changed, this, &DetailViewModel::preferenceChanged,
                Qt::UniqueConnection);
    m_rows->setPointSize(fontSize());
    m_rows->setText(fontTextExample());
    m_rows->setFontNames(m_pack.fileNames());
    Q_EMIT fontSizeChanged();
    Q_EMIT fontTextExampleChanged();
}
