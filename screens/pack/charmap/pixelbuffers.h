#pragma once

#include <QImage>
#include <QMutex>
#include <QSize>

#include <vector>

// The pixels of cell images, kept when the scene graph lets go of an image and
// given to the next one. A cell scrolled out hands its pixels to the one scrolled
// in, already in memory: freshly allocated pixels are first touched when the image
// is cleared, and that first touch costs more than painting them.
// Without it, a grid's first frame takes 13-20 % more CPU and End 12-36 % more (Unifont, Noto Sans CJK).
class PixelBuffers
{
public:
    // An image of that many pixels whose memory comes from the kept buffers when
    // one is large enough, and goes back to them when the image lets go of it.
    [[nodiscard]] static QImage image(QSize pixels);

    // Sees, once for each larger size asked for, that `count` buffers of at least
    // that many bytes are kept (within half the pool's limit): the missing ones
    // are made on a worker thread, which touches every page of them, started once
    // the frame being drawn is out. The first screenful of a grid leaves buffers
    // as small as its characters' ink, and the next (End, a fling into wider
    // characters) needs larger ones: touching new memory costs more than painting
    // it, in the frame that waits for it. Cheap to call for every cell painted.
    // Without it, End takes 18-25 % more CPU (Unifont, Noto Sans CJK).
    static void stockUp(qsizetype bytes, int count);

    // Sees that `count` buffers of at least `bytes` are kept (within half the
    // pool's limit), ahead of any cell: the grid's first frame then paints into
    // memory already touched.
    static void prepare(qsizetype bytes, int count);

private:
    static void stock(qsizetype bytes, int count, bool oncePerSize);
    static PixelBuffers &instance();
    uchar *take(qsizetype bytes);
    static uchar *allocate(qsizetype capacity);
    static qsizetype capacity(const uchar *data);
    static void release(void *info);

    QMutex m_mutex;
    std::vector<uchar *> m_free;
    qsizetype m_keptBytes = 0;
    qsizetype m_stockedCapacity = 0;
};
