#pragma once

#include "screens/main/packlistmodel.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class Catalogue;
class FontInstaller;
class FontResolver;

// State of the main screen: the selected tab, the settings sheet's flag and the
// catalogue's cards, made once when the screen is made.
class ContentViewModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Catalogue *catalogue READ catalogue WRITE setCatalogue NOTIFY catalogueChanged REQUIRED)
    // Draws each card's preview in its own font; without one, the default font.
    Q_PROPERTY(FontResolver *fontResolver READ fontResolver WRITE setFontResolver NOTIFY fontResolverChanged)
    // Tells the cards what of each pack is in place, on screen and to a screen
    // reader; a card follows each install and removal of its pack.
    Q_PROPERTY(FontInstaller *installer READ installer WRITE setInstaller NOTIFY installerChanged)
    // Whether the catalogue is still being read: until then the list has no cards.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(PackListModel *packs READ packs NOTIFY packsChanged)
    Q_PROPERTY(int selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(bool showSettingsView READ showSettingsView WRITE setShowSettingsView NOTIFY showSettingsViewChanged)
public:
    enum Tab { CatalogueTab = 0, ComposerTab = 1 };
    Q_ENUM(Tab)

    explicit ContentViewModel(QObject *parent = nullptr);

    [[nodiscard]] Catalogue *catalogue() const { return m_catalogue; }
    void setCatalogue(Catalogue *catalogue);
    [[nodiscard]] FontResolver *fontResolver() const { return m_fontResolver; }
    void setFontResolver(FontResolver *fontResolver);
    [[nodiscard]] FontInstaller *installer() const { return m_installer; }
    void setInstaller(FontInstaller *installer);
    [[nodiscard]] PackListModel *packs() const { return m_packs; }
    [[nodiscard]] bool loading() const { return m_loading; }

    [[nodiscard]] int selection() const { return m_selection; }
    void setSelection(int selection);
    [[nodiscard]] bool showSettingsView() const { return m_showSettingsView; }
    void setShowSettingsView(bool show);

    Q_INVOKABLE void toggleSettingsView() { setShowSettingsView(!m_showSettingsView); }

    void classBegin() override {}
    // Makes the cards: at once when the catalogue is read or nothing reads it
    // yet (it is read here), otherwise once the reading under way ends.
    void componentComplete() override;

Q_SIGNALS:
    void catalogueChanged();
    void fontResolverChanged();
    void installerChanged();
    void loadingChanged();
    void packsChanged();
    void selectionChanged();
    void showSettingsViewChanged();

private:
    QPointer<Catalogue> m_catalogue;
    QPointer<FontResolver> m_fontResolver;
    QPointer<FontInstaller> m_installer;
    bool m_loading = false;
    PackListModel *m_packs = nullptr;
    int m_selection = CatalogueTab;
    bool m_showSettingsView = false;
};
