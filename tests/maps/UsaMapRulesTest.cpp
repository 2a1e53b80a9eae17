// The North America map's rules: frame, degree routines, bearing, sun
// times, grid squares, area placement, the list walk and the band dots.
#include "maps/usa/UsaMapRules.h"

#include "contest/scoring/MultRegistry.h"
#include "platform/Files.h"

#include <QBuffer>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <cmath>

using namespace usamap;

namespace {

QByteArray listOf(std::initializer_list<const char*> codes)
{
    QByteArray out;
    for (const char* c : codes)
        out += QByteArray(22, ' ') + QByteArray(c).leftJustified(5, ' ') + "\r\n";
    return out;
}

WorkedAreaPlan walk(const QByteArray& list, bool prefixMode, const QString& registry, BandBoxes bands = {})
{
    QBuffer buffer;
    buffer.setData(list);
    buffer.open(QIODevice::ReadOnly);
    return ShowContacts(&buffer, prefixMode, registry, bands);
}

} // namespace

TEST(UsaMapGeometry, DegreeRoutines)
{
    struct Case { double x; double want; } revs[] = {{370, 10}, {-10, 350}, {0, 360}, {720, 360}};
    for (const Case& c : revs)
        EXPECT_DOUBLE_EQ(rev(c.x), c.want) << c.x;
    struct Pair { double y, x, want; } atans[] = {
        {0, 0, Pi / 2}, {-1, 0, 3 * Pi / 2}, {-1, -1, 5 * Pi / 4}, {1, 1, Pi / 4}};
    for (const Pair& c : atans)
        EXPECT_NEAR(usamap::atan2(c.y, c.x), c.want, 1e-12) << c.y << "," << c.x;
    struct Acos { double x, want; } acoses[] = {{1, 0}, {-1, Pi}, {1.5, 0}, {0, 1.570796326794895}};
    for (const Acos& c : acoses)
        EXPECT_DOUBLE_EQ(usamap::acos(c.x), c.want) << c.x;
    EXPECT_THROW(acosx(1), std::domain_error);
    EXPECT_DOUBLE_EQ(usamap::sqrt(-4), 0);
}

TEST(UsaMapGeometry, FrameCorners)
{
    EXPECT_NEAR(longitudeWestAt(1680), 128.18, 0.005);
    EXPECT_NEAR(latitudeAt(4485), 23.61, 0.005);
    EXPECT_NEAR(longitudeWestAt(9030), 64.89, 0.005);
}

TEST(UsaMapGeometry, CalcLonint)
{
    struct Case { int lonint, lon, after, want; } cases[] = {
        {125, 140, 15, 70}, {138, 140, 2, 0}, {120, 120, 0, 0}, {101, 120, 19, 90}, {97, 100, 3, 10}};
    for (const Case& c : cases) {
        int v = c.lonint;
        EXPECT_EQ(CalcLonint(v, c.lon), c.want) << c.lonint;
        EXPECT_EQ(v, c.after) << c.lonint;
    }
}

// Cross-checked with hamlib's "rotctl -m 1 L <lon east> <lat> 4".
TEST(UsaMapGeometry, FindGrid)
{
    struct Case { double lat, lonWest; const char* want; } cases[] = {
        {41.37, 95.91, "EN21"}, {40.00, 85.50, "EN70"}, {45.5, 100.00, "EN05"}, {45.5, 117.5, "DN15"},
        {41.5, 96.00, "EN21"},  {19.9, 100.0, "00"},    {45.0, 59.0, "00"}};
    for (const Case& c : cases)
        EXPECT_EQ(FindGrid(c.lat, c.lonWest), QString::fromLatin1(c.want)) << c.lat << " " << c.lonWest;
}

TEST(UsaMapGeometry, SquareMarkerCoversTheCell)
{
    for (auto [lat, lon] : {std::pair{40.5, 100.5}, std::pair{40.99, 100.99}}) {
        const QPointF at = squareMarker(lat, lon);
        EXPECT_DOUBLE_EQ(at.y(), 2571.25);
        EXPECT_NEAR(at.x(), 5087.1, 0.05);
    }
}

