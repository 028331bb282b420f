// A remote catalogue read as the app reads it, as a whole process, for
// remotecatalogue.sh:
//   saved FOLDER URL KEY       the verified copy on disk: read, signature checked, decoded
//   fetch FOLDER URL KEY       a cold fetch: catalogue and signature over the network, checked, decoded, saved
//   revalidate FOLDER URL KEY  the copy on disk, then one conditional request (nothing new: 304)
// Prints the number of packs; fails when there are none.
#include "catalog/remote/remotecatalogue.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: remotecatalogueprobe saved|fetch|revalidate FOLDER URL KEY\n");
        return 2;
    }
    const QByteArray mode = argv[1];
    QNetworkAccessManager network;
    RemoteCatalogue catalogue({QStringLiteral("probe"), QStringLiteral("probe"), QUrl(QString::fromLocal8Bit(argv[3])),
                               QString::fromLatin1(argv[4])},
                              QString::fromLocal8Bit(argv[2]), &network);
    if (mode == "saved")
        QObject::connect(&catalogue, &RemoteCatalogue::savedLoaded, &app, &QCoreApplication::quit);
    else
        QObject::connect(&catalogue, &RemoteCatalogue::refreshed, &app, &QCoreApplication::quit);
    if (mode != "fetch")
        catalogue.loadSaved();
    if (mode != "saved")
        catalogue.refresh();
    app.exec();
    std::printf("%lld\n", static_cast<long long>(catalogue.packs().size()));
    if (!catalogue.error().isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(catalogue.error()));
    std::fflush(nullptr);
    return catalogue.packs().isEmpty() ? 1 : 0;
}
