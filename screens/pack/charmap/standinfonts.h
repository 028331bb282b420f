#pragma once

#include "screens/pack/charmap/charactergridmodel.h"

#include <QFont>
#include <QFutureWatcher>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <utility>
#include <vector>

// Opens, while the grid is idle, the fonts that will stand in for the characters
// its fonts lack (FallbackFont). Opening one takes milliseconds, and without this
// the frame that first needs it (End, a scroll into another script) waits for it.
// Without it, End on Unifont takes twice the CPU (13.5 ms against 7), Noto Sans CJK 12 % more.
//
// Which fonts those are is worked out on a worker thread from fontconfig's
// character sets, once the window has shown the grid. Each is then opened on the
// thread that draws the window, where Qt keeps the faces it opens, one per turn of
// the event loop so that input and frames come in between.
class StandInFonts : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CharacterGridModel *characters READ characters WRITE setCharacters NOTIFY charactersChanged)
    // The fonts the grid draws in: its characters large, and the same under them.
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(QFont smallFont READ smallFont WRITE setSmallFont NOTIFY smallFontChanged)
public:
    explicit StandInFonts(QQuickItem *parent = nullptr);
    ~StandInFonts() override;

    [[nodiscard]] CharacterGridModel *characters() const { return m_characters; }
    void setCharacters(CharacterGridModel *characters);
    [[nodiscard]] QFont font() const { return m_font; }
    void setFont(const QFont &font);
    [[nodiscard]] QFont smallFont() const { return m_smallFont; }
    void setSmallFont(const QFont &font);

Q_SIGNALS:
    void charactersChanged();
    void fontChanged();
    void smallFontChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    using Samples = std::vector<std::pair<QFont, char32_t>>;

    void schedule();
    void start();
    void openNext();

    QPointer<CharacterGridModel> m_characters;
    QFont m_font;
    QFont m_smallFont;
    bool m_scheduled = false;
    QFutureWatcher<Samples> *m_finding = nullptr;
    Samples m_pending;
};
