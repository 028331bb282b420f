/*
 * Holds the composer card's state for QML. Each setter ignores an unchanged value and otherwise
 * emits its signal; the font, the size and the resolver also emit cardFontChanged, because
 * cardFont is derived from them. Sharing runs in order: share() dismisses the keyboard, then
 * opening the share sheet snapshots the window at cardRect. colorName maps any colour to the
 * nearest of the sixteen palette entries.
 */
#include "screens/composer/editviewmodel.h"

#include "fonts/fontresolver.h"
#include "platform/quick/scenes.h"
#include "platform/quick/snapshotimage.h"

#include <array>
#include <limits>

namespace {

struct PaletteColor
{
    QRgb rgb;
    const char *nameId;
};

// palette() returns the colours in this order. The names are translation ids, translated by qtTrId
// each time colorName runs.
const std::array<PaletteColor, 16> paletteColors{{
    {0xFFFFFF, QT_TRID_NOOP("colour.white")},  {0xD1D1D6, QT_TRID_NOOP("colour.lightGrey")},
    {0x8E8E93, QT_TRID_NOOP("colour.grey")},   {0x48484A, QT_TRID_NOOP("colour.darkGrey")},
    {0x000000, QT_TRID_NOOP("colour.black")},  {0xA2845E, QT_TRID_NOOP("colour.brown")},
    {0xFFCC00, QT_TRID_NOOP("colour.yellow")}, {0xFF9500, QT_TRID_NOOP("colour.orange")},
    {0xFF3B30, QT_TRID_NOOP("colour.red")},    {0xFF2D55, QT_TRID_NOOP("colour.pink")},
    {0xAF52DE, QT_TRID_NOOP("colour.purple")}, {0x5856D6, QT_TRID_NOOP("colour.indigo")},
    {0x007AFF, QT_TRID_NOOP("colour.blue")},   {0x32ADE6, QT_TRID_NOOP("colour.cyan")},
    {0x00C7BE, QT_TRID_NOOP("colour.teal")},   {0x34C759, QT_TRID_NOOP("colour.green")},
}};

} // namespace

EditViewModel::EditViewModel(QObject *parent)
    : QObject(parent)
    , m_text(qtTrId("default.text"))
{
}

void EditViewModel::setFontResolver(FontResolver *fontResolver)
{
    if (m_fontResolver == fontResolver)
        return;
    m_fontResolver = fontResolver;
    Q_EMIT servicesChanged();
    Q_EMIT cardFontChanged();
}

void EditViewModel::setScenes(Scenes *scenes)
{
    if (m_scenes == scenes)
        return;
    m_scenes = scenes;
    Q_EMIT servicesChanged();
}

void EditViewModel::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    Q_EMIT windowChanged();
}

void EditViewModel::setShareSheetShown(bool presented)
{
    if (m_isShareSheetShown == presented)
        return;
    // The snapshot is taken before the sheet exists, so it shows the card alone.
    if (presented) {
        // The snapshot is taken only on opening, from the current cardRect, so the card's rect
        // must be up to date first; closing the sheet keeps the last image.
        m_shareImage = snapshotImage(m_cardRect, m_window);
        Q_EMIT shareImageChanged();
    }
    m_isShareSheetShown = presented;
    Q_EMIT isShareSheetShownChanged();
}

void EditViewModel::setFontSize(double size)
{
    if (qFuzzyCompare(m_fontSize, size))
        return;
    m_fontSize = size;
    Q_EMIT fontSizeChanged();
    Q_EMIT cardFontChanged();
}

void EditViewModel::setBackgroundColor(const QColor &color)
{
    if (m_backgroundColor == color)
        return;
    m_backgroundColor = color;
    Q_EMIT backgroundColorChanged();
}

void EditViewModel::setTextColor(const QColor &color)
{
    if (m_textColor == color)
        return;
    m_textColor = color;
    Q_EMIT textColorChanged();
}

void EditViewModel::setFontPickerShown(bool presented)
{
    if (m_isFontPickerShown == presented)
        return;
    m_isFontPickerShown = presented;
    Q_EMIT isFontPickerShownChanged();
}

void EditViewModel::setFont(const QString &name)
{
    if (m_font == name)
        return;
    m_font = name;
    Q_EMIT fontChanged();
    Q_EMIT cardFontChanged();
}

void EditViewModel::resetFont()
{
    // Reset is separate from setting an empty name: setFont("") makes hasFont true, while reset
    // returns it to no choice and does nothing when none was made.
    if (!m_font)
        return;
    m_font.reset();
    Q_EMIT fontChanged();
    Q_EMIT cardFontChanged();
}

void EditViewModel::setCardRect(const QRectF &rect)
{
    if (m_cardRect == rect)
        return;
    m_cardRect = rect;
    Q_EMIT cardRectChanged();
}

void EditViewModel::setText(const QString &text)
{
    // A tab has no place on a card: one that comes with pasted text becomes a
    // space, as wide as a word's gap.
    QString card = text;
    card.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // The comparison happens after tabs are replaced, so text that differs only by tabs versus
    // spaces emits nothing.
    if (m_text == card)
        return;
    m_text = std::move(card);
    Q_EMIT textChanged();
}

QFont EditViewModel::cardFont() const
{
    // No font chosen looks up the empty name, which resolves to the fallback font.
    if (m_fontResolver)
        return m_fontResolver->font(m_font.value_or(QString()), m_fontSize);
    QFont fallback;
    // Without a resolver, the default font is used at the size rounded and kept to at least one
    // pixel: 0.4 becomes 1 and 20.6 becomes 21.
    fallback.setPixelSize(qMax(1, qRound(m_fontSize)));
    return fallback;
}

void EditViewModel::chooseFont(const QString &name)
{
    setFont(name);
    setFontPickerShown(false);
}

void EditViewModel::share()
{
    // Without a Scenes service, the share sheet still opens.
    if (m_scenes)
        m_scenes->dismissKeyboard();
    setShareSheetShown(true);
}

QStringList EditViewModel::palette() const
{
    QStringList codes;
    for (const PaletteColor &entry : paletteColors)
        codes.append(QColor(entry.rgb).name(QColor::HexRgb).toUpper());
    return codes;
}

QString EditViewModel::colorName(const QColor &color) const
{
    // Alpha is masked off, so opacity never affects the match.
    const QRgb rgb = color.rgb() & RGB_MASK;
    const PaletteColor *nearest = nullptr;
    int best = std::numeric_limits<int>::max();
    for (const PaletteColor &entry : paletteColors) {
        const int dr = qRed(entry.rgb) - qRed(rgb), dg = qGreen(entry.rgb) - qGreen(rgb), db = qBlue(entry.rgb) - qBlue(rgb);
        // The score is the squared RGB distance. For (250, 60, 50) against red (255, 59, 48) it is
        // 25 + 1 + 4 = 30, which beats every other entry, so the result is "near" red.
        const int distance = dr * dr + dg * dg + db * db;
        // Strict < keeps the earlier entry on a tie; since no distance reaches int's maximum,
        // nearest is always set.
        if (distance < best) {
            best = distance;
            nearest = &entry;
        }
    }
    const QString name = qtTrId(nearest->nameId);
    // Only an exact match (distance 0) gives the bare palette name.
    return best == 0 ? name : qtTrId("colour.near").arg(name);
}
