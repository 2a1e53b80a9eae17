#include "maps/usa/UsaMapRules.h"

#include "contest/lookup/Locator.h"
#include "log/LogDate.h"
#include "platform/db/Database.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace usamap {

double latitudeAt(double y) { return NorthEdge - y / LatTwips; }
double longitudeWestAt(double x) { return WestEdge - x / LonTwips; }

double sind(double x) { return std::sin(Pi / 180 * x); }
double cosd(double x) { return std::cos(Pi / 180 * x); }
double tand(double x) { return std::tan(Pi / 180 * x); }
double atand(double x) { return 180 / Pi * std::atan(x); }
double asind(double x) { return 180 / Pi * std::asin(x); }
double acosxd(double x) { return acosx(x) * 180 / Pi; }
double atan2d(double y, double x) { return atan2(y, x) * 180 / Pi; }

double rev(double x)
{
    const double r = x - 360 * std::floor(x / 360);
    return r <= 0 ? 360 : r;
}

double atan2(double ys, double xs)
{
    if (xs != 0)
        return std::atan(ys / xs) + (xs < 0 ? Pi : 0);
    return ys < 0 ? 3 * Pi / 2 : Pi / 2;
}

double acosx(double x)
{
    const double root = usamap::sqrt(1 - x * x);
    if (root == 0)
        throw std::domain_error("acosx outside -1 < x < 1");
    return std::atan(-x / root) + 2 * std::atan(1.0);
}

double sqrt(double x) { return x > 0 ? std::sqrt(x) : 0; }

double acos(double rad)
{
    if (rad == 1)
        return 0;
    if (rad == -1)
        return Pi;
    if (std::fabs(rad) > 1 || !std::isfinite(rad))
        return 0;
    return 1.570796326794895 - std::atan(rad / std::sqrt(1 - rad * rad));
}

namespace {

QString minutesText(int m) { return QStringLiteral("0000%1").arg(m).right(2); }

int wrapHour(int h)
{
    if (h > 23)
        h -= 24;
    if (h < 0)
        h += 24;
    return h;
}

} // namespace

QString SunTimes(int year, int month, int day, double longitudeEast, double latitude, double tzz, double isdst)
{
    const double d = 367.0 * year - (7 * (year + (month + 9) / 12)) / 4 + (275 * month) / 9 + day - 730530;
    const double w = 282.9404 + 0.0000470935 * d;
    const double e = 0.016709 - 0.000000001151 * d;
    const double M = rev(356.047 + 0.9856002585 * d);
    const double oblecl = 23.4393 - 0.0000003563 * d;
    double L = M + w;
    if (L < 0 || L > 360)
        L = rev(L);
    const double E = M + (180 / Pi) * e * sind(M) * (1 + e * cosd(M));
    const double x = cosd(E) - e;
    const double y = sind(E) * usamap::sqrt(1 - e * e);
    const double r = usamap::sqrt(x * x + y * y);
    const double v = atan2d(y, x);
    double lon = v + w;
    if (lon < 0 || lon > 360)
        lon = rev(lon);
    const double xs = r * cosd(lon);
    const double ys = r * sind(lon);
    const double xe = xs;
    const double ye = ys * cosd(oblecl);
    const double ze = ys * sind(oblecl);
    const double ra = atan2d(ye, xe);
    const double dec = atan2d(ze, usamap::sqrt(xe * xe + ye * ye));
    double gmst0 = L + 180;
    if (gmst0 < 0 || gmst0 > 360)
        gmst0 = rev(gmst0);
    double transit = (ra - gmst0 - longitudeEast) / 15;
    if (transit < 0)
        transit += 24;
    const double q = (sind(-0.833) - sind(latitude) * sind(dec)) / (cosd(latitude) * cosd(dec));
    if (!(q > -1 && q < 1))
        return QStringLiteral("No sunrise,No sunset");
    const double t = acosxd(q) / 15;
    const double rise = transit - t;
    const double set = transit + t;
    const int zone = static_cast<int>(std::nearbyint(tzz));
    const int extra = static_cast<int>(std::nearbyint(isdst));
    const int riseMin = static_cast<int>(std::floor(60 * (rise - std::floor(rise))));
    const int setMin = static_cast<int>(std::floor(60 * (set - std::floor(set))));
    const int riseHour = wrapHour(static_cast<int>(std::floor(rise)) + extra + zone);
    const int setHour = wrapHour(static_cast<int>(std::floor(set)) + extra + zone);
    return QStringLiteral("%1:%2,%3:%4").arg(riseHour).arg(minutesText(riseMin)).arg(setHour).arg(minutesText(setMin));
}

std::optional<BearingText> CalcBearing(double ownLatitude, double ownLongitudeWest, double latitude,
                                       double longitudeWest)
{
    if (ownLatitude == 0 || ownLongitudeWest == 0)
        return std::nullopt;
    const double p1 = locator::deg2rad(ownLatitude);
    const double p2 = locator::deg2rad(latitude);
    const double delta = ownLongitudeWest - longitudeWest;
    const double g = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(locator::deg2rad(delta));
    const double arc = locator::rad2deg(usamap::acos(g));
    BearingText out;
    out.distance = QString::number(arc * 60 * 1.1515, 'f', 2);
    const double dr = locator::deg2rad(arc);
    const double c = (std::sin(p2) - std::sin(p1) * std::cos(dr)) / (std::cos(p1) * std::sin(dr));
    if (std::isfinite(c)) {
        double b = locator::rad2deg(usamap::acos(c));
        if (!(delta > 0))
            b = 360 - b;
        out.bearing = QString::number(b, 'f', 2);
    }
    return out;
}

int CalcLonint(int& lonint, int lon)
{
    lonint = lon - lonint;
    for (int k = 9; k >= 1; --k)
        if (lonint > 2 * k)
            return 10 * k;
    return 0;
}

