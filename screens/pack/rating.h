#pragma once

class Scenes;
class StoreReview;

// Asks the store for its rating prompt after the user has done something worth
// rating. Keeps no record of its own: every call makes one request, and the
// store decides whether a prompt shows.
class Rating
{
public:
    Rating() = delete;

    // Requests a review in the key window (else the first visible one) while the
    // app is foreground-active; otherwise does nothing.
    static void requestStoreReview(const Scenes &scenes, StoreReview &store);
};
