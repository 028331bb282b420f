#pragma once

#include <functional>

namespace MainQueue {
// Runs fn on a later turn of the main thread's event loop. Safe from any thread.
void async(std::function<void()> fn);
} // namespace MainQueue
