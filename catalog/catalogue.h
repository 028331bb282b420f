#pragma once

#include "catalog/fontspack.h"
#include "platform/bundle.h"

#include <QList>
#include <QObject>
#include <mutex>

// The bundle's catalogue of packs, read once per run: on the first call of packs(),
// from whichever thread makes it (the preview-font thread at start, or a screen),
// and kept from then on.
class Catalogue : public QObject
{
    Q_OBJECT
public:
    explicit Catalogue(Bundle bundle, QObject *parent = nullptr);

    [[nodiscard]] const Bundle &bundle() const { return m_bundle; }
    // The packs in catalogue order; empty when the catalogue cannot be read.
    // Safe to call from any thread.
    [[nodiscard]] const QList<FontsPack> &packs() const;

private:
    Bundle m_bundle;
    mutable std::once_flag m_read;
    mutable QList<FontsPack> m_packs;
};
