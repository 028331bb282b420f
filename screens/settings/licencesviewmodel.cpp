#include "screens/settings/licencesviewmodel.h"

#include "catalog/catalogue.h"

#include <QRegularExpression>
#include <QThreadPool>
#include <atomic>
#include <mutex>

QString licenceBlock(const QString &name, const QString &licence)
{
    return name + QStringLiteral(":\n\n") + licence + QStringLiteral("\n\n------------------------\n\n");
}

QString licencesText(const QList<FontsPack> &packs)
{
    QString text;
    for (const FontsPack &pack : packs) {
        for (const CustomFont &font : pack.fonts)
            text += licenceBlock(font.name, font.license);
    }
    return text;
}

namespace {

bool startsOwnLine(QStringView line)
{
    if (line.isEmpty() || line.front().isSpace())
        return true;
    static const QRegularExpression item(QStringLiteral(R"(^(?:[-*\x{2022}]\s|\(?[0-9a-zA-Z]{1,3}[.)]\s|-{3,}|={3,}))"));
    return item.match(line.toString()).hasMatch();
}

bool endsOwnLine(QStringView line)
{
    return line.trimmed().isEmpty() || line.trimmed().endsWith(u':') || line.trimmed().startsWith(u"---")
        || line.trimmed().startsWith(u"===");
}

} // namespace

QString reflowedForReading(const QString &text)
{
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines.at(i);
        if (i == 0) {
            out += line;
            continue;
        }
        if (endsOwnLine(lines.at(i - 1)) || startsOwnLine(line)) {
            out += u'\n';
            out += line;
        } else {
            while (out.endsWith(u' '))
                out.chop(1);
            out += u' ';
            out += line;
        }
    }
    return out;
}

namespace {
// Rows handed to the screen at once at first (a screen's worth and more), then in
// larger batches, so that few events carry a large catalogue.
constexpr qsizetype kFirstBatch = 16;
constexpr qsizetype kBatch = 4096;
} // namespace

// One reading of the catalogue, shared by the model and its worker: the model
// lets go of it (and asks it to stop) when it reads anew or is destroyed.
struct LicencesViewModel::Reading : std::enable_shared_from_this<LicencesViewModel::Reading>
{
    std::mutex lock;
    LicencesViewModel *model = nullptr; // guarded by lock; null once the model has let go
    std::atomic_bool stop = false;

    // Hands rows to the model on its thread, if it still wants them.
    void post(QList<Row> &&rows, bool last, bool readable)
    {
        const std::lock_guard guard(lock);
        if (!model)
            return;
        // Queued to the model: dropped with it if it goes before the call runs.
        // The call keeps this reading, so that no later one can be taken for it.
        QMetaObject::invokeMethod(
            model,
            [model = model, reading = shared_from_this(), rows = std::move(rows), last, readable]() mutable {
                model->received(reading.get(), std::move(rows), last, readable);
            },
            Qt::QueuedConnection);
    }
};

LicencesViewModel::LicencesViewModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

LicencesViewModel::~LicencesViewModel()
{
    stopReading();
}

void LicencesViewModel::setCatalogue(Catalogue *catalogue)
{
    if (m_catalogue == catalogue)
        return;
    m_catalogue = catalogue;
    Q_EMIT catalogueChanged();
}

int LicencesViewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LicencesViewModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case NameRole:
        return m_rows.at(index.row()).name;
    case BlockRole: {
        // Shown one after another, blocks keep one blank line between them, as in
        // one text: the last line feed would add a second.
        QString shown = reflowedForReading(block(index.row()));
        shown.chop(1);
        return shown;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> LicencesViewModel::roleNames() const
{
    return {{NameRole, "name"}, {BlockRole, "block"}};
}

QString LicencesViewModel::block(int row) const
{
    const Row &r = m_rows.at(row);
    return licenceBlock(r.name, r.licence);
}

void LicencesViewModel::stopReading()
{
    if (!m_reading)
        return;
    const std::lock_guard guard(m_reading->lock);
    m_reading->model = nullptr;
    m_reading->stop = true;
}

void LicencesViewModel::reload()
{
    stopReading();
    if (!m_rows.isEmpty()) {
        beginResetModel();
        m_rows.clear();
        endResetModel();
    }
    const bool wasLoading = isLoading();
    m_reading.reset();
    if (m_catalogue) {
        auto reading = std::make_shared<Reading>();
        reading->model = this;
        m_reading = reading;
        QThreadPool::globalInstance()->start([reading, bundle = m_catalogue->bundle()] {
            QList<Row> batch;
            qsizetype batchSize = kFirstBatch;
            const bool readable = readPacks(bundle, PackFields::All, [&](FontsPack &&pack) {
                if (reading->stop)
                    return false;
                for (CustomFont &font : pack.fonts)
                    batch.append(Row{std::move(font.name), std::move(font.license)});
                if (batch.size() >= batchSize) {
                    reading->post(std::exchange(batch, {}), false, true);
                    batchSize = kBatch;
                }
                return true;
            });
            reading->post(std::move(batch), true, readable);
        });
    }
    if (wasLoading != isLoading())
        Q_EMIT loadingChanged();
}

void LicencesViewModel::received(const Reading *reading, QList<Row> rows, bool last, bool readable)
{
    if (reading != m_reading.get())
        return;
    if (!readable) {
        // An unreadable catalogue shows as an empty one, rows read before the
        // fault included.
        if (!m_rows.isEmpty()) {
            beginResetModel();
            m_rows.clear();
            endResetModel();
        }
    } else if (!rows.isEmpty()) {
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
        m_rows.append(std::move(rows));
        endInsertRows();
    }
    if (last) {
        m_reading.reset();
        Q_EMIT loadingChanged();
    }
}
