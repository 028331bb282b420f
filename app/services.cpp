#include "app/services.h"

#include "app/whatsnewpresenter.h"
#include "install/fontinstaller.h"
#include "platform/fontmanager.h"
#include "platform/fontresolver.h"
#include "platform/keyboardavoidance.h"
#include "platform/userdefaults.h"

Services::Services(Bundle bundle, UserDefaults *userDefaults, QObject *parent)
    : QObject(parent)
    , m_bundle(std::move(bundle))
    , m_userDefaults(userDefaults)
    , m_keyboardAvoidance(new KeyboardAvoidance(this))
    , m_whatsNew(new WhatsNewPresenter(this))
    , m_fontManager(new FontManager(this))
    , m_fontInstaller(new FontInstaller(m_bundle, m_userDefaults, m_fontManager, this))
    , m_fontResolver(std::make_unique<FontResolver>(m_bundle))
{
}

Services::~Services() = default;

QObject *Services::keyboardAvoidanceObject() const
{
    return m_keyboardAvoidance;
}
