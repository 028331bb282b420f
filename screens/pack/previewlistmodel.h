#pragma once

#include "fonts/fontresolver.h"

#include <QAbstractListModel>
#include <QHash>
#include <QStringList>
#include <QThreadPool>
#include <QtQml/qqmlregistration.h>

// The preview rows of a pack: one per font name, each drawing the preview text
// (or, while that is empty, the font's own name) in its font at the preview size.
// Under a row that shows the text, its font's name; under any row whose font the
// device has apart from the app's copies, a note saying so and which copy
// applications get (looked up on a worker thread each time the names are set).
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
        AccessibleNameRole // the font's name, and the note when there is one
    };
    Q_ENUM(Role)

    explicit PreviewListModel(FontResolver *fontResolver, QObject *parent = nullptr);
    ~PreviewListModel() override;

    void setFontResolver(FontResolver *fontResolver);
    void setFontNames(const QStringList &names);
    void setPointSize(qreal pointSize);
    void setText(const QString &text);

    [[nodiscard]] bool isFindingOtherCopies() const { return m_finding; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The note on a row whose font has another copy on the device.
    [[nodiscard]] static QString otherCopyNote(const OtherCopy &copy);

Q_SIGNALS:
    void countChanged();
    void findingOtherCopiesChanged();

private:
    void rowsChanged(const QList<int> &roles);
    void findOtherCopies();
    void setOtherCopies(quint64 lookup, const QHash<QString, OtherCopy> &copies);
    void setFinding(bool finding);

    FontResolver *m_fontResolver;
    QStringList m_names;
    qreal m_pointSize = 40.0;
    QString m_text;
    QHash<QString, QString> m_notes; // font name -> note
    quint64 m_lookup = 0;            // the latest lookup started; earlier ones' answers are dropped
    bool m_finding = false;
    // Last, so that it is destroyed first: it waits for a lookup under way.
    QThreadPool m_lookups;
};
