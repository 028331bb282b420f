#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

class FontInstaller;
class FontResolver;

// The names of every installed pack's fonts, in catalogue order, each with its own
// font at 20 points. Read when the model is made and on reload(); installs that
// finish later are not watched.
class InstalledFontListModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(FontInstaller *installer READ installer WRITE setInstaller NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(FontResolver *fontResolver READ fontResolver WRITE setFontResolver NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { NameRole = Qt::UserRole + 1, PreviewFontRole };
    Q_ENUM(Role)

    static constexpr qreal RowFontSize = 20;

    explicit InstalledFontListModel(QObject *parent = nullptr);

    [[nodiscard]] FontInstaller *installer() const { return m_installer; }
    void setInstaller(FontInstaller *installer);
    [[nodiscard]] FontResolver *fontResolver() const { return m_fontResolver; }
    void setFontResolver(FontResolver *fontResolver);
    [[nodiscard]] int count() const { return int(m_rows.size()); }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void classBegin() override {}
    void componentComplete() override { reload(); }

    Q_INVOKABLE void reload();
    // The first row of that font name, or -1.
    Q_INVOKABLE int indexOf(const QString &name) const
    {
        for (qsizetype i = 0; i < m_rows.size(); ++i)
            if (m_rows.at(i).name == name)
                return int(i);
        return -1;
    }

Q_SIGNALS:
    void servicesChanged();
    void countChanged();

private:
    struct Row
    {
        QString name;
        QFont font;
    };

    QPointer<FontInstaller> m_installer;
    QPointer<FontResolver> m_fontResolver;
    QList<Row> m_rows;
};
