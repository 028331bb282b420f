#pragma once

#include "fonts/fontresolver.h"
#include "platform/userdefaults.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// One font of the comparison: where its face is, the names to find it again by,
// and the variation axes and OpenType features it is drawn with.
struct ComparedFont
{
    QString filePath;
    int faceIndex = 0;
    QString family;      // the face's family, to find the font again where its file moved
    QString displayName; // shown beside the row: the name it was added under
    QVariantMap axes;    // axis tag -> value
    QStringList features; // "liga=0", "ss01" and the like, in HarfBuzz's form
    bool available = true; // the file is there

    friend bool operator==(const ComparedFont &, const ComparedFont &) = default;
};

// The fonts compared side by side: up to MaxFonts, in the order the user gives
// them, drawn with one text at one size, as rows or two of them over each other.
// Everything is kept in the user's settings at each change and read back when
// the settings store is set, so the comparison survives a restart. A font whose
// file is gone stays in the list, marked, until the user removes it.
class ComparisonModel : public QAbstractListModel
{
    Q_OBJECT
    // Reaches QML as the Comparison singleton (app/qmlservices.h), the one the
    // application builds.
    Q_PROPERTY(UserDefaults *preferences READ preferences WRITE setPreferences NOTIFY servicesChanged)
    // Turns names into files, and finds a moved file again by its family.
    Q_PROPERTY(FontResolver *fontResolver READ fontResolver WRITE setFontResolver NOTIFY servicesChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY countChanged)
    Q_PROPERTY(int maxFonts READ maxFonts CONSTANT)
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(double pointSize READ pointSize WRITE setPointSize NOTIFY pointSizeChanged)
    Q_PROPERTY(QString shownText READ shownText NOTIFY textChanged)
    // Overlay draws the first two fonts; it needs two that are there.
    Q_PROPERTY(bool canOverlay READ canOverlay NOTIFY overlayChanged)
    // The two fonts overlaid, each {displayName, filePath, faceIndex}; empty when !canOverlay.
    Q_PROPERTY(QVariantList overlayPair READ overlayPair NOTIFY overlayChanged)
    // Why the last add did nothing, empty after one that worked.
    Q_PROPERTY(QString addError READ addError NOTIFY addErrorChanged)
public:
    enum class Mode { Rows, Overlay };
    Q_ENUM(Mode)

    enum Role {
        DisplayNameRole = Qt::UserRole + 1,
        FilePathRole,
        FaceIndexRole,
        FamilyRole,
        AxesRole,
        FeaturesRole,
        AvailableRole,
        StatusTextRole, // why the font cannot be drawn, else empty
        NoteRole        // the axes and features in words, else empty
    };
    Q_ENUM(Role)

    static constexpr int MaxFonts = 8;
    static constexpr double DefaultPointSize = 36.0;
    static constexpr double MinPointSize = 8.0;
    static constexpr double MaxPointSize = 200.0;

    explicit ComparisonModel(QObject *parent = nullptr);

    [[nodiscard]] UserDefaults *preferences() const { return m_preferences; }
    void setPreferences(UserDefaults *preferences);
    [[nodiscard]] FontResolver *fontResolver() const { return m_fontResolver; }
    void setFontResolver(FontResolver *resolver);

    [[nodiscard]] int count() const { return int(m_fonts.size()); }
    [[nodiscard]] bool canAdd() const { return m_fonts.size() < MaxFonts; }
    [[nodiscard]] int maxFonts() const { return MaxFonts; }
    [[nodiscard]] Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] double pointSize() const { return m_pointSize; }
    void setPointSize(double size);
    [[nodiscard]] bool canOverlay() const;
    [[nodiscard]] QVariantList overlayPair() const;
    [[nodiscard]] QString addError() const { return m_addError; }

    [[nodiscard]] const QList<ComparedFont> &fonts() const { return m_fonts; }
    // The text drawn: the user's, or a pangram while that is empty.
    [[nodiscard]] QString shownText() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // A font by the name screens show (pack fonts, installed fonts), resolved to its
    // file. False, with addError saying why, when the comparison is full, already
    // holds that face or the name finds no font.
    Q_INVOKABLE bool addFont(const QString &name);
    // A face of a file the user opened, under the given name.
    Q_INVOKABLE bool addFile(const QString &filePath, int faceIndex, const QString &displayName,
                             const QString &family = {});
    bool add(const ComparedFont &font);
    Q_INVOKABLE bool contains(const QString &name) const;
    Q_INVOKABLE void remove(int row);
    Q_INVOKABLE void move(int from, int to);
    Q_INVOKABLE void setAxes(int row, const QVariantMap &axes);
    Q_INVOKABLE void setFeatures(int row, const QStringList &features);
    // Looks again for files that went or came back, and for a missing one by its
    // names (each time the screen shows).
    Q_INVOKABLE void refresh();

    // The axes and features of a font in words: "wght 700, liga off".
    [[nodiscard]] static QString note(const ComparedFont &font);

    // The settings keys.
    static inline const QString FontsKey = QStringLiteral("comparison.fonts");
    static inline const QString ModeKey = QStringLiteral("comparison.mode");
    static inline const QString TextKey = QStringLiteral("comparison.text");
    static inline const QString PointSizeKey = QStringLiteral("comparison.pointSize");

Q_SIGNALS:
    void servicesChanged();
    void countChanged();
    void modeChanged();
    void textChanged();
    void pointSizeChanged();
    void addErrorChanged();
    void overlayChanged();

private:
    void load();
    void saveFonts();
    void setAddError(const QString &error);
    // Whether the font's file is there; a missing one is looked for again by family.
    bool locate(ComparedFont &font) const;

    QPointer<UserDefaults> m_preferences;
    QPointer<FontResolver> m_fontResolver;
    QList<ComparedFont> m_fonts;
    Mode m_mode = Mode::Rows;
    QString m_text;
    double m_pointSize = DefaultPointSize;
    QString m_addError;
};
