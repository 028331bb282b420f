#pragma once

#include "catalog/fontspack.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class Catalogue;

// The licence of every font of the catalogue, in catalogue order, as one plain text:
// per font its name, ":", a blank line, the licence, a blank line, a line of 24
// hyphens and a blank line.
[[nodiscard]] QString licencesText(const QList<FontsPack> &packs);
// The text for reading on a screen of any width: the line breaks that a licence
// file puts inside its paragraphs become spaces, so that the paragraphs wrap to
// the window. Blank lines, indented lines, list items, rules and lines ending a
// heading (":") keep their breaks; every word stays as it was.
[[nodiscard]] QString reflowedForReading(const QString &text);

// The licences screen's text, read from the catalogue when the screen is made.
class LicencesViewModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Catalogue *catalogue READ catalogue WRITE setCatalogue NOTIFY catalogueChanged REQUIRED)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QString readingText READ readingText NOTIFY textChanged)
public:
    explicit LicencesViewModel(QObject *parent = nullptr);

    [[nodiscard]] Catalogue *catalogue() const { return m_catalogue; }
    void setCatalogue(Catalogue *catalogue);
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] QString readingText() const { return reflowedForReading(m_text); }

    // Reads the catalogue anew.
    Q_INVOKABLE void reload();

    void classBegin() override {}
    void componentComplete() override { reload(); }

Q_SIGNALS:
    void catalogueChanged();
    void textChanged();

private:
    QPointer<Catalogue> m_catalogue;
    QString m_text;
};
