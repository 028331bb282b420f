#include "screens/settings/licencesviewmodel.h"

#include "catalog/catalogue.h"

#include <QRegularExpression>

QString licencesText(const QList<FontsPack> &packs)
{
    QString text;
    for (const FontsPack &pack : packs) {
        for (const CustomFont &font : pack.fonts) {
            text += font.name;
            text += QStringLiteral(":\n\n");
            text += font.license;
            text += QStringLiteral("\n\n------------------------\n\n");
        }
    }
    return text;
}

namespace {

bool startsOwnLine(QStringView line)
{
    if (line.isEmpty() || line.front().isSpace())
        return true;
    static const QRegularExpression item(QStringLiteral(R"(^(?:[-*\x{2022}]\s|\(?[0-9a-zA-Z]{1,3}[.)]\s|-{3,}|={3,}))"));
    return item.match(line.toString()).hasMatch();
}

bool endsOwnLine(QStringView line)
{
    return line.trimmed().isEmpty() || line.trimmed().endsWith(u':') || line.trimmed().startsWith(u"---")
        || line.trimmed().startsWith(u"===");
}

} // namespace

QString reflowedForReading(const QString &text)
{
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines.at(i);
        if (i == 0) {
            out += line;
            continue;
        }
        if (endsOwnLine(lines.at(i - 1)) || startsOwnLine(line)) {
            out += u'\n';
            out += line;
        } else {
            while (out.endsWith(u' '))
                out.chop(1);
            out += u' ';
            out += line;
        }
    }
    return out;
}

LicencesViewModel::LicencesViewModel(QObject *parent)
    : QObject(parent)
{
}

void LicencesViewModel::setCatalogue(Catalogue *catalogue)
{
    if (m_catalogue == catalogue)
        return;
    m_catalogue = catalogue;
    Q_EMIT catalogueChanged();
}

void LicencesViewModel::reload()
{
    // The licences are kept nowhere: read with the catalogue each time.
    const QString text = m_catalogue ? licencesText(m_catalogue->packsWithLicences()) : QString();
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}
