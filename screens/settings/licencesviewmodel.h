#pragma once

#include "catalog/fontspack.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>
#include <memory>

class Catalogue;

// One font's block of the licences text: its name, ":", a blank line, the licence,
// a blank line, a line of 24 hyphens and a blank line.
[[nodiscard]] QString licenceBlock(const QString &name, const QString &licence);
// The licence of every font of the catalogue, in catalogue order, as one plain text:
// the block of every font, one after another.
[[nodiscard]] QString licencesText(const QList<FontsPack> &packs);
// The text for reading on a screen of any width: the line breaks that a licence
// file puts inside its paragraphs become spaces, so that the paragraphs wrap to
// the window. Blank lines, indented lines, list items, rules and lines ending a
// heading (":") keep their breaks; every word stays as it was.
[[nodiscard]] QString reflowedForReading(const QString &text);

// The licences screen's rows, one per font of the catalogue in catalogue order,
// read with their licences on a worker thread when the screen is made, so that a
// catalogue of any size neither holds up the screen nor is built into one text.
// Rows come in batches as they are read, the first few at once; a licence that
// several fonts share is kept once. A catalogue that proves unreadable leaves no
// rows, as an empty one does.
class LicencesViewModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Catalogue *catalogue READ catalogue WRITE setCatalogue NOTIFY catalogueChanged REQUIRED)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
public:
    enum Role {
        NameRole = Qt::UserRole + 1, // the font's name
        BlockRole,                   // the font's block as read on screen (reflowed)
    };

    explicit LicencesViewModel(QObject *parent = nullptr);
    ~LicencesViewModel() override;

    [[nodiscard]] Catalogue *catalogue() const { return m_catalogue; }
    void setCatalogue(Catalogue *catalogue);
    [[nodiscard]] bool isLoading() const { return m_reading != nullptr; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The block of one row as the catalogue gives it (not reflowed).
    [[nodiscard]] QString block(int row) const;

    // Reads the catalogue anew, on a worker thread.
    Q_INVOKABLE void reload();

    void classBegin() override {}
    void componentComplete() override { reload(); }

Q_SIGNALS:
    void catalogueChanged();
    void loadingChanged();

private:
    struct Row
    {
        QString name;
        QString licence;
    };
    struct Reading;

    void stopReading();
    void received(const Reading *reading, QList<Row> rows, bool last, bool readable);

    QPointer<Catalogue> m_catalogue;
    QList<Row> m_rows;
    std::shared_ptr<Reading> m_reading;
};
