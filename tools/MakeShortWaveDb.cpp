// Builds the shipped short-wave list ShortW.MDB from the shipped swave.csv,
// through the same reader the list window's Import uses:
//   qvk_makeshortwave <swave.csv> <ShortW.MDB>
// The database is written to a temporary name and renamed over the target,
// so a failed run leaves no half-made file.
#include "dialogs/ShortWaveFiles.h"
#include "platform/Errors.h"
#include "platform/Files.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: qvk_makeshortwave <swave.csv> <ShortW.MDB>\n");
        return 1;
    }
    QFile in(args[1]);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qvk_makeshortwave: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const QList<shortwave::Station> stations = shortwave::readImport(platform::fromFileText(in.readAll()));
    const QString temp = args[2] + QStringLiteral(".new");
    QFile::remove(temp);
    try {
        shortwave::createDatabase(temp);
        platform::Database db(temp);
        shortwave::importStations(db, stations);
    } catch (const platform::RuntimeError& e) {
        std::fprintf(stderr, "qvk_makeshortwave: %s\n", qPrintable(e.description()));
        QFile::remove(temp);
        return 1;
    }
    QFile::remove(args[2]);
    if (!QFile::rename(temp, args[2])) {
        std::fprintf(stderr, "qvk_makeshortwave: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    std::printf("qvk_makeshortwave: %lld stations\n", static_cast<long long>(stations.size()));
    return 0;
}
