#pragma once

#include <functional>
#include <memory>
#include <mutex>

// Counts outstanding pieces of work. enter() and leave() may be called from any
// thread; the notify action runs once, on the main queue, when every enter has
// been matched by a leave.
class DispatchGroup : public std::enable_shared_from_this<DispatchGroup>
{
public:
    [[nodiscard]] static std::shared_ptr<DispatchGroup> create();

    void enter();
    // Returns false (and changes nothing) when the group has no outstanding entry.
    bool leave();
    void notifyOnMain(std::function<void()> action);

    [[nodiscard]] int outstanding() const;

private:
    DispatchGroup() = default;
    void fireIfEmptyLocked(std::unique_lock<std::mutex> &lock);

    mutable std::mutex m_mutex;
    int m_count = 0;
    std::function<void()> m_action;
};
