// Builds MASTER.MDB (table Call) from the master call file MASTER.SCP.
// Usage: qvk_makemaster <MASTER.SCP> <MASTER.MDB>
#include "lookup/MasterList.h"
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
        err << "usage: qvk_makemaster <MASTER.SCP> <MASTER.MDB>\n";
        return 2;
    }
    QFile in(args[1]);
    if (!in.open(QIODevice::ReadOnly)) {
        err << "cannot read " << args[1] << "\n";
        return 1;
    }
    const QString text = QString::fromLatin1(in.readAll());
    const QString tmp = args[2] + QStringLiteral(".new");
    int added = 0;
    try {
        QFile::remove(tmp);
        platform::Database db = masterlist::openForWriting(tmp);
        added = masterlist::importCalls(db, text);
        db.close();
    } catch (const platform::RuntimeError& e) {
        err << "cannot write " << args[2] << ": " << e.description() << "\n";
        return 1;
    }
    QFile::remove(args[2]);
    if (added == 0 || !QFile::rename(tmp, args[2])) {
        err << "cannot write " << args[2] << " (" << added << " calls)\n";
        return 1;
    }
    QTextStream(stdout) << "MASTER.MDB: " << added << " calls\n";
    return 0;
}
