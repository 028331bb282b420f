/*
 * Holds the main screen's state and builds the pack list once, in componentComplete(). The setters
 * store their value and notify; setInstaller() also passes the installer to the pack list once it
 * exists.
 */
#include "screens/main/contentviewmodel.h"

#include "catalog/catalogue.h"
#include "install/fontinstaller.h"
#include "fonts/fontresolver.h"

ContentViewModel::ContentViewModel(QObject *parent)
    : QObject(parent)
{
}

void ContentViewModel::setCatalogue(Catalogue *catalogue)
{
    if (m_catalogue == catalogue)
        return;
    m_catalogue = catalogue;
    Q_EMIT catalogueChanged();
}

void ContentViewModel::setFontResolver(FontResolver *fontResolver)
{
    if (m_fontResolver == fontResolver)
        return;
    m_fontResolver = fontResolver;
    Q_EMIT fontResolverChanged();
}

void ContentViewModel::setInstaller(FontInstaller *installer)
{
    if (m_installer == installer)
        return;
    m_installer = installer;
    if (m_packs)
        m_packs->setInstaller(installer);
    Q_EMIT installerChanged();
}

void ContentViewModel::setSelection(int selection)
{
    if (m_selection == selection)
        return;
    m_selection = selection;
    Q_EMIT selectionChanged();
}

void ContentViewModel::setShowSettingsView(bool show)
{
    if (m_showSettingsView == show)
        return;
    m_showSettingsView = show;
    Q_EMIT showSettingsViewChanged();
}

void ContentViewModel::componentComplete()
{
    // While the catalogue is still loading, the list starts with no packs and is filled when
    // loading ends. Without a catalogue, it stays empty.
    const bool waiting = m_catalogue && m_catalogue->isLoading();
    m_packs = new PackListModel(m_catalogue && !waiting ? m_catalogue->packs() : QList<FontsPack>{}, m_fontResolver, this);
    m_packs->setInstaller(m_installer);
    if (waiting) {
        // The end of the reading reaches this thread through its event loop, so
        // it cannot pass before this connection.
        m_loading = true;
        connect(m_catalogue, &Catalogue::loaded, this, [this] {
            // Only the first loaded signal fills the list; any later one is ignored.
            if (!m_loading)
                return;
            m_packs->setPacks(m_catalogue->packs());
            m_loading = false;
            Q_EMIT loadingChanged();
        });
    }
    // packsChanged is sent once, since m_packs is made only here.
    Q_EMIT packsChanged();
}
