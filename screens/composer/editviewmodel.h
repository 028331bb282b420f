#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QVariant>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class FontResolver;
class Scenes;

// State of the composer tab: the card's text, font, size and colours, the two
// sheets it presents and where the card is on screen. It lives as long as the tab,
// so switching tabs keeps everything; nothing is stored.
class EditViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Draws the card's text in the chosen font.
    Q_PROPERTY(FontResolver *fontResolver READ fontResolver WRITE setFontResolver NOTIFY servicesChanged REQUIRED)
    // Sharing ends text editing in the key window first.
    Q_PROPERTY(Scenes *scenes READ scenes WRITE setScenes NOTIFY servicesChanged)
    // The window the card is drawn in, for its snapshot.
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool isShareSheetShown READ isShareSheetShown WRITE setShareSheetShown NOTIFY isShareSheetShownChanged)
    Q_PROPERTY(double fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    Q_PROPERTY(bool isFontPickerShown READ isFontPickerShown WRITE setFontPickerShown NOTIFY isFontPickerShownChanged)
    // The chosen font's name; empty with hasFont false until the user picks one.
    Q_PROPERTY(QString font READ fontName WRITE setFont RESET resetFont NOTIFY fontChanged)
    Q_PROPERTY(bool hasFont READ hasFont NOTIFY fontChanged)
    Q_PROPERTY(QRectF cardRect READ cardRect WRITE setCardRect NOTIFY cardRectChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // The card's font: the chosen name (or none) at fontSize, resolved by name.
    Q_PROPERTY(QFont cardFont READ cardFont NOTIFY cardFontChanged)
    // The card as last shown on screen when the share sheet opened.
    // A QImage, handed through QML as a variant: QML has no image value type.
    Q_PROPERTY(QVariant shareImage READ shareImageValue NOTIFY shareImageChanged)
    // The colour wells' palette, as colour codes, in the order shown.
    Q_PROPERTY(QStringList palette READ palette CONSTANT)
public:
    explicit EditViewModel(QObject *parent = nullptr);

    [[nodiscard]] FontResolver *fontResolver() const { return m_fontResolver; }
    void setFontResolver(FontResolver *fontResolver);
    [[nodiscard]] Scenes *scenes() const { return m_scenes; }
    void setScenes(Scenes *scenes);
    [[nodiscard]] QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);

    [[nodiscard]] bool isShareSheetShown() const { return m_isShareSheetShown; }
    void setShareSheetShown(bool presented);
    [[nodiscard]] double fontSize() const { return m_fontSize; }
    void setFontSize(double size);
    [[nodiscard]] QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    [[nodiscard]] QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    [[nodiscard]] bool isFontPickerShown() const { return m_isFontPickerShown; }
    void setFontPickerShown(bool presented);
    [[nodiscard]] std::optional<QString> font() const { return m_font; }
    [[nodiscard]] QString fontName() const { return m_font.value_or(QString()); }
    [[nodiscard]] bool hasFont() const { return m_font.has_value(); }
    void setFont(const QString &name);
    void resetFont();
    [[nodiscard]] QRectF cardRect() const { return m_cardRect; }
    void setCardRect(const QRectF &rect);
    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);

    [[nodiscard]] QFont cardFont() const;
    [[nodiscard]] QImage shareImage() const { return m_shareImage; }
    [[nodiscard]] QVariant shareImageValue() const { return m_shareImage; }
    [[nodiscard]] QStringList palette() const;

    // A colour's name in words for a screen reader: a palette colour by its own
    // name ("Red"), any other by the palette colour nearest to it. Opacity is not
    // named.
    Q_INVOKABLE QString colorName(const QColor &color) const;

    // The font picker's choice: takes the name and closes the picker.
    Q_INVOKABLE void chooseFont(const QString &name);
    // The share button: ends text editing, then shows the share sheet.
    Q_INVOKABLE void share();

Q_SIGNALS:
    void servicesChanged();
    void windowChanged();
    void isShareSheetShownChanged();
    void fontSizeChanged();
    void backgroundColorChanged();
    void textColorChanged();
    void isFontPickerShownChanged();
    void fontChanged();
    void cardRectChanged();
    void textChanged();
    void cardFontChanged();
    void shareImageChanged();

private:
    QPointer<FontResolver> m_fontResolver;
    QPointer<Scenes> m_scenes;
    QPointer<QQuickWindow> m_window;
    bool m_isShareSheetShown = false;
    double m_fontSize = 20.0;
    QColor m_backgroundColor = QColor::fromRgbF(0.0f, 122 / 255.0f, 1.0f, 0.9f);
    QColor m_textColor = Qt::white;
    bool m_isFontPickerShown = false;
    std::optional<QString> m_font;
    QRectF m_cardRect;
    QString m_text;
    QImage m_shareImage;
};
