/*
 * Backs a pack's detail screen: either a catalog pack through FontInstaller, or, when openedFonts
 * is set, the user's opened files through AddedFonts. Services arrive as properties;
 * componentComplete then loads the preview rows and starts following the user defaults. install,
 * remove and tryAgain start work and set the install status and trailing item at once. The
 * finished signals then record the outcome, and refreshPackState re-derives the trailing item and
 * notifies the pack-state bindings. statusText, stateText and canRemove are computed on each read
 * from these fields and packState.
 */
#include "screens/pack/detailviewmodel.h"

#include "catalog/colorfromhex.h"
#include "install/addedfonts.h"
#include "install/fontinstaller.h"
#include "opened/openedfonts.h"
#include "fonts/fontresolver.h"
#include "platform/quick/scenes.h"
#include "platform/quick/storereview.h"
#include "platform/userdefaults.h"
#include "screens/pack/rating.h"

#include <QFileInfo>

DetailViewModel::DetailViewModel(QObject *parent)
    : QObject(parent)
    , m_rows(new PreviewListModel(nullptr, this))
{
}

void DetailViewModel::setInstaller(FontInstaller *installer)
{
    if (m_installer == installer)
        return;
    // Drops every connection from the old installer to this object, the lambda included.
    if (m_installer)
        disconnect(m_installer, nullptr, this, nullptr);
    m_installer = installer;
    if (m_installer) {
        connect(m_installer, &FontInstaller::installFinished, this, &DetailViewModel::installFinished);
        connect(m_installer, &FontInstaller::removeFinished, this, &DetailViewModel::removeFinished);
        // An install or removal from another screen of the pack.
        connect(m_installer, &FontInstaller::packStateChanged, this, [this](const QString &productId) {
            // While this pack is busy, the finished handlers refresh it instead.
            if (productId == m_pack.productId && !isBusy())
                refreshPackState();
        });
    }
    // servicesChanged is the NOTIFY of every service property, so each of their setters emits it.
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
    // A QVariant that does not hold a FontsPack yields a default-constructed pack.
    const FontsPack value = pack.value<FontsPack>();
    // Packs are equal by productId alone: compare what the screen shows too.
    if (value == m_pack && value.name == m_pack.name && value.fonts == m_pack.fonts)
        return;
    m_pack = value;
    Q_EMIT packChanged();
    // Before componentComplete, that call sets these names again along with the preview size and
    // text.
    m_rows->setFontNames(m_pack.fileNames());
}

void DetailViewModel::setOpenedFonts(OpenedFonts *opened)
{
    if (m_openedFonts == opened)
        return;
    if (m_openedFonts)
        disconnect(m_openedFonts, nullptr, this, nullptr);
    m_openedFonts = opened;
    if (m_openedFonts) {
        // Progress and reading state both feed readingText and nothingOpened.
        connect(m_openedFonts, &OpenedFonts::progressChanged, this, &DetailViewModel::readingChanged);
        connect(m_openedFonts, &OpenedFonts::readingChanged, this, &DetailViewModel::readingChanged);
        connect(m_openedFonts, &OpenedFonts::facesChanged, this, [this] {
            Q_EMIT readingChanged();
            // Only while Idle, so that an install under way or its outcome keeps its own trailing
            // item.
            if (m_installStatus == InstallStatus::Idle)
                setTrailingItem(canInstallOpened() ? TrailingItem::InstallButton : TrailingItem::None);
        });
    }
    m_rows->setOpenedFonts(m_openedFonts);
    Q_EMIT openedFontsChanged();
    // The title and every pack-bound property depend on whether opened files are shown.
    Q_EMIT packChanged();
    Q_EMIT readingChanged();
}

void DetailViewModel::setAddedFonts(AddedFonts *addedFonts)
{
    if (m_addedFonts == addedFonts)
        return;
    if (m_addedFonts)
        disconnect(m_addedFonts, nullptr, this, nullptr);
    m_addedFonts = addedFonts;
    if (m_addedFonts)
        connect(m_addedFonts, &AddedFonts::installFinished, this, &DetailViewModel::addedInstallFinished);
    Q_EMIT servicesChanged();
}

QString DetailViewModel::title() const
{
    return m_openedFonts ? qtTrId("opened.title") : m_pack.name;
}

QString DetailViewModel::readingText() const
{
    if (!m_openedFonts || !m_openedFonts->isReading())
        return {};
    //: While opened files are read: %1 files read so far, %n files found.
    return qtTrId("opened.reading", m_openedFonts->filesFound()).arg(m_openedFonts->filesRead());
}

bool DetailViewModel::nothingOpened() const
{
    // True only once reading has ended with no faces at all.
    return m_openedFonts && !m_openedFonts->isReading() && m_openedFonts->count() == 0;
}

bool DetailViewModel::canInstallOpened() const
{
    if (!m_openedFonts || !m_addedFonts)
        return false;
    // A single face that is not refused and not already installed is enough.
    for (const OpenedFace &face : m_openedFonts->faces())
        if (!face.refused() && face.status != FontValidation::Status::AlreadyInstalled)
            return true;
    return false;
}

void DetailViewModel::installOpenedFace(const QString &filePath, int faceIndex)
{
    installOpened({QVariantMap{{QStringLiteral("path"), filePath}, {QStringLiteral("faceIndex"), faceIndex}}});
}

void DetailViewModel::installOpenedFamily(const QString &family)
{
    if (!m_openedFonts)
        return;
    QVariantList faces;
    // Walks the preview rows, so the family matches the rows' section names, and only usable rows
    // are included.
    for (int row = 0; row < m_rows->rowCount(); ++row) {
        const QModelIndex index = m_rows->index(row);
        if (index.data(PreviewListModel::SectionRole).toString() == family
            && index.data(PreviewListModel::UsableRole).toBool())
            faces.append(QVariantMap{{QStringLiteral("path"), index.data(PreviewListModel::FilePathRole)},
                                     {QStringLiteral("faceIndex"), index.data(PreviewListModel::FaceIndexRole)}});
    }
    installOpened(faces);
}

