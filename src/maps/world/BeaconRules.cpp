#include "maps/world/BeaconRules.h"

#include "platform/Convert.h"

#include <cmath>

namespace mapbeacons {

QString slotKey(const QString& utcCaption)
{
    const auto number = [](const QString& part) {
        const double v = conv::Val(part);
        return std::isfinite(v) ? static_cast<long long>(std::floor(v)) : 0LL;
    };
    const long long minute = number(utcCaption.mid(3, 2));
    const long long second = number(utcCaption.mid(6, 2));
    const long long digit = ((minute % 3) + 3) % 3;
    // Seconds outside 0 to 59 fall in no ten-second field.
    const QString tens = second >= 0 && second < 60 ? QString::number(second / 10) + u'0' : QString();
    return QString::number(digit) + u':' + tens;
}

std::optional<BeaconBand> bandOf(double khz)
{
    struct Range
    {
        double from, to;
        const char* band;
        const char* beacon;
        std::optional<HfColumn> column;
    };
    static const Range ranges[] = {
        {14000, 14300, "20", "14100", HfColumn::Key20}, {21000, 21450, "15", "21150", HfColumn::Key15},
        {28000, 29700, "10", "28200", HfColumn::Key10}, {18068, 18168, "17", "18110", HfColumn::Key17},
        {24890, 24990, "12", "24930", HfColumn::Key12}, {50000, 54000, "6", "", std::nullopt},
    };
    for (const Range& r : ranges)
        if (khz >= r.from && khz <= r.to)
            return BeaconBand{QString::fromLatin1(r.band), QString::fromLatin1(r.beacon), r.column};
    return std::nullopt;
}

std::vector<ScheduleRow> parseSchedule(const QString& text, const std::function<void()>& events)
{
    std::vector<ScheduleRow> rows;
    QStringList lines = text.split(QLatin1Char('\n'));
    // A file ending with a line break has no line after it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.contains(QLatin1String("Call")))
            continue;
        if (rows.size() >= MaxScheduleRows)
            break;
        QString rest = line + u',';
        std::array<QString, 12> field;
        for (QString& f : field) {
            const qsizetype comma = rest.indexOf(u',');
            f = comma < 0 ? rest : rest.left(comma);
            rest = comma < 0 ? QString() : rest.mid(comma + 1).left(5000);
        }
        ScheduleRow row;
        row.Name = field[1];
        row.Latitude = field[3];
        row.Longitude = field[4];
        for (size_t k = 0; k < row.Keys.size(); ++k)
            row.Keys[k] = field[5 + k];
        rows.push_back(std::move(row));
        if (events)
            events();
    }
    return rows;
}

std::optional<int> findBeacon(const Schedule& schedule, HfColumn column, const QString& key)
{
    const auto c = static_cast<size_t>(column);
    for (int n = 1; n <= MaxScheduleRows; ++n)
        if (schedule[static_cast<size_t>(n)].Keys[c] == key)
            return n;
    return std::nullopt;
}

Region regionOf(mapgeo::MapView view, bool northAmericaOpen, bool europeGrid)
{
    using mapgeo::MapView;
    if (view == MapView::Caribbean)
        return Region::Caribbean;
    if (northAmericaOpen)
        return Region::NorthAmerica;
    switch (view) {
    case MapView::PacificIslands: return Region::PacificIslands;
    case MapView::SouthAmerica: return Region::SouthAmerica;
    case MapView::Europe: return europeGrid ? Region::Anywhere : Region::Europe;
    case MapView::Africa: return Region::Africa;
    case MapView::Pacific: return Region::Pacific;
    case MapView::Asia: return Region::Asia;
    case MapView::MiddleEast: return Region::MiddleEast;
    case MapView::Antarctica: return Region::Antarctica;
    default: return Region::Anywhere;
    }
}

bool inRegion(Region region, const QString& grid)
{
    struct Fields
    {
        Region region;
        const char* first;
        const char* second;
    };
    static const Fields table[] = {
        {Region::Caribbean, "EF", "JKL"},       {Region::NorthAmerica, "CDEF", "LMNO"},
        {Region::PacificIslands, "ABC", "IJKL"}, {Region::SouthAmerica, "DEFGH", "EFGHIJ"},
        {Region::Europe, "IJKL", "MNOP"},       {Region::Africa, "HIJKL", "FGHIJKLM"},
        {Region::Pacific, "OPQR", "EFGHIJK"},   {Region::Asia, "LMNOPQ", "IJKLMNO"},
        {Region::MiddleEast, "KL", "KLM"},      {Region::Antarctica, "ABCDEFGHIJKLMNOPQR", "AB"},
    };
    if (region == Region::Anywhere)
        return true;
    if (grid.size() < 2)
        return false;
    for (const Fields& f : table)
        if (f.region == region)
            return QString::fromLatin1(f.first).contains(grid[0]) && QString::fromLatin1(f.second).contains(grid[1]);
    return false;
}

namespace {

bool isSquare(const QString& grid)
{
    if (grid.size() < 4)
        return false;
    const auto field = [](QChar c) {
        const QChar u = c.toUpper();
        return u >= u'A' && u <= u'R';
    };
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    return field(grid[0]) && field(grid[1]) && digit(grid[2]) && digit(grid[3]);
}

} // namespace

bool drawable(const SixMetreBeacon& beacon, Region region)
{
    return !beacon.Call.isEmpty() && isSquare(beacon.Grid) && inRegion(region, beacon.Grid);
}

std::optional<int> drawSixMetre(const std::array<SixMetreBeacon, 401>& list, int count, Region region,
                                const std::function<double()>& random)
{
    const int n = std::clamp(count, 0, static_cast<int>(list.size()) - 1);
    std::vector<int> untried(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        untried[static_cast<size_t>(i)] = i + 1;
    while (!untried.empty()) {
        double r = random();
        r = r >= 0 ? std::min(r, std::nextafter(1.0, 0.0)) : 0.0; // NaN too
        const auto at = static_cast<size_t>(std::floor(r * static_cast<double>(untried.size())));
        const int pick = untried[std::min(at, untried.size() - 1)];
        if (drawable(list[static_cast<size_t>(pick)], region))
            return pick;
        untried.erase(untried.begin() + static_cast<std::ptrdiff_t>(std::min(at, untried.size() - 1)));
    }
    return std::nullopt;
}

QString wholeDegrees(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return QString::number(static_cast<long long>(std::floor(value)));
}

} // namespace mapbeacons
