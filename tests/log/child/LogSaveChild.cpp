// A helper program for the crash-safety test: saves contacts into the log
// LOG.LG of the folder given as its argument, one after another, and prints
// each record number on its own line as soon as its save has returned. The
// test kills it in the middle of this run.
#include "log/LogDatabase.h"
#include "log/RecordStore.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

// No operator here: every message goes to the error output.
class PrintedDialogs : public ui::DialogProvider
{
public:
    ui::DialogAnswer show(const ui::DialogRequest& request) override
    {
        std::fprintf(stderr, "%s\n", request.prompt.toLocal8Bit().constData());
        return {};
    }
};

class ChildHost : public logstore::SaveHost
{
public:
    double count = 0;
    double contactCount() const override { return count; }
    QStringList journalColumns() const override { return QStringList(14, QStringLiteral("X")); }
    bool entryIsEmpty() const override { return false; }
    logstore::FieldWrites entryFields() override
    {
        return {{QStringLiteral("Call"), QStringLiteral("K%1ABC").arg(int(count) % 10), false, logstore::CallPlace},
                {QStringLiteral("Date"), QDate(2024, 3, 7)},
                {QStringLiteral("Time"), QStringLiteral("12:00:00")},
                {QStringLiteral("Freq"), QStringLiteral("14025.00")},
                {QStringLiteral("mode"), QStringLiteral("CW")},
                {QStringLiteral("pts"), 1, false, logstore::PointsPlace}};
    }
    logstore::FieldWrites recalcFields() override { return {}; }
    logstore::FieldWrites receivedFields() override { return {}; }
    QString entryCall() const override { return {}; }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 1;
    QDir::setCurrent(QString::fromLocal8Bit(argv[1]));
    PrintedDialogs dialogs;
    ui::setDialogProvider(&dialogs);
    if (!QFile::exists(QStringLiteral("LOG.LG")))
        logdb::createLog(QStringLiteral("LOG.LG"));

    logstore::SaveRequest request;
    request.logPath = QStringLiteral("LOG.LG");
    ChildHost host;
    for (int i = 0; i < 1000000; ++i) {
        const logstore::SaveResult r = logstore::saveContact(request, host);
        if (r.end != logstore::SaveResult::End::Stored)
            return 2;
        host.count = r.nr;
        std::printf("%d\n", int(r.nr));
        std::fflush(stdout);
    }
    return 0;
}