QString FindGrid(double latitude, double longitudeWest)
{
    return locator::northAmericanSquare(latitude, -longitudeWest).value_or(QStringLiteral("00"));
}

QPointF squareMarker(double latitude, double longitudeWest)
{
    const double latD = std::trunc(latitude);
    const double lonD = std::trunc(longitudeWest);
    return {16700 - lonD * LonTwips, 8140 - latD * LatTwips};
}

const std::array<Segment, 20>& ituZoneLines()
{
    static const std::array<Segment, 20> lines = {{
        {4005, 520, 4005, 1920}, {4005, 1935, 3900, 1935}, {3900, 1935, 3900, 2535}, {4125, 2535, 3900, 2535},
        {4125, 3960, 4125, 2550}, {6000, 1800, 6120, 1680}, {6000, 2000, 6000, 1800}, {6300, 2415, 6000, 2000},
        {6150, 2640, 6300, 2385}, {6450, 3165, 6150, 2640}, {6150, 3975, 6435, 3165}, {6375, 4065, 6150, 3975},
        {5760, 1250, 2540, 1250}, {6315, 1425, 5745, 1250}, {6120, 1680, 6360, 1440}, {6360, 1440, 6360, 480},
        {7320, 2280, 6360, 1440}, {8760, 1560, 7320, 2280}, {8760, 480, 8760, 1560}, {8760, 1560, 9240, 2160},
    }};
    return lines;
}

const std::array<Caption, 10>& ituZoneNumbers()
{
    static const std::array<Caption, 10> numbers = {{
        {"6", 3000, 2500}, {"7", 5100, 2500}, {"8", 7400, 2500}, {"10", 4725, 4200}, {"1", 950, 2595},
        {"61", 1300, 4070}, {"2", 3000, 830}, {"3", 5000, 830}, {"4", 7500, 830}, {"9", 8900, 830},
    }};
    return numbers;
}

Segment gridLine(int index)
{
    if (index >= 1 && index <= 32) {
        const double y = 603.90625 + (index - 1) * 139.21875;
        return {1920, y, 9240, y};
    }
    const double x = 2280 - 2.5 * 232.2580646 + (index - 33) * 232.2580646;
    return {x, 480, x, 4920};
}

Segment lonLatLine(int index)
{
    if (index <= 6) {
        const double y = 1300 + (index - 1) * 696.09375;
        return {1920, y, 9240, y};
    }
    const double x = 2280 + (index - 7) * 580.6451615;
    return {x, 480, x, 4920};
}

Caption lonLatCaption(int index)
{
    const Segment s = lonLatLine(index);
    if (index <= 6)
        return {QStringLiteral("%1 ").arg(50 - 5 * (index - 1)), 1900, s.y1 - 160};
    return {QStringLiteral("%1 ").arg(125 - 5 * (index - 7)), s.x1 + 50, 990};
}

