#include "screens/pack/previewlistmodel.h"

#include <QFont>
#include <QRawFont>

namespace {

bool drawsItself(const QFont &font, const QString &text)
{
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return true;
    for (const char32_t c : QStringView(text).toUcs4())
        if (!QChar::isSpace(c) && !raw.supportsCharacter(c))
            return false;
    return true;
}

} // namespace

PreviewListModel::PreviewListModel(FontResolver *fontResolver, QObject *parent)
    : QAbstractListModel(parent)
    , m_fontResolver(fontResolver)
{
    m_lookups.setMaxThreadCount(1);
}

PreviewListModel::~PreviewListModel() = default;

void PreviewListModel::setFontResolver(FontResolver *fontResolver)
{
    if (m_fontResolver == fontResolver)
        return;
    m_fontResolver = fontResolver;
    rowsChanged({FontRole});
    findOtherCopies();
}

void PreviewListModel::setFontNames(const QStringList &names)
{
    if (m_names == names)
        return;
    beginResetModel();
    m_names = names;
    m_notes.clear();
    endResetModel();
    Q_EMIT countChanged();
    findOtherCopies();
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
    const bool captionsChange = m_text.isEmpty() != text.isEmpty();
    m_text = text;
    rowsChanged(captionsChange ? QList<int>{TextRole, CaptionRole, FontRole} : QList<int>{TextRole});
}

void PreviewListModel::rowsChanged(const QList<int> &roles)
{
    if (!m_names.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_names.size()) - 1), roles);
}

void PreviewListModel::findOtherCopies()
{
    const quint64 lookup = ++m_lookup;
    if (!m_fontResolver || m_names.isEmpty()) {
        setFinding(false);
        return;
    }
    setFinding(true);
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
    if (lookup != m_lookup)
        return;
    QHash<QString, QString> notes;
    for (const OtherCopy &copy : copies)
        notes.insert(copy.postScriptName, otherCopyNote(copy));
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
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant PreviewListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QString &name = m_names.at(index.row());
    switch (role) {
    case FontNameRole: return name;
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
        font.setPixelSize(qMax(1, qRound(m_pointSize)));
        return font;
    }
    default: return {};
    }
}

QHash<int, QByteArray> PreviewListModel::roleNames() const
{
    return {{FontNameRole, "fontName"},     {TextRole, "previewText"}, {FontRole, "previewFont"},
            {CaptionRole, "caption"},       {NoteRole, "note"},        {AccessibleNameRole, "accessibleName"}};
}
