#pragma once

#include <QImage>
#include <QRectF>

class QQuickWindow;

// What the window shows inside bounds (logical pixels, window coordinates), at the
// window's device pixel ratio: a square of 300 points on a 2x screen gives 600x600
// pixels. The part of bounds outside the window is left out; empty bounds or no
// window give a null image. Renders the window's current scene synchronously, so
// take it before a sheet covers what it should show.
[[nodiscard]] QImage snapshotImage(const QRectF &bounds, QQuickWindow *window);
