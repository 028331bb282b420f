/*
 * Builds the list of labelled rows shown for one face of a font file. Setting the path or the face
 * index calls reload(), which empties the rows, shows the file's name and sets the status to
 * Reading, or to Empty when there is no path. reload() then hands the static read() to the global
 * thread pool. read() inspects the file, checks the face index and gathers rows section by
 * section, ending with the validator's verdict. The result is posted back to the GUI thread and
 * applied by finish(), but only if no later reload() has begun in the meantime.
 */
#include "screens/details/fontdetailsviewmodel.h"

#include "fonts/fontdetails.h"
#include "fonts/fontvalidator.h"

#include <QCoreApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QPointer>
#include <QThreadPool>

namespace {

// The validator's verdict on one face, in plain words.
QString verdict(const FontValidation &validation, int faceIndex)
{
    // When the validation lists this face, its own status is used; otherwise the whole file's
    // status is used. For example, faceIndex 2 with only two faces checked falls back to
    // validation.status.
    const FontValidation::Face *face =
        faceIndex < validation.faces.size() ? &validation.faces.at(faceIndex) : nullptr;
    switch (face ? face->status : validation.status) {
    case FontValidation::Status::New:
        return qtTrId("details.verdict.new");
    case FontValidation::Status::AlreadyInstalled:
        return qtTrId("details.verdict.installed");
    case FontValidation::Status::OlderInstalled:
        return qtTrId("details.verdict.older").arg(face->installedRevision, face->revision);
    case FontValidation::Status::NewerInstalled:
        return qtTrId("details.verdict.newer").arg(face->installedRevision, face->revision);
    case FontValidation::Status::NotAFont:
        return qtTrId("details.verdict.notAFont");
    case FontValidation::Status::Damaged:
        return qtTrId("details.verdict.damaged").arg(validation.reason);
    case FontValidation::Status::Unsupported:
        return qtTrId("details.verdict.unsupported").arg(validation.reason);
    }
    // Reached only for a status value outside the cases above; the validator's own reason is then
    // shown as it is.
    return validation.reason;
}

QString axisRange(const FontAxis &axis)
{
    // A default QLocale follows the user's settings, so 0.5 may read as "0,5".
    const QLocale locale;
    // The three arguments fill the text in the order minimum, default, maximum.
    return qtTrId("details.axis.range")
        .arg(locale.toString(axis.minimum), locale.toString(axis.defaultValue), locale.toString(axis.maximum));
}

// Pairs each coordinate with the axis at the same position. A coordinate beyond the axes gets no
// tag, and trimmed() drops the space left in front of it. For example, axes wght and wdth with
// coordinates 700, 100 and 12 give "wght 700, wdth 100, 12".
QString coordinates(const FontInstance &instance, const QList<FontAxis> &axes)
{
    const QLocale locale;
    QStringList values;
    for (qsizetype i = 0; i < instance.coordinates.size(); ++i) {
        const QString tag = i < axes.size() ? axes.at(i).tag : QString();
        values.append(QStringLiteral("%1 %2").arg(tag, locale.toString(instance.coordinates.at(i))).trimmed());
    }
    return values.join(QStringLiteral(", "));
}

} // namespace

FontDetailsViewModel::FontDetailsViewModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

// Only a different path starts a new reading; setting the same path again reads nothing.
void FontDetailsViewModel::setFilePath(const QString &path)
{
    if (m_filePath == path)
        return;
    m_filePath = path;
    Q_EMIT filePathChanged();
    reload();
}

void FontDetailsViewModel::setFaceIndex(int index)
{
    if (m_faceIndex == index)
        return;
    m_faceIndex = index;
    Q_EMIT faceIndexChanged();
    reload();
}

QString FontDetailsViewModel::fileName() const
{
    // The name without its folder: "/home/me/Fonts/Lato-Regular.ttf" gives "Lato-Regular.ttf", and
    // an empty path gives an empty name.
    return QFileInfo(m_filePath).fileName();
}

void FontDetailsViewModel::reload()
{
    // Incremented before the new reading starts, so any reading still running carries a smaller
    // number and is dropped when it arrives.
    const int generation = ++m_generation;
    // The old rows go at once, so the view never shows one file's rows under another file's name.
    beginResetModel();
    m_rows.clear();
    endResetModel();
    m_error.clear();
    // The title stays the file's name until finish() puts the face's name in its place.
    m_title = fileName();
    m_status = m_filePath.isEmpty() ? Status::Empty : Status::Reading;
    Q_EMIT statusChanged();
    // With no path there is nothing to read, and the status stays Empty.
    if (m_filePath.isEmpty())
        return;
    // The path and the face index are copied into the task, so later changes to the members do not
    // affect this reading.
    QThreadPool::globalInstance()->start([guard = QPointer(this), generation, path = m_filePath, face = m_faceIndex] {
        // read() is static and touches no member, which is why it can run off the GUI thread.
        Reading reading = read(path, face);
        // Posted to the application, which outlives any model: the guard is read
        // on the GUI thread.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [guard, generation, reading = std::move(reading)] {
            // The guard is null once the model is gone. A different generation means reload() ran
            // again, so this reading is stale.
            if (guard && guard->m_generation == generation)
                guard->finish(reading);
        }, Qt::QueuedConnection);
    });
}

void FontDetailsViewModel::finish(const Reading &reading)
{
    // The rows are replaced in one reset. On the error paths read() returns no rows, so the list
    // stays empty.
    beginResetModel();
    m_rows = reading.rows;
    endResetModel();
    m_error = reading.error;
    // A reading that failed has no title, so the file's name stays.
    if (!reading.title.isEmpty())
        m_title = reading.title;
    // Any error text makes the status Failed.
    m_status = m_error.isEmpty() ? Status::Ready : Status::Failed;
    Q_EMIT statusChanged();
}

