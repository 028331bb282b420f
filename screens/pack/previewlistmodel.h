#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class FontResolver;

// The preview rows of a pack: one per font name, each drawing the preview text
// (or, while that is empty, the font's own name) in its font at the preview size.
class PreviewListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the pack detail screen")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role {
        FontNameRole = Qt::UserRole + 1,
        TextRole,
        FontRole,
    };
    Q_ENUM(Role)

    explicit PreviewListModel(FontResolver *fontResolver, QObject *parent = nullptr);

    void setFontResolver(FontResolver *fontResolver);
    void setFontNames(const QStringList &names);
    void setPointSize(qreal pointSize);
    void setText(const QString &text);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    void rowsChanged(int role);

    FontResolver *m_fontResolver;
    QStringList m_names;
    qreal m_pointSize = 40.0;
    QString m_text;
};
