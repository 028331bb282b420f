#include "screens/settings/feedbackmail.h"

#include "platform/quick/firstframe.h"

#include <QQuickItem>
#include <QThread>

FeedbackMail::FeedbackMail(QObject *parent)
    : QObject(parent)
{
}

FeedbackMail::~FeedbackMail()
{
    // The probe reads the composer, which outlives the screens.
    if (m_probe)
        m_probe->wait();
}

void FeedbackMail::setComposer(MailComposer *composer)
{
    if (m_composer == composer)
        return;
    m_composer = composer;
    Q_EMIT composerChanged();
}

void FeedbackMail::componentComplete()
{
    auto *item = qobject_cast<QQuickItem *>(parent());
    if (QQuickWindow *window = item ? item->window() : nullptr) {
        // Whatever asks before then (the window turning active, say) waits too.
        m_waitingForFirstFrame = true;
        FirstFrame::whenShown(window, [self = QPointer(this)] {
            if (!self)
                return;
            self->m_waitingForFirstFrame = false;
            self->refresh();
        });
    } else {
        refresh();
    }
}

void FeedbackMail::refresh()
{
    if (!m_composer || m_waitingForFirstFrame)
        return;
    if (m_probe && m_probe->isRunning()) {
        m_askAgain = true;
        return;
    }
    if (m_probe)
        m_probe->wait();
    m_probe.reset(QThread::create([this, composer = m_composer.data()] {
        const bool canSend = composer->canSendMail();
        QMetaObject::invokeMethod(this, [this, canSend] {
            setCanSendMail(canSend);
            if (std::exchange(m_askAgain, false))
                refresh();
        }, Qt::QueuedConnection);
    }));
    m_probe->start();
}

void FeedbackMail::setCanSendMail(bool canSend)
{
    if (m_canSendMail == canSend)
        return;
    m_canSendMail = canSend;
    Q_EMIT canSendMailChanged();
}

void FeedbackMail::setShowingMailView(bool show)
{
    if (show == isShowingMailView())
        return;
    if (show) {
        // The sheet can only be opened while mail can be sent; it can always close.
        if (m_canSendMail)
            setStatus(Status::Composing);
    } else {
        setStatus(Status::Cancelled);
    }
}

void FeedbackMail::finish(MailComposer::Result result, const QString &error)
{
    switch (result) {
    case MailComposer::Sent:
        return setStatus(Status::Sent);
    case MailComposer::Saved:
        return setStatus(Status::Saved);
    case MailComposer::Cancelled:
        return setStatus(Status::Cancelled);
    case MailComposer::Failed:
        return setStatus(Status::Failed, error);
    }
}

void FeedbackMail::setStatus(Status status, const QString &error)
{
    if (m_status == status && m_error == error)
        return;
    m_status = status;
    m_error = error;
    Q_EMIT statusChanged();
}
