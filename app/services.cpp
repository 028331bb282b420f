/*
 * Builds the long-lived services and keeps them for the window. Most are QObjects made with this
 * object as parent; FontResolver and ShareTargets are owned through unique_ptr instead. The
 * catalogue's packs are read lazily, once, whichever thread asks first. Setters that QML watches
 * emit their signal only when the value really changes.
 */
#include "app/services.h"

#include "app/whatsnewpresenter.h"
#include "install/fontinstaller.h"
#include "platform/fontmanager.h"
#include "platform/fontresolver.h"
#include "platform/keyboardavoidance.h"
#include "platform/mailcomposer.h"
#include "platform/quick/sharetargets.h"
#include "platform/urlopener.h"
#include "platform/userdefaults.h"

// Members are initialised in the header's order, not this list's, so each service built from
// another (the installer from the font manager, the mail composer from the URL opener) must stay
// declared after it.
Services::Services(Bundle bundle, UserDefaults *userDefaults, QObject *parent)
    : QObject(parent)
    , m_bundle(std::move(bundle))
    , m_userDefaults(userDefaults)
    , m_keyboardAvoidance(new KeyboardAvoidance(this))
    , m_whatsNew(new WhatsNewPresenter(m_userDefaults, this))
    , m_fontManager(new FontManager(this))
    , m_fontInstaller(new FontInstaller(m_bundle, m_userDefaults, m_fontManager, this))
    , m_fontResolver(std::make_unique<FontResolver>(m_bundle))
    , m_scenes(new Scenes(this))
    , m_storeReview(new StoreReview(m_userDefaults, this))
    , m_urlOpener(new UrlOpener(this))
    , m_mailComposer(new MailComposer(m_urlOpener, this))
    , m_shareTargets(std::make_unique<ShareTargets>())
{
}

Services::~Services() = default;

const QList<FontsPack> &Services::packs() const
{
    // Concurrent first callers wait until one read finishes; if loadPacks throws, the flag stays
    // unset and the next call reads again.
    std::call_once(m_packsRead, [this] { m_packs = loadPacks(m_bundle); });
    return m_packs;
}

void Services::setStoreReview(StoreReview *storeReview)
{
    // An unchanged value emits nothing, so QML bindings are not re-evaluated for nothing.
    if (m_storeReview == storeReview)
        return;
    m_storeReview = storeReview;
    Q_EMIT storeReviewChanged();
}

void Services::setTextViewBackgroundColor(const QColor &color)
{
    if (m_textViewBackgroundColor == color)
        return;
    m_textViewBackgroundColor = color;
    Q_EMIT textViewBackgroundColorChanged();
}

void Services::setUrlOpener(UrlOpener *opener)
{
    // Not owned and not signalled; the opener built in the constructor remains a child of this
    // object.
    m_urlOpener = opener;
    m_mailComposer->setUrlOpener(opener);
}

bool Services::canSendMail() const
{
    return m_mailComposer->canSendMail();
}

void Services::setShareTargets(std::unique_ptr<ShareTargets> targets)
{
    // The previous targets are destroyed here, so a pointer taken earlier from shareTargets() no
    // longer points at live targets.
    m_shareTargets = std::move(targets);
}

QObject *Services::keyboardAvoidanceObject() const
{
    return m_keyboardAvoidance;
}
