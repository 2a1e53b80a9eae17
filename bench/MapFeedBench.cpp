// Speed of the map feed's two log lists on a 10,000-contact log: the link
// window reads the whole log for both at every batch (every 10 seconds at
// the most) and lets events run after each contact, so building both lists
// must stay under 100 ms.
#include "core/Kestrion.h"
#include "log/LogDatabase.h"
#include "platform/CurrentFolder.h"
#include "platform/db/Database.h"
#include "station/LinkForm.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A two-day contest log of 10,000 contacts with about 2,000 different grids.
QString feedLog(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("FEED.LG"));
    logdb::createLog(path);
    platform::Database db(path);
    db.BeginTrans();
    static const char* const bands[] = {"160", "80", "40", "20", "15", "10"};
    for (int i = 0; i < 10000; ++i) {
        const int minute = i * 2 * 24 * 60 / 10000;
        const QString grid = QStringLiteral("%1%2%3%4")
                                 .arg(QChar(u'A' + i % 18))
                                 .arg(QChar(u'A' + (i / 18) % 18))
                                 .arg((i / 7) % 10)
                                 .arg((i / 3) % 10);
        db.execute(QStringLiteral("INSERT INTO LOG (Call, Date, Time, Band, Grid) VALUES (?,?,?,?,?)"),
                   {QStringLiteral("K%1AB").arg(i % 10), QDate(2024, 6, 1 + minute / 1440),
                    QStringLiteral("%1%2").arg(minute / 60 % 24, 2, 10, QLatin1Char('0')).arg(minute % 60, 2, 10, QLatin1Char('0')),
                    QString::fromLatin1(bands[i % 6]), i % 5 ? grid : QString()});
    }
    db.CommitTrans();
    return path;
}

void BM_MapFeedLists(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    platform::setCurrentFolder(dir.path());
    {
        auto* main = new Kestrion;
        ui::detail::add(typeid(Kestrion), main);
        main->UsingDataBase->setText(feedLog(dir));
        LinkForm* link = ui::form<LinkForm>();
        for (auto _ : state) {
            benchmark::DoNotOptimize(link->DrawIt());
            benchmark::DoNotOptimize(link->GetGridStuff());
        }
        ui::resetForms();
    }
    platform::setCurrentFolder(previous);
}
BENCHMARK(BM_MapFeedLists)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