// ---- Placement ----
namespace {

constexpr double kBaseTop = 420;
constexpr double kBaseLeft = 160;

struct Move
{
    int member;
    const char* caption; // nullptr: the row's own code
    const char* follows; // nullptr: the row's own point
    int shift;
    bool front;
};

struct Row
{
    const char* code;
    int top, left;
    int digit = -1;             // call-area placeholder
    const char* slot = nullptr; // section slot
    std::vector<Move> moves{};
    QStringList shown{};
};

const std::vector<Row>& placementRows()
{
    static const std::vector<Row> rows = [] {
        std::vector<Row> r;
        auto state = [&r](const char* code, int top, int left, int digit = -1) { r.push_back({code, top, left, digit}); };
        state("AK", 2760, 780);
        state("HI", 4290, 945);
        state("OH", 2280, 6885);
        state("W8", 2280, 6885);
        state("IN", 2380, 6540);
        state("KY", 2580, 6885, 8);
        state("CT", 2295, 8590);
        state("W1", 2295, 8590);
        state("WA", 1230, 2535, 7);
        state("W7", 1230, 2535);
        state("OR", 1770, 2505);
        state("CA", 2970, 2805, 6);
        state("W6", 2970, 2805);
        state("NV", 2415, 2955);
        state("ID", 1815, 3300, 9);
        state("W9", 1815, 3300);
        state("MT", 1260, 3825);
        state("WY", 1935, 4080);
        state("UT", 2490, 3570);
        state("AZ", 3225, 3585);
        state("CO", 2550, 4230);
        state("W0", 2550, 4230);
        state("NM", 3210, 4200);
        state("W5", 3210, 4200);
        state("TX", 3615, 5040, 5);
        state("OK", 3030, 5235);
        state("KS", 2580, 5115, 0);
        state("MO", 2580, 5775);
        state("NE", 2115, 5025);
        state("SD", 1680, 4920);
        state("ND", 1170, 4845);
        state("MN", 1380, 5550);
        state("IA", 2010, 5670);
        state("AR", 3120, 5775);
        state("LA", 3645, 5790);
        state("WI", 1725, 6150);
        state("IL", 2340, 6180, 2);
        state("MS", 3360, 6105);
        state("MI", 1890, 6705, 1);
        state("TN", 2925, 6465);
        state("W4", 2925, 6465);
        state("AL", 3420, 6435);
        state("FL", 4050, 7110, 4);
        state("GA", 3390, 6855);
        state("SC", 3210, 7155);
        state("NC", 2970, 7350);
        state("VA", 2700, 7440);
        state("WV", 2450, 7480);
        state("DC", 2325, 7590);
        state("W3", 2325, 7590);
        state("MD", 2830, 8280);
        state("DE", 2680, 8390);
        state("NJ", 2400, 8410);
        state("W2", 2400, 8410);
        state("RI", 2160, 8680);
        state("MA", 1875, 8885);
        state("PA", 2190, 7530, 3);
        state("NY", 1905, 7740);
        state("NH", 1725, 8880);
        state("VT", 1650, 8055);
        state("ME", 1485, 8460);
        auto section = [&r](const char* code, int top, int left, const char* slot, std::vector<Move> moves = {},
                            QStringList shown = {}) { r.push_back({code, top, left, -1, slot, std::move(moves), shown}); };
        section("EWA", 1030, 2735, "20", {{9, nullptr, nullptr, 420, false}});
        section("WWA", 1160, 2735, "40", {{10, nullptr, nullptr, 440, false}});
        section("EB", 2770, 2805, "160", {{0, nullptr, nullptr, 320, false}});
        section("PAC", 2970, 2005, nullptr);
        section("SJV", 2900, 2805, "20", {{1, nullptr, nullptr, 400, false}});
        section("SDG", 3030, 2805, "40", {{2, nullptr, nullptr, 400, false}});
        section("SCV", 3160, 2805, "80", {{3, nullptr, nullptr, 400, true}});
        section("ORG", 3290, 2805, "10", {{4, nullptr, nullptr, 400, true}});
        section("LAX", 3420, 2805, "15",
                {{38, "  SV", "SV", 400, true}, {39, "  SB", "SB", 400, true}, {40, "  SF", "SF", 400, true},
                 {5, "LAX", nullptr, 400, true}});
        section("SF", 3550, 2805, "CW");
        section("SB", 3680, 2805, "CW");
        section("SV", 3810, 2805, "PH");
        section("WTX", 3415, 5040, "20", {{12, nullptr, nullptr, 420, false}});
        section("STX", 3545, 5040, "40", {{13, nullptr, nullptr, 420, false}});
        section("NTX", 3675, 5040, "80", {{14, nullptr, nullptr, 420, false}});
        section("NFL", 3850, 7110, "20", {{15, nullptr, nullptr, 420, false}});
        section("SFL", 3980, 7110, "40", {{16, nullptr, nullptr, 420, false}});
        section("WCF", 4110, 7110, "80", {{17, nullptr, nullptr, 420, false}});
        section("MDC", 2830, 8280, "20", {{35, "DE", "DE", 350, false}, {34, "MD", nullptr, 350, false}},
                {QStringLiteral("Label29")});
        section("NNJ", 2400, 8610, "20", {{32, nullptr, nullptr, 400, false}});
        section("SNJ", 2525, 8610, "20", {{41, nullptr, nullptr, 400, false}});
        section("EMA", 1875, 8985, "20", {{30, nullptr, nullptr, 400, false}},
                {QStringLiteral("Label35"), QStringLiteral("Label36")});
        section("WMA", 2005, 8985, "40", {{31, nullptr, nullptr, 400, false}});
        section("WPA", 2050, 7480, "20", {{19, nullptr, nullptr, 390, false}});
        section("EPA", 2180, 7480, "40", {{20, nullptr, nullptr, 380, false}},
                {QStringLiteral("Label30"), QStringLiteral("Label31"), QStringLiteral("Label32"),
                 QStringLiteral("Label33"), QStringLiteral("Label34")});
        section("NLI", 1205, 7900, "20", {}, {QStringLiteral("Label37")});
        section("WNY", 1355, 7900, "40", {}, {QStringLiteral("Label37")});
        section("NNY", 1505, 7900, "80", {}, {QStringLiteral("Label37")});
        section("ENY", 1655, 7900, "15", {}, {QStringLiteral("Label37")});
        const std::array<std::pair<const char*, int>, 19> canada = {{{"NB", 2025}, {"NS", 2640}, {"NL", 3270},
            {"LB", 3870}, {"MAR", 1950}, {"PE", 4455}, {"QC", 5010}, {"ON", 5520}, {"GTA", 5520}, {"ONE", 5520},
            {"ONS", 5520}, {"ONN", 5520}, {"MB", 6105}, {"SK", 6540}, {"AB", 6930}, {"BC", 7380}, {"NT", 7875},
            {"YT", 8370}, {"NU", 8770}}};
        for (const auto& [code, left] : canada) {
            const QString c = QString::fromLatin1(code);
            int top = 300;
            if (c == QLatin1String("MAR"))
                top = 1890;
            else if (c == QLatin1String("ONE"))
                top = 450;
            else if (c == QLatin1String("ONS"))
                top = 600;
            else if (c == QLatin1String("ONN"))
                top = 750;
            r.push_back({code, top, left});
        }
        return r;
    }();
    return rows;
}

const QHash<QString, const Row*>& rowIndex()
{
    static const QHash<QString, const Row*> index = [] {
        QHash<QString, const Row*> h;
        for (const Row& row : placementRows())
            h.insert(QString::fromLatin1(row.code), &row);
        return h;
    }();
    return index;
}

QPointF pointOf(const char* code)
{
    const Row* row = rowIndex().value(QString::fromLatin1(code));
    return {kBaseLeft + row->left, kBaseTop + row->top};
}

constexpr std::array<const char*, 10> kPlaceholders = {"KS", "MI", "IL", "PA", "FL", "TX", "CA", "WA", "KY", "ID"};

} // namespace

QString callAreaPlaceholder(int digit) { return QString::fromLatin1(kPlaceholders.at(static_cast<size_t>(digit))); }

std::optional<PlacedArea> PlaceArea(const QString& code, QString& savedPrefix, const std::array<int, 10>& digitCounters,
                                    QString& registry)
{
    const Row* row = rowIndex().value(code);
    if (!row)
        return std::nullopt;
    PlacedArea p;
    p.top = kBaseTop + row->top;
    p.left = kBaseLeft + row->left;
    p.code = code;
    if (row->digit >= 0) {
        p.left += digitCounters[static_cast<size_t>(row->digit)];
        if (!savedPrefix.isEmpty())
            p.code = savedPrefix;
        savedPrefix.clear();
    }
    for (const Move& m : row->moves) {
        const QPointF at = m.follows ? pointOf(m.follows) : QPointF(p.left, p.top);
        p.labels.push_back({m.member, m.caption ? QString::fromLatin1(m.caption) : code, at.x() - m.shift,
                            at.y() - 50, m.front});
    }
    p.shown = row->shown;
    if (row->slot && registry.contains(QLatin1Char('@') + p.code + QLatin1Char('^'))) {
        const QString slot = QString::fromLatin1(row->slot);
        p.code = slot + p.code;
        registry += QLatin1Char('@') + slot + p.code + QLatin1Char('^');
    }
    static const QStringList ontario = {QStringLiteral("GTA"), QStringLiteral("ONE"), QStringLiteral("ONS"),
                                        QStringLiteral("ONN")};
    p.ontarioLegend = ontario.contains(code);
    return p;
}

