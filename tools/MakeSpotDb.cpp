// Builds the shipped empty spot database DXSPOT.MDB, the empty audio
// stream database STREAM.MDB and the antenna tuner template Tuner.MDB:
//   qvk_makespotdb <DXSPOT.MDB> <STREAM.MDB> <Tuner.MDB>
// The start-up and the station set-up look for DXSPOT.MDB in the program
// folder and copy it to the spot folder the operator names; STREAM.MDB stays
// in the program folder, and so does Tuner.MDB, from which the tuner window
// makes its TunerSUB.MDB. Each is written to a temporary name and renamed
// over the target, so a failed run leaves no half-made file.
#include "log/LogDatabase.h"
#include "platform/Errors.h"
#include "rig/cat/DialSpots.h"
#include "rig/window/TunerF.h"

#include "ToolFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <functional>

namespace {

bool make(const QString& target, const std::function<void(const QString&)>& create)
{
    const QString temp = target + QStringLiteral(".new");
    QFile::remove(temp);
    try {
        create(temp);
    } catch (const platform::RuntimeError& e) {
        std::fprintf(stderr, "qvk_makespotdb: %s\n", qPrintable(e.description()));
        QFile::remove(temp);
        return false;
    }
    return tools::renameOver(temp, target, "qvk_makespotdb");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: qvk_makespotdb <DXSPOT.MDB> <STREAM.MDB> <Tuner.MDB>\n");
        return 1;
    }
    if (!make(args[1], logdb::createSpotDatabase) || !make(args[2], dialspots::createStreamDatabase) ||
        !make(args[3], TunerF::createTunerDatabase))
        return 1;
    return 0;
}
