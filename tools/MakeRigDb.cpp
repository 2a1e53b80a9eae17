// Builds the shipped RIGSETUP.MDB from the starter rig definitions kept as
// the editor's interchange files, read by the editor's own importer:
//   qvk_makerigdb <RIGNAME.CSV.TXT> <RIGNAME1.CSV.TXT> <RIGSETUP.MDB>
// A file the importer refuses stops the build, so the shipped files always
// read back. The database is written to a temporary name and renamed over
// the target, so a failed run leaves no half-made file.
#include "platform/Files.h"
#include "platform/db/RigDatabase.h"
#include "rig/setup/RigFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

int fail(const QString& why)
{
    std::fprintf(stderr, "qvk_makerigdb: %s\n", qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return fail(QStringLiteral("usage: qvk_makerigdb <RIGNAME.CSV.TXT> <RIGNAME1.CSV.TXT> <RIGSETUP.MDB>"));
    const QString target = args[3];
    const QString temp = target + QStringLiteral(".new");
    QFile::remove(temp);
    try {
        {
            platform::Database db = platform::rigdb::openRigDatabase(temp, true);
            const rigfiles::FileLayout* layouts[] = {&rigfiles::rigSetupFile(), &rigfiles::rigSetup1File()};
            for (int i = 0; i < 2; ++i) {
                QFile file(args[i + 1]);
                if (!file.open(QIODevice::ReadOnly))
                    return fail(QStringLiteral("cannot read ") + args[i + 1]);
                const rigfiles::ImportResult r =
                    rigfiles::importText(db, *layouts[i], platform::fromFileText(file.readAll()));
                if (r.outcome != rigfiles::ImportResult::Stored || r.rows == 0)
                    return fail(args[i + 1] + QStringLiteral(": ") + (r.message.isEmpty() ? QStringLiteral("no rigs") : r.message));
            }
            db.close();
        }
        QString error;
        if (!platform::replaceFile(temp, target, &error))
            return fail(error);
    } catch (const platform::RuntimeError& e) {
        QFile::remove(temp);
        return fail(e.description());
    }
    return 0;
}