// ---- The walk over the list ----
namespace {

int position(const QString& registry, const QString& token) { return static_cast<int>(registry.indexOf(token)) + 1; }

QString token(const QString& band, const QString& key) { return QLatin1Char('@') + band + key + QLatin1Char('^'); }

int sectionOffset(const QString& code)
{
    static const QHash<QString, int> offsets = [] {
        QHash<QString, int> h;
        const auto put = [&h](std::initializer_list<const char*> codes, int v) {
            for (const char* c : codes)
                h.insert(QString::fromLatin1(c), v);
        };
        put({"EMA", "ENY", "SNJ", "EPA", "NFL", "EWA"}, 70);
        put({"WMA", "NLI", "NNJ", "WPA", "SFL", "WWA"}, 140);
        put({"NNY", "WCF"}, 210);
        put({"WNY"}, 280);
        put({"NTX", "SJV"}, 100);
        put({"STX", "SDG"}, 200);
        put({"WTX", "SCV"}, 300);
        put({"ORG"}, 400);
        put({"SF"}, 600);
        put({"SB"}, 700);
        put({"SV"}, 800);
        return h;
    }();
    return offsets.value(code, 0);
}

} // namespace

WorkedAreaPlan ShowContacts(QIODevice* list, bool prefixMode, const QString& registryIn, const BandBoxes& bands)
{
    WorkedAreaPlan plan;
    if (!list || !list->isOpen())
        return plan;
    plan.listFound = true;
    QString registry = registryIn + QStringLiteral("@@@");
    QTextStream in(list);
    double budget = 1;
    int endPasses = 0;
    bool grouping = false;
    std::array<int, 10> counters{};
    QString savedPrefix;
    int digitRowTop = 0;
    static const QStringList otherBands = {QStringLiteral("2"),  QStringLiteral("6"),  QStringLiteral("220"),
                                           QStringLiteral("440"), QStringLiteral("35"), QStringLiteral("30"),
                                           QStringLiteral("12"), QStringLiteral("17"), QStringLiteral("60")};
    static const QString digits = QStringLiteral("1234567890");
    const QString blanks(22, QLatin1Char(' '));
    for (;;) {
        QString line;
        if (in.atEnd()) {
            ++endPasses;
            if (endPasses == 1)
                line = blanks + QStringLiteral("AK     ");
            else if (endPasses == 2)
                line = blanks + QStringLiteral("HI     ");
            else
                break;
        } else {
            line = in.readLine();
            const qsizetype comma = line.indexOf(QLatin1Char(','));
            if (comma >= 0)
                line.truncate(comma);
        }
        const double step = grouping ? 0.3 : 1;
        budget += step;
        if (budget > 800)
            break;
        QString code = line.mid(22, 5).toUpper().trimmed();
        if (prefixMode) {
            for (QChar d : digits) {
                if (code.contains(d)) {
                    const int digit = d.digitValue();
                    savedPrefix = code;
                    code = callAreaPlaceholder(digit);
                    counters[static_cast<size_t>(digit)] += 30;
                    grouping = true;
                    break;
                }
            }
        }
        std::optional<PlacedArea> placed = PlaceArea(code, savedPrefix, counters, registry);
        if (!placed)
            continue;
        WorkedArea area;
        area.code = placed->code;
        const QString& key = area.code;
        area.areaWorked = position(registry, QLatin1Char('@') + key + QLatin1Char('^'));
        if (bands.other) {
            for (const QString& b : otherBands) {
                area.flags[9] = position(registry, token(b, key));
                if (area.flags[9] > 0)
                    break;
            }
        }
        if (bands.twenty)
            area.flags[1] = position(registry, token(QStringLiteral("20"), key));
        if (bands.forty)
            area.flags[2] = position(registry, token(QStringLiteral("40"), key));
        if (bands.eighty)
            area.flags[3] = position(registry, token(QStringLiteral("80"), key));
        if (bands.ten)
            area.flags[4] = position(registry, token(QStringLiteral("10"), key));
        if (bands.fifteen)
            area.flags[5] = position(registry, token(QStringLiteral("15"), key));
        if (bands.oneSixty)
            area.flags[6] = position(registry, token(QStringLiteral("160"), key));
        area.flags[7] = position(registry, token(QStringLiteral("CW"), key));
        area.flags[8] = position(registry, token(QStringLiteral("PH"), key));
        if (prefixMode && grouping && static_cast<int>(placed->top) != digitRowTop) {
            digitRowTop = static_cast<int>(placed->top);
            if (plan.heads.size() < 10)
                plan.heads.emplace_back(placed->left + sectionOffset(key), placed->top - 75);
        }
        if (plan.whiteDots.size() < 800)
            plan.whiteDots.emplace_back(placed->left - 100, placed->top);
        budget += grouping ? 0.3 : 1;
        area.top = placed->top;
        area.left = placed->left;
        if (area.areaWorked == 0)
            area.left -= 100;
        plan.placed.push_back(std::move(*placed));
        bool any = area.areaWorked > 0;
        for (size_t k = 1; k <= 9; ++k)
            any = any || area.flags[k] > 0;
        if (any)
            plan.worked.push_back(std::move(area));
    }
    return plan;
}

