/*
 * Hands out ARGB32 premultiplied QImages whose pixel memory comes from a process-wide pool of
 * malloc'd blocks, each with a header in front that records its capacity. image takes the smallest
 * kept block that fits, or allocates a new rounded one. The image's cleanup callback, release,
 * returns the block to the pool while the pool stays within its byte limit, and frees it
 * otherwise. stockUp and prepare both go through stock, which counts the fitting kept blocks under
 * the mutex and has a worker thread allocate, zero and release the missing ones.
 */
#include "screens/pack/charmap/pixelbuffers.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Each buffer holds its capacity in front of the pixels.
constexpr qsizetype kHeader = 64; // keeps the pixels aligned as malloc's own
// Images above 1 MiB bypass the pool. At most 8 MiB of free blocks are kept, and stock fills only
// up to half of that.
constexpr qsizetype kLargest = 1 << 20;
constexpr qsizetype kKeptBytes = 8 << 20;

// Rounded up, so that a buffer fits the next characters too.
qsizetype rounded(qsizetype bytes)
{
    // Rounds up to a multiple of 16384: 10000 gives 16384, 16384 stays 16384, and 16385 gives
    // 32768.
    return (bytes + 16383) & ~qsizetype(16383);
}

} // namespace
QImage PixelBuffers::image(QSize pixels)
{
    // Rows are packed at four bytes a pixel: 100×50 pixels gives 400 bytes a line and 20000 bytes,
    // served by a block of capacity 32768.
    const qsizetype bytesPerLine = qsizetype(pixels.width()) * 4;
    const qsizetype bytes = bytesPerLine * pixels.height();
    // Empty or oversized images, and a failed allocation below, fall back to a QImage that owns
    // its own memory.
    if (bytes <= 0 || bytes > kLargest)
        return QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    uchar *data = instance().take(bytes);
    if (!data)
        return QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    // The image wraps the block without copying it, and release gets the block back as its info
    // argument.
    return QImage(data, pixels.width(), pixels.height(), bytesPerLine, QImage::Format_ARGB32_Premultiplied,
                  &PixelBuffers::release, data);
}

void PixelBuffers::stockUp(qsizetype bytes, int count)
{
    stock(bytes, count, true);
}

void PixelBuffers::prepare(qsizetype bytes, int count)
{
    stock(bytes, count, false);
}

void PixelBuffers::stock(qsizetype bytes, int count, bool oncePerSize)
{
    if (bytes <= 0 || bytes > kLargest || count <= 0)
        return;
    // The size is rounded the way allocate will round it, so that the kept blocks are compared
    // against the capacity they would really have.
    const qsizetype capacity = rounded(bytes);
    PixelBuffers &buffers = instance();
    int missing = 0;
    {
        const QMutexLocker lock(&buffers.m_mutex);
        // For stockUp, only a rounded size larger than any stocked before goes further, so calling
        // it for every cell costs a lock and a compare.
        if (oncePerSize) {
            if (capacity <= buffers.m_stockedCapacity)
                return;
            buffers.m_stockedCapacity = capacity;
        }
        const auto kept = std::count_if(buffers.m_free.begin(), buffers.m_free.end(),
                                        [&](const uchar *data) { return PixelBuffers::capacity(data) >= capacity; });
        // The shortfall is capped so that new blocks keep the pool within half its limit. With 1
        // MiB kept and capacity 32768, at most (4 MiB − 1 MiB) / 32768 = 96 are added. A negative
        // value ends the call.
        missing = int(std::min<qsizetype>(count - kept, (kKeptBytes / 2 - buffers.m_keptBytes) / capacity));
    }
    if (missing <= 0)
        return;
    // Queued to the main thread, which is drawing this frame or waiting for it.
    QMetaObject::invokeMethod(qApp, [capacity, missing] {
        QThreadPool::globalInstance()->start([capacity, missing] {
            for (int i = 0; i < missing; ++i) {
                uchar *data = allocate(capacity);
                if (!data)
                    return;
                // Zeroing touches every page, so painting later finds them already in memory.
                // release then files the block, or frees it if the pool has filled meanwhile.
                std::memset(data, 0, size_t(capacity));
                release(data);
            }
        });
    }, Qt::QueuedConnection);
}

// Never destroyed: an image may let go of its pixels while the process exits.
PixelBuffers &PixelBuffers::instance()
{
    static auto *buffers = new PixelBuffers;
    return *buffers;
}

uchar *PixelBuffers::take(qsizetype bytes)
{
    {
        const QMutexLocker lock(&m_mutex);
        // The smallest kept buffer that is large enough.
        auto best = m_free.end();
        // Best fit by linear scan. The allocation for a miss happens after the lock is dropped.
        for (auto it = m_free.begin(); it != m_free.end(); ++it)
            if (capacity(*it) >= bytes && (best == m_free.end() || capacity(*it) < capacity(*best)))
                best = it;
        if (best != m_free.end()) {
            uchar *data = *best;
            m_keptBytes -= capacity(data);
            m_free.erase(best);
            return data;
        }
    }
    return allocate(rounded(bytes));
}

uchar *PixelBuffers::allocate(qsizetype capacity)
{
    // Layout: kHeader bytes holding the capacity, then the pixels. The returned pointer is past
    // the header, so freeing it must step back by kHeader.
    auto *block = static_cast<uchar *>(std::malloc(size_t(kHeader + capacity)));
    if (!block)
        return nullptr;
    std::memcpy(block, &capacity, sizeof capacity);
    return block + kHeader;
}

qsizetype PixelBuffers::capacity(const uchar *data)
{
    qsizetype value = 0;
    std::memcpy(&value, data - kHeader, sizeof value);
    return value;
}

void PixelBuffers::release(void *info)
{
    auto *data = static_cast<uchar *>(info);
    PixelBuffers &buffers = instance();
    {
        const QMutexLocker lock(&buffers.m_mutex);
        // A block is kept only if the total stays within 8 MiB; otherwise it is freed outside the
        // lock.
        if (buffers.m_keptBytes + capacity(data) <= kKeptBytes) {
            buffers.m_keptBytes += capacity(data);
            buffers.m_free.push_back(data);
            return;
        }
    }
    std::free(data - kHeader);
}
