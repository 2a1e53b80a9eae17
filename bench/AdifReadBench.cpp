// Speed of the ADIF reader: 100,000 records read into ImportedQso values
// (no database), and the QSL update of a 100,000-record file into a log of
// 100,000 contacts.
#include "AdifBenchData.h"
#include "interchange/adif/AdifProfile.h"
#include "interchange/adif/AdifReader.h"
#include "interchange/adif/QslUpdate.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace adifbench;

void BM_AdifRead100k(benchmark::State& state)
{
    const QByteArray file = exportedFile();
    for (auto _ : state) {
        adif::Reader reader(file, adif::Values::Spans);
        adif::ReadRecord record;
        adif::QsoReader qsos(adif::FullImport);
        int n = 0;
        while (reader.next(record)) {
            const adif::ImportedQso q = qsos.read(record);
            benchmark::DoNotOptimize(q.call);
            ++n;
        }
        if (n != kRecords)
            state.SkipWithError("records lost");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_AdifRead100k)->Unit(benchmark::kMillisecond)->Iterations(3);

class NoWindow : public qslupdate::Host
{
public:
    void processEvents() override {}
    bool stopRequested() override { return false; }
    bool escapeRequested() override { return false; }
    void showCount(int) override {}
    adif::ImportPairs pairs() override { return {}; }
};

void BM_QslUpdate100kInto100k(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BENCH.LG"));
    logdb::createLog(path);
    {
        platform::Database db(path);
        db.BeginTrans();
        for (int i = 0; i < kRecords; ++i)
            db.execute(QStringLiteral("INSERT INTO LOG (NR, Call, Date, Time, mode, Band, QSLSent, Contest) "
                                      "VALUES (?,?,?,?,?,?,?,?)"),
                       {i + 1, callOf(i), dateOf(i), QStringLiteral("12:05"), QString::fromLatin1(modeOf(i)),
                        QString::fromLatin1(bandOf(i)), 0, 0});
        db.CommitTrans();
    }
    const QByteArray file = exportedFile();
    for (auto _ : state) {
        platform::Database db(path);
        QBuffer exceptions;
        exceptions.open(QIODevice::WriteOnly);
        NoWindow host;
        const qslupdate::Result r = qslupdate::run(file, db, &exceptions, host);
        if (r.updated != kRecords)
            state.SkipWithError("records not matched");
        db.close();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_QslUpdate100kInto100k)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