// ---- The log phase ----
AreaLog readAreaLog(const QString& databasePath)
{
    AreaLog log;
    try {
        platform::Database::keptReader(databasePath)
            .forEachRow(QStringLiteral("SELECT prefix, contest, MODE, band, DATE, time FROM LOG"), {},
                        [&log](const QVariantList& v) {
                            LogRow row;
                            row.qsl = v.value(1).toLongLong() == -1;
                            row.mode = v.value(2).toString();
                            row.band = v.value(3).toString();
                            const QDate date = logdate::parseDate(v.value(4).toString().section(QLatin1Char(' '), 0, 0));
                            const QTime time = logdate::parseTime(v.value(5).toString().trimmed());
                            if (date.isValid() && time.isValid())
                                row.when = QDateTime(date, time, Qt::UTC);
                            log[v.value(0).toString()].push_back(std::move(row));
                        });
    } catch (const std::exception&) {
        log.clear();
    }
    return log;
}

QSet<QString> listAreas(QIODevice* list)
{
    QSet<QString> areas;
    if (!list || !list->isOpen())
        return areas;
    QTextStream in(list);
    while (!in.atEnd()) {
        QString line = in.readLine();
        if (const qsizetype comma = line.indexOf(QLatin1Char(',')); comma >= 0)
            line.truncate(comma);
        const QString code = line.mid(22, 5).trimmed().toUpper();
        if (!code.isEmpty())
            areas.insert(code);
    }
    return areas;
}

QString areaOfContact(const QString& prefix, const QString& call, const QString& qth, const QString& address,
                      const QSet<QString>& areas)
{
    const QString exchange = prefix.trimmed().toUpper();
    if (areas.contains(exchange))
        return exchange;
    // "San Jose, CA 95123", "Toronto ON": the state's or province's code
    // ends the address, before a ZIP code if any.
    static const QRegularExpression lastWord(QStringLiteral("(?:^|[^A-Z])([A-Z]{2})(?:\\s+\\d{5}(?:-\\d{4})?)?\\s*$"));
    for (const QString& text : {qth, address}) {
        const QRegularExpressionMatch m = lastWord.match(text.trimmed().toUpper());
        if (m.hasMatch() && areas.contains(m.captured(1)))
            return m.captured(1);
    }
    // What the call itself says: Alaska, Hawaii and the Canadian call areas.
    const QString c = call.trimmed().toUpper().section(QLatin1Char('/'), 0, 0);
    static const QRegularExpression alaska(QStringLiteral("^[AKNW]L\\d"));
    static const QRegularExpression hawaii(QStringLiteral("^[AKNW]H[67]"));
    static const QRegularExpression canada(QStringLiteral("^(VE|VA|VO|VY)(\\d)"));
    QString area;
    if (alaska.match(c).hasMatch())
        area = QStringLiteral("AK");
    else if (hawaii.match(c).hasMatch())
        area = QStringLiteral("HI");
    else if (const QRegularExpressionMatch m = canada.match(c); m.hasMatch()) {
        const QString series = m.captured(1);
        const int digit = m.captured(2).toInt();
        static const char* const veva[] = {"", "NS", "QC", "ON", "MB", "SK", "AB", "BC", "NT", "NB"};
        if (series == QLatin1String("VO"))
            area = digit == 1 || digit == 2 ? QStringLiteral("NL") : QString(); // Newfoundland, Labrador
        else if (series == QLatin1String("VY"))
            area = digit == 0 ? QStringLiteral("NU") : digit == 1 ? QStringLiteral("YT") : digit == 2 ? QStringLiteral("PE") : QString();
        else if (digit >= 1)
            area = QString::fromLatin1(veva[digit]);
    }
    return areas.contains(area) ? area : QString();
}

LogAreas readLogAreas(const QString& databasePath, const QSet<QString>& areas)
{
    LogAreas out;
    QSet<QString> tokens;
    try {
        platform::Database::keptReader(databasePath)
            .forEachRow(QStringLiteral("SELECT prefix, call, qth, Address, contest, MODE, band, DATE, time FROM LOG"),
                        {}, [&](const QVariantList& v) {
                            const QString area = areaOfContact(v.value(0).toString(), v.value(1).toString(),
                                                               v.value(2).toString(), v.value(3).toString(), areas);
                            if (area.isEmpty())
                                return;
                            LogRow row;
                            row.qsl = v.value(4).toLongLong() == -1;
                            row.mode = v.value(5).toString().trimmed().toUpper();
                            row.band = v.value(6).toString().trimmed();
                            const QDate date = logdate::parseDate(v.value(7).toString().section(QLatin1Char(' '), 0, 0));
                            const QTime time = logdate::parseTime(v.value(8).toString().trimmed());
                            if (date.isValid() && time.isValid())
                                row.when = QDateTime(date, time, Qt::UTC);
                            tokens.insert(QLatin1Char('@') + area + QLatin1Char('^'));
                            if (!row.band.isEmpty())
                                tokens.insert(token(row.band, area));
                            if (row.mode == QLatin1String("CW") || row.mode == QLatin1String("PH"))
                                tokens.insert(token(row.mode, area));
                            out.log[area].push_back(std::move(row));
                        });
    } catch (const std::exception&) {
        return {};
    }
    QStringList sorted(tokens.begin(), tokens.end());
    sorted.sort();
    out.registry = sorted.join(QString());
    return out;
}

std::optional<int> windowMinutes(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > 1e7)
        return 0;
    return static_cast<int>(std::nearbyint(v));
}