TEST(UsaMapGeometry, BearingAndDistance)
{
    EXPECT_FALSE(CalcBearing(0, 95, 40, 90).has_value());
    EXPECT_FALSE(CalcBearing(41, 0, 40, 90).has_value());
    const auto north = CalcBearing(40, 95, 45, 95);
    ASSERT_TRUE(north);
    EXPECT_EQ(north->bearing, QStringLiteral("360.00"));
    EXPECT_NEAR(north->distance.toDouble(), 5 * 60 * 1.1515, 0.01);
    const auto west = CalcBearing(40, 95, 40, 110);
    ASSERT_TRUE(west);
    EXPECT_GT(west->bearing.toDouble(), 180);
    EXPECT_LT(west->bearing.toDouble(), 360);
    const auto same = CalcBearing(40, 95, 40, 95);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->distance, QStringLiteral("0.00"));
}

TEST(UsaMapGeometry, SunTimes)
{
    // Omaha in June and December (published: 10:52 and 02:04 UTC; 13:46
    // and 22:54 UTC), shown in UTC, at UTC - 6 and with a summer hour; the
    // sunset hour wraps past midnight.
    EXPECT_EQ(SunTimes(2024, 6, 21, -95.9, 41.3, 0, 0), QStringLiteral("10:50,2:00"));
    EXPECT_EQ(SunTimes(2024, 6, 21, -95.9, 41.3, -6, 0), QStringLiteral("4:50,20:00"));
    EXPECT_EQ(SunTimes(2024, 12, 21, -95.9, 41.3, -6, 1), QStringLiteral("8:45,17:57"));
    // A minute below ten keeps its leading zero; hours have none.
    EXPECT_EQ(SunTimes(2000, 1, 1, 0, 51.5, 0, 0), QStringLiteral("8:05,16:00"));
    // A half hour goes to the even neighbour.
    EXPECT_EQ(SunTimes(2024, 6, 21, -95.9, 41.3, -4.5, 0), SunTimes(2024, 6, 21, -95.9, 41.3, -4, 0));
    EXPECT_EQ(SunTimes(2024, 6, 21, -95.9, 41.3, -5.5, 0), SunTimes(2024, 6, 21, -95.9, 41.3, -6, 0));
    for (int month : {6, 12})
        EXPECT_EQ(SunTimes(2024, month, 21, 20, 78, 0, 0), QStringLiteral("No sunrise,No sunset")) << month;
}

