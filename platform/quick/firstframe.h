#pragma once

#include <QQuickWindow>

#include <functional>

namespace FirstFrame {

// Runs fn on the main thread once window has put a frame on screen (one is asked
// for), for work that the window's first look does not need. fn is dropped,
// unrun, if the window goes away first.
void whenShown(QQuickWindow *window, std::function<void()> fn);

} // namespace FirstFrame
