#include "screens/composer/editviewmodel.h"

#include "app/services.h"
#include "platform/fontresolver.h"
#include "platform/quick/scenes.h"
#include "platform/quick/snapshotimage.h"

EditViewModel::EditViewModel(QObject *parent)
    : QObject(parent)
    , m_text(qtTrId("default.text"))
{
}

void EditViewModel::setServices(Services *services)
{
    if (m_services == services)
        return;
    m_services = services;
    Q_EMIT servicesChanged();
    Q_EMIT cardFontChanged();
}

void EditViewModel::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    Q_EMIT windowChanged();
}

void EditViewModel::setSharePresented(bool presented)
{
    if (m_isSharePresented == presented)
        return;
    // The snapshot is taken before the sheet exists, so it shows the card alone.
    if (presented) {
        m_shareImage = snapshotImage(m_rect1, m_window);
        Q_EMIT shareImageChanged();
    }
    m_isSharePresented = presented;
    Q_EMIT isSharePresentedChanged();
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

void EditViewModel::setFontPresented(bool presented)
{
    if (m_isFontPresented == presented)
        return;
    m_isFontPresented = presented;
    Q_EMIT isFontPresentedChanged();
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
    if (!m_font)
        return;
    m_font.reset();
    Q_EMIT fontChanged();
    Q_EMIT cardFontChanged();
}

void EditViewModel::setRect1(const QRectF &rect)
{
    if (m_rect1 == rect)
        return;
    m_rect1 = rect;
    Q_EMIT rect1Changed();
}

void EditViewModel::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

QFont EditViewModel::cardFont() const
{
    // No font chosen looks up the empty name, which resolves to the fallback font.
    if (m_services)
        return m_services->fontResolver()->font(m_font.value_or(QString()), m_fontSize);
    QFont fallback;
    fallback.setPixelSize(qMax(1, qRound(m_fontSize)));
    return fallback;
}

void EditViewModel::chooseFont(const QString &name)
{
    setFont(name);
    setFontPresented(false);
}

void EditViewModel::share()
{
    if (m_services)
        m_services->scenes()->dismissKeyboard();
    setSharePresented(true);
}