TEST(UsaMapPlaceArea, Table)
{
    struct Case
    {
        const char* code;
        const char* registry;
        const char* saved;
        int counter6;
        bool placed;
        double top, left;
        const char* codeAfter;
        const char* appended;
    } cases[] = {
        {"W7", "", "", 0, true, 1650, 2695, "W7", ""},
        {"KY", "", "", 0, true, 3000, 7045, "KY", ""},
        {"EWA", "@EWA^", "", 0, true, 1450, 2895, "20EWA", "@2020EWA^"},
        {"EWA", "", "", 0, true, 1450, 2895, "EWA", ""},
        {"MDC", "", "", 0, true, 3250, 8440, "MDC", ""},
        {"GTA", "", "", 0, true, 720, 5680, "GTA", ""},
        {"ON", "", "", 0, true, 720, 5680, "ON", ""},
        {"ENY", "@ENY^", "", 0, true, 2075, 8060, "15ENY", "@1515ENY^"},
        {"CA", "", "KH6", 90, true, 3390, 3055, "KH6", ""},
        {"ZZ", "", "", 0, false, 0, 0, "", ""},
        {"w7", "", "", 0, false, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        QString registry = QString::fromLatin1(c.registry) + QStringLiteral("@@@");
        const QString before = registry;
        QString saved = QString::fromLatin1(c.saved);
        std::array<int, 10> counters{};
        counters[6] = c.counter6;
        const auto p = PlaceArea(QString::fromLatin1(c.code), saved, counters, registry);
        ASSERT_EQ(p.has_value(), c.placed) << c.code;
        EXPECT_EQ(registry, before + QString::fromLatin1(c.appended)) << c.code;
        if (!p)
            continue;
        EXPECT_DOUBLE_EQ(p->top, c.top) << c.code;
        EXPECT_DOUBLE_EQ(p->left, c.left) << c.code;
        EXPECT_EQ(p->code, QString::fromLatin1(c.codeAfter)) << c.code;
        EXPECT_TRUE(saved.isEmpty()) << c.code;
    }
}

TEST(UsaMapPlaceArea, SubLabelsAndLegends)
{
    QString registry, saved;
    const std::array<int, 10> counters{};
    const auto ewa = PlaceArea(QStringLiteral("EWA"), saved, counters, registry);
    ASSERT_TRUE(ewa && ewa->labels.size() == 1);
    EXPECT_EQ(ewa->labels[0].member, 9);
    EXPECT_EQ(ewa->labels[0].caption, QStringLiteral("EWA"));
    EXPECT_DOUBLE_EQ(ewa->labels[0].left, 2475);
    EXPECT_DOUBLE_EQ(ewa->labels[0].top, 1400);

    const auto mdc = PlaceArea(QStringLiteral("MDC"), saved, counters, registry);
    ASSERT_TRUE(mdc && mdc->labels.size() == 2);
    EXPECT_EQ(mdc->labels[0].member, 35);
    EXPECT_EQ(mdc->labels[0].caption, QStringLiteral("DE"));
    EXPECT_DOUBLE_EQ(mdc->labels[0].left, 8200);
    EXPECT_DOUBLE_EQ(mdc->labels[0].top, 3050);
    EXPECT_EQ(mdc->labels[1].member, 34);
    EXPECT_DOUBLE_EQ(mdc->labels[1].left, 8090);
    EXPECT_DOUBLE_EQ(mdc->labels[1].top, 3200);
    EXPECT_EQ(mdc->shown, QStringList{QStringLiteral("Label29")});

    const auto lax = PlaceArea(QStringLiteral("LAX"), saved, counters, registry);
    ASSERT_TRUE(lax && lax->labels.size() == 4);
    EXPECT_EQ(lax->labels[0].caption, QStringLiteral("  SV"));
    EXPECT_TRUE(lax->labels[0].front);
    EXPECT_FALSE(PlaceArea(QStringLiteral("SF"), saved, counters, registry)->labels.size());

    EXPECT_TRUE(PlaceArea(QStringLiteral("GTA"), saved, counters, registry)->ontarioLegend);
    EXPECT_FALSE(PlaceArea(QStringLiteral("ON"), saved, counters, registry)->ontarioLegend);
    EXPECT_TRUE(PlaceArea(QStringLiteral("NNY"), saved, counters, registry)->shown.contains(QStringLiteral("Label37")));
}

TEST(UsaMapWalk, WhiteDotsAndWorkedAreas)
{
    // An empty list still draws Alaska and Hawaii.
    const WorkedAreaPlan empty = walk({}, false, QString());
    ASSERT_EQ(empty.whiteDots.size(), 2u);
    EXPECT_EQ(empty.whiteDots[0], QPointF(840, 3180));
    EXPECT_EQ(empty.whiteDots[1], QPointF(1005, 4710));
    EXPECT_TRUE(empty.worked.empty());

    // Lower case is upper-cased; unknown codes are skipped; a band token
    // counts only with its box ticked.
    BandBoxes no20;
    no20.twenty = false;
    const WorkedAreaPlan plan =
        walk(listOf({"ky", "ZZ", "OH", "NE"}), false, QStringLiteral("@KY^@20KY^@40KY^@20OH^@CWNE^"), no20);
    ASSERT_EQ(plan.whiteDots.size(), 5u);
    EXPECT_EQ(plan.whiteDots[0], QPointF(6945, 3000));
    ASSERT_EQ(plan.worked.size(), 2u);
    EXPECT_EQ(plan.worked[0].code, QStringLiteral("KY"));
    EXPECT_GT(plan.worked[0].areaWorked, 0);
    EXPECT_EQ(plan.worked[0].flags[1], 0);
    EXPECT_GT(plan.worked[0].flags[2], 0);
    EXPECT_DOUBLE_EQ(plan.worked[0].left, 7045);
    // NE has no plain token: its dots start at its white dot.
    EXPECT_EQ(plan.worked[1].code, QStringLiteral("NE"));
    EXPECT_GT(plan.worked[1].flags[7], 0);
    EXPECT_DOUBLE_EQ(plan.worked[1].left, 5185 - 100);
}

TEST(UsaMapWalk, SlotTokensCountForLaterLinesOnly)
{
    // EWA re-keys to 20EWA and appends @2020EWA^, which the 20 m test finds.
    const WorkedAreaPlan plan = walk(listOf({"EWA"}), false, QStringLiteral("@EWA^"));
    ASSERT_EQ(plan.worked.size(), 1u);
    EXPECT_EQ(plan.worked[0].code, QStringLiteral("20EWA"));
    EXPECT_GT(plan.worked[0].flags[1], 0);
    EXPECT_EQ(plan.worked[0].areaWorked, 0);
}

TEST(UsaMapWalk, CallAreaGrouping)
{
    const WorkedAreaPlan plan =
        walk(listOf({"K6", "N6", "KH6", "W32", "K"}), true, QStringLiteral("@KH6^@W32^"));
    ASSERT_GE(plan.whiteDots.size(), 5u);
    // The third digit-6 prefix stands 90 right of California's point.
    EXPECT_EQ(plan.whiteDots[2], QPointF(3055 - 100, 3390));
    // 3 and 2: grouped under 2 (Illinois).
    EXPECT_EQ(plan.whiteDots[3], QPointF(6340 + 30 - 100, 2760));
    ASSERT_EQ(plan.worked.size(), 2u);
    EXPECT_EQ(plan.worked[0].code, QStringLiteral("KH6"));
    EXPECT_EQ(plan.worked[1].code, QStringLiteral("W32"));
    EXPECT_FALSE(plan.heads.empty());
}

TEST(UsaMapWalk, LineBudget)
{
    std::initializer_list<const char*> one = {"OH"};
    QByteArray list;
    for (int k = 0; k < 450; ++k)
        list += listOf(one);
    // Two budget steps a placed line: 400 lines, and no Alaska or Hawaii.
    EXPECT_EQ(walk(list, false, QString()).whiteDots.size(), 400u);
    QByteArray unknown;
    for (int k = 0; k < 900; ++k)
        unknown += listOf({"ZZ"});
    EXPECT_TRUE(walk(unknown, false, QString()).whiteDots.empty());
}

namespace {

LogRow row(const char* band, const char* mode, bool qsl = false, QDateTime when = {})
{
    return {qsl, QString::fromLatin1(mode), QString::fromLatin1(band), when};
}

WorkedArea area(std::initializer_list<int> flags, int worked = 1)
{
    WorkedArea a;
    a.code = QStringLiteral("KY");
    a.top = 3000;
    a.left = 7045;
    a.areaWorked = worked;
    for (int k : flags)
        a.flags[static_cast<size_t>(k)] = 1;
    return a;
}

std::vector<BandDot> dotsOf(const WorkedArea& a, const std::vector<LogRow>& rows, const DotFilters& f,
                            bool prefixMode = false)
{
    BandDotState state;
    std::vector<BandDot> dots;
    PlaceBandDots(a, rows, f, prefixMode, state, dots);
    return dots;
}

} // namespace

TEST(UsaMapBandDots, SlotsSideBySide)
{
    const std::vector<LogRow> rows = {row("20", "CW"), row("80", "PH")};
    const auto dots = dotsOf(area({1, 2, 3}, 0), rows, {});
    // 20 m at x, 40 m at x + 70 (no contact needed without filters), 80 m
    // at x + 140.
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_EQ(dots[0].array, DotArray::Blue);
    EXPECT_DOUBLE_EQ(dots[0].left, 7045);
    EXPECT_EQ(dots[1].array, DotArray::Red);
    EXPECT_DOUBLE_EQ(dots[1].left, 7115);
    EXPECT_EQ(dots[2].array, DotArray::Black);
    EXPECT_EQ(dots[2].rgb, 0x00FFFFu);
    EXPECT_DOUBLE_EQ(dots[2].left, 7185);

    const auto other = dotsOf(area({9}, 0), {}, {});
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other[0].array, DotArray::Black);
    EXPECT_EQ(other[0].rgb, 0u);
    EXPECT_DOUBLE_EQ(other[0].left, 7045);
}

