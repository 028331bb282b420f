/*
 * Implements a process-wide gate: close() and open() flip one flag under a mutex, and wait()
 * blocks on the condition variable until the flag is clear.
 */
#include "app/fontsbeforetypes.h"

#include <condition_variable>
#include <mutex>

namespace {

std::mutex gateMutex;
std::condition_variable gateOpened;
// Starts open, so wait() returns at once until close() is called.
bool gateClosed = false;

} // namespace

namespace FontsBeforeTypes {

void close()
{
    const std::lock_guard lock(gateMutex);
    gateClosed = true;
}

void open()
{
    {
        const std::lock_guard lock(gateMutex);
        gateClosed = false;
    }
    gateOpened.notify_all();
}

void wait()
{
    std::unique_lock lock(gateMutex);
    gateOpened.wait(lock, [] { return !gateClosed; });
}

} // namespace FontsBeforeTypes
