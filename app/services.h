#pragma once

#include "catalog/fontspack.h"
#include "platform/bundle.h"
#include "platform/quick/scenes.h"
#include "platform/quick/storereview.h"

#include <QColor>
#include <QObject>
#include <memory>
#include <mutex>
#include <QtQml/qqmlregistration.h>

class FontInstaller;
class FontManager;
class FontResolver;
class KeyboardAvoidance;
class MailComposer;
class ShareTargets;
class UrlOpener;
class UserDefaults;
class WhatsNewPresenter;

// The application's long-lived services, built once in main() (or by a test) and
// handed to the window as its initial property; screens reach them through it.
class Services : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Services are built by the application")
    Q_PROPERTY(QObject *keyboardAvoidance READ keyboardAvoidanceObject CONSTANT)
    Q_PROPERTY(Scenes *scenes READ scenes CONSTANT)
    Q_PROPERTY(StoreReview *storeReview READ storeReview NOTIFY storeReviewChanged)
    // Background of every multi-line text editor (TextArea); invalid means the
    // style's own. The main screen makes it transparent when it is created.
    Q_PROPERTY(QColor textViewBackgroundColor READ textViewBackgroundColor WRITE setTextViewBackgroundColor NOTIFY
                   textViewBackgroundColorChanged)
public:
    explicit Services(Bundle bundle, UserDefaults *userDefaults, QObject *parent = nullptr);
    ~Services() override;

    [[nodiscard]] const Bundle &bundle() const { return m_bundle; }
    // The bundle's catalogue, read on the first call (from any thread) and kept:
    // the application's font thread reads it before the window is made.
    [[nodiscard]] const QList<FontsPack> &packs() const;
    [[nodiscard]] UserDefaults *userDefaults() const { return m_userDefaults; }
    [[nodiscard]] KeyboardAvoidance *keyboardAvoidance() const { return m_keyboardAvoidance; }
    [[nodiscard]] WhatsNewPresenter *whatsNew() const { return m_whatsNew; }
    void setWhatsNew(WhatsNewPresenter *presenter) { m_whatsNew = presenter; }
    [[nodiscard]] FontManager *fontManager() const { return m_fontManager; }
    [[nodiscard]] FontInstaller *fontInstaller() const { return m_fontInstaller; }
    [[nodiscard]] FontResolver *fontResolver() const { return m_fontResolver.get(); }
    [[nodiscard]] Scenes *scenes() const { return m_scenes; }
    [[nodiscard]] StoreReview *storeReview() const { return m_storeReview; }
    // Replaces the store's rating prompt (tests hand a double); not owned.
    void setStoreReview(StoreReview *storeReview);
    [[nodiscard]] QColor textViewBackgroundColor() const { return m_textViewBackgroundColor; }
    void setTextViewBackgroundColor(const QColor &color);
    // Clipboard and PNG files, for the share sheet; a test hands a double.
    [[nodiscard]] ShareTargets *shareTargets() const { return m_shareTargets.get(); }
    void setShareTargets(std::unique_ptr<ShareTargets> targets);
    // Opens addresses with the desktop's handlers; a test sets a stand-in.
    [[nodiscard]] UrlOpener *urlOpener() const { return m_urlOpener; }
    void setUrlOpener(UrlOpener *opener);
    [[nodiscard]] MailComposer *mailComposer() const { return m_mailComposer; }
    // Whether a mail client is set up to take a mail; asked anew at each call.
    Q_INVOKABLE bool canSendMail() const;

Q_SIGNALS:
    void storeReviewChanged();
    void textViewBackgroundColorChanged();

private:
    [[nodiscard]] QObject *keyboardAvoidanceObject() const;

    Bundle m_bundle;
    mutable std::once_flag m_packsRead;
    mutable QList<FontsPack> m_packs;
    UserDefaults *m_userDefaults = nullptr;
    KeyboardAvoidance *m_keyboardAvoidance = nullptr;
    WhatsNewPresenter *m_whatsNew = nullptr;
    FontManager *m_fontManager = nullptr;
    FontInstaller *m_fontInstaller = nullptr;
    std::unique_ptr<FontResolver> m_fontResolver;
    Scenes *m_scenes = nullptr;
    StoreReview *m_storeReview = nullptr;
    QColor m_textViewBackgroundColor;
    UrlOpener *m_urlOpener = nullptr;
    MailComposer *m_mailComposer = nullptr;
    std::unique_ptr<ShareTargets> m_shareTargets;
};
