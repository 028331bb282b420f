#include "app/scrivaapp.h"

#include "app/appinfo.h"
#include "app/qmlservices.h"
#include "app/translations.h"
#include "fonts/colouremoji.h"
#include "fonts/interfacefont.h"
#include "platform/quick/firstframe.h"

#include <QGuiApplication>
#include <QIcon>
#include <QQuickStyle>
#include <QQmlComponent>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWindow>

bool ScrivaApp::configure(QGuiApplication &app)
{
    QGuiApplication::setOrganizationName(QStringLiteral("scriva"));
    QGuiApplication::setApplicationName(QStringLiteral("scriva"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Scriva"));
    QGuiApplication::setApplicationVersion(QStringLiteral(SCRIVA_VERSION));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(AppInfo::applicationId));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    installTranslations(app);
    return true;
}

ScrivaApp::ScrivaApp(QGuiApplication &app)
    : m_configured(configure(app))
    , m_bundle(Bundle::main())
    , m_catalogue(m_bundle)
    , m_fontResolver(m_bundle)
    , m_fontInstaller(m_bundle, &m_userDefaults, &m_fontManager)
    , m_remoteCatalogues(&m_userDefaults, &m_fontManager)
    , m_openedFonts(&m_fontResolver)
    , m_storeReview(&m_userDefaults)
    , m_mailComposer(&m_urlOpener)
    , m_whatsNew(&m_userDefaults)
    , m_appDelegate(&m_keyboardAvoidance, &m_whatsNew)
    , m_previewFonts(registerPreviewFonts())
{
    provideService(m_engine, &m_catalogue);
    provideService(m_engine, &m_fontResolver);
    provideService(m_engine, &m_fontInstaller);
    provideService(m_engine, &m_addedFonts);
    provideService(m_engine, &m_remoteCatalogues);
    provideService(m_engine, &m_openedFonts);
    QObject::connect(&m_appDelegate, &AppDelegate::filesOpened, &m_openedFonts, &OpenedFonts::open);
    provideService(m_engine, &m_userDefaults);
    provideService(m_engine, &m_keyboardAvoidance);
    provideService(m_engine, &m_urlOpener);
    provideService(m_engine, &m_mailComposer);
    provideService(m_engine, &m_scenes);
    provideService(m_engine, &m_storeReview);
    provideService(m_engine, &m_shareTargets);
    m_comparison.setFontResolver(&m_fontResolver);
    m_comparison.setPreferences(&m_userDefaults);
    provideService(m_engine, &m_comparison);
}

ScrivaApp::~ScrivaApp()
{
    if (m_previewFonts.joinable())
        m_previewFonts.join();
}

std::thread ScrivaApp::registerPreviewFonts()
{
    // Qt lists the fonts fontconfig knows only once, at its first look: nothing
    // reads fonts before the window's controls are made, after the join in
    // launch(). The catalogue is decoded on a thread of its own, so that a large
    // one does not hold the window back: its cards show once it is read. The
    // fonts handed over here are those of the first cards; any other comes on
    // first use. The reading waits after those cards until the window's first
    // frame.
    m_catalogue.loadInBackground(/*holdAfterFirstPacks=*/true);
    return std::thread([this] {
        // Chosen before any preview font is handed over, so that none can be it;
        // its copies without emoji are made at the first run.
        m_interfaceFont.prepare(InterfaceFont::systemFamily());
        m_fontResolver.registerCatalogueFonts(m_catalogue.firstPreviewFamilies());
    });
}

bool ScrivaApp::launch()
{
    m_appDelegate.finishLaunching();

    // A plain engine: no file selectors (nothing here has variants, and they cost
    // a lookup for every file loaded) and no Qt string tables beyond our own.
    QObject::connect(&m_engine, &QQmlEngine::quit, QCoreApplication::instance(), &QCoreApplication::quit,
                     Qt::QueuedConnection);
    QObject::connect(&m_engine, &QQmlEngine::exit, QCoreApplication::instance(), &QCoreApplication::exit,
                     Qt::QueuedConnection);
    m_engine.addImportPath(QStringLiteral("qrc:/"));
    const QUrl main(QStringLiteral("qrc:/Scriva/app/Main.qml"));
    // The loader starts on the window's files while the preview fonts are
    // handed over; the controls' style, which reads fonts, is set up on this
    // thread once they are.
    QQmlComponent preload(&m_engine);
    preload.loadUrl(main, QQmlComponent::Asynchronous);
    m_previewFonts.join();
    if (const QStringList families = m_interfaceFont.families(); !families.isEmpty()) {
        QFont font = QGuiApplication::font();
        font.setFamilies(families);
        QGuiApplication::setFont(font);
    }
    QQmlComponent component(&m_engine, main);
    m_root.reset(component.createWithInitialProperties({
        {QStringLiteral("appDelegate"), QVariant::fromValue(&m_appDelegate)},
    }));
    if (!m_root) {
        for (const QQmlError &error : component.errors())
            qWarning().noquote() << error.toString();
        return false;
    }
    QQuickWindow *const shown = window();
    if (!shown)
        return false;
    // Everything the window draws lies inside one clip, the window's own bounds,
    // which changes no pixel. Drawn through OpenGL, a batch drawn clipped and one
    // drawn unclipped need shader programs of their own, and on a software
    // rasteriser building those is most of what the first frame costs: with the
    // card list's and the search field's clips inside this one, every batch is
    // drawn clipped and the first screen builds five programs instead of seven.
    shown->contentItem()->setClip(true);
    // The icon, drawn from SVG, is first needed by the desktop's window list, not
    // by the window's first frame.
    FirstFrame::whenShown(shown, [this] {
        QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/data/app.scriva.Scriva.svg")));
        // A second copy of the colour emoji font (a pack's, installed) must not
        // stand in for the full one in every other font's fallback.
        ColourEmoji::keepFullestAtStart();
        // The rest of a large catalogue is read once the window is up (a small
        // one was read whole before it).
        m_catalogue.resumeLoading();
        // The remote catalogues' copies on disk are read, then their servers asked.
        m_remoteCatalogues.start();
        // Fonts that earlier versions kept in the font folder itself go into their
        // packs' folders, on the font manager's threads, once the packs are read.
        const auto moveEarlierFonts = [this] { m_fontInstaller.moveEarlierLayout(m_catalogue.packs()); };
        if (m_catalogue.isLoaded())
            moveEarlierFonts();
        else
            QObject::connect(&m_catalogue, &Catalogue::loaded, &m_fontInstaller, moveEarlierFonts,
                             Qt::SingleShotConnection);
    });
    return true;
}

QQuickWindow *ScrivaApp::window() const
{
    return qobject_cast<QQuickWindow *>(m_root.get());
}
