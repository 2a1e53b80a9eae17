// Speed of the cluster spot path, which a skimmer feed drives with tens of
// spots a second: the parse alone over 100,000 lines in real cluster forms
// (goal: under 5 us a line), and one stored spot with the entity looked up
// in the full PREFIX.MDB, the upsert into a 5,000-row DXspot and the master
// call list (goal: under 2 ms).
#include "cluster/SpotParser.h"
#include "cluster/SpotStore.h"
#include "contest/lookup/CtyImport.h"
#include "contest/lookup/PrefixTable.h"
#include "log/LogDatabase.h"
#include "lookup/MasterList.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QStringList spotLines(int count)
{
    const char* calls[] = {"JA1ZZZ", "K1ABC", "DL1ABC/P", "VK2ZZZ", "PY2AA", "UA9XYZ", "9A1A", "ZS6ABC", "W1AW/VP2E"};
    const char* freqs[] = {"14025.0", "7023.5", "21074.0", "3525.0", "28400.0", "18100.0", "50313.0", "1830.0"};
    QStringList out;
    for (int i = 0; i < count; ++i) {
        const QString call = QString::fromLatin1(calls[i % 9]) + QString::number(i % 97);
        const QString freq = QString::fromLatin1(freqs[i % 8]);
        if (i % 3 == 0)
            out << QStringLiteral("\nDX de EA5ZZ-#:  %1  %2  CW 24 dB 22 WPM CQ             2359Z\r")
                       .arg(freq, 8)
                       .arg(call, -12);
        else
            out << QStringLiteral("\nDX de N0XYZ:    %1  %2  CQ DX                          1234Z\r").arg(freq, 8).arg(call, -12);
    }
    return out;
}

void BM_ParseSpotLine(benchmark::State& state)
{
    const QStringList lines = spotLines(100000);
    for (auto _ : state) {
        int stored = 0;
        for (const QString& l : lines)
            stored += spotparse::parseLine(l, true).spot ? 1 : 0;
        benchmark::DoNotOptimize(stored);
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_ParseSpotLine)->Unit(benchmark::kMillisecond);

void BM_StoreSpot(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString spotDb = dir.filePath(QStringLiteral("DXSPOT.MDB"));
    const QString prefixDb = dir.filePath(QStringLiteral("PREFIX.MDB"));
    const QString masterDb = dir.filePath(QStringLiteral("MASTER.MDB"));
    QString built = QStringLiteral(QVK_DATA_DIR "/PREFIX.MDB");
    if (QFile::exists(built)) {
        QFile::copy(built, prefixDb);
    } else {
        QFile f(QStringLiteral("/usr/share/hamradio-files/cty.dat"));
        f.open(QIODevice::ReadOnly);
        cty::writePrefixDb(prefixDb, cty::parseCtyDat(QString::fromUtf8(f.readAll())).rows);
    }
    logdb::createSpotDatabase(spotDb);
    masterlist::openForWriting(masterDb);
    {
        platform::Database db(spotDb);
        db.BeginTrans();
        for (int i = 0; i < 5000; ++i)
            db.execute(QStringLiteral("INSERT INTO DXspot (Call, Freq, STime, User1) VALUES (?, ?, ?, ?)"),
                       {QStringLiteral("X%1X").arg(i), QStringLiteral("14%1.0").arg(i % 350, 3, 10, QLatin1Char('0')),
                        QStringLiteral("12:00:00"), QStringLiteral("CQ")});
        db.CommitTrans();
    }
    const QStringList lines = spotLines(1000);
    // The prefix table is read into memory once, at the first look-up.
    prefix::PrefixTable warm;
    warm.open(prefixDb);
    int i = 0;
    for (auto _ : state) {
        spotstore::StoreRequest r;
        r.spotDb = spotDb;
        r.prefixDb = prefixDb;
        r.masterDb = masterDb;
        r.spot = *spotparse::parseLine(lines[i++ % lines.size()], false).spot;
        r.utcDate = QStringLiteral("01/05/2024");
        r.utcTime = QStringLiteral("12:00:00");
        spotstore::storeSpot(r);
    }
}
BENCHMARK(BM_StoreSpot)->Unit(benchmark::kMicrosecond);

} // namespace
