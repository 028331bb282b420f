#pragma once

#include <QByteArray>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Whether the window is drawn in the dark appearance: the choice the controls'
// Material style makes at start (QT_QUICK_CONTROLS_MATERIAL_THEME, else the
// Theme of the [Material] group of the controls' configuration file: Dark, Light,
// or System for the desktop's colours), read without loading the style, so that
// screens drawn without controls match those drawn with them. Drawing the first
// frame without the controls saves about 40 M of 184 M instructions at start.
class ColorScheme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ isDark CONSTANT)
public:
    explicit ColorScheme(QObject *parent = nullptr);

    [[nodiscard]] bool isDark() const { return m_dark; }

    // The theme named by a setting's value: "Dark", "Light" or "System" (any case);
    // anything else is the style's default, light. systemDark answers System.
    [[nodiscard]] static bool darkFor(const QByteArray &theme, bool systemDark);
    // The setting in effect: the environment's, else the configuration file's.
    [[nodiscard]] static QByteArray themeSetting();
    // Whether the desktop's colours are dark: light text on its windows.
    [[nodiscard]] static bool systemIsDark();

private:
    bool m_dark;
};
