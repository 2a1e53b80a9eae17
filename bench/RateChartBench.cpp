// Speed of the QSO rate chart's drawing on a 100,000-contact log: the chart
// reads the whole log at every redraw (the main clock's refresh, every log
// change), so one DrawIt must stay under 200 ms: one read of the log in the
// order of its DateTime index, the counting pass and the element pools.
#include "core/Kestrion.h"
#include "core/startup/StartupState.h"
#include "log/LogDatabase.h"
#include "platform/CurrentFolder.h"
#include "platform/db/Database.h"
#include "reports/RateWindows.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A three-day contest log of 100,000 contacts on every band and both modes.
QString bigLog(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("RATE.LG"));
    logdb::createLog(path);
    platform::Database db(path);
    db.BeginTrans();
    static const char* const bands[] = {"160", "80", "40", "20", "15", "10", "6"};
    for (int i = 0; i < 100000; ++i) {
        const int minute = i * 3 * 24 * 60 / 100000;
        db.execute(QStringLiteral("INSERT INTO LOG (Call, Date, Time, Band, MODE, Operator) VALUES (?,?,?,?,?,?)"),
                   {QStringLiteral("K%1AB").arg(i % 10), QDate(2024, 3, 1 + minute / 1440),
                    QStringLiteral("%1%2").arg(minute / 60 % 24, 2, 10, QLatin1Char('0')).arg(minute % 60, 2, 10, QLatin1Char('0')),
                    QString::fromLatin1(bands[i % 7]), i % 3 ? QStringLiteral("CW") : QStringLiteral("PH"),
                    QStringLiteral("K1ABC")});
    }
    db.CommitTrans();
    return path;
}

void BM_RateChartDrawIt(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    platform::setCurrentFolder(dir.path());
    {
        auto* main = new Kestrion;
        ui::detail::add(typeid(Kestrion), main);
        main->UsingDataBase->setText(bigLog(dir));
        QSORate* window = ui::form<QSORate>();
        RateWindowShown = kTrue;
        for (auto _ : state) {
            window->DrawIt(QString());
            benchmark::DoNotOptimize(window->Label1[0]->text());
        }
        RateWindowShown = kFalse;
        ui::resetForms();
    }
    platform::setCurrentFolder(previous);
}
BENCHMARK(BM_RateChartDrawIt)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