TEST(UsaMapBandDots, Filters)
{
    const QDateTime now(QDate(2024, 3, 2), QTime(0, 10, 0), Qt::UTC);
    const std::vector<LogRow> rows = {row("20", "PH", true, now.addSecs(-20 * 60)),
                                      row("40", "RY", false, now.addDays(-1)),
                                      row("15", "RY", false, QDateTime())};
    struct Case
    {
        const char* name;
        DotFilters filters;
        std::vector<DotArray> want;
    };
    DotFilters qsl;
    qsl.qslView = true;
    DotFilters cw;
    cw.cwOnly = true;
    DotFilters digi;
    digi.digiOnly = true;
    DotFilters window;
    window.windowMinutes = 30;
    window.nowUtc = now;
    DotFilters windowCw = window;
    windowCw.cwOnly = true;
    const Case cases[] = {
        {"all", {}, {DotArray::Black, DotArray::Blue, DotArray::Red, DotArray::Orange}},
        {"qsl", qsl, {DotArray::Black, DotArray::Blue}},
        {"cw", cw, {}},
        {"digi", digi, {DotArray::Black, DotArray::Red, DotArray::Orange}},
        // Across midnight: the 20 m contact 20 minutes ago counts.
        {"window", window, {DotArray::Black, DotArray::Blue}},
        // The window decides a band step alone; the any-band step still
        // applies the mode filter after it.
        {"window cw", windowCw, {DotArray::Blue}},
    };
    for (const Case& c : cases) {
        std::vector<DotArray> got;
        for (const BandDot& d : dotsOf(area({1, 2, 5}), rows, c.filters))
            got.push_back(d.array);
        EXPECT_EQ(got, c.want) << c.name;
    }
}

