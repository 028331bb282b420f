/*
 * Serves preview rows in one of two modes, chosen by whether m_opened is set: one row per font
 * name, or one row per opened face, whose order is kept in m_openedRows as indices into the opened
 * faces sorted by shownBefore. data() dispatches on that mode, and opened rows go through
 * openedData(). Notes on other copies come from a lookup on a single-thread pool. Each lookup is
 * stamped from m_lookup, so an answer arriving after a newer lookup started is dropped. Setters
 * emit dataChanged only for the roles their value feeds.
 */
#include "screens/pack/previewlistmodel.h"

#include "opened/openedfonts.h"

#include <QFont>
#include <QRawFont>

namespace {

// Returns false only when the raw font is valid and lacks some non-space character of text; when
// no raw font can be had, the font is taken to draw the text.
bool drawsItself(const QFont &font, const QString &text)
{
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return true;
    // toUcs4 joins surrogate pairs, so a character outside the Basic Multilingual Plane is checked
    // as one code point, not as two halves.
    for (const char32_t c : QStringView(text).toUcs4())
        if (!QChar::isSpace(c) && !raw.supportsCharacter(c))
            return false;
    return true;
}

// The order of opened faces: by family, the plainest face first; files refused last.
bool shownBefore(const OpenedFace &a, const OpenedFace &b)
{
    // Only one of the two is refused here; a sorts first exactly when b is the refused one.
    if (a.refused() != b.refused())
        return b.refused();
    if (const int family = QString::compare(a.face.family, b.face.family, Qt::CaseInsensitive); family != 0)
        return family < 0;
    // Italic adds 1000, more than any weight distance, so every upright face of a family comes
    // before every italic one. For example, Regular 400 scores 0, Light 300 scores 100, Bold 700
    // scores 300, and italic Regular scores 1000.
    const auto plainness = [](const OpenedFace &f) { return (f.face.italic ? 1000 : 0) + std::abs(f.face.weight - 400); };
    if (plainness(a) != plainness(b))
        return plainness(a) < plainness(b);
    if (const int name = QString::compare(a.displayName(), b.displayName(), Qt::CaseInsensitive); name != 0)
        return name < 0;
    // The last tie-break on file and face index keeps two different faces from comparing equal, so
    // the insertion order does not depend on the order in which files arrive.
    return std::pair(a.source, a.face.index) < std::pair(b.source, b.face.index);
}

} // namespace

PreviewListModel::PreviewListModel(FontResolver *fontResolver, QObject *parent)
    : QAbstractListModel(parent)
    , m_fontResolver(fontResolver)
{
    // One thread runs lookups one after another. With the m_lookup stamp, only the answer of the
    // latest one is applied.
    m_lookups.setMaxThreadCount(1);
}

PreviewListModel::~PreviewListModel() = default;

void PreviewListModel::setFontResolver(FontResolver *fontResolver)
{
    if (m_fontResolver == fontResolver)
        return;
    m_fontResolver = fontResolver;
    // A new resolver changes every row's font, and the other-copy notes come from the resolver
    // too, so the lookup starts again.
    rowsChanged({FontRole});
    findOtherCopies();
}

void PreviewListModel::setFontNames(const QStringList &names)
{
    if (m_names == names)
        return;
    beginResetModel();
    m_names = names;
    // Notes are keyed by font name, so notes for the old names must not outlive them.
    m_notes.clear();
    endResetModel();
    Q_EMIT countChanged();
    findOtherCopies();
}

void PreviewListModel::setOpenedFonts(OpenedFonts *opened)
{
    if (m_opened == opened)
        return;
    // Cuts every connection from the old OpenedFonts to this model, so its later signals cannot
    // touch rows of the new one.
    if (m_opened)
        disconnect(m_opened, nullptr, this, nullptr);
    beginResetModel();
    m_opened = opened;
    m_openedRows.clear();
    m_notes.clear();
    endResetModel();
    if (m_opened) {
        connect(m_opened, &OpenedFonts::facesAdded, this, &PreviewListModel::openedFacesAdded);
        connect(m_opened, &OpenedFonts::cleared, this, &PreviewListModel::openedFacesCleared);
        // Existing faces go in through the same sorted insertion as faces read later, one inserted
        // row at a time after the reset.
        openedFacesAdded(0, m_opened->count());
    }
    Q_EMIT countChanged();
    findOtherCopies();
}

// Inserts the faces first to first + count - 1 of the opened list, one at a time. upper_bound
// places each after any face that compares equal, so m_openedRows stays sorted by shownBefore.
void PreviewListModel::openedFacesAdded(int first, int count)
{
    const QList<OpenedFace> &faces = m_opened->faces();
    for (int i = first; i < first + count; ++i) {
        const auto at = std::upper_bound(m_openedRows.begin(), m_openedRows.end(), i,
                                         [&](int a, int b) { return shownBefore(faces.at(a), faces.at(b)); });
        const int row = int(at - m_openedRows.begin());
        beginInsertRows({}, row, row);
        m_openedRows.insert(at, i);
        endInsertRows();
        // The row after may have started its family until now.
        if (row + 1 < rowCount())
            Q_EMIT dataChanged(index(row + 1), index(row + 1), {FirstInSectionRole});
    }
    // countChanged is sent once for the batch, not once per inserted row.
    if (count > 0)
        Q_EMIT countChanged();
}

