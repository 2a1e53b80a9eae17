// Builds the shipped empty spot database DXSPOT.MDB:
//   qvk_makespotdb <DXSPOT.MDB>
// The start-up and the station set-up look for it in the program folder and
// copy it to the spot folder the operator names. It is written to a
// temporary name and renamed over the target, so a failed run leaves no
// half-made file.
#include "log/LogDatabase.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: qvk_makespotdb <DXSPOT.MDB>\n");
        return 1;
    }
    const QString target = args[1];
    const QString temp = target + QStringLiteral(".new");
    QFile::remove(temp);
    try {
        logdb::createSpotDatabase(temp);
    } catch (const platform::RuntimeError& e) {
        std::fprintf(stderr, "qvk_makespotdb: %s\n", qPrintable(e.description()));
        QFile::remove(temp);
        return 1;
    }
    QFile::remove(target);
    if (!QFile::rename(temp, target)) {
        std::fprintf(stderr, "qvk_makespotdb: cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
