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
#include "catalog/fontspack.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QTimer>
#include <QVariantMap>
#include <atomic>
#include <cstdio>
#include <functional>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

namespace {

void collect(QQuickItem *item, QLatin1String name, QList<QQuickItem *> &found)
{
    if (item->objectName() == name)
        found.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, name, found);
}

QList<QQuickItem *> itemsNamed(QQuickItem *root, QLatin1String name)
{
    QList<QQuickItem *> found;
    collect(root, name, found);
    return found;
}

bool showsRows(QQuickItem *item)
{
    if (!item->isVisible())
        return false;
    if (item->objectName() == QLatin1String("previewRow") && item->height() > 0)
        return true;
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(), showsRows);
}

// Runs change, then waits for the first frame swapped after done() held while the
// scene was synchronised for it; the time from the change to that swap in ms.
double timeToFrame(QQuickWindow *window, const std::function<void()> &change, const std::function<bool()> &done)
{
    QElapsedTimer timer;
    std::atomic_bool complete = false;
    std::atomic<qint64> swappedAt = -1;
    QEventLoop loop;
    const auto sync = QObject::connect(window, &QQuickWindow::beforeSynchronizing, window, [&] {
        if (!complete)
            complete = done();
    }, Qt::DirectConnection);
    const auto swap = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (!complete || swappedAt != -1)
            return;
        swappedAt = timer.nsecsElapsed();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    }, Qt::DirectConnection);
    timer.start();
    change();
    window->update();
    // Frames keep coming while the screen settles; one is asked for after each
    // swap until the one wanted has come.
    const auto more = QObject::connect(window, &QQuickWindow::frameSwapped, window, &QQuickWindow::update,
                                       Qt::QueuedConnection);
    loop.exec();
    QObject::disconnect(sync);
    QObject::disconnect(swap);
    QObject::disconnect(more);
    return double(swappedAt) / 1e6;
}

void settle(QQuickWindow *window)
{
    for (int i = 0; i < 3; ++i)
        timeToFrame(window, [] {}, [] { return true; });
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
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
        timeToFrame(window, [] {}, [] { return true; });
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
