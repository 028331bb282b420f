// A pack opened until its preview rows are drawn, beside a bare ListView of the
// same rows in the same fonts. Prints, in milliseconds, "first <ms>" for the first
// opening of the process, then "again <ms>" for each later one; packopen.sh runs it
// as whole processes, alternating the two modes:
//   packopenprobe app    Scriva started as main() does, 1180x820 (the pack beside
//                        the cards); each round taps a card and waits for the
//                        frame that shows the new pack screen with its rows.
//   packopenprobe bare   a window with nothing in it; each round registers the
//                        pack's font files with Qt and shows a ListView of one Text
//                        per font, the pack's preview text in that font.
// Rounds alternate between the first two packs of the catalogue.
#include "app/commandline.h"
#include "app/scrivaapp.h"
#include "bench/framesupport.h"
#include "catalog/fontspack.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QVariantMap>
#include <cstdio>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

namespace {

using probe::itemsNamed;
using probe::settle;
using probe::timeToFrame;

bool showsRows(QQuickItem *item)
{
    if (!item->isVisible())
        return false;
    if (item->objectName() == QLatin1String("previewRow") && item->height() > 0)
        return true;
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(), showsRows);
}

int rounds()
{
    return qEnvironmentVariableIsSet("ROUNDS") ? qEnvironmentVariableIntValue("ROUNDS") : 6;
}

void print(int round, double ms)
{
    std::printf("%s %.2f\n", round == 0 ? "first" : "again", ms);
    std::fflush(stdout);
}

int runApp(QGuiApplication &app)
{
    ScrivaApp scriva(app);
    if (!scriva.launch())
        return 1;
    QQuickWindow *window = scriva.window();
    window->resize(1180, 820);
    while (itemsNamed(window->contentItem(), QLatin1String("packCard")).size() < 2)
        timeToFrame(window, [] {});
    settle(window);
    for (int round = 0; round <= rounds(); ++round) {
        QList<QQuickItem *> cards = itemsNamed(window->contentItem(), QLatin1String("packCard"));
        std::sort(cards.begin(), cards.end(), [](QQuickItem *a, QQuickItem *b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        QQuickItem *card = cards.value(round % 2);
        QList<QPointer<QQuickItem>> before;
        for (QQuickItem *view : itemsNamed(window->contentItem(), QLatin1String("detailView")))
            before.append(view);
        const double ms = timeToFrame(
            window, [card] { QMetaObject::invokeMethod(card, "clicked"); },
            [window, &before] {
                for (QQuickItem *view : itemsNamed(window->contentItem(), QLatin1String("detailView")))
                    if (!before.contains(view) && showsRows(view))
                        return true;
                return false;
            });
        print(round, ms);
        settle(window);
    }
    return 0;
}

int runBare()
{
    const QList<FontsPack> packs = loadPacks(Bundle::main(), PackFields::WithoutLicences);
    if (packs.size() < 2)
        return 1;
    QQuickView view;
    view.resize(1180, 820);
    view.setColor(Qt::white);
    QQmlComponent component(view.engine());
    component.setData(R"(
        import QtQuick
        ListView {
            required property var rows
            model: rows
            delegate: Text {
                objectName: "previewRow"
                required property var modelData
                width: ListView.view.width
                padding: 10
                wrapMode: Text.WordWrap
                text: modelData.text
                font.family: modelData.family
                font.pointSize: modelData.size
            }
        })", QUrl());
    if (!component.isReady()) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    QQuickItem root;
    root.setParentItem(view.contentItem());
    root.setSize(view.size());
    view.show();
    settle(&view);
    QPointer<QQuickItem> list;
    for (int round = 0; round <= rounds(); ++round) {
        const FontsPack &pack = packs[round % 2];
        if (list)
            delete list;
        const double ms = timeToFrame(
            &view,
            [&] {
                QVariantList rows;
                for (const CustomFont &font : pack.fonts) {
                    QString family;
                    for (const auto &url : font.fontURLs()) {
                        const int id = url ? QFontDatabase::addApplicationFont(*url) : -1;
                        if (id >= 0 && family.isEmpty())
                            family = QFontDatabase::applicationFontFamilies(id).value(0);
                    }
                    rows.append(QVariantMap{{QStringLiteral("text"), pack.previewText},
                                            {QStringLiteral("family"), family},
                                            {QStringLiteral("size"), 17}});
                }
                list = qobject_cast<QQuickItem *>(
                    component.createWithInitialProperties({{QStringLiteral("rows"), rows}}));
                list->setParentItem(&root);
                list->setSize(root.size());
            },
            [&] { return list && showsRows(list); });
        print(round, ms);
        settle(&view);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool bare = argc > 1 && qstrcmp(argv[argc - 1], "bare") == 0;
    if (argc > 1)
        --argc;
    QGuiApplication app(argc, argv);
    return bare ? runBare() : runApp(app);
}
