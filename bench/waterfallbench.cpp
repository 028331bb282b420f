// The frame after a change to a specimen's style, beside the same rows in plain Text.
// Prints, per round, "<mode> <ms>": the time from the change to the frame that shows it.
//   waterfallbench shaped [font file]   20 ShapedTextItems, the waterfall's ladder
//                                       8..144, in one SpecimenSettings; each round
//                                       moves the first axis of a variable font, or
//                                       toggles the first feature of a static one
//                                       (the same work: every line shaped, outlined
//                                       and painted again)
//   waterfallbench text [font file]     20 Texts at the same sizes in the same font;
//                                       each round toggles their kerning, so each
//                                       lays out and draws again
//   waterfallbench view [font file]     the waterfall screen itself in a window of
//                                       WIDTH x HEIGHT (default 1180x820), until closed,
//                                       to look at
// Run offscreen (QT_QPA_PLATFORM=offscreen) at 1180x820; ROUNDS rounds (default 40).
#include "app/qmlservices.h"
#include "bench/framesupport.h"
#include "fonts/fontresolver.h"
#include "screens/specimen/shapedtextitem.h"
#include "screens/specimen/specimensettings.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool shaped = args.value(1) != u"text"_s;
    const QString fontFile = args.value(2, QStringLiteral(SCRIVA_RESOURCES_DIR "/fonts/NotoSans-Regular.ttf"));
    const int rounds = qEnvironmentVariableIsSet("ROUNDS") ? qEnvironmentVariableIntValue("ROUNDS") : 40;
    const QString text = u"The quick brown fox jumps over the lazy dog"_s;

    QQmlEngine engine;
    FontResolver resolver{Bundle(QStringLiteral(SCRIVA_RESOURCES_DIR))};
    provideService(engine, &resolver);
    if (args.value(1) == u"view"_s) {
        QQmlComponent view(&engine);
        view.setData(R"(
            import QtQuick
            import QtQuick.Controls
            import Scriva
            ApplicationWindow {
                id: win
                required property string filePath
                visible: true
                WaterfallView {
                    anchors.fill: parent
                    focus: true
                    filePath: win.filePath
                    text: "Sphinx of black quartz, judge my vow"
                }
            })", QUrl());
        std::unique_ptr<QObject> window(view.createWithInitialProperties({{u"filePath"_s, fontFile}}));
        if (auto *quick = qobject_cast<QQuickWindow *>(window.get())) {
            quick->resize(qEnvironmentVariableIntValue("WIDTH") ? qEnvironmentVariableIntValue("WIDTH") : 1180,
                          qEnvironmentVariableIntValue("HEIGHT") ? qEnvironmentVariableIntValue("HEIGHT") : 820);
            return app.exec();
        }
        std::fprintf(stderr, "%s\n", qPrintable(view.errorString()));
        return 1;
    }
    SpecimenSettings specimen;
    specimen.setFilePath(fontFile);
    specimen.setText(text);
    if (!specimen.face()) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(fontFile), qPrintable(specimen.error()));
        return 1;
    }
    const QString family = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(fontFile)).value(0);

    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Scriva
        Window {
            id: win
            required property bool shaped
            required property SpecimenSettings specimen
            required property string family
            property bool kerning: true
            width: 1180; height: 820; visible: true; color: "white"
            ListView {
                anchors.fill: parent
                model: win.specimen.sizes
                delegate: Item {
                    id: line
                    required property real modelData
                    width: ListView.view.width
                    height: (win.shaped ? shapedLoader.height : plainLoader.height) + 12
                    Loader {
                        id: shapedLoader
                        active: win.shaped
                        x: 76; y: 6; width: parent.width - 92
                        sourceComponent: ShapedTextItem {
                            width: parent ? parent.width : 0; height: implicitHeight
                            specimen: win.specimen; pixelSize: line.modelData; color: "black"
                        }
                    }
                    Loader {
                        id: plainLoader
                        active: !win.shaped
                        x: 76; y: 6; width: parent.width - 92
                        sourceComponent: Text {
                            width: parent ? parent.width : 0
                            text: win.specimen.text; elide: Text.ElideRight; color: "black"
                            font.family: win.family; font.pixelSize: line.modelData; font.kerning: win.kerning
                        }
                    }
                }
            }
        })", QUrl());
    std::unique_ptr<QObject> root(component.createWithInitialProperties(
        {{u"shaped"_s, shaped}, {u"specimen"_s, QVariant::fromValue(&specimen)}, {u"family"_s, family}}));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    probe::settle(window);

    FontAxesModel *axes = specimen.axes();
    FontFeaturesModel *features = specimen.features();
    const char *mode = shaped ? "shaped" : "text";
    QList<double> times;
    for (int round = 0; round < rounds; ++round) {
        const double ms = probe::timeToFrame(window, [&] {
            if (!shaped) {
                window->setProperty("kerning", round % 2 != 0);
            } else if (axes->rowCount() > 0) {
                const QModelIndex axis = axes->index(0);
                const double low = axis.data(FontAxesModel::MinimumRole).toDouble();
                const double high = axis.data(FontAxesModel::MaximumRole).toDouble();
                // A slider's drag: a new value each frame, up and back down.
                const double t = double(round % 20) / 19;
                axes->setValue(0, low + (high - low) * (round / 20 % 2 ? 1 - t : t));
            } else if (features->rowCount() > 0) {
                features->setOn(0, !features->index(0).data(FontFeaturesModel::OnRole).toBool());
            }
        });
        times.append(ms);
        std::printf("%s %.2f\n", mode, ms);
    }
    std::sort(times.begin(), times.end());
    std::fprintf(stderr, "%s median %.2f ms, min %.2f, max %.2f over %d rounds\n", mode, times[times.size() / 2],
                 times.first(), times.last(), rounds);
    return 0;
}
