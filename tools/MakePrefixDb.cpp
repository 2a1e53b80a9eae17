// Builds PREFIX.MDB (tables Country and Dxcc) from the country file cty.dat
// and the DXCC numbers of the cty.csv beside it.
// Usage: qvk_makeprefix <cty.dat> <cty.csv> <PREFIX.MDB>
#include "contest/lookup/CtyImport.h"
#include "platform/Errors.h"
#include "ToolFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

using tools::readText;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 4) {
        err << "usage: qvk_makeprefix <cty.dat> <cty.csv> <PREFIX.MDB>\n";
        return 2;
    }
    QString dat, csv;
    if (!readText(args[1], dat) || !readText(args[2], csv)) {
        err << "cannot read " << args[1] << " or " << args[2] << "\n";
        return 1;
    }
    cty::CtyFile file = cty::readCtyDat(dat);
    if (file.entities.isEmpty() || !file.complete) {
        err << args[1] << " holds no complete list of entities\n";
        return 1;
    }
    const cty::DxccTable numbers = cty::readCtyCsvNumbers(csv);
    cty::applyDxcc(file.entities, numbers);
    QStringList unnumbered;
    for (const cty::Entity& e : file.entities)
        if (e.arrl.isEmpty())
            unnumbered << e.primary;
    const cty::ImportResult r = cty::rowsOf(file.entities);
    try {
        const QString tmp = args[3] + QStringLiteral(".new");
        cty::writePrefixDb(tmp, r.rows, numbers);
        QFile::remove(args[3]);
        if (!QFile::rename(tmp, args[3])) {
            err << "cannot write " << args[3] << "\n";
            return 1;
        }
    } catch (const platform::RuntimeError& e) {
        err << "cannot write " << args[3] << ": " << e.description() << "\n";
        return 1;
    }
    QTextStream out(stdout);
    out << "PREFIX.MDB: " << r.rows.size() << " rows, " << r.entities << " entities, " << r.exactCalls
        << " exact calls, " << r.duplicates << " duplicate keys dropped, " << numbers.size() << " DXCC numbers\n";
    if (!unnumbered.isEmpty())
        out << "entities without a DXCC number: " << unnumbered.join(u' ') << "\n";
    return 0;
}
