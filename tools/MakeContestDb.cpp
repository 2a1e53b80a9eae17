// Builds the shipped CONTEST.MDB from the contest records kept as text:
//   qvk_makecontestdb [--earlier <fingerprints>] <records.txt>... <CONTEST.MDB>
// Each record starts with a line "[contest name]"; each line after it is
// Field=Value. Fields not given get their blank value. The records may be
// spread over several files; a name given twice stops the build, since the
// look-up would silently take only one of them. The database carries the
// edition of its definitions and their fingerprints, with those of earlier
// versions from the fingerprints file (ContestEdition.h). The database is
// written to a temporary name and renamed over the target, so a failed run
// leaves no half-made file.
//   qvk_makecontestdb --fingerprints <CONTEST.MDB>
// prints the fingerprint and name of each of its definitions, one a line.
#include "contest/definitions/ContestEdition.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

int fail(const QString& why)
{
    std::fprintf(stderr, "qvk_makecontestdb: %s\n", qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    if (args.size() == 2 && args[0] == QLatin1String("--fingerprints")) {
        try {
            for (const QString& line : contest::fingerprintLines(args[1]))
                std::printf("%s\n", line.toUtf8().constData());
        } catch (const platform::RuntimeError& e) {
            return fail(e.description());
        }
        return 0;
    }
    QString earlier;
    if (args.size() >= 2 && args[0] == QLatin1String("--earlier")) {
        earlier = args[1];
        args = args.mid(2);
    }
    if (args.size() < 2)
        return fail(QStringLiteral("usage: qvk_makecontestdb [--earlier <fingerprints>] <records.txt>... <CONTEST.MDB>"));
    const QString target = args.takeLast();
    const QString error = contest::buildContestDatabase(args, earlier, target);
    return error.isEmpty() ? 0 : fail(error);
}
