#pragma once

#include "fonts/fontresolver.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QThreadPool>
#include <QtQml/qqmlregistration.h>

#include <vector>

class OpenedFonts;
struct OpenedFace;

// The preview rows of a pack: one per font name, each drawing the preview text
// (or, while that is empty, the font's own name) in its font at the preview size.
// Under a row that shows the text, its font's name; under any row whose font the
// device has apart from the app's copies, a note saying so and which copy
// applications get (looked up on a worker thread each time the names are set).
//
// Or the rows of the files the user opened: one per face, grouped by family (the
// section), each with the validator's verdict in words; files that are no font
// or are damaged come last, under their file's name, with the reason. Rows are
// inserted in place while the files are read.
class PreviewListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the pack detail screen")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    // Whether the lookup of other copies is under way.
    Q_PROPERTY(bool findingOtherCopies READ isFindingOtherCopies NOTIFY findingOtherCopiesChanged)
public:
    enum Role {
        FontNameRole = Qt::UserRole + 1,
        TextRole,
        FontRole,
        CaptionRole,       // the font's name while the row shows the preview text, else empty
        NoteRole,          // the note on another copy of the font, else empty
        AccessibleNameRole, // the font's name, and the note or the verdict when there is one
        SectionRole,        // an opened face's family, or the heading of the files refused; else empty
        VerdictRole,        // what the validator says of an opened face, in words; else empty
        UsableRole,         // the row's font can be drawn: false for an opened file refused
        FilePathRole,       // an opened face's file (the user's own, as opened); else empty
        FaceIndexRole,      // an opened face's index in that file
        FirstInSectionRole  // the row starts its section: it carries the section's heading
    };
    Q_ENUM(Role)

    explicit PreviewListModel(FontResolver *fontResolver, QObject *parent = nullptr);
    ~PreviewListModel() override;

    void setFontResolver(FontResolver *fontResolver);
    void setFontNames(const QStringList &names);
    // Shows the opened files in place of the names, following them as they are
    // read and forgotten; null for the names again.
    void setOpenedFonts(OpenedFonts *opened);
    void setPointSize(qreal pointSize);
    void setText(const QString &text);

    [[nodiscard]] bool isFindingOtherCopies() const { return m_finding; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The note on a row whose font has another copy on the device.
    [[nodiscard]] static QString otherCopyNote(const OtherCopy &copy);
    // An opened face's verdict: whether it is installed already, or why it cannot be.
    [[nodiscard]] static QString verdict(const OpenedFace &face);

Q_SIGNALS:
    void countChanged();
    void findingOtherCopiesChanged();

private:
    void rowsChanged(const QList<int> &roles);
    void findOtherCopies();
    void setOtherCopies(quint64 lookup, const QHash<QString, OtherCopy> &copies);
    void setFinding(bool finding);
    void openedFacesAdded(int first, int count);
    void openedFacesCleared();
    [[nodiscard]] const OpenedFace &openedFace(int row) const;
    [[nodiscard]] QVariant openedData(const OpenedFace &face, int role) const;

    FontResolver *m_fontResolver;
    QStringList m_names;
    QPointer<OpenedFonts> m_opened;
    std::vector<int> m_openedRows; // indices in m_opened->faces(), in the order shown
    qreal m_pointSize = 40.0;
    QString m_text;
    QHash<QString, QString> m_notes; // font name -> note
    quint64 m_lookup = 0;            // the latest lookup started; earlier ones' answers are dropped
    bool m_finding = false;
    // Last, so that it is destroyed first: it waits for a lookup under way.
    QThreadPool m_lookups;
};
