// Builds PREFIX.MDB (table Country) from the country file cty.dat.
// Usage: qvk_makeprefix <cty.dat> <PREFIX.MDB>
#include "contest/CtyImport.h"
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
        err << "usage: qvk_makeprefix <cty.dat> <PREFIX.MDB>\n";
        return 2;
    }
    QFile in(args[1]);
    if (!in.open(QIODevice::ReadOnly)) {
        err << "cannot read " << args[1] << "\n";
        return 1;
    }
    const cty::ImportResult r = cty::parseCtyDat(QString::fromUtf8(in.readAll()));
    if (r.entities == 0) {
        err << args[1] << " holds no entity records\n";
        return 1;
    }
    try {
        const QString tmp = args[2] + QStringLiteral(".new");
        cty::writePrefixDb(tmp, r.rows);
        QFile::remove(args[2]);
        if (!QFile::rename(tmp, args[2])) {
            err << "cannot write " << args[2] << "\n";
            return 1;
        }
    } catch (const platform::RuntimeError& e) {
        err << "cannot write " << args[2] << ": " << e.description() << "\n";
        return 1;
    }
    QTextStream(stdout) << "PREFIX.MDB: " << r.rows.size() << " rows, " << r.entities << " entities, "
                        << r.exactCalls << " exact calls, " << r.duplicates << " duplicate keys dropped\n";
    return 0;
}
