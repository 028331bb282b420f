#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Catalogue;
class ComparisonModel;
class FontInstaller;
class OpenedFonts;

// The fonts the comparison's picker offers, in sections: the files the user
// opened, the installed fonts, then every pack's fonts under the pack's name; only
// names holding the filter text (in any case). Read when the model is made and on
// reload().
class FontChoiceModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Catalogue *catalogue READ catalogue WRITE setCatalogue NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(FontInstaller *installer READ installer WRITE setInstaller NOTIFY servicesChanged)
    Q_PROPERTY(OpenedFonts *openedFonts READ openedFonts WRITE setOpenedFonts NOTIFY servicesChanged)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { NameRole = Qt::UserRole + 1, SectionRole };
    Q_ENUM(Role)

    explicit FontChoiceModel(QObject *parent = nullptr);

    [[nodiscard]] Catalogue *catalogue() const { return m_catalogue; }
    void setCatalogue(Catalogue *catalogue);
    [[nodiscard]] FontInstaller *installer() const { return m_installer; }
    void setInstaller(FontInstaller *installer);
    [[nodiscard]] OpenedFonts *openedFonts() const { return m_openedFonts; }
    void setOpenedFonts(OpenedFonts *opened);
    [[nodiscard]] QString filter() const { return m_filter; }
    void setFilter(const QString &filter);
    [[nodiscard]] int count() const { return int(m_shown.size()); }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void classBegin() override {}
    void componentComplete() override { reload(); }
    Q_INVOKABLE void reload();
    // Adds the row's font to the comparison: a named font by its name, an opened
    // file by its file and face. False when the comparison refused it.
    Q_INVOKABLE bool addTo(ComparisonModel *comparison, int row) const;

Q_SIGNALS:
    void servicesChanged();
    void filterChanged();
    void countChanged();

private:
    struct Choice
    {
        QString name;
        QString section;
        QString filePath; // an opened file's; empty for a font found by name
        int faceIndex = 0;
        QString family;
    };
    void applyFilter();

    QPointer<Catalogue> m_catalogue;
    QPointer<FontInstaller> m_installer;
    QPointer<OpenedFonts> m_openedFonts;
    QString m_filter;
    QList<Choice> m_all;
    QList<Choice> m_shown;
};