TEST(UsaMapBandDots, ModeMarksAndPrefixList)
{
    // CW and phone marks come with each pass that lets them (here the
    // other-bands and the 10 m pass), purple at x and orange at x + 70.
    const auto marks = dotsOf(area({7, 8}, 0), {}, {});
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[0].array, DotArray::Yellow);
    EXPECT_EQ(marks[0].rgb, 0xC000C0u);
    EXPECT_DOUBLE_EQ(marks[0].left, 7045);
    EXPECT_EQ(marks[1].array, DotArray::Orange);
    EXPECT_DOUBLE_EQ(marks[1].left, 7115);

    // The all-prefix list: one red dot at most.
    const auto prefix = dotsOf(area({1, 2, 7}), {}, {}, true);
    ASSERT_EQ(prefix.size(), 1u);
    EXPECT_EQ(prefix[0].rgb, 0xFF0000u);
}

TEST(UsaMapBandDots, FiveHundredDotsUsedUp)
{
    BandDotState state;
    state.used[static_cast<size_t>(DotArray::Blue)] = DotsPerArray;
    std::vector<BandDot> dots;
    PlaceBandDots(area({1, 2}, 0), {}, {}, false, state, dots);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].array, DotArray::Red);
    EXPECT_TRUE(state.colourFull[1]);
}

TEST(UsaMapBandDots, WindowMinutes)
{
    EXPECT_FALSE(windowMinutes(QString()).has_value());
    EXPECT_EQ(windowMinutes(QStringLiteral("30")), 30);
    EXPECT_EQ(windowMinutes(QStringLiteral("2.5")), 2);
    EXPECT_EQ(windowMinutes(QStringLiteral("abc")), 0);
}

// The map reads a line's code from characters 23-27, the scoring rules from
// column 25 (its first word): over the shipped lists both read the same
// code.
TEST(UsaMapWalk, ShippedListsReadOneCode)
{
    for (const char* name : {"STATE.DAT", "SECTIONS.DAT"}) {
        QStringList lines;
        ASSERT_TRUE(platform::readLines(QStringLiteral(QVK_FIXTURES_DIR "/../../data/files/") + QLatin1String(name),
                                        lines));
        ASSERT_FALSE(lines.isEmpty());
        for (const QString& line : lines) {
            EXPECT_EQ(line.mid(22, 5).toUpper().trimmed(), registry::listKey(line).section(QLatin1Char(' '), 0, 0).toUpper()) << name << ": " << qPrintable(line);
        }
    }
}

