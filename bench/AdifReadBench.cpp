// Speed of the ADIF reader: 100,000 records read into ImportedQso values
// (no database; floor_tokenizer_per_s is a plain tokenizer over the same
// file), and the QSL update of a 100,000-record file into a log of
// 100,000 contacts.
#include "AdifBenchData.h"
#include "interchange/adif/AdifProfile.h"
#include "interchange/adif/AdifReader.h"
#include "interchange/adif/QslUpdate.h"
#include "log/LogDatabase.h"
#include "platform/db/Database.h"

#include <QBuffer>
#include <QDate>
#include <QElapsedTimer>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

namespace {

using namespace adifbench;

// The floor of the reader: a plain tokenizer that finds each field's name,
// length and value in the file and counts the records, keeping nothing.
// Records a second.
double tokenizerFloorPerSecond(const QByteArray& file)
{
    QElapsedTimer timer;
    timer.start();
    const char* p = file.constData();
    const char* const end = p + file.size();
    int records = 0;
    std::size_t sum = 0;
    // Text outside tags, such as the header's first line and the line ends, is passed over here.
    // At the end of the file the length is zero, so memchr returns null and the loop ends.
    while ((p = static_cast<const char*>(std::memchr(p, '<', std::size_t(end - p)))) != nullptr) {
        const char* name = ++p;
        while (p < end && *p != ':' && *p != '>')
            ++p;
        if (p >= end)
            break;
        // A tag without a colon has no value. Setting bit 0x20 makes the test ignore case, and the
        // third letter keeps <EOH> from being counted as a record.
        if (*p == '>') {
            if (p - name == 3 && (name[0] | 0x20) == 'e' && (name[1] | 0x20) == 'o' && (name[2] | 0x20) == 'r')
                ++records;
            continue;
        }
        std::size_t length = 0;
        while (++p < end && *p >= '0' && *p <= '9')
            length = length * 10 + std::size_t(*p - '0');
        // Whatever stands between the digits and the '>' is skipped.
        while (p < end && *p != '>')
            ++p;
        // A value that would run past the end of the file ends the scan; one that ends exactly
        // there is still taken.
        if (++p + length > end)
            break;
        // One byte of each value is read, so that the work has a result to keep. An empty value is
        // not read, as p may already stand at the end.
        sum += length ? std::size_t(static_cast<unsigned char>(*p)) : 0;
        // The jump goes by the length, so a '>' inside a value does no harm: for <NOTES:5>a > b, p
        // stands on the 'a' and moves 5 bytes, to the next tag.
        p += length;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    benchmark::DoNotOptimize(sum);
    // The rate holds only for a file of kRecords records: 100,000 in 0.05 s gives 2,000,000.
    // Another count gives -1, which never beats the 0 that the caller's best starts from.
    return records == kRecords && seconds > 0 ? records / seconds : -1;
}

void BM_AdifRead100k(benchmark::State& state)
{
    const QByteArray file = exportedFile();
    for (auto _ : state) {
        adif::Reader reader(file, adif::Values::Spans);
        adif::ReadRecord record;
        // Both readers are made anew each round, so every round starts at the head of the file.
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
    // The fastest of three passes is the floor, taken after the timed loop so that it adds nothing
    // to the figure.
    double best = 0;
    for (int i = 0; i < 3; ++i)
        best = std::max(best, tokenizerFloorPerSecond(file));
    state.counters["floor_tokenizer_per_s"] = best;
}
BENCHMARK(BM_AdifRead100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// Never asks to stop, so the update runs through the whole file.
class NoWindow : public qslupdate::Host
{
public:
    void processEvents() override {}
    bool stopRequested() override { return false; }
    bool escapeRequested() override { return false; }
    void showCount(int) override {}
    const adif::ImportPairs& pairs() override { return adif::noImportPairs(); }
};

void BM_QslUpdate100kInto100k(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BENCH.LG"));
    logdb::createLog(path);
    {
        platform::Database db(path);
        db.BeginTrans();
        // Contact i comes from the same callOf, dateOf, modeOf and bandOf as record i of the file,
        // and no two calls are alike (i = 261 gives K1A1). So every record has its contact, though
        // the file writes 20M for band 20 and SSB for PH.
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
        // The close is part of the time measured, and comes before the log is copied.
        db.close();
        keepOutput(path, QStringLiteral("qslupdate.LG"));
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
// One round only: the log is filled once, outside the loop, and a second round would meet contacts
// already updated.
BENCHMARK(BM_QslUpdate100kInto100k)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