namespace {

enum class Band { Any, B20, B40, B80, Other, B10, B15, B160 };

bool inBand(const LogRow& r, Band b)
{
    switch (b) {
    case Band::Any: return true;
    case Band::B20: return r.band == QLatin1String("20");
    case Band::B40: return r.band == QLatin1String("40");
    case Band::B80: return r.band == QLatin1String("80");
    case Band::B10: return r.band == QLatin1String("10");
    case Band::B15: return r.band == QLatin1String("15");
    case Band::B160: return r.band == QLatin1String("160");
    case Band::Other: {
        static const QStringList other = {QStringLiteral("2"),  QStringLiteral("6"),  QStringLiteral("440"),
                                          QStringLiteral("220"), QStringLiteral("35"), QStringLiteral("30"),
                                          QStringLiteral("12"), QStringLiteral("60"), QStringLiteral("17")};
        return other.contains(r.band);
    }
    }
    return false;
}

template <typename Pred> bool anyRow(const std::vector<LogRow>& rows, Band b, Pred pred)
{
    for (const LogRow& r : rows)
        if (inBand(r, b) && pred(r))
            return true;
    return false;
}

// Whether a step's filters let its dot show.
bool passes(const std::vector<LogRow>& rows, Band b, const DotFilters& f)
{
    bool pass = true;
    const auto recent = [&f](const LogRow& r) {
        return r.when.isValid() && r.when >= f.nowUtc.addSecs(-60LL * *f.windowMinutes);
    };
    if (f.qslView)
        pass = anyRow(rows, b, [](const LogRow& r) { return r.qsl; });
    if (b == Band::Any && f.windowMinutes)
        pass = anyRow(rows, b, recent);
    if (f.cwOnly && !anyRow(rows, b, [](const LogRow& r) { return r.mode == QLatin1String("CW"); }))
        pass = false;
    if (f.phoneOnly && !anyRow(rows, b, [](const LogRow& r) { return r.mode == QLatin1String("PH"); }))
        pass = false;
    if (f.digiOnly && !anyRow(rows, b, [&f](const LogRow& r) { return r.mode == f.digiMode; }))
        pass = false;
    if (b != Band::Any && f.windowMinutes)
        pass = anyRow(rows, b, recent);
    return pass;
}

constexpr unsigned kBlack = 0x000000, kCyan = 0x00FFFF, kPurple = 0xC000C0, kRed = 0xFF0000;
constexpr unsigned kBlue = 0x0000FF, kGreen = 0x00C000, kOrange = 0xFF8000;

} // namespace

void PlaceBandDots(const WorkedArea& area, const std::vector<LogRow>& rows, const DotFilters& filters, bool prefixMode,
                   BandDotState& state, std::vector<BandDot>& dots)
{
    const double x = area.left;
    const double y = area.top;
    const auto set = [&area](int k) { return area.flags[static_cast<size_t>(k)] > 0; };
    const auto setCount = [&set](int from, int to) {
        int n = 0;
        for (int k = from; k <= to; ++k)
            n += set(k) ? 1 : 0;
        return n;
    };
    // Shows one dot of a step; true when shown.
    const auto show = [&](int step, DotArray array, unsigned rgb, double left) {
        if (state.colourFull[static_cast<size_t>(step)])
            return false;
        int& used = state.used[static_cast<size_t>(array)];
        if (used >= DotsPerArray) {
            state.colourFull[static_cast<size_t>(step)] = true;
            return false;
        }
        ++used;
        dots.push_back({array, used, left, y, prefixMode ? kRed : rgb});
        return true;
    };
    // The CW and phone marks; true when the area ends (all-prefix list).
    const auto modeMarks = [&]() {
        if (set(7)) {
            state.cwLegend = true;
            int& used = state.used[static_cast<size_t>(DotArray::Yellow)];
            if (used < DotsPerArray) {
                ++used;
                dots.push_back({DotArray::Yellow, used, x, y, prefixMode ? kRed : kPurple});
                if (prefixMode)
                    return true;
            }
        }
        if (set(8)) {
            state.phoneLegend = true;
            int& used = state.used[static_cast<size_t>(DotArray::Orange)];
            if (used < DotsPerArray) {
                ++used;
                dots.push_back({DotArray::Orange, used, x + 70, y, prefixMode ? kRed : kOrange});
                if (prefixMode)
                    return true;
            }
        }
        return false;
    };

    if (prefixMode || area.areaWorked > 0) {
        if (passes(rows, Band::Any, filters) && show(0, DotArray::Black, kBlack, x) && prefixMode)
            return;
    }
    if (set(1) && passes(rows, Band::B20, filters) && show(1, DotArray::Blue, kBlue, x) && prefixMode)
        return;
    if (set(2) && passes(rows, Band::B40, filters) && show(2, DotArray::Red, kRed, set(1) ? x + 70 : x) && prefixMode)
        return;
    if (set(3) && passes(rows, Band::B80, filters) && show(3, DotArray::Black, kCyan, x + 70 * setCount(1, 2)) &&
        prefixMode)
        return;
    if (passes(rows, Band::Other, filters)) {
        if (set(9)) {
            state.otherLegend = true;
            if (show(4, DotArray::Black, kBlack, x + 70 * setCount(1, 6)) && prefixMode)
                return;
        }
        if (modeMarks())
            return;
    }
    if (passes(rows, Band::B10, filters)) {
        if (set(4) && show(5, DotArray::Green, kGreen, x + 70 * setCount(1, 3)) && prefixMode)
            return;
        if (modeMarks())
            return;
    }
    if (set(5) && passes(rows, Band::B15, filters) && show(6, DotArray::Orange, kOrange, x + 70 * setCount(1, 4)) &&
        prefixMode)
        return;
    if (!set(6))
        return;
    if (passes(rows, Band::B160, filters) && show(7, DotArray::Yellow, kPurple, x + 70 * setCount(1, 5)) && prefixMode)
        return;
    modeMarks();
}

// ---- Worked grid squares and zones ----