namespace {

ViewRow viewRow(const char* grid, const char* band, const char* mode = "CW", QDateTime when = {},
                const char* zone = "", const char* cq = "")
{
    ViewRow r;
    r.grid = QString::fromLatin1(grid);
    r.band = QString::fromLatin1(band);
    r.mode = QString::fromLatin1(mode);
    r.when = when;
    r.zone = QString::fromLatin1(zone);
    r.cqZone = QString::fromLatin1(cq);
    return r;
}

} // namespace

TEST(UsaMapGridView, Squares)
{
    BandBoxes no20;
    no20.twenty = false;
    const std::vector<ViewRow> rows = {viewRow("FN31", "20"), viewRow("FN31", "40"), viewRow("CO52", "15"),
                                       viewRow("CO42", "15"), viewRow("fn31", "20"), viewRow("JO31", "20"),
                                       viewRow("FN", "6"),    viewRow("EN52", "20"), viewRow("EN52", "40")};
    const auto dots = ShowGrid(rows, QStringLiteral("1"), no20, {}, std::nullopt, QDateTime());
    // FN31 and EN52 come first on 20 m, whose box is clear: no dot.
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[0].index, 1);
    EXPECT_EQ(dots[0].lat, 52);
    EXPECT_EQ(dots[0].lonWest, 129);
    EXPECT_EQ(dots[0].rgb, 0xFF8000u);
    // FN alone is FN00: the other bands' black.
    EXPECT_EQ(dots[1].lat, 40);
    EXPECT_EQ(dots[1].lonWest, 79);
    EXPECT_EQ(dots[1].rgb, 0u);

    const auto all = ShowGrid(rows, QStringLiteral("1"), {}, {}, std::nullopt, QDateTime());
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0].lat, 41);
    EXPECT_EQ(all[0].lonWest, 73);
    EXPECT_EQ(all[0].rgb, 0x0000FFu);
    EXPECT_TRUE(ShowGrid(rows, QStringLiteral("3"), {}, {}, std::nullopt, QDateTime()).empty());
    EXPECT_TRUE(ShowGrid(rows, QStringLiteral("2"), {}, {}, std::nullopt, QDateTime()).empty());
}

TEST(UsaMapGridView, SixHundredAndOneDots)
{
    std::vector<ViewRow> rows;
    for (int k = 0; k < 700; ++k)
        rows.push_back(viewRow(qPrintable(QStringLiteral("EN%1%2").arg(k % 100, 2, 10, QLatin1Char('0')).arg(k)), "20"));
    EXPECT_EQ(ShowGrid(rows, QStringLiteral("1"), {}, {}, std::nullopt, QDateTime()).size(), 601u);
}