void DetailViewModel::installOpened(const QVariantList &faces)
{
    // Only one opened-file install runs at a time: a nonzero m_addedRequest marks one under way.
    // An empty list leaves the status untouched.
    if (!m_addedFonts || m_addedRequest != 0 || faces.isEmpty())
        return;
    m_lastActionWasRemove = false;
    // Kept so that tryAgain can resend the same faces.
    m_lastOpenedInstall = faces;
    setInstallStatus(InstallStatus::Installing);
    m_addedRequest = m_addedFonts->installFaces(faces);
}

void DetailViewModel::addedInstallFinished(const AddedInstallOutcome &outcome)
{
    // Outcomes of any other request are ignored.
    if (outcome.request != m_addedRequest)
        return;
    m_addedRequest = 0;
    QStringList lines;
    for (const AddedFileOutcome &file : outcome.files) {
        // Only failures are listed. NeedsReplace gets a fixed explanation instead of the file's
        // own reason.
        if (file.status == AddedFileOutcome::Status::Installed)
            continue;
        const QString reason = file.status == AddedFileOutcome::Status::NeedsReplace
                                   ? qtTrId("opened.install.copyInPlace")
                                   : file.reason;
        //: One file that could not be installed or removed: %1 the file's name, %2 why.
        lines.append(qtTrId("install.failure.file").arg(QFileInfo(file.path).fileName(), reason));
    }
    // Two files with one failure give NotInstalled and a single line; no failures give Installed.
    if (lines.isEmpty())
        setInstallStatus(InstallStatus::Installed);
    else
        setInstallStatus(InstallStatus::NotInstalled, lines.join(u'\n'));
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
    // Without preferences the size is the 40-point default, and writes are ignored.
    if (!m_preferences)
        return defaultFontSize;
    return m_preferences->doubleForKey(fontSizeKey, defaultFontSize);
}

void DetailViewModel::setFontSize(double size)
{
    // Equal values are not written. fontSize and the rows change only when the store's changed
    // signal reaches preferenceChanged.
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
    // Keys other than the two preview preferences are ignored.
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
    // While Idle, statusText reads the trailing item, so its binding must refresh too.
    if (m_installStatus == InstallStatus::Idle)
        Q_EMIT installStatusChanged(); // the status line follows the label

}

void DetailViewModel::setInstallStatus(InstallStatus status, const QString &failureText)
{
    // The same status with the same text emits nothing.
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
        // In Idle, a partly installed pack's line takes precedence over the Installed label.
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
    // Opened files have no pack state, so they read as NotInstalled: stateText is empty and
    // canRemove is false.
    return m_installer && !m_openedFonts ? m_installer->packState(m_pack) : FontInstaller::PackState::NotInstalled;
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
    // For opened files, busy means only that an added install is pending.
    if (m_openedFonts)
        return m_addedRequest != 0;
    return m_installer && (m_installer->isInstalling(m_pack.productId) || m_installer->isRemoving(m_pack.productId));
}

void DetailViewModel::refreshPackState()
{
    if (!m_installer)
        return;
    // Emitted before the trailing item is chosen, so that canRemove rereads isBusy.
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
    // Opened files skip the installer entirely; an install under way keeps its item.
    if (m_openedFonts) {
        if (m_installStatus == InstallStatus::Idle)
            setTrailingItem(canInstallOpened() ? TrailingItem::InstallButton : TrailingItem::None);
        return;
    }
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
    if (m_openedFonts) {
        // Every face that can be installed and is not already.
        QVariantList faces;
        // Uses the same filter as canInstallOpened, sending each face's path and face index.
        for (const OpenedFace &face : m_openedFonts->faces())
            if (!face.refused() && face.status != FontValidation::Status::AlreadyInstalled)
                faces.append(QVariantMap{{QStringLiteral("path"), face.userFile()},
                                         {QStringLiteral("faceIndex"), face.face.index}});
        installOpened(faces);
        return;
    }
    if (!m_installer || isBusy())
        return;
    m_lastActionWasRemove = false;
    setInstallStatus(InstallStatus::Installing);
    // The label shows right away; a failed outcome then lets refreshPackState bring the button
    // back.
    setTrailingItem(TrailingItem::InstalledLabel);
    m_installer->installPack(m_pack);
    // Notifies canRemove, which is false while the install runs.
    Q_EMIT packStateChanged(); // no removal while it runs
    // The rating prompt is asked only when both services are set.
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
    if (m_openedFonts) {
        installOpened(m_lastOpenedInstall);
        return;
    }
    // Repeats the last pack action. Both paths keep their own busy guards, so a retry while work
    // runs does nothing.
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
    // An empty failure list still yields one line, with an unknown reason.
    if (lines.isEmpty())
        lines.append(qtTrId("install.failure.unknown"));
    return lines.join(u'\n');
}

void DetailViewModel::removeFinished(const RemoveOutcome &outcome)
{
    // The installer is shared by every screen, so outcomes for other packs are ignored.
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
    // Refreshed after the status is set, so that a failure's status is already in place when the
    // trailing item is chosen.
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
    // Same order as for removal: with NotRemembered already set, the trailing item becomes the
    // Installed label.
    refreshPackState();
}

void DetailViewModel::componentComplete()
{
    // By now every REQUIRED property is set. UniqueConnection prevents a second preferences
    // connection if this runs again.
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
