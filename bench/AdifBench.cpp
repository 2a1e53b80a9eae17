// Speed of the ADIF writer on a log of 100,000 contacts: the real-time
// append of one contact (part of every save) and the export of the whole
// log, both through the export window as the program runs them.
#include "AdifBenchData.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "interchange/adif/ADIF.h"
#include "log/LogDatabase.h"
#include "platform/CurrentFolder.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kContacts = 100000;

// The log in a temporary folder, made once a run and shared by the figures.
class AdifBenchLog
{
public:
    static AdifBenchLog& instance()
    {
        static AdifBenchLog log;
        return log;
    }
    QString folder() const { return dir_.path(); }

private:
    AdifBenchLog()
    {
        const QString previous = QDir::currentPath();
        platform::setCurrentFolder(dir_.path());
        logdb::createLog(QStringLiteral("BENCH.LG"));
        platform::Database db(QStringLiteral("BENCH.LG"));
        db.BeginTrans();
        for (int i = 1; i <= kContacts; ++i)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, name, Date, Time, hisRST, myRST, mode, Operator, "
                                      "Freq, Band, pts, Prefix, County, QTH, memo, Cont) "
                                      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                       {i, QStringLiteral("K%1AB").arg(i % 10) + QChar(u'A' + i % 26), QStringLiteral("José"),
                        QDate(2024, 1, 1).addDays(i / 2000), QStringLiteral("12:%1").arg(i % 60, 2, 10, QChar(u'0')),
                        QStringLiteral("599"), QStringLiteral("599"), QStringLiteral("CW"), QStringLiteral("W1XYZ"),
                        QStringLiteral("14025.00"), QStringLiteral("20"), 3, QStringLiteral("CT"),
                        QStringLiteral("HART"), QStringLiteral("Hartford, CT 06101"), QStringLiteral("a > b"),
                        QStringLiteral("NA")});
        db.CommitTrans();
        db.close();
        platform::setCurrentFolder(previous);
    }
    QTemporaryDir dir_;
};

// One figure's program around the shared log: the log's folder current, the
// main window pointing at the log, the real-time file named and the export
// window loaded. All of it goes with the figure, so that the figures after
// it (the imports among them) find no main window, folder or real-time file
// of this one.
class ExportSession
{
public:
    ExportSession() : previousFolder_(QDir::currentPath()), previousRealTime_(RealTimeAdifFile)
    {
        platform::setCurrentFolder(AdifBenchLog::instance().folder());
        auto* k = new Kestrion;
        ui::detail::add(typeid(Kestrion), k);
        k->UsingDataBase->setText(QStringLiteral("BENCH.LG"));
        k->CCount->setText(QString::number(kContacts));
        RealTimeAdifFile = QStringLiteral("RT.ADI");
    }
    ~ExportSession()
    {
        RealTimeAdifFile = previousRealTime_;
        ui::resetForms();
        platform::setCurrentFolder(previousFolder_);
    }
    ExportSession(const ExportSession&) = delete;
    ExportSession& operator=(const ExportSession&) = delete;
    ADIF* window() { return ui::form<ADIF>(); }

private:
    const QString previousFolder_;
    const QString previousRealTime_;
};

// Answers the closing "Done" of the interactive export.
class AnswerOk : public ui::DialogProvider
{
public:
    ui::DialogAnswer show(const ui::DialogRequest&) override { return ui::DialogAnswer(); }
};

void BM_AdifRealTimeAppend(benchmark::State& state)
{
    ExportSession session;
    ADIF* w = session.window();
    for (auto _ : state) {
        QString mode = QStringLiteral("REAL");
        w->CreateFile(mode);
    }
    QFile::remove(QStringLiteral("RT.ADI"));
}
BENCHMARK(BM_AdifRealTimeAppend)->Unit(benchmark::kMillisecond);

void BM_AdifExportWholeLog(benchmark::State& state)
{
    ExportSession session;
    ADIF* w = session.window();
    AnswerOk ok;
    ui::DialogProvider* previous = ui::setDialogProvider(&ok);
    w->FlName->setText(QStringLiteral("ALL.ADI"));
    for (auto _ : state) {
        QString mode;
        w->CreateFile(mode);
    }
    ui::setDialogProvider(previous);
    adifbench::keepOutput(QStringLiteral("ALL.ADI"), QStringLiteral("ALL.ADI"));
}
BENCHMARK(BM_AdifExportWholeLog)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
