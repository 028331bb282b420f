#pragma once

#include "catalog/fontspack.h"
#include "install/fontinstaller.h"
#include "screens/pack/previewlistmodel.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class AddedFonts;
class AddedInstallOutcome;
class FontResolver;
class OpenedFonts;
class Scenes;
class StoreReview;
class UserDefaults;

// State of a pack's detail screen: the two preview preferences shared by every
// pack (kept in the user defaults and followed while they change elsewhere), the
// preview rows, the navigation bar's trailing item, whether the pack is installed,
// partly installed or not, and what became of the last install or removal started
// from this screen.
//
// Given the opened files in place of a pack, the screen shows them as a pack of
// their own, "Opened files": a row per face with its verdict, the reading's
// progress, and installs through the added fonts (a face, a family, or every face
// that can be installed).
class DetailViewModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(FontInstaller *installer READ installer WRITE setInstaller NOTIFY servicesChanged REQUIRED)
    // Holds the two preview preferences.
    Q_PROPERTY(UserDefaults *preferences READ preferences WRITE setPreferences NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(FontResolver *fontResolver READ fontResolver WRITE setFontResolver NOTIFY servicesChanged)
    // An install asks the store for its rating prompt in the scene's key window.
    Q_PROPERTY(StoreReview *storeReview READ storeReview WRITE setStoreReview NOTIFY servicesChanged)
    Q_PROPERTY(Scenes *scenes READ scenes WRITE setScenes NOTIFY servicesChanged)
    // The FontsPack shown, as the main screen's PackListModel hands it over.
    Q_PROPERTY(QVariant pack READ packValue WRITE setPack NOTIFY packChanged REQUIRED)
    // The files the user opened, shown in place of the pack; null for a pack.
    Q_PROPERTY(OpenedFonts *openedFonts READ openedFonts WRITE setOpenedFonts NOTIFY openedFontsChanged)
    Q_PROPERTY(bool showsOpenedFonts READ showsOpenedFonts NOTIFY openedFontsChanged)
    // Installs opened files.
    Q_PROPERTY(AddedFonts *addedFonts READ addedFonts WRITE setAddedFonts NOTIFY servicesChanged)
    // While opened files are read: how far, in a line ("Reading 12 of 1,000 files"); else empty.
    Q_PROPERTY(QString readingText READ readingText NOTIFY readingChanged)
    // Nothing was found in what was opened, and nothing more is being read.
    Q_PROPERTY(bool nothingOpened READ nothingOpened NOTIFY readingChanged)
    Q_PROPERTY(QString title READ title NOTIFY packChanged)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY packChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY packChanged)
    Q_PROPERTY(PreviewListModel *rows READ rows CONSTANT)
    Q_PROPERTY(double fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(QString fontTextExample READ fontTextExample WRITE setFontTextExample NOTIFY fontTextExampleChanged)
    Q_PROPERTY(TrailingItem trailingItem READ trailingItem NOTIFY trailingItemChanged)
    Q_PROPERTY(InstallStatus installStatus READ installStatus NOTIFY installStatusChanged)
    // One line saying where the install stands, for the screen and screen readers.
    Q_PROPERTY(QString statusText READ statusText NOTIFY installStatusChanged)
    // Why it failed: each file that failed and its reason, or why the pack is not
    // remembered. Empty otherwise.
    Q_PROPERTY(QString failureText READ failureText NOTIFY installStatusChanged)
    // What is in place of the pack, as the installer answers it on each
    // appearance and after each install or removal.
    Q_PROPERTY(FontInstaller::PackState packState READ packState NOTIFY packStateChanged)
    // What is in place, said in a line: every font, or how many of them for a
    // partly installed pack. Empty for a pack not installed.
    Q_PROPERTY(QString stateText READ stateText NOTIFY packStateChanged)
    // Something of the pack is in place and nothing runs for it.
    Q_PROPERTY(bool canRemove READ canRemove NOTIFY packStateChanged)
    // The removal's confirmation: its title names the pack, its text the number of fonts.
    Q_PROPERTY(QString removeTitle READ removeTitle NOTIFY packChanged)
    Q_PROPERTY(QString removeText READ removeText NOTIFY packChanged)
public:
    enum class TrailingItem { None, InstallButton, InstalledLabel };
    Q_ENUM(TrailingItem)
    // Idle: no install started here (the trailing item follows the stored flag).
    enum class InstallStatus {
        Idle,
        Installing,
        Installed,
        NotInstalled,
        NotRemembered,
        Removing,
        Removed,
        NotRemoved,
        RemoveNotRemembered
    };
    Q_ENUM(InstallStatus)

    static inline const QString fontSizeKey = QStringLiteral("fontSize");
    static inline const QString fontTextExampleKey = QStringLiteral("fontTextExample");
    static constexpr double defaultFontSize = 40.0;

    explicit DetailViewModel(QObject *parent = nullptr);

    [[nodiscard]] FontInstaller *installer() const { return m_installer; }
    void setInstaller(FontInstaller *installer);
    [[nodiscard]] UserDefaults *preferences() const { return m_preferences; }
    void setPreferences(UserDefaults *preferences);
    [[nodiscard]] FontResolver *fontResolver() const { return m_fontResolver; }
    void setFontResolver(FontResolver *fontResolver);
    [[nodiscard]] StoreReview *storeReview() const { return m_storeReview; }
    void setStoreReview(StoreReview *storeReview);
    [[nodiscard]] Scenes *scenes() const { return m_scenes; }
    void setScenes(Scenes *scenes);
    [[nodiscard]] const FontsPack &pack() const { return m_pack; }
    [[nodiscard]] QVariant packValue() const { return QVariant::fromValue(m_pack); }
    void setPack(const QVariant &pack);
    [[nodiscard]] OpenedFonts *openedFonts() const { return m_openedFonts; }
    void setOpenedFonts(OpenedFonts *opened);
    [[nodiscard]] bool showsOpenedFonts() const { return m_openedFonts != nullptr; }
    [[nodiscard]] AddedFonts *addedFonts() const { return m_addedFonts; }
    void setAddedFonts(AddedFonts *addedFonts);
    [[nodiscard]] QString readingText() const;
    [[nodiscard]] bool nothingOpened() const;

    [[nodiscard]] QString title() const;
    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] QColor backgroundColor() const;
    [[nodiscard]] PreviewListModel *rows() const { return m_rows; }

    [[nodiscard]] double fontSize() const;
    void setFontSize(double size);
    [[nodiscard]] QString fontTextExample() const;
    void setFontTextExample(const QString &text);

    [[nodiscard]] TrailingItem trailingItem() const { return m_trailingItem; }
    [[nodiscard]] InstallStatus installStatus() const { return m_installStatus; }
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString failureText() const { return m_failureText; }
    [[nodiscard]] FontInstaller::PackState packState() const;
    [[nodiscard]] QString stateText() const;
    [[nodiscard]] bool canRemove() const;
    [[nodiscard]] QString removeTitle() const;
    [[nodiscard]] QString removeText() const;

    // The screen comes into view: the trailing item follows the stored flag.
    Q_INVOKABLE void appear();
    // Starts installing the pack, shows it installed at once and asks for a rating;
    // the outcome then shows what became of it. Does nothing while the pack is
    // being installed.
    Q_INVOKABLE void install();
    // Starts removing the pack (the screen has asked the user first); the outcome
    // then shows what became of it. Does nothing while the pack is being installed
    // or removed.
    Q_INVOKABLE void remove();
    // Starts the last install or removal again.
    Q_INVOKABLE void tryAgain();
    // Opened files: installs one face's file, or every installable face of a family.
    Q_INVOKABLE void installOpenedFace(const QString &filePath, int faceIndex);
    Q_INVOKABLE void installOpenedFamily(const QString &family);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void servicesChanged();
    void packChanged();
    void fontSizeChanged();
    void fontTextExampleChanged();
    void trailingItemChanged();
    void installStatusChanged();
    void packStateChanged();
    void openedFontsChanged();
    void readingChanged();