FontDetailsViewModel::Reading FontDetailsViewModel::read(const QString &path, int faceIndex)
{
    Reading reading;
    const FontDetails details = FontInspector::inspect(path);
    // A file that yields no faces and no error still fails, with the noFace message.
    if (!details.error.isEmpty() || details.faces.isEmpty()) {
        reading.error = details.error.isEmpty() ? qtTrId("details.error.noFace") : details.error;
        return reading;
    }
    // For example, index 3 in a file of 2 faces gives the faceIndex error filled with 3 and 2.
    if (faceIndex < 0 || faceIndex >= details.faces.size()) {
        reading.error = qtTrId("details.error.faceIndex").arg(faceIndex).arg(details.faces.size());
        return reading;
    }
    const FaceDetails &face = details.faces.at(faceIndex);
    // trimmed() keeps a missing style from leaving a trailing space. If every name is empty, the
    // title is empty and finish() keeps the file's name.
    reading.title = !face.fullName.isEmpty() ? face.fullName
                                             : QStringLiteral("%1 %2").arg(face.family, face.style).trimmed();

    QList<Row> &rows = reading.rows;
    QString section;
    // add() skips values that are blank after trimming and stores them trimmed. section is
    // captured by reference, so each row takes the section set most recently.
    const auto add = [&](const char *labelId, const QString &value) {
        if (!value.trimmed().isEmpty())
            rows.append({section, qtTrId(labelId), value.trimmed()});
    };
    // addNamed() takes the label as it is and keeps even an empty value. It is used for axes,
    // instances and features.
    const auto addNamed = [&](const QString &label, const QString &value) { rows.append({section, label, value}); };

    section = qtTrId("details.section.names");
    add("details.family", face.family);
    add("details.style", face.style);
    add("details.fullName", face.fullName);
    add("details.postScriptName", face.postScriptName);
    // The revision stands in when the face has no version text.
    add("details.version", face.version.isEmpty() ? face.revision : face.version);

    section = qtTrId("details.section.makers");
    add("details.designer", face.designer);
    add("details.designerUrl", face.designerUrl);
    add("details.manufacturer", face.manufacturer);
    add("details.vendor", face.vendorId);
    add("details.vendorUrl", face.vendorUrl);
    add("details.copyright", face.copyright);

    section = qtTrId("details.section.licence");
    add("details.licence", face.licence);
    add("details.licenceUrl", face.licenceUrl);
    // The licence row appears in every case: when neither the licence nor its address is known, it
    // says there is none.
    if (face.licence.isEmpty() && face.licenceUrl.isEmpty())
        add("details.licence", qtTrId("details.licence.none"));

    section = qtTrId("details.section.file");
    add("details.format", details.formatName());
    add("details.outlines", face.outlines);
    add("details.fileName", details.fileName);
    add("details.fileSize", QLocale().formattedDataSize(details.fileSize));
    // Shown only for files with several faces, counted from 1: face 0 of 3 reads as 1 and 3.
    if (details.faces.size() > 1)
        add("details.face", qtTrId("details.face.of").arg(faceIndex + 1).arg(details.faces.size()));

    section = qtTrId("details.section.coverage");
    // A glyph count is never blank, so this row always appears, even as "0".
    add("details.glyphs", QLocale().toString(face.glyphCount));
    // No languages join to an empty string, which add() skips.
    add("details.languages", face.languages.join(QStringLiteral(", ")));

    section = qtTrId("details.section.variations");
    // An axis without a name shows its tag twice, as in "wght (wght)".
    for (const FontAxis &axis : face.axes)
        addNamed(QStringLiteral("%1 (%2)").arg(axis.name.isEmpty() ? axis.tag : axis.name, axis.tag), axisRange(axis));
    for (const FontInstance &instance : face.instances)
        addNamed(instance.name, coordinates(instance, face.axes));

    section = qtTrId("details.section.features");
    for (const FontFeature &feature : face.features)
        addNamed(feature.tag, feature.name.isEmpty() ? qtTrId("details.feature.unnamed") : feature.name);

    section = qtTrId("details.section.check");
    const FontValidator validator;
    // The validator reads the file by its path on its own, here on the same worker thread as the
    // inspection.
    add("details.verdict", verdict(validator.validate(path), faceIndex));
    return reading;
}

int FontDetailsViewModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: children of any valid index have no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FontDetailsViewModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case SectionRole:
        return row.section;
    case LabelRole:
    // DisplayRole also gives the label, for views that do not use the role names.
    case Qt::DisplayRole:
        return row.label;
    case ValueRole:
        return row.value;
    case FirstInSectionRole:
        // True for the first row and wherever the section differs from the row before. read() adds
        // rows section by section, so each section forms one run of rows.
        return index.row() == 0 || m_rows.at(index.row() - 1).section != row.section;
    default:
        return {};
    }
}

QHash<int, QByteArray> FontDetailsViewModel::roleNames() const
{
    return {{SectionRole, "section"}, {LabelRole, "label"}, {ValueRole, "value"}, {FirstInSectionRole, "firstInSection"}};
}

// For example: the title, an empty line, the section's name, then one "label: value" line for each
// row, with a final newline. With no rows, the text is the title and a newline.
QString FontDetailsViewModel::text() const
{
    QStringList lines{m_title};
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const Row &row = m_rows.at(i);
        if (i == 0 || m_rows.at(i - 1).section != row.section)
            lines << QString() << row.section;
        lines << QStringLiteral("%1: %2").arg(row.label, row.value);
    }
    return lines.join(u'\n') + u'\n';
}

void FontDetailsViewModel::copyAll() const
{
    QGuiApplication::clipboard()->setText(text());
}
