#include "app/services.h"

#include "app/whatsnewpresenter.h"
#include "platform/keyboardavoidance.h"
#include "platform/userdefaults.h"

Services::Services(Bundle bundle, UserDefaults *userDefaults, QObject *parent)
    : QObject(parent)
    , m_bundle(std::move(bundle))
    , m_userDefaults(userDefaults)
    , m_keyboardAvoidance(new KeyboardAvoidance(this))
    , m_whatsNew(new WhatsNewPresenter(this))
{
}

Services::~Services() = default;

QObject *Services::keyboardAvoidanceObject() const
{
    return m_keyboardAvoidance;
}
