// Speed of the North America map: the main window and the entry screen
// redraw an open map after every logged contact, and the redraw blocks the
// window. On a 10,000-contact log each view's redraw stays under 150 ms
// (worked areas with STATE.DAT and with a sections list, worked grid
// squares, worked ITU zones); a repaint of a full map (800 white dots)
// under one frame (16 ms).
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "log/LogDatabase.h"
#include "maps/MapState.h"
#include "maps/MapWindows.h"
#include "platform/CurrentFolder.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const char* const kStates[] = {"AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL",
                               "IN", "IA", "KS", "KY", "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT",
                               "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH", "OK", "OR", "PA", "RI",
                               "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY", "DC", "NB",
                               "NS", "QC", "ON", "MB", "SK", "AB", "BC", "NT", "EWA", "WWA", "LAX", "SF", "ENY",
                               "NLI", "WNY", "NNY", "EMA", "WMA", "MDC", "NNJ", "SNJ", "WPA", "EPA", "GTA"};

// A program folder with a list of the areas above and a log of 10,000
// contacts on them, on five bands in CW and phone, with grid squares and
// ITU zones.
struct UsaHome
{
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    Kestrion* main = nullptr;
    UsaHome()
    {
        platform::setCurrentFolder(dir.path());
        QFile list(QStringLiteral("BENCH.DAT"));
        list.open(QIODevice::WriteOnly);
        for (const char* s : kStates)
            list.write(QByteArray(22, ' ') + QByteArray(s).leftJustified(5, ' ') + "\r\n");
        list.close();
        logdb::createLog(QStringLiteral("BENCH.LG"));
        platform::Database log(QStringLiteral("BENCH.LG"));
        static const char* const bands[] = {"20", "40", "15", "10", "80"};
        QString registry;
        const int areas = static_cast<int>(std::size(kStates));
        const QDate today = QDate::currentDate();
        log.execute(QStringLiteral("BEGIN"));
        for (int k = 0; k < 10000; ++k) {
            const QString area = QLatin1String(kStates[k % areas]);
            const QString band = QLatin1String(bands[k % 5]);
            const QString grid = QString(QChar(u'C' + k % 4)) + QChar(u'L' + (k / 4) % 4) +
                                 QString::number((k / 16) % 10) + QString::number((k / 160) % 10);
            log.execute(QStringLiteral("INSERT INTO LOG (Call, Band, Mode, Grid, prefix, Zone, Contest, Date, Time) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {QStringLiteral("K%1").arg(k), band, k % 2 ? QStringLiteral("CW") : QStringLiteral("PH"), grid,
                         area, QString::number(1 + k % 10), k % 3 ? 0 : -1, QDateTime(today, QTime(0, 0)),
                         QTime(0, 0).addSecs(k * 8).toString(QStringLiteral("HH:mm:ss"))});
            const QString token = u'@' + band + area + u'^';
            if (!registry.contains(token))
                registry += u'@' + area + u'^' + token;
        }
        log.execute(QStringLiteral("COMMIT"));
        log.close();
        WorkedMults = registry;
        MapRegistry = registry;
        main = new Kestrion;
        ui::detail::add(typeid(Kestrion), main);
        main->UsingDataBase->setText(QStringLiteral("BENCH.LG"));
    }
    ~UsaHome()
    {
        ui::resetForms();
        platform::Database::releaseKeptReader();
        platform::setCurrentFolder(previous);
    }
};

// View: 0 worked areas of STATE.DAT, 1 worked areas of the list above with
// its sections, 2 grid squares, 3 ITU zones.
void BM_UsaMapRedraw(benchmark::State& state)
{
    UsaHome home;
    const int view = static_cast<int>(state.range(0));
    DAT = view == 0 ? QStringLiteral("STATE.DAT") : QStringLiteral("BENCH.DAT");
    if (view == 0) {
        QFile::copy(QStringLiteral(QVK_SOURCE_DIR "/data/files/STATE.DAT"), QStringLiteral("STATE.DAT"));
    }
    USAMap* map = ui::form<USAMap>();
    map->Text1->setText(view == 1 ? QStringLiteral("600") : QString());
    if (view == 2)
        map->Check1->setValue(1);
    if (view == 3)
        map->Zone->setValue(1);
    for (auto _ : state) {
        map->SIT(QStringLiteral("1"));
        benchmark::DoNotOptimize(MapRegistry);
    }
}
BENCHMARK(BM_UsaMapRedraw)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The whole window with 800 white dots and the grid lines drawn into an
// image, as a repaint draws it on the screen.
void BM_UsaMapRepaintFull(benchmark::State& state)
{
    UsaHome home;
    USAMap* map = ui::form<USAMap>();
    map->Show();
    map->Check1->setValue(1);
    for (int k = 1; k <= 800; ++k)
        map->PutSquare(24 + (k % 32), 66 + (k / 32) * 2 + (k % 2), k);
    QImage frame(map->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        map->render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_UsaMapRepaintFull)->Unit(benchmark::kMillisecond);

} // namespace
