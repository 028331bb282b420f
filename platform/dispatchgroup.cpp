/*
 * Counts outstanding work under one mutex and hands the notify action to the main queue once the
 * count is zero and an action is set. leave() and notifyOnMain() both end in fireIfEmptyLocked, so
 * the action fires from whichever call finds the group idle. A notify on an idle group fires at
 * once.
 */
#include "platform/dispatchgroup.h"

#include "platform/mainqueue.h"

#include <utility>

std::shared_ptr<DispatchGroup> DispatchGroup::create()
{
    return std::shared_ptr<DispatchGroup>(new DispatchGroup);
}

void DispatchGroup::enter()
{
    std::lock_guard lock(m_mutex);
    ++m_count;
}

bool DispatchGroup::leave()
{
    std::unique_lock lock(m_mutex);
    if (m_count == 0)
        return false;
    --m_count;
    fireIfEmptyLocked(lock);
    return true;
}

void DispatchGroup::notifyOnMain(std::function<void()> action)
{
    std::unique_lock lock(m_mutex);
    m_action = std::move(action);
    fireIfEmptyLocked(lock);
}

int DispatchGroup::outstanding() const
{
    std::lock_guard lock(m_mutex);
    return m_count;
}

void DispatchGroup::fireIfEmptyLocked(std::unique_lock<std::mutex> &lock)
{
    if (m_count != 0 || !m_action)
        return;
    // The action is cleared while the lock is still held, so a concurrent leave cannot post it a
    // second time.
    auto action = std::exchange(m_action, nullptr);
    lock.unlock();
    // The group stays alive until its action has run.
    MainQueue::async([self = shared_from_this(), action = std::move(action)] { action(); });
}