void PreviewListModel::openedFacesCleared()
{
    // m_opened stays set, so the model remains in opened mode with zero rows rather than falling
    // back to the names.
    beginResetModel();
    m_openedRows.clear();
    endResetModel();
    Q_EMIT countChanged();
}

const OpenedFace &PreviewListModel::openedFace(int row) const
{
    // row must be within rowCount(); the row maps through m_openedRows to the face's index in the
    // opened list.
    return m_opened->faces().at(m_openedRows.at(size_t(row)));
}

QString PreviewListModel::verdict(const OpenedFace &face)
{
    using Status = FontValidation::Status;
    // The three statuses that refuse a file fill %1 with the validator's reason; the other
    // statuses take no argument.
    switch (face.status) {
    case Status::New: return qtTrId("opened.verdict.new");
    case Status::AlreadyInstalled: return qtTrId("opened.verdict.alreadyInstalled");
    case Status::OlderInstalled: return qtTrId("opened.verdict.olderInstalled");
    case Status::NewerInstalled: return qtTrId("opened.verdict.newerInstalled");
    //: %1 why, in the validator's words.
    case Status::NotAFont: return qtTrId("opened.verdict.notAFont").arg(face.reason);
    //: %1 what is damaged.
    case Status::Damaged: return qtTrId("opened.verdict.damaged").arg(face.reason);
    //: %1 why.
    case Status::Unsupported: return qtTrId("opened.verdict.unsupported").arg(face.reason);
    }
    // Reached only for a status value outside the enumerators listed.
    return {};
}

void PreviewListModel::setPointSize(qreal pointSize)
{
    if (m_pointSize == pointSize)
        return;
    m_pointSize = pointSize;
    rowsChanged({FontRole});
}

void PreviewListModel::setText(const QString &text)
{
    if (m_text == text)
        return;
    // Going from empty text to some text, or back, moves the name from the text to the caption and
    // changes which font data() chooses, since its fallback applies only with empty text. For
    // example, "" to "Hello" sends all three roles, while "Hello" to "Hi" sends only TextRole.
    const bool captionsChange = m_text.isEmpty() != text.isEmpty();
    m_text = text;
    rowsChanged(captionsChange ? QList<int>{TextRole, CaptionRole, FontRole} : QList<int>{TextRole});
}

void PreviewListModel::rowsChanged(const QList<int> &roles)
{
    // With no rows, index(rowCount() - 1) would be index(-1), so nothing is sent.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), roles);
}

void PreviewListModel::findOtherCopies()
{
    // The stamp advances even when no lookup starts, so the answer of a lookup already under way
    // is dropped.
    const quint64 lookup = ++m_lookup;
    // Opened files have no catalogue copy to compare with: their verdict says how they stand.
    if (!m_fontResolver || m_names.isEmpty() || m_opened) {
        setFinding(false);
        return;
    }
    setFinding(true);
    // The query is built here on the GUI thread. The worker runs only the static otherCopies on
    // its own copy.
    m_lookups.start([this, lookup, query = m_fontResolver->otherCopiesQuery(m_names)] {
        QHash<QString, OtherCopy> copies = FontResolver::otherCopies(query);
        // Delivered on the GUI thread, or dropped with the model: the pool waits for
        // this task before the model goes.
        QMetaObject::invokeMethod(
            this, [this, lookup, copies = std::move(copies)] { setOtherCopies(lookup, copies); }, Qt::QueuedConnection);
    });
}

void PreviewListModel::setOtherCopies(quint64 lookup, const QHash<QString, OtherCopy> &copies)
{
    // A stale answer leaves m_finding alone, because the newer lookup will clear it.
    if (lookup != m_lookup)
        return;
    QHash<QString, QString> notes;
    // Notes are keyed by PostScript name, and data() looks them up by the row's font name, so a
    // note shows only where the two match.
    for (const OtherCopy &copy : copies)
        notes.insert(copy.postScriptName, otherCopyNote(copy));
    // An identical answer sends no dataChanged.
    if (notes != m_notes) {
        m_notes = std::move(notes);
        rowsChanged({NoteRole, AccessibleNameRole});
    }
    setFinding(false);
}

void PreviewListModel::setFinding(bool finding)
{
    if (m_finding == finding)
        return;
    m_finding = finding;
    Q_EMIT findingOtherCopiesChanged();
}