std::vector<ViewRow> readViewRows(const QString& databasePath)
{
    std::vector<ViewRow> rows;
    try {
        platform::Database::keptReader(databasePath)
            .forEachRow(QStringLiteral("SELECT Grid, Band, Mode, Contest, Date, Time, Zone, CQzone FROM LOG ORDER BY NR"),
                        {}, [&rows](const QVariantList& v) {
                            ViewRow row;
                            row.grid = v.value(0).toString();
                            if (v.value(1).isValid() && !v.value(1).isNull())
                                row.band = v.value(1).toString();
                            row.mode = v.value(2).toString();
                            row.qsl = v.value(3).toLongLong() == -1;
                            const QDate date = logdate::parseDate(v.value(4).toString().section(QLatin1Char(' '), 0, 0));
                            const QTime time = logdate::parseTime(v.value(5).toString().trimmed());
                            if (date.isValid() && time.isValid())
                                row.when = QDateTime(date, time, Qt::UTC);
                            row.zone = v.value(6).toString();
                            row.cqZone = v.value(7).toString();
                            rows.push_back(std::move(row));
                        });
    } catch (const std::exception&) {
        rows.clear();
    }
    return rows;
}

bool passesModeBox(const QString& mode, const ModeBoxes& m)
{
    const QString t = mode.trimmed();
    if (m.cwOnly && t != QLatin1String("CW"))
        return false;
    if (m.phoneOnly && t != QLatin1String("PH"))
        return false;
    if (m.digiOnly && t != m.digiMode)
        return false;
    return true;
}

std::optional<std::pair<int, int>> squareCorner(const QString& square)
{
    if (square.size() < 2)
        return std::nullopt;
    static const QString first = QStringLiteral("CDEF");
    static const QString second = QStringLiteral("LMNO");
    const qsizetype f = first.indexOf(square[0]);
    const qsizetype g = second.indexOf(square[1]);
    if (f < 0 || g < 0)
        return std::nullopt;
    // The leading number of the two characters after the field.
    const QString digits = square.mid(2, 2);
    int n = 0;
    qsizetype k = 0;
    while (k < digits.size() && digits[k].isDigit())
        n = n * 10 + digits[k++].digitValue();
    const int t = n / 10, u = n % 10;
    const int lat = 20 + 10 * static_cast<int>(g) + u;
    const int lonWest = 120 - 20 * static_cast<int>(f) + 18 - 2 * t;
    return std::pair{lat, lonWest};
}

namespace {

struct BandRow
{
    bool ticked;
    unsigned rgb;
};

BandRow gridBand(const QString& band, const BandBoxes& b)
{
    const QString t = band.trimmed();
    if (t == QLatin1String("10"))
        return {b.ten, 0x00C000};
    if (t == QLatin1String("15"))
        return {b.fifteen, 0xFF8000};
    if (t == QLatin1String("20"))
        return {b.twenty, 0x0000FF};
    if (t == QLatin1String("40"))
        return {b.forty, 0xFF0000};
    if (t == QLatin1String("80"))
        return {b.eighty, 0x00FFFF};
    if (t == QLatin1String("160"))
        return {b.oneSixty, 0xC000C0};
    return {b.other, 0x000000};
}

} // namespace

std::vector<GridDot> ShowGrid(const std::vector<ViewRow>& rows, const QString& scope, const BandBoxes& bands,
                              const ModeBoxes& modes, std::optional<int> windowMinutes, const QDateTime& nowUtc)
{
    std::vector<GridDot> dots;
    if (scope != QLatin1String("1") && scope != QLatin1String("2"))
        return dots;
    QSet<QString> handled;
    // The records of a square and band, for the window and the mode checks.
    QHash<QString, std::vector<const ViewRow*>> bySquareBand;
    for (const ViewRow& r : rows)
        if (r.band)
            bySquareBand[r.grid.trimmed() + QLatin1Char('\n') + r.band->trimmed()].push_back(&r);
    int dotCount = 0;
    for (const ViewRow& r : rows) {
        if (!passesModeBox(r.mode, modes))
            continue;
        if (r.grid.isEmpty() || !r.band)
            continue;
        if (scope == QLatin1String("2") && !r.qsl)
            continue;
        const QString square = r.grid.trimmed();
        if (handled.contains(square))
            continue;
        handled.insert(square);
        const auto corner = squareCorner(square);
        if (!corner)
            continue;
        const auto [lat, lonWest] = *corner;
        if (lat < 24 || lat > 55 || lonWest < 66 || lonWest > 128)
            continue;
        if (dotCount > 600)
            continue;
        const BandRow band = gridBand(*r.band, bands);
        if (!band.ticked)
            continue;
        GridDot dot;
        dot.index = ++dotCount;
        dot.rgb = band.rgb;
        dot.lat = lat;
        dot.lonWest = lonWest + 1;
        bool shown = true;
        const std::vector<const ViewRow*>& same = bySquareBand[square + QLatin1Char('\n') + r.band->trimmed()];
        if (windowMinutes) {
            const QDateTime start = nowUtc.addSecs(-60LL * *windowMinutes);
            shown = std::any_of(same.begin(), same.end(),
                                [&start](const ViewRow* s) { return s->when.isValid() && s->when >= start; });
        }
        const auto hasMode = [&same](const QString& mode) {
            return std::any_of(same.begin(), same.end(), [&mode](const ViewRow* s) { return s->mode == mode; });
        };
        if (modes.cwOnly && !hasMode(QStringLiteral("CW")))
            shown = false;
        if (modes.phoneOnly && !hasMode(QStringLiteral("PH")))
            shown = false;
        if (modes.digiOnly && !hasMode(modes.digiMode))
            shown = false;
        dot.shown = shown;
        dots.push_back(dot);
    }
    return dots;
}

