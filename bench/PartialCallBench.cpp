// Speed of the partial-call window's search with the full master call list
// (MASTER.MDB made from MASTER.SCP, about 85,000 calls): it runs on every
// released letter or digit of the entry screen. Goals: "Starts With" under
// 5 ms, "Contains" under 30 ms, each the query and the 22 rows filled.
#include "lookup/MasterList.h"
#include "lookup/PartialF.h"
#include "platform/CurrentFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A program folder holding the build's MASTER.MDB (or one made here from
// MASTER.SCP when the build's is missing).
const QString& masterFolder()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString target = dir.filePath(QStringLiteral("MASTER.MDB"));
        if (!QFile::copy(QStringLiteral(QVK_DATA_DIR "/MASTER.MDB"), target)) {
            QFile f(QStringLiteral("/usr/share/hamradio-files/MASTER.SCP"));
            f.open(QIODevice::ReadOnly);
            platform::Database db = masterlist::openForWriting(target);
            masterlist::importCalls(db, QString::fromLatin1(f.readAll()));
        }
        return dir.path();
    }();
    return path;
}

void partialSearch(benchmark::State& state, bool contains, const QStringList& typed)
{
    const QString previous = QDir::currentPath();
    platform::setCurrentFolder(masterFolder());
    {
        PartialF window;
        window.Startswith->setValue(contains ? 0 : 1);
        window.Contains->setValue(contains ? 1 : 0);
        int i = 0;
        for (auto _ : state) {
            window.ShowMatches(typed[i]);
            benchmark::DoNotOptimize(window.Label1[1]->text());
            i = (i + 1) % typed.size();
        }
        state.counters["rows"] = static_cast<double>(std::count_if(
            window.Label1.begin() + 1, window.Label1.end(), [](const ui::Label* l) { return !l->isHidden(); }));
    }
    platform::setCurrentFolder(previous);
}

// What an operator has typed so far of a call, one to four characters.
const QStringList kTyped{QStringLiteral("D"), QStringLiteral("DL"), QStringLiteral("DL1"), QStringLiteral("W1A"),
                         QStringLiteral("K3L"), QStringLiteral("JA1"), QStringLiteral("G4"), QStringLiteral("VE3X")};
const QStringList kFragments{QStringLiteral("AB"), QStringLiteral("1A"), QStringLiteral("XYZ"), QStringLiteral("3L"),
                             QStringLiteral("TT"), QStringLiteral("W"), QStringLiteral("ZZ"), QStringLiteral("9")};

void BM_PartialStartsWith(benchmark::State& state) { partialSearch(state, false, kTyped); }
BENCHMARK(BM_PartialStartsWith)->Unit(benchmark::kMillisecond);

void BM_PartialContains(benchmark::State& state) { partialSearch(state, true, kFragments); }
BENCHMARK(BM_PartialContains)->Unit(benchmark::kMillisecond);

} // namespace
