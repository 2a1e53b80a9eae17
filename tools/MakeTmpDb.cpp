// Builds the shipped scratch database TMP.MDB with its empty table TMP:
//   qvk_maketmpdb <TMP.MDB>
// It is written to a temporary name and renamed over the target, so a
// failed run leaves no half-made file.
#include "platform/Errors.h"
#include "reports/TmpDb.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: qvk_maketmpdb <TMP.MDB>\n");
        return 1;
    }
    const QString target = args[1];
    const QString temp = target + QStringLiteral(".new");
    QFile::remove(temp);
    try {
        tmpdb::create(temp);
    } catch (const platform::RuntimeError& e) {
        std::fprintf(stderr, "qvk_maketmpdb: %s\n", qPrintable(e.description()));
        QFile::remove(temp);
        return 1;
    }
    QFile::remove(target);
    if (!QFile::rename(temp, target)) {
        std::fprintf(stderr, "qvk_maketmpdb: cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
