// The HF beacon schedule beacons.csv as beacon mode reads it, looked up for
// every slot of every band; and the same bytes as a 6 m list drawn from for
// every region. At most 50 rows, none from a heading line, no field with a
// comma in it, fields after the first no longer than the line's cut; a
// slot's beacon carries that slot's key; a 6 m draw gives an entry of the
// list that has a call and a square in the region, or nothing, and ends.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "maps/SixMetreBeacons.h"
#include "maps/world/BeaconRules.h"
#include "platform/Files.h"

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_beacon_schedule");
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    const QString text = platform::fromFileText(bytes.toByteArray());
    const std::vector<mapbeacons::ScheduleRow> rows = mapbeacons::parseSchedule(text);
    FUZZ_CHECK(rows.size() <= static_cast<size_t>(mapbeacons::MaxScheduleRows));
    mapbeacons::Schedule schedule{};
    int n = 0;
    for (const mapbeacons::ScheduleRow& r : rows) {
        for (const QString* f : {&r.Name, &r.Latitude, &r.Longitude, &r.Keys[0], &r.Keys[1], &r.Keys[2], &r.Keys[3],
                                 &r.Keys[4]}) {
            FUZZ_CHECK(!f->contains(u','));
            FUZZ_CHECK(!f->contains(QLatin1String("Call")));
            FUZZ_CHECK(f->size() <= 5000);
        }
        schedule[static_cast<size_t>(++n)] = r;
    }
    for (int band = 0; band < 5; ++band)
        for (int slot = 0; slot < 18; ++slot) {
            const QString utc = QStringLiteral("00:%1:%2").arg(slot / 6, 2, 10, QLatin1Char('0')).arg((slot % 6) * 10, 2, 10, QLatin1Char('0'));
            const QString key = mapbeacons::slotKey(utc);
            const auto column = static_cast<mapbeacons::HfColumn>(band);
            if (const std::optional<int> row = mapbeacons::findBeacon(schedule, column, key)) {
                FUZZ_CHECK(*row >= 1 && *row <= n);
                FUZZ_CHECK(schedule[static_cast<size_t>(*row)].Keys[static_cast<size_t>(band)] == key);
            }
        }

    const beacons::Parsed six = beacons::parse(text);
    std::array<SixMetreBeacon, 401> list{};
    for (size_t i = 0; i < six.rows.size(); ++i)
        list[i + 1] = six.rows[i];
    const int count = static_cast<int>(six.rows.size());
    uint32_t seed = static_cast<uint32_t>(size) * 2654435761u;
    const std::function<double()> random = [&] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0;
    };
    for (int region = 0; region <= static_cast<int>(mapbeacons::Region::Antarctica); ++region) {
        const auto r = static_cast<mapbeacons::Region>(region);
        if (const std::optional<int> pick = mapbeacons::drawSixMetre(list, count, r, random)) {
            FUZZ_CHECK(*pick >= 1 && *pick <= count);
            FUZZ_CHECK(mapbeacons::drawable(list[static_cast<size_t>(*pick)], r));
        }
    }
    return 0;
}
