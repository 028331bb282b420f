#include "catalog/catalogue.h"

namespace {
// Preview names collected while reading, for firstPreviewFamilies(): as many packs
// as a first screen can show, and more.
constexpr qsizetype kFirstPacks = 64;
} // namespace

Catalogue::Catalogue(Bundle bundle, QObject *parent)
    : QObject(parent)
    , m_bundle(std::move(bundle))
{
}

Catalogue::~Catalogue()
{
    m_stop = true;
    resumeLoading();
    if (m_worker.joinable())
        m_worker.join();
}

void Catalogue::loadInBackground(bool holdAfterFirstPacks)
{
    {
        const std::lock_guard lock(m_lock);
        if (m_started)
            return;
        m_started = true;
        m_holding = holdAfterFirstPacks;
    }
    m_worker = std::thread([this] { read(); });
}

void Catalogue::resumeLoading()
{
    const std::lock_guard lock(m_lock);
    m_holding = false;
    m_progress.notify_all();
}

bool Catalogue::isLoaded() const
{
    const std::lock_guard lock(m_lock);
    return m_done;
}

bool Catalogue::isLoading() const
{
    const std::lock_guard lock(m_lock);
    return m_started && !m_done;
}

void Catalogue::read() const
{
    // Texts that recur from pack to pack (colours, preview texts, extensions, font
    // and file names) come shared from the decoding.
    QList<FontsPack> packs;
    const bool read = readPacks(m_bundle, PackFields::WithoutLicences, [&](FontsPack &&pack) {
        if (m_stop)
            return false;
        if (packs.size() < kFirstPacks) {
            std::unique_lock lock(m_lock);
            if (!m_firstFamilies.contains(pack.previewTextFamilyName))
                m_firstFamilies.append(pack.previewTextFamilyName);
            m_decoded = packs.size() + 1;
            m_progress.notify_all();
            if (m_decoded == kFirstPacks)
                m_progress.wait(lock, [this] { return !m_holding; });
        }
        packs.append(std::move(pack));
        return true;
    });
    if (!read)
        packs.clear();
    packs.squeeze();
    {
        const std::lock_guard lock(m_lock);
        m_packs = std::move(packs);
        m_done = true;
        m_progress.notify_all();
    }
    QMetaObject::invokeMethod(const_cast<Catalogue *>(this), &Catalogue::loaded, Qt::QueuedConnection);
}

const QList<FontsPack> &Catalogue::packs() const
{
    std::unique_lock lock(m_lock);
    if (!m_started) {
        m_started = true;
        lock.unlock();
        read();
        lock.lock();
    }
    // Whoever needs every pack now ends a hold.
    m_holding = false;
    m_progress.notify_all();
    m_progress.wait(lock, [this] { return m_done; });
    return m_packs;
}

QStringList Catalogue::firstPreviewFamilies() const
{
    std::unique_lock lock(m_lock);
    if (!m_started) {
        lock.unlock();
        (void)packs();
        lock.lock();
    }
    m_progress.wait(lock, [this] { return m_done || m_decoded >= kFirstPacks; });
    // A catalogue found unreadable has no packs, and so no preview fonts.
    if (m_done && m_packs.isEmpty())
        return {};
    return m_firstFamilies;
}

QList<FontsPack> Catalogue::packsWithLicences() const
{
    return loadPacks(m_bundle, PackFields::All);
}
