// Speed of the ADIF writer on a log of 100,000 contacts: the real-time
// append of one contact (part of every save; goal under 1 ms, reading
// nothing of the log but the contact) and the export of the whole log, both
// through the export window as the program runs them.
#include "AdifBenchData.h"
#include "BenchSaveHost.h"
#include "core/Kestrion.h"
#include "core/startup/StationSettings.h"
#include "interchange/LogChunks.h"
#include "interchange/adif/ADIF.h"
#include "interchange/adif/AdifWriter.h"
#include "log/LogDatabase.h"
#include "log/RecordStore.h"
#include "platform/CurrentFolder.h"
#include "platform/db/Database.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>
#include <vector>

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

// An everyday contact as the entry screen's save writes it.
class EverydayContact : public benchsave::ContactHost
{
public:
    EverydayContact() : ContactHost(kContacts) {}
    logstore::FieldWrites entryFields() override
    {
        return {
            {QStringLiteral("Call"), QStringLiteral("DL1ABC"), false, logstore::CallPlace},
            {QStringLiteral("Date"), QDate(2024, 3, 7), false, 4, logstore::MessageForm::Date},
            {QStringLiteral("Time"), QStringLiteral("12:34:56"), false, 5},
            {QStringLiteral("hisRST"), QStringLiteral("599"), false, 6},
            {QStringLiteral("myRST"), QStringLiteral("599"), false, 7},
            {QStringLiteral("mode"), QStringLiteral("CW"), false, 9},
            {QStringLiteral("Operator"), QStringLiteral("W1XYZ"), false, 10},
            {QStringLiteral("Freq"), QStringLiteral("14025.00"), false, 23, logstore::MessageForm::Number},
            {QStringLiteral("Band"), QStringLiteral("20"), false, 24, logstore::MessageForm::Number},
        };
    }
};

// The real-time append as it follows every save: each round saves an
// everyday contact into the log (untimed), whose contacts carry no contest
// stamp, then appends it. floor_stamp_scan_ms is one read of the whole log
// for a stamp, made beside it: what each append cost while the log's
// contest was looked for in every contact.
void BM_AdifRealTimeAppend(benchmark::State& state)
{
    ExportSession session;
    ADIF* w = session.window();
    logstore::SaveRequest request;
    request.logPath = QStringLiteral("BENCH.LG");
    EverydayContact contact;
    for (auto _ : state) {
        state.PauseTiming();
        const logstore::SaveResult saved = logstore::saveContact(request, contact);
        if (saved.end != logstore::SaveResult::End::Stored)
            state.SkipWithError("save failed");
        contact.count = saved.nr;
        state.ResumeTiming();
        QString mode = QStringLiteral("REAL");
        w->CreateFile(mode);
    }
    logstore::releaseKeptLogWriter();
    {
        platform::Database log(QStringLiteral("BENCH.LG"));
        const auto from = std::chrono::steady_clock::now();
        const QString stamp = logdb::contestStamp(log);
        state.counters["floor_stamp_scan_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
        benchmark::DoNotOptimize(stamp);
    }
    // The contacts saved go again, for the figures after this one.
    platform::Database(QStringLiteral("BENCH.LG")).execute(QStringLiteral("DELETE FROM LOG WHERE NR > ?"), {kContacts});
    QFile::remove(QStringLiteral("RT.ADI"));
}
BENCHMARK(BM_AdifRealTimeAppend)->Unit(benchmark::kMillisecond);

// SQLite's own part of the export, straight through the library: the log's
// rows in number order, in chunks of the export's size, and of each row the
// value of every column the export reads (its type, then its text, whole
// number or real), nothing done with them. Milliseconds for the whole log.
double exportReadFloorMs(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    // The page cache of the program's own connections.
    sqlite3_exec(db, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
    const auto from = std::chrono::steady_clock::now();
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = "SELECT * FROM LOG WHERE NR > ? ORDER BY NR LIMIT " + QByteArray::number(LogChunks::kChunk);
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    std::vector<int> read;
    int nrColumn = -1;
    for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) {
        const QByteArray name = QByteArray(sqlite3_column_name(st, c)).toLower();
        if (name == "nr")
            nrColumn = c;
        for (size_t f = 0; f < adif::FieldCount; ++f)
            if (name == QByteArray(adif::fieldName(static_cast<adif::Field>(f))).toLower())
                read.push_back(c);
    }
    std::size_t sum = 0;
    for (qint64 last = -1, rows = LogChunks::kChunk; rows == LogChunks::kChunk && nrColumn >= 0;) {
        sqlite3_bind_int64(st, 1, last);
        rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            last = sqlite3_column_int64(st, nrColumn);
            for (const int c : read) {
                sqlite3_value* v = sqlite3_column_value(st, c);
                switch (sqlite3_value_type(v)) {
                case SQLITE_TEXT:
                    sum += std::size_t(sqlite3_value_bytes(v)) + (sqlite3_value_text(v) != nullptr);
                    break;
                case SQLITE_INTEGER:
                    sum += std::size_t(sqlite3_value_int64(v));
                    break;
                case SQLITE_FLOAT:
                    sum += std::size_t(sqlite3_value_double(v));
                    break;
                default:
                    break;
                }
            }
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
    sqlite3_close(db);
    benchmark::DoNotOptimize(sum);
    return ms;
}

// The whole log exported to a new file; floor_read_ms is SQLite's reading of
// what the export reads (exportReadFloorMs), measured beside it.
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
    state.counters["floor_read_ms"] = exportReadFloorMs(QStringLiteral("BENCH.LG"));
    adifbench::keepOutput(QStringLiteral("ALL.ADI"), QStringLiteral("ALL.ADI"));
}
BENCHMARK(BM_AdifExportWholeLog)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
