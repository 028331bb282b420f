/*
 * Picks a window for the store's review prompt: the key window, else the first one Scenes lists,
 * asking only while the app is foreground-active.
 */
#include "screens/pack/rating.h"

#include "platform/quick/scenes.h"
#include "platform/quick/storereview.h"

#include <QWindow>

void Rating::requestStoreReview(const Scenes &scenes, StoreReview &store)
{
    if (!scenes.isForegroundActive())
        return;
    QWindow *scene = scenes.keyWindow();
    if (!scene) {
        const QList<QWindow *> windows = scenes.windows();
        if (windows.isEmpty())
            return;
        scene = windows.first();
    }
    store.requestReview(scene);
}
