// The PDF export of a 20-step waterfall, timed in process: the specimen built from
// the waterfall's settings, shaped and written as a PDF of outlines, against a
// floor that writes the same 20 lines as plain text in the same font through
// QPdfWriter. Prints the median and spread of each, and the file sizes.
//
//   specimenpdfprobe [font file] [runs]

#include "screens/compare/specimenexporter.h"
#include "screens/specimen/specimensettings.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>

namespace {

const QString Text = QStringLiteral("Sphinx of black quartz, judge my vow: 0123456789");

QByteArray floorPdf(const QString &family, const QList<qreal> &sizes)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(1600, 2400), QPageSize::Point));
    QPainter painter(&writer);
    qreal y = 32;
    for (const qreal size : sizes) {
        QFont font(family);
        font.setPixelSize(int(size));
        painter.setFont(font);
        y += size * 1.2;
        painter.drawText(QPointF(32, y), Text);
    }
    painter.end();
    return bytes;
}

struct Figure
{
    double median = 0;
    double low = 0;
    double high = 0;
    qsizetype bytes = 0;
};

template<typename Run>
Figure time(int runs, Run run)
{
    QList<double> ms;
    qsizetype bytes = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        bytes = run().size();
        ms.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms.at(ms.size() / 2), ms.constFirst(), ms.constLast(), bytes};
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString file = args.size() > 1 ? args.at(1) : QStringLiteral(SCRIVA_RESOURCES_DIR "/fonts/Lato-Regular.ttf");
    const int runs = args.size() > 2 ? args.at(2).toInt() : 15;

    SpecimenSettings settings;
    settings.setFilePath(file);
    settings.setText(Text);
    if (!settings.face()) {
        std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(file), qPrintable(settings.error()));
        return 1;
    }
    const QList<qreal> sizes = settings.sizes();
    const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(file));
    const QString family = families.value(0);

    // Once each before timing: the font files read, Qt's PDF engine loaded.
    SpecimenExporter::renderPdf(SpecimenExporter::fromWaterfall(settings));
    floorPdf(family, sizes);

    const Figure exportFigure = time(runs, [&] { return SpecimenExporter::renderPdf(SpecimenExporter::fromWaterfall(settings)); });
    const Figure floorFigure = time(runs, [&] { return floorPdf(family, sizes); });
    std::printf("steps %lld, runs %d, font %s\n", qlonglong(sizes.size()), runs, qPrintable(family));
    std::printf("export  median %.1f ms (%.1f..%.1f), %lld bytes\n", exportFigure.median, exportFigure.low,
                exportFigure.high, qlonglong(exportFigure.bytes));
    std::printf("floor   median %.1f ms (%.1f..%.1f), %lld bytes\n", floorFigure.median, floorFigure.low,
                floorFigure.high, qlonglong(floorFigure.bytes));
    return 0;
}
