// A helper program for the log tests that need a second process.
//
//   log_save_child <folder>
//     saves contacts into the log LOG.LG of the folder, one after another,
//     and prints each record number on its own line as soon as its save has
//     returned. The crash-safety test kills it in the middle of this run.
//
//   log_save_child <folder> shared <operator>
//     a station sharing LOG.LG with others: prints "ready", then saves one
//     contact under the operator's call on the shared log for every line it
//     reads. In the middle of each save, where the entry's defaults are
//     filled in, it prints "waiting" and goes on when it has read another
//     line, so that a test can let two stations store their records at the
//     same moment; it prints "saved" and the record number once the save
//     returned. It ends with 0 at the end of its input, with 2 when a save
//     was not stored, with 3 at the first lock notice and with 4 at the first
//     message (both told on the error output).
//
//   log_save_child <folder> hold <log>
//     another program with the log open: opens the log, reads it, prints
//     "holding" and keeps it open until its input ends.
//
//   log_save_child <folder> server <address> <operator> <count>
//     a station of a log on a server: saves count contacts under the
//     operator's call, one after another, printing "saved" and the record
//     number once each save returned. Ends as a shared station does (3 at a
//     lock notice, 4 at a message, 2 when a save was not stored).
#include "log/LogDatabase.h"
#include "log/RecordStore.h"
#include "platform/CurrentFolder.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

bool gSharedRun = false;
bool gServerRun = false;

// No operator here: every message goes to the error output.
class PrintedDialogs : public ui::DialogProvider
{
public:
    ui::DialogAnswer show(const ui::DialogRequest& request) override
    {
        std::fprintf(stderr, "%s\n", request.prompt.toLocal8Bit().constData());
        if (gSharedRun || gServerRun)
            std::exit(4);
        return {};
    }
};

class ChildHost : public logstore::SaveHost
{
public:
    double count = 0;
    QString op = QStringLiteral("K1ABC");
    double contactCount() const override { return count; }
    QStringList journalColumns() const override { return QStringList(14, QStringLiteral("X")); }
    bool entryIsEmpty() const override { return false; }
    void fillDefaults() override
    {
        if (!gSharedRun)
            return;
        std::printf("waiting\n");
        std::fflush(stdout);
        std::string line;
        if (!std::getline(std::cin, line))
            std::exit(5);
    }
    logstore::FieldWrites entryFields() override
    {
        return {{QStringLiteral("Call"), QStringLiteral("K%1ABC").arg(int(count) % 10), false, logstore::CallPlace},
                {QStringLiteral("Date"), QDate(2024, 3, 7)},
                {QStringLiteral("Time"), QStringLiteral("12:00:00")},
                {QStringLiteral("Freq"), QStringLiteral("14025.00")},
                {QStringLiteral("mode"), QStringLiteral("CW")},
                {QStringLiteral("Operator"), op},
                {QStringLiteral("pts"), 1, false, logstore::PointsPlace}};
    }
    logstore::FieldWrites recalcFields() override { return {}; }
    logstore::FieldWrites receivedFields() override { return {}; }
    QString entryCall() const override { return QStringLiteral("K%1ABC").arg(int(count) % 10); }
    void showLockNotice(const QString& text) override
    {
        if (!gSharedRun && !gServerRun)
            return;
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        std::exit(3);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 1;
    platform::setCurrentFolder(QString::fromLocal8Bit(argv[1]));
    PrintedDialogs dialogs;
    ui::setDialogProvider(&dialogs);

    if (argc >= 4 && std::string(argv[2]) == "hold") {
        platform::Database held(QString::fromLocal8Bit(argv[3]));
        held.openSnapshot(QStringLiteral("SELECT count(*) FROM LOG"));
        std::printf("holding\n");
        std::fflush(stdout);
        for (std::string line; std::getline(std::cin, line);) {
        }
        return 0;
    }

    logstore::SaveRequest request;
    request.logPath = QStringLiteral("LOG.LG");
    ChildHost host;
    if (argc >= 6 && std::string(argv[2]) == "server") {
        gServerRun = true;
        // The test machine runs the server, the stations and other tests at
        // once: a station may wait longer for the log's write lock than on a
        // station's own machine. A wait beyond this still shows the notice.
        platform::Database::setDefaultBusyTimeout(10000);
        request.logPath = QString::fromLocal8Bit(argv[3]);
        request.sharedLog = true;
        host.op = QString::fromLocal8Bit(argv[4]);
        const int count = std::atoi(argv[5]);
        for (int i = 0; i < count; ++i) {
            const logstore::SaveResult r = logstore::saveContact(request, host);
            if (r.end != logstore::SaveResult::End::Stored)
                return 2;
            host.count = r.nr;
            std::printf("saved %d\n", int(r.nr));
            std::fflush(stdout);
        }
        return 0;
    }
    if (argc >= 4 && std::string(argv[2]) == "shared") {
        gSharedRun = true;
        request.sharedLog = true;
        host.op = QString::fromLocal8Bit(argv[3]);
        std::printf("ready\n");
        std::fflush(stdout);
        for (std::string line; std::getline(std::cin, line);) {
            const logstore::SaveResult r = logstore::saveContact(request, host);
            if (r.end != logstore::SaveResult::End::Stored)
                return 2;
            host.count = r.nr;
            std::printf("saved %d\n", int(r.nr));
            std::fflush(stdout);
        }
        return 0;
    }

    if (!QFile::exists(QStringLiteral("LOG.LG")))
        logdb::createLog(QStringLiteral("LOG.LG"));
    for (;;) {
        const logstore::SaveResult r = logstore::saveContact(request, host);
        if (r.end != logstore::SaveResult::End::Stored)
            return 2;
        host.count = r.nr;
        std::printf("%d\n", int(r.nr));
        std::fflush(stdout);
    }
}
