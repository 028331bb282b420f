#include "screens/pack/charmap/standinfonts.h"

#include "fonts/fallbackfont.h"

#include <QPromise>
#include <QQuickWindow>
#include <QRunnable>
#include <QThreadPool>
#include <QTimer>

StandInFonts::StandInFonts(QQuickItem *parent)
    : QQuickItem(parent)
{
}

StandInFonts::~StandInFonts()
{
    // A search still running is dropped with its result.
    if (m_finding)
        m_finding->disconnect(this);
}

void StandInFonts::setCharacters(CharacterGridModel *characters)
{
    if (m_characters == characters)
        return;
    // Disconnects the old model so that its contentChanged no longer schedules a search.
    if (m_characters)
        m_characters->disconnect(this);
    m_characters = characters;
    if (m_characters)
        connect(m_characters, &CharacterGridModel::contentChanged, this, &StandInFonts::schedule);
    Q_EMIT charactersChanged();
    schedule();
}

void StandInFonts::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    Q_EMIT fontChanged();
    schedule();
}

void StandInFonts::setSmallFont(const QFont &font)
{
    if (m_smallFont == font)
        return;
    m_smallFont = font;
    Q_EMIT smallFontChanged();
    schedule();
}

void StandInFonts::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        schedule();
}

// Starts after the window's next frame: the grid is drawn first, and a change of
// several properties at once starts one search.
void StandInFonts::schedule()
{
    // Emptying m_pending ends openNext's chain at its next turn, and disconnecting the watcher
    // discards the old search's result.
    m_pending.clear();
    if (m_finding) {
        m_finding->disconnect(this);
        m_finding->deleteLater();
        m_finding = nullptr;
    }
    // m_scheduled keeps a single frameSwapped connection, however many changes arrive before the
    // frame.
    if (m_scheduled || !window() || !m_characters || m_characters->totalCount() == 0)
        return;
    m_scheduled = true;
    // The connection is queued so that start runs on this object's thread, and single-shot so that
    // it removes itself. update makes sure a frame comes.
    connect(window(), &QQuickWindow::frameSwapped, this, &StandInFonts::start,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    window()->update();
}

void StandInFonts::start()
{
    m_scheduled = false;
    // The window or model may have gone between schedule and this frame.
    if (!window() || !m_characters || m_characters->totalCount() == 0)
        return;
    // The shared_ptr keeps the promise alive inside the worker's lambda.
    auto promise = std::make_shared<QPromise<Samples>>();
    m_finding = new QFutureWatcher<Samples>(this);
    connect(m_finding, &QFutureWatcherBase::finished, this, [this] {
        m_pending = m_finding->result();
        m_finding->deleteLater();
        m_finding = nullptr;
        openNext();
    });
    m_finding->setFuture(promise->future());
    QThreadPool::globalInstance()->start(
        [promise, fonts = std::vector{m_font, m_smallFont}, scalars = m_characters->allScalars()] {
            promise->start();
            Samples samples;
            for (const QFont &font : fonts)
                for (const char32_t character : FallbackFont::standInSamples(font, scalars))
                    samples.emplace_back(font, character);
            promise->addResult(std::move(samples));
            promise->finish();
        });
}

void StandInFonts::openNext()
{
    // The chain stops once everything is opened or the window is gone.
    if (m_pending.empty() || !window()) {
        m_pending.clear();
        return;
    }
    const auto [font, character] = m_pending.front();
    m_pending.erase(m_pending.begin());
    // The job opens the font on the thread that renders the window.
    window()->scheduleRenderJob(QRunnable::create([font, character] { FallbackFont::forCharacter(font, character); }),
                                QQuickWindow::NoStage);
    // A zero timeout continues on the next turn of the event loop, letting input and frames in
    // between.
    QTimer::singleShot(0, this, &StandInFonts::openNext);
}