TEST(UsaMapGridView, TimeWindowAndModes)
{
    const QDateTime now(QDate(2024, 3, 2), QTime(0, 10), Qt::UTC);
    const std::vector<ViewRow> rows = {viewRow("FN31", "20", "PH", now.addSecs(-25 * 60)),
                                       viewRow("FN32", "20", "CW", now.addSecs(-95 * 60)),
                                       viewRow("FN33", "20", "CW", QDateTime())};
    const auto shownOf = [&](std::optional<int> minutes, ModeBoxes modes) {
        std::vector<bool> out;
        for (const GridDot& d : ShowGrid(rows, QStringLiteral("1"), {}, modes, minutes, now))
            out.push_back(d.shown);
        return out;
    };
    // 30 minutes at 00:10 reach back before midnight.
    EXPECT_EQ(shownOf(30, {}), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(shownOf(100, {}), (std::vector<bool>{true, true, false}));
    ModeBoxes cw;
    cw.cwOnly = true;
    // The mode box skips FN31's phone record before it is handled.
    EXPECT_EQ(shownOf(std::nullopt, cw), (std::vector<bool>{true, true}));
}

TEST(UsaMapZoneViews, Marks)
{
    const auto ituMarks = [](const std::vector<ViewRow>& rows, bool cq = false) {
        std::vector<std::pair<MarkArray, QPointF>> out;
        for (const ZoneMark& m : ShowZone(rows, QStringLiteral("1"), {}, {}, cq).marks)
            out.emplace_back(m.array, QPointF(m.left, m.top));
        return out;
    };
    using M = std::vector<std::pair<MarkArray, QPointF>>;
    EXPECT_EQ(ituMarks({viewRow("", "20", "CW", {}, "8"), viewRow("", "20", "CW", {}, "8")}),
              (M{{MarkArray::Blue, {7170, 2970}}}));
    EXPECT_EQ(ituMarks({viewRow("", "17", "CW", {}, "8"), viewRow("", "20", "CW", {}, "8")}),
              (M{{MarkArray::White, {7270, 2970}}, {MarkArray::Blue, {7170, 2970}}}));
    EXPECT_EQ(ituMarks({viewRow("", "20", "CW", {}, "8"), viewRow("", "17", "CW", {}, "8")}),
              (M{{MarkArray::Blue, {7170, 2970}}}));
    EXPECT_EQ(ituMarks({viewRow("", "20", "CW", {}, "8"), viewRow("", "20", "CW", {}, "08")}),
              (M{{MarkArray::Blue, {7170, 2970}}, {MarkArray::Blue, {7170, 2970}}}));
    EXPECT_TRUE(ituMarks({viewRow("", "20", "CW", {}, "5"), viewRow("", "20", "CW", {}, "40")}).empty());
    // A zone with only a mode mark: nothing in the ITU view, the white mark
    // and the mode mark in the CQ view.
    EXPECT_TRUE(ituMarks({viewRow("", "CW", "CW", {}, "8")}).empty());
    EXPECT_EQ(ituMarks({viewRow("", "CW", "CW", {}, "", "5")}, true),
              (M{{MarkArray::White, {8770, 2835}}, {MarkArray::Yellow, {8670, 2835}}}));
    EXPECT_TRUE(ituMarks({viewRow("", "20", "CW", {}, "", "2")}, true).empty());
}

TEST(UsaMapWorkedAreas, TheAreaOfAContactFromItsExchangeAddressOrCall)
{
    QBuffer states;
    states.setData("Alabama                 AL          K4\r\nCalifornia              CA          K6\r\n"
                   "Florida                 FL          K4\r\nMaine                   ME          K1\r\n"
                   "New York                NY          K2\r\nAlaska                  AK          K7\r\n"
                   "Hawaii                  HI          K6\r\nOntario                 ON          VE3\r\n"
                   "British Columbia        BC          VE7\r\nNewfoundland            NL          VO1\r\n"
                   "Prince Edward Island    PE          VY2\r\n");
    states.open(QIODevice::ReadOnly);
    const QSet<QString> areas = listAreas(&states);
    EXPECT_EQ(areas.size(), 11);
    const struct
    {
        const char *prefix, *call, *qth, *address, *area;
    } cases[] = {
        {"CA", "W6ABC", "", "", "CA"},                  // a state contest's exchange
        {"fl", "K4ABC", "", "", "FL"},                  // as typed
        {"W6", "W6ABC", "San Jose, CA 95123", "", "CA"}, // the look-up's address
        {"K4", "K4ABC", "", "Miami FL", "FL"},
        {"K2", "K2ABC", "", "New York, NY 10001-1234", "NY"},
        {"K1", "K1ABC", "Bath, ME", "", "ME"},
        {"K4", "K4ABC", "", "", ""},                    // nothing tells a US state
        {"K1", "K1ABC", "CAMBRIDGE", "", ""},           // no code at the end
        {"K1", "K1ABC", "Oslo, NO", "", ""},            // a code of no area
        {"VE3", "VE3ABC", "", "", "ON"},                // Canadian call areas
        {"VE7", "VA7XYZ", "", "", "BC"},
        {"VO1", "VO1AA", "", "", "NL"},
        {"VY2", "VY2ZZ", "", "", "PE"},
        {"KL7", "KL7ABC", "", "", "AK"},
        {"KH6", "KH6ABC/P", "", "", "HI"},
        {"VE2", "VE2ABC", "", "", ""},                  // Quebec is not among these areas
        {"W6", "W6ABC", "Toronto ON", "", "ON"},        // the address before the call
    };
    for (const auto& c : cases)
        EXPECT_EQ(areaOfContact(QLatin1String(c.prefix), QLatin1String(c.call), QLatin1String(c.qth),
                                QLatin1String(c.address), areas),
                  QLatin1String(c.area))
            << c.call << " " << c.qth << c.address;
}