QString PreviewListModel::otherCopyNote(const OtherCopy &copy)
{
    // ThisCopy picks the newer wording when the other copy is newer. Neither falls through to the
    // plain note below.
    switch (copy.chosen) {
    case OtherCopy::Chosen::AppCopy:
        //: Under a font's preview: %1 the other copy's full name, %2 its file.
        return qtTrId("pack.otherCopy.appCopyUsed").arg(copy.fullName, copy.filePath);
    case OtherCopy::Chosen::ThisCopy:
        if (copy.newer)
            //: Under a font's preview: %1 the other copy's full name, %2 its file.
            return qtTrId("pack.otherCopy.newerUsed").arg(copy.fullName, copy.filePath);
        //: Under a font's preview: %1 the other copy's full name, %2 its file.
        return qtTrId("pack.otherCopy.used").arg(copy.fullName, copy.filePath);
    case OtherCopy::Chosen::Neither:
        break;
    }
    //: Under a font's preview: %1 the other copy's full name, %2 its file.
    return qtTrId("pack.otherCopy").arg(copy.fullName, copy.filePath);
}

int PreviewListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // The list is flat: a valid parent has no children.
    return m_opened ? int(m_openedRows.size()) : int(m_names.size());
}

QVariant PreviewListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (m_opened) {
        const int row = index.row();
        if (role == FirstInSectionRole)
            return row == 0 || openedData(openedFace(row - 1), SectionRole) != openedData(openedFace(row), SectionRole);
        return openedData(openedFace(row), role);
    }
    const QString &name = m_names.at(index.row());
    switch (role) {
    case FontNameRole: return name;
    // With no text, the row shows its name and has no caption; otherwise it shows the text with
    // the name as caption.
    case TextRole: return m_text.isEmpty() ? name : m_text;
    case CaptionRole: return m_text.isEmpty() ? QString() : name;
    case NoteRole: return m_notes.value(name);
    case AccessibleNameRole: {
        const QString note = m_notes.value(name);
        //: A preview row for screen readers: %1 the font's name, %2 the note on another copy of it.
        return note.isEmpty() ? name : qtTrId("pack.row.withNote").arg(name, note);
    }
    case FontRole: {
        if (m_fontResolver) {
            QFont font = m_fontResolver->font(name, m_pointSize);
            // A row without the user's text shows the font's name in the font;
            // a font without the name's letters (pictographs, musical symbols)
            // would leave it to whatever fallback, so the interface font draws it.
            if (m_text.isEmpty() && !drawsItself(font, name)) {
                QFont interface;
                interface.setPixelSize(font.pixelSize());
                return interface;
            }
            return font;
        }
        QFont font;
        // Without a resolver, the interface font is used at the rounded size, kept at least 1. For
        // example, 0.4 rounds to 0 and becomes 1.
        font.setPixelSize(qMax(1, qRound(m_pointSize)));
        return font;
    }
    case UsableRole: return true;
    case FaceIndexRole: return 0;
    case FirstInSectionRole: return false;
    case SectionRole:
    case VerdictRole:
    case FilePathRole: return QString();
    default: return {};
    }
}

QVariant PreviewListModel::openedData(const OpenedFace &face, int role) const
{
    const QString label = face.displayName();
    switch (role) {
    case FontNameRole: return face.key;
    // A refused file always shows its label, never the user's text, and so has no caption.
    case TextRole: return m_text.isEmpty() || face.refused() ? label : m_text;
    case CaptionRole: return m_text.isEmpty() || face.refused() ? QString() : label;
    case NoteRole: return QString();
    //: A preview row for screen readers: %1 the font's name, %2 its verdict.
    case AccessibleNameRole: return qtTrId("opened.row.accessibleName").arg(label, verdict(face));
    // All refused files share one heading, so the sort's placing them last gives them a single
    // section at the end.
    case SectionRole: return face.refused() ? qtTrId("opened.section.refused") : face.face.family;
    case VerdictRole: return verdict(face);
    case UsableRole: return !face.refused();
    case FilePathRole: return face.userFile();
    case FaceIndexRole: return face.face.index;
    case FontRole: {
        // Refused files are never passed to the resolver.
        if (m_fontResolver && !face.refused()) {
            QFont font = m_fontResolver->font(face.key, m_pointSize);
            if (m_text.isEmpty() && !drawsItself(font, label)) {
                QFont interface;
                interface.setPixelSize(font.pixelSize());
                return interface;
            }
            return font;
        }
        // A file that is no font shows its name in the interface font, at a body size.
        QFont font;
        // A fixed 17 pixels, not the preview size.
        font.setPixelSize(17);
        return font;
    }
    default: return {};
    }
}

QHash<int, QByteArray> PreviewListModel::roleNames() const
{
    // These names are the roles as QML delegates read them.
    return {{FontNameRole, "fontName"},     {TextRole, "previewText"}, {FontRole, "previewFont"},
            {CaptionRole, "caption"},       {NoteRole, "note"},        {AccessibleNameRole, "accessibleName"},
            {SectionRole, "section"},       {VerdictRole, "verdict"},  {UsableRole, "usable"},
            {FilePathRole, "filePath"},     {FaceIndexRole, "faceIndex"},  {FirstInSectionRole, "firstInSection"}};
}
