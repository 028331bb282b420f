/*
 * Keeps one specimen's shared settings and derives the face, title, axes and features models, and
 * TextStyle from them. Each font setter ends in load(). Inside QML, load() is held off until
 * componentComplete, so fontName, filePath and faceIndex can be set in any order and the font is
 * read once. load() resolves a name to a file and face, opens and inspects it, and refills both
 * models. It then emits fontChanged and appearanceChanged. Later edits in the models reach
 * updateStyle, which emits appearanceChanged only when the style really differs.
 */
#include "screens/specimen/specimensettings.h"

#include "fonts/fontdetails.h"
#include "fonts/fontresolver.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

SpecimenSettings::SpecimenSettings(QObject *parent) : QObject(parent)
{
    // setFeatures emits settingsChanged during load, so updateStyle can run there before load
    // writes m_style itself at the end.
    connect(&m_axes, &FontAxesModel::valuesChanged, this, &SpecimenSettings::updateStyle);
    connect(&m_features, &FontFeaturesModel::settingsChanged, this, &SpecimenSettings::updateStyle);
}

SpecimenSettings::~SpecimenSettings() = default;

QList<qreal> SpecimenSettings::defaultSizes()
{
    return {8, 9, 10, 11, 12, 14, 16, 18, 21, 24, 28, 32, 36, 42, 48, 60, 72, 96, 120, 144};
}

void SpecimenSettings::setFontResolver(FontResolver *resolver)
{
    if (m_fontResolver == resolver)
        return;
    m_fontResolver = resolver;
    Q_EMIT fontResolverChanged();
    // With no font name, a new resolver has nothing to resolve, so there is no reload.
    if (!m_fontName.isEmpty())
        load();
}

void SpecimenSettings::setFontName(const QString &name)
{
    if (m_fontName == name)
        return;
    m_fontName = name;
    Q_EMIT fontNameChanged();
    load();
}

void SpecimenSettings::setFilePath(const QString &path)
{
    if (m_filePath == path)
        return;
    m_filePath = path;
    // A file set directly overrides a name. The name is cleared, because otherwise load would
    // resolve it again and overwrite the path.
    if (!m_fontName.isEmpty()) {
        m_fontName.clear();
        Q_EMIT fontNameChanged();
    }
    load();
}

void SpecimenSettings::setFaceIndex(int index)
{
    if (m_faceIndex == index)
        return;
    // No signal is emitted here. load emits fontChanged, which is faceIndex's notify signal.
    m_faceIndex = index;
    load();
}

void SpecimenSettings::componentComplete()
{
    m_complete = true;
    load();
}

void SpecimenSettings::load()
{
    // Between classBegin and componentComplete nothing is read. An object made outside QML keeps
    // m_complete true and loads at once.
    if (!m_complete)
        return;
    // Kept for comparison afterwards: the title becomes the display text when the text is empty,
    // and the title may change below.
    const QString oldDisplayText = displayText();
    m_face.reset();
    m_error.clear();
    m_title.clear();
    if (!m_fontName.isEmpty()) {
        const std::optional<ResolvedFont> resolved =
            m_fontResolver ? m_fontResolver->resolve(m_fontName) : std::nullopt;
        if (resolved) {
            // filePath and faceIndex are overwritten without signals of their own; fontChanged
            // below covers them.
            m_filePath = resolved->filePath;
            m_faceIndex = resolved->faceIndex;
        } else {
            // The path is cleared so no file is opened below, and the models end up empty.
            m_filePath.clear();
            m_faceIndex = 0;
            m_error = qtTrId("specimen.error.noFont").arg(m_fontName);
        }
    }
    FaceDetails details;
    if (!m_filePath.isEmpty()) {
        // open may fill m_error. The file is inspected only if it opened.
        m_face = ShapingFace::open(m_filePath, m_faceIndex, &m_error);
        const FontDetails font = m_face ? FontInspector::inspect(m_filePath) : FontDetails{};
        // A face index at or past the file's face count leaves details empty: no axes, no features
        // and no title.
        if (m_faceIndex < font.faces.size())
            details = font.faces.at(m_faceIndex);
        // Family and style are joined, so "Lato" and "Bold" give "Lato Bold". If both are empty,
        // the font name is used, and that is empty when a file was set directly.
        m_title = QStringList{details.family, details.style}.join(u' ').trimmed();
        if (m_title.isEmpty())
            m_title = m_fontName;
    }
    // Runs even when no file was opened, so a failed load clears the previous face's axes and
    // features.
    m_axes.setAxes(details.axes, details.instances);
    m_features.setFeatures(details.features);
    // Read after both models are reset, so the style matches their defaults.
    m_style = {m_axes.values(), m_features.settings()};
    Q_EMIT fontChanged();
    Q_EMIT appearanceChanged();
    if (displayText() != oldDisplayText)
        Q_EMIT displayTextChanged();
}

void SpecimenSettings::updateStyle()
{
    // Rebuilt from both models and compared, so an edit that leaves the values as they were emits
    // nothing.
    TextStyle style{m_axes.values(), m_features.settings()};
    if (style == m_style)
        return;
    m_style = std::move(style);
    Q_EMIT appearanceChanged();
}

void SpecimenSettings::setText(const QString &text)
{
    if (m_text == text)
        return;
    const QString oldDisplayText = displayText();
    m_text = text;
    Q_EMIT textChanged();
    if (displayText() != oldDisplayText)
        Q_EMIT displayTextChanged();
}

QString SpecimenSettings::sizesText() const
{
    QStringList numbers;
    for (const qreal size : m_sizes)
        numbers.append(QLocale::c().toString(size, 'g', 4));
    return numbers.join(u", "_s);
}

void SpecimenSettings::setSizesText(const QString &text)
{
    // Any run of whitespace, commas and semicolons splits the text, so "12, 14;  18" gives three
    // parts.
    static const QRegularExpression separators(u"[\\s,;]+"_s);
    QList<qreal> sizes;
    for (const QString &part : text.split(separators, Qt::SkipEmptyParts)) {
        bool ok = false;
        const double size = QLocale::c().toDouble(part, &ok);
        // A part that is not a number or lies outside 1 to 1000 is skipped: "8 x 2000 12" keeps 8
        // and 12.
        if (ok && size >= 1 && size <= 1000)
            sizes.append(size);
    }
    if (sizes.isEmpty()) {
        // Emitted even with no change, so the field shows the stored sizes again.
        Q_EMIT sizesChanged(); // the field shows the sizes as they are again
        return;
    }
    setSizes(sizes);
}

void SpecimenSettings::setSizes(const QList<qreal> &sizes)
{
    QList<qreal> sorted = sizes;
    std::sort(sorted.begin(), sorted.end());
    // Sorting puts every duplicate next to its twin, so unique removes them all: "12 8 12" is
    // stored as 8, 12.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // An unchanged or empty ladder emits nothing.
    if (sorted == m_sizes || sorted.isEmpty())
        return;
    m_sizes = sorted;
    Q_EMIT sizesChanged();
}

void SpecimenSettings::setWrap(bool wrap)
{
    if (m_wrap == wrap)
        return;
    m_wrap = wrap;
    Q_EMIT wrapChanged();
}
