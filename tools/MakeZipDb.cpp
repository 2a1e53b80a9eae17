// Builds ZIPCODE.MDB from the zip list of the npm package zipcodes (BSD
// licence; scripts/install-deps.sh unpacks it): zip, city, state and
// position of each US zip code. The list has no counties, area codes or
// time zones; those columns stay empty.
// Usage: qvk_makezip <codes.js> <ZIPCODE.MDB>
#include "lookup/ZipTable.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: qvk_makezip <codes.js> <ZIPCODE.MDB>\n";
        return 2;
    }
    QFile in(args[1]);
    if (!in.open(QIODevice::ReadOnly)) {
        err << "cannot read " << args[1] << "\n";
        return 1;
    }
    const QList<ziptable::ListedZip> zips = ziptable::readZipList(in.readAll());
    if (zips.size() < 1000) {
        err << args[1] << " holds no zip list\n";
        return 1;
    }
    const QString temporary = args[2] + QStringLiteral(".new");
    try {
        QFile::remove(temporary);
        ziptable::createDatabase(temporary, zips);
    } catch (const platform::RuntimeError& e) {
        err << "cannot write " << args[2] << ": " << e.description() << "\n";
        QFile::remove(temporary);
        return 1;
    }
    QFile::remove(args[2]);
    if (!QFile::rename(temporary, args[2])) {
        err << "cannot write " << args[2] << "\n";
        return 1;
    }
    return 0;
}
