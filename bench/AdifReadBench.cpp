// Speed of the ADIF reader: 100,000 records read into ImportedQso values
// (no database), and the QSL update of a 100,000-record file into a log of
// 100,000 contacts.
#include "interchange/AdifProfile.h"
#include "interchange/AdifReader.h"
#include "interchange/QslUpdate.h"
#include "log/LogDatabase.h"
#include "platform/Database.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 100000;

QString callOf(int i) { return QStringLiteral("K%1%2%3").arg(i % 10).arg(QChar(u'A' + (i / 10) % 26)).arg(i / 260); }
QDate dateOf(int i) { return QDate(2024, 1, 1).addDays(i % 300); }
const char* bandOf(int i) { return i % 2 ? "20" : "40"; }
const char* modeOf(int i) { return i % 3 ? "CW" : "PH"; }

QByteArray field(const char* name, const QByteArray& value)
{
    return "<" + QByteArray(name) + ":" + QByteArray::number(value.size()) + ">" + value;
}

// A file as the export writes it, one record per contact of the log.
QByteArray exportedFile()
{
    QByteArray file = "Kestrion (QVK)\r\n<EOH>\r\n";
    file.reserve(kRecords * 330);
    for (int i = 0; i < kRecords; ++i) {
        file += field("CALL", callOf(i).toLatin1()) + field("BAND", QByteArray(bandOf(i)) + "M") +
                field("MODE", modeOf(i)[0] == 'P' ? "SSB" : "CW") +
                field("QSO_DATE", dateOf(i).toString(QStringLiteral("yyyyMMdd")).toLatin1()) + field("OP", "W1XYZ") +
                field("APP_QVK_INFO", "599 05") + field("STATE", "CT") + field("TIME_ON", "1205") +
                field("FREQ", "14.025") + field("NAME", "Jose") + field("NOTES", "a > b") +
                field("QTH", "Hartford@Main St 1") + field("STX", QByteArray::number(i + 1)) +
                field("RST_SENT", "599") + field("RST_RCVD", "599") + field("ENTITY", "K") + field("POINTS", "3") +
                field("COMMENT", "a > b") + "<QSL_SENT:1>N<QSL_RCVD:1>Y<EOR>\r\n";
    }
    return file;
}

void BM_AdifRead100k(benchmark::State& state)
{
    const QByteArray file = exportedFile();
    for (auto _ : state) {
        adif::Reader reader(file);
        adif::ReadRecord record;
        int n = 0;
        while (reader.next(record)) {
            const adif::ImportedQso q = adif::readQso(record, adif::FullImport);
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