private:
    void setTrailingItem(TrailingItem item);
    void preferenceChanged(const QString &key);
    void installFinished(const InstallOutcome &outcome);
    void removeFinished(const RemoveOutcome &outcome);
    void setInstallStatus(InstallStatus status, const QString &failureText = {});
    // The installer's state of the pack changed, or its install or removal ended.
    void refreshPackState();
    [[nodiscard]] qsizetype filesInPlace() const;
    [[nodiscard]] bool isBusy() const;
    static QString failureLines(const QList<InstallOutcome::FileFailure> &failures);
    // Installs these opened faces ({path, faceIndex} maps) through the added fonts.
    void installOpened(const QVariantList &faces);
    void addedInstallFinished(const AddedInstallOutcome &outcome);
    [[nodiscard]] bool canInstallOpened() const;

    QPointer<FontInstaller> m_installer;
    QPointer<UserDefaults> m_preferences;
    QPointer<FontResolver> m_fontResolver;
    QPointer<StoreReview> m_storeReview;
    QPointer<Scenes> m_scenes;
    QPointer<OpenedFonts> m_openedFonts;
    QPointer<AddedFonts> m_addedFonts;
    int m_addedRequest = 0; // the install of opened files under way, 0 for none
    QVariantList m_lastOpenedInstall;
    FontsPack m_pack;
    PreviewListModel *m_rows;
    TrailingItem m_trailingItem = TrailingItem::None;
    InstallStatus m_installStatus = InstallStatus::Idle;
    QString m_failureText;
    bool m_lastActionWasRemove = false;
};
