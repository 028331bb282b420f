#pragma once

#include "catalog/fontspack.h"
#include "platform/bundle.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// The bundle's catalogue of packs, read once per run and kept from then on, without
// the licences (packsWithLicences() reads them anew; the licences screen reads
// them in batches on a thread of its own). The reading either
// runs on a thread of its own from loadInBackground() on, so that the window can
// show before a large catalogue is decoded, or on the first call of packs(),
// from whichever thread makes it.
class Catalogue : public QObject
{
    Q_OBJECT
public:
    explicit Catalogue(Bundle bundle, QObject *parent = nullptr);
    ~Catalogue() override;

    [[nodiscard]] const Bundle &bundle() const { return m_bundle; }

    // Starts reading on a thread of its own, once; loaded() follows on this
    // object's thread. Does nothing once reading has started. With
    // holdAfterFirstPacks, the reading stops after the packs that
    // firstPreviewFamilies() waits for, until resumeLoading(): on a machine of
    // few cores it then leaves them to the window's first frame.
    void loadInBackground(bool holdAfterFirstPacks = false);
    void resumeLoading();
    // Whether the packs are read; safe to call from any thread.
    [[nodiscard]] bool isLoaded() const;
    // Whether reading runs in the background and is not finished.
    [[nodiscard]] bool isLoading() const;

    // The packs in catalogue order, each with its licences left empty; empty when
    // the catalogue cannot be read. Waits for a reading under way, or reads now.
    // Safe to call from any thread.
    [[nodiscard]] const QList<FontsPack> &packs() const;

    // The preview font names of the first packs, as many as a first screen shows
    // and more, in catalogue order without repeats. Waits only until those packs
    // are decoded, so a caller has them long before a large catalogue is read
    // (from a catalogue that proves unreadable further on, they name no pack);
    // reads the catalogue here when nothing has started reading it.
    [[nodiscard]] QStringList firstPreviewFamilies() const;

    // The whole catalogue with its licences, read anew.
    [[nodiscard]] QList<FontsPack> packsWithLicences() const;

Q_SIGNALS:
    // The packs are read (see packs()), on whichever thread: emitted once, on this
    // object's thread.
    void loaded();

private:
    void read() const;

    Bundle m_bundle;
    mutable std::mutex m_lock;
    mutable std::condition_variable m_progress;
    mutable bool m_started = false;
    mutable bool m_done = false;
    mutable bool m_holding = false;
    mutable qsizetype m_decoded = 0; // packs decoded so far by the reading under way
    mutable QStringList m_firstFamilies;
    mutable QList<FontsPack> m_packs;
    std::atomic_bool m_stop = false;
    std::thread m_worker;
};
