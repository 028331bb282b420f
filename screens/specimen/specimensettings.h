#pragma once

#include "fonts/fontresolver.h"
#include "fonts/shapedtext.h"
#include "screens/specimen/fontaxesmodel.h"
#include "screens/specimen/fontfeaturesmodel.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>

// The settings of one specimen, which every view showing it shares: the font (one
// face of a file, or a font found by name through the font resolver), the text,
// the axes' values and the features' switches, and the waterfall's ladder of sizes
// and how a line too long for it fits.
//
// For the views that draw it (ShapedTextItem, and any other that draws with
// ShapedText), the stable part:
//   face()               the face to shape with; null while no font could be read (error says why)
//   style()              the TextStyle of the axes and features chosen now
//   displayText          the text, or the font's name while the text is empty
//   appearanceChanged()  the face or the style changed: lay out and draw again
//   displayTextChanged() the text to show changed
// In QML:
//   SpecimenSettings { fontResolver: FontResolver; fontName: "Some-Font" } // or filePath and faceIndex
//   specimen.axes (FontAxesModel), specimen.features (FontFeaturesModel)
//
// The font is read on the GUI thread when it is set: once per font chosen, a few
// milliseconds for a font of ordinary size.
class SpecimenSettings : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(FontResolver *fontResolver READ fontResolver WRITE setFontResolver NOTIFY fontResolverChanged)
    // A font's PostScript, full or family name; found through the font resolver.
    Q_PROPERTY(QString fontName READ fontName WRITE setFontName NOTIFY fontNameChanged)
    // The file and face shown: set directly (an opened file), or found from fontName.
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath NOTIFY fontChanged)
    Q_PROPERTY(int faceIndex READ faceIndex WRITE setFaceIndex NOTIFY fontChanged)
    // The face's family and style, as "Family Style".
    Q_PROPERTY(QString title READ title NOTIFY fontChanged)
    // Why the font could not be shown; empty while it is.
    Q_PROPERTY(QString error READ error NOTIFY fontChanged)
    Q_PROPERTY(bool variable READ isVariable NOTIFY fontChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString displayText READ displayText NOTIFY displayTextChanged)
    Q_PROPERTY(FontAxesModel *axes READ axes CONSTANT)
    Q_PROPERTY(FontFeaturesModel *features READ features CONSTANT)
    // The waterfall's sizes in points, smallest first, and the same as the user
    // edits them: numbers apart by commas or spaces. Text that holds no size in
    // 1 to 1000 leaves the sizes as they were.
    Q_PROPERTY(QList<qreal> sizes READ sizes NOTIFY sizesChanged)
    Q_PROPERTY(QString sizesText READ sizesText WRITE setSizesText NOTIFY sizesChanged)
    Q_PROPERTY(bool wrap READ wrap WRITE setWrap NOTIFY wrapChanged)
public:
    explicit SpecimenSettings(QObject *parent = nullptr);
    ~SpecimenSettings() override;

    static QList<qreal> defaultSizes();

    [[nodiscard]] FontResolver *fontResolver() const { return m_fontResolver; }
    void setFontResolver(FontResolver *resolver);
    [[nodiscard]] QString fontName() const { return m_fontName; }
    void setFontName(const QString &name);
    [[nodiscard]] QString filePath() const { return m_filePath; }
    void setFilePath(const QString &path);
    [[nodiscard]] int faceIndex() const { return m_faceIndex; }
    void setFaceIndex(int index);

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool isVariable() const { return m_axes.rowCount() > 0; }
    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] QString displayText() const { return m_text.isEmpty() ? m_title : m_text; }
    [[nodiscard]] FontAxesModel *axes() { return &m_axes; }
    [[nodiscard]] FontFeaturesModel *features() { return &m_features; }

    [[nodiscard]] QList<qreal> sizes() const { return m_sizes; }
    [[nodiscard]] QString sizesText() const;
    void setSizesText(const QString &text);
    void setSizes(const QList<qreal> &sizes);
    [[nodiscard]] bool wrap() const { return m_wrap; }
    void setWrap(bool wrap);

    [[nodiscard]] std::shared_ptr<const ShapingFace> face() const { return m_face; }
    [[nodiscard]] TextStyle style() const { return m_style; }

    void classBegin() override { m_complete = false; }
    void componentComplete() override;

Q_SIGNALS:
    void fontResolverChanged();
    void fontNameChanged();
    void fontChanged();
    void textChanged();
    void displayTextChanged();
    void sizesChanged();
    void wrapChanged();
    void appearanceChanged();

private:
    void load();
    void updateStyle();

    QPointer<FontResolver> m_fontResolver;
    QString m_fontName;
    QString m_filePath;
    int m_faceIndex = 0;
    QString m_title;
    QString m_error;
    QString m_text;
    FontAxesModel m_axes;
    FontFeaturesModel m_features;
    QList<qreal> m_sizes = defaultSizes();
    bool m_wrap = false;
    std::shared_ptr<const ShapingFace> m_face;
    TextStyle m_style;
    bool m_complete = true;
};