namespace {

const QHash<int, QPointF>& zonePlaces(bool cq)
{
    static const QHash<int, QPointF> itu = {{1, {940, 3180}},  {2, {2800, 720}},  {3, {5170, 720}},
                                            {4, {7540, 720}},  {6, {3115, 2835}}, {7, {5275, 3000}},
                                            {8, {7270, 2970}}, {9, {8930, 720}},  {10, {4200, 4335}},
                                            {61, {1105, 4710}}};
    static const QHash<int, QPointF> cqz = {{1, {940, 3180}},  {3, {3115, 2835}}, {4, {5275, 2835}},
                                            {5, {8770, 2835}}, {6, {4200, 4435}}, {31, {1105, 4710}}};
    return cq ? cqz : itu;
}

int zoneNumber(const QString& zone)
{
    qsizetype k = 0;
    QString lead;
    if (k < zone.size() && (zone[k] == QLatin1Char('-') || zone[k] == QLatin1Char('+')))
        lead += zone[k++];
    while (k < zone.size() && (zone[k].isDigit() || zone[k] == QLatin1Char('.')))
        lead += zone[k++];
    bool ok = false;
    const double v = lead.toDouble(&ok);
    return ok && std::fabs(v) < 1e6 ? static_cast<int>(std::nearbyint(v)) : 0;
}

} // namespace

ZonePlan ShowZone(const std::vector<ViewRow>& rows, const QString& scope, const BandBoxes& bands,
                  const ModeBoxes& modes, bool cq)
{
    ZonePlan plan;
    if (scope != QLatin1String("1") && scope != QLatin1String("2"))
        return plan;
    QSet<QString> registry;
    int dotCount = 0;
    static const QStringList bandTexts = {QStringLiteral("20"), QStringLiteral("40"), QStringLiteral("80"),
                                          QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("160")};
    const auto tokenOf = [](const QString& zone, const QString& band) { return zone + QLatin1Char('*') + band; };
    for (const ViewRow& r : rows) {
        if (!passesModeBox(r.mode, modes))
            continue;
        const QString& field = cq ? r.cqZone : r.zone;
        if (field.isEmpty())
            continue;
        if (scope == QLatin1String("2") && !r.qsl)
            continue;
        const QString zone = field.trimmed();
        const QString band = r.band.value_or(QString()).trimmed();
        if (zone.isEmpty() || band.isEmpty())
            continue;
        const QString token = tokenOf(zone, band);
        if (registry.contains(token))
            continue;
        registry.insert(token);
        const int k = ++dotCount;
        const auto place = zonePlaces(cq).constFind(zoneNumber(zone));
        if (place == zonePlaces(cq).cend())
            continue;
        const double L = place->x(), T = place->y();
        bool anyBand = false;
        for (const QString& b : bandTexts)
            anyBand = anyBand || registry.contains(tokenOf(zone, b));
        const bool anyTracked = anyBand || registry.contains(tokenOf(zone, QStringLiteral("CW"))) ||
                                registry.contains(tokenOf(zone, QStringLiteral("PH")));
        const bool white = cq ? !anyBand : !anyTracked;
        const bool stop = cq ? !anyTracked : !anyBand;
        if (white && k <= 800)
            plan.marks.push_back({MarkArray::White, k, L, T});
        if (stop || k > 500)
            continue;
        const double x = L - 100;
        const auto mark = [&](MarkArray a, double left) { plan.marks.push_back({a, k, left, T}); };
        if (band == QLatin1String("20") && bands.twenty)
            mark(MarkArray::Blue, x);
        if (band == QLatin1String("40") && bands.forty)
            mark(MarkArray::Red, x + 70);
        if (band == QLatin1String("80") && bands.eighty)
            mark(MarkArray::Black, x + 140);
        if (band == QLatin1String("10") && bands.ten)
            mark(MarkArray::Green, x + 210);
        if (band == QLatin1String("15") && bands.fifteen)
            mark(MarkArray::Orange, x + 280);
        if (band == QLatin1String("160") && bands.oneSixty)
            mark(MarkArray::Yellow, x + 350);
        if (band == QLatin1String("CW")) {
            plan.cwLegend = true;
            mark(MarkArray::Yellow, x);
        }
        if (band == QLatin1String("PH")) {
            plan.phoneLegend = true;
            mark(MarkArray::Orange, x + 70);
        }
    }
    return plan;
}

const std::array<Segment, 31>& cqZoneLines()
{
    static const std::array<Segment, 31> lines = {{
        {3000, 480, 3480, 1200},  {3300, 1215, 3480, 1215}, {3300, 1215, 3660, 1980}, {3660, 1995, 3870, 1890},
        {3900, 2490, 3900, 1875}, {4125, 2520, 3900, 2520}, {4125, 3855, 4125, 2520}, {4110, 3885, 3900, 3945},
        {3960, 3960, 3465, 3765}, {3450, 3750, 3195, 3780}, {3225, 3780, 1995, 3780}, {4350, 3840, 4140, 3885},
        {4785, 4275, 4380, 3870}, {4965, 4125, 4755, 4245}, {5490, 4695, 4965, 4140}, {6600, 4905, 5490, 4665},
        {7560, 4800, 6600, 4920}, {7680, 4320, 7560, 4800}, {9240, 3240, 7680, 4320}, {6600, 4080, 6600, 4920},
        {6900, 3960, 6600, 4035}, {6840, 3480, 6900, 4005}, {6840, 3480, 7275, 3195}, {7125, 3195, 7290, 3180},
        {7230, 3060, 7080, 3180}, {7170, 2925, 7230, 3075}, {7395, 2715, 7155, 2910}, {7410, 2430, 7410, 2700},
        {8130, 1950, 7410, 2445}, {7560, 1680, 8160, 1920}, {7560, 480, 7560, 1680},
    }};
    return lines;
}

const std::array<Caption, 6>& cqZoneNumbers()
{
    static const std::array<Caption, 6> numbers = {{
        {"3", 3000, 2500}, {"4", 5100, 2500}, {"5", 8000, 2500}, {"6", 4225, 4200}, {"1", 950, 2595}, {"31", 1300, 4070},
    }};
    return numbers;
}

} // namespace usamap
