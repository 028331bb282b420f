#include "platform/quick/firstframe.h"

namespace {

// One per window, as its child: remembers that a frame has been swapped. Frames
// may be swapped on the render thread; the watcher hears of them on the main one.
class FrameWatcher : public QObject
{
    Q_OBJECT
public:
    explicit FrameWatcher(QQuickWindow *window)
        : QObject(window)
    {
        setObjectName(QStringLiteral("scriva.firstFrameWatcher"));
        m_connection = connect(window, &QQuickWindow::frameSwapped, this, &FrameWatcher::onFrameSwapped,
                               Qt::QueuedConnection);
        // Someone is waiting: make sure a frame comes even if the window has
        // already drawn and nothing changes in it.
        window->update();
    }

    static FrameWatcher *of(QQuickWindow *window)
    {
        if (auto *watcher = window->findChild<FrameWatcher *>(QStringLiteral("scriva.firstFrameWatcher"),
                                                              Qt::FindDirectChildrenOnly))
            return watcher;
        return new FrameWatcher(window);
    }

    [[nodiscard]] bool isShown() const { return m_shown; }

Q_SIGNALS:
    void shown();

private:
    void onFrameSwapped()
    {
        disconnect(m_connection);
        m_shown = true;
        Q_EMIT shown();
    }

    QMetaObject::Connection m_connection;
    bool m_shown = false;
};

} // namespace

FirstFrame::FirstFrame(QObject *parent)
    : QObject(parent)
{
}

void FirstFrame::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    Q_EMIT windowChanged();
    if (!window)
        return;
    QPointer<FirstFrame> self(this);
    whenShown(window, [self, window] {
        if (!self || self->m_window != window || self->m_shown)
            return;
        self->m_shown = true;
        Q_EMIT self->shownChanged();
    });
}

void FirstFrame::whenShown(QQuickWindow *window, std::function<void()> fn)
{
    if (!window || !fn)
        return;
    FrameWatcher *watcher = FrameWatcher::of(window);
    if (watcher->isShown()) {
        fn();
        return;
    }
    connect(watcher, &FrameWatcher::shown, watcher, std::move(fn), Qt::SingleShotConnection);
}

#include "firstframe.moc"
