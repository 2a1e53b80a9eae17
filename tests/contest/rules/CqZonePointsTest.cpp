// Points from the CQ-zone points table: the contact being entered in the
// zone-table contest, the grid row with its band factor, the score call, the
// Australian bonus, and the own call's area code.
#include "contest/rules/CqZonePoints.h"

#include <gtest/gtest.h>

namespace {

cqzone::State example()
{
    cqzone::State s;
    s.contestName = QStringLiteral("DRCG WW RTTY");
    s.table[14] = QStringLiteral("3");
    s.table[3] = QStringLiteral("7");
    s.ownCall = QStringLiteral("W1AW");
    s.ownAreaCode = QStringLiteral("W1");
    s.factors = {2, 3, 4, 5, 6, 7};
    s.qsoPoints = QStringLiteral("1");
    return s;
}

TEST(CqZonePoints, ContactBeingEnteredInTheZoneTableContest)
{
    const struct
    {
        const char* contest;
        const char* zone;
        const char* band;
        const char* points;
    } rows[] = {
        {"DRCG WW RTTY", "14", "40", "6"},  {"DRCG WW RTTY", "14", "80", "9"}, {"DRCG WW RTTY", "14", "20", "3"},
        {"drcg ww 2027", "14", " 40 ", "6"}, {"DRCG WW RTTY", "0", "40", "1"},  {"DRCG WW RTTY", "", "40", "1"},
        {"DRCG WW RTTY", "41", "40", "1"},  {"DRCG WW RTTY", "14.5", "20", "3"}, {"DRCG WW RTTY", "0.3", "40", ""},
        {"DRCG WW RTTY", "40.6", "20", ""}, {"DRCG WW RTTY", "5", "40", ""},  // an empty entry stays empty
        {"CQ WW", "14", "40", "1"},
    };
    for (const auto& r : rows) {
        cqzone::State s = example();
        s.contestName = QLatin1String(r.contest);
        s.qsoZone = QLatin1String(r.zone);
        s.qsoBand = QLatin1String(r.band);
        cqzone::useTable(s, nullptr);
        EXPECT_EQ(s.qsoPoints, QLatin1String(r.points)) << r.contest << " zone " << r.zone << " band " << r.band;
    }
}

TEST(CqZonePoints, GridRowWithBandFactorAndScore)
{
    const struct
    {
        const char* zone;
        const char* band;
        const char* putCell;
        bool qsoMult;
        const char* points;
        bool scored;
    } rows[] = {
        {"14", "160", "K2", true, "6", true},   // factor 2
        {"14", "160", "W1", true, "3", true},   // the own area: no factor
        {"14", "160", "K2", false, "3", true},  // factors off
        {"3", "10", "K2", true, "49", true},
        {"14", "17", "K2", true, "3", true},    // no factor for 17 m
        {"", "20", "K2", true, "old", false},   // no zone: no points, no score
        {"41", "20", "K2", true, "old", false},
    };
    for (const auto& r : rows) {
        cqzone::State s = example();
        s.contestName = QStringLiteral("ANY ZONE TABLE TEST");
        s.qsoMult = r.qsoMult;
        s.row = cqzone::Row{QLatin1String(r.band), QStringLiteral("old"), QLatin1String(r.zone), QStringLiteral("K"),
                            QLatin1String(r.putCell)};
        QString pointsWhenScored;
        bool scored = false;
        cqzone::useTable(s, [&](cqzone::State& st) {
            scored = true;
            pointsWhenScored = st.row->points;
        });
        EXPECT_EQ(s.row->points, QLatin1String(r.points)) << r.zone << " " << r.band;
        EXPECT_EQ(scored, r.scored) << r.zone << " " << r.band;
        if (scored) {
            EXPECT_EQ(pointsWhenScored, QLatin1String(r.points));  // the score sees the new points
        }
    }
}

TEST(CqZonePoints, AustralianBonus)
{
    const struct
    {
        const char* contest;
        const char* entity;
        const char* band;
        const char* zone;
        const char* bonus;
    } rows[] = {
        {"ANARTS WW RTTY", "VK", "80", "14", "500"}, {"ANARTS WW RTTY", " VK ", "10", "", "300"},
        {"ANARTS WW RTTY", "VK", "15", "14", "200"}, {"ANARTS WW RTTY", "VK", "20", "14", "100"},
        {"ANARTS WW RTTY", "VK", "40", "14", "400"}, {"ANARTS WW RTTY", "VK", "17", "14", "0"},
        {"ANARTS WW RTTY", "ZL", "80", "14", "0"},   {"Anarts ww rtty", "VK", "80", "14", "0"},
    };
    for (const auto& r : rows) {
        cqzone::State s = example();
        s.contestName = QLatin1String(r.contest);
        s.qsoBand = QLatin1String(r.band);
        s.bonus = QStringLiteral("0");
        s.row = cqzone::Row{QLatin1String(r.band), QString(), QLatin1String(r.zone), QLatin1String(r.entity),
                            QString()};
        cqzone::useTable(s, nullptr);
        EXPECT_EQ(s.bonus, QLatin1String(r.bonus)) << r.contest << " " << r.entity << " " << r.band;
    }
    // Without a grid row there is no bonus either.
    cqzone::State s = example();
    s.contestName = QStringLiteral("ANARTS WW RTTY");
    s.qsoBand = QStringLiteral("80");
    s.bonus = QStringLiteral("0");
    cqzone::useTable(s, nullptr);
    EXPECT_EQ(s.bonus, QLatin1String("0"));
}

TEST(CqZonePoints, OwnAreaCode)
{
    const struct
    {
        const char* call;
        bool ja, ve, vk, zl;
        const char* code;
    } rows[] = {
        {"W1AW", false, false, false, false, "W1"},     {"K5XYZ", false, false, false, false, "W5"},
        {"AA7AB", false, false, false, false, "W7"},    {"KH6XX", false, false, false, false, ""},
        {"KP4AA", false, false, false, false, ""},      {"AO8AA", false, false, false, false, ""},
        {"JA7ABC", true, false, false, false, "JA7"},   {"JA7ABC", false, false, false, false, ""},
        {"VE3ABC", false, true, false, false, "VE3"},   {"VK2ABC", false, false, true, false, "VK2"},
        {"ZL1ABC", false, false, false, true, "ZL1"},   {"ZL1ABC", false, false, false, false, ""},
        {"DL1ABC", true, true, true, true, ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(cqzone::areaCodeOf(QLatin1String(r.call), {r.ja, r.ve, r.vk, r.zl}), QLatin1String(r.code))
            << r.call;

    // The area is found afresh when it is empty or belongs to another call.
    cqzone::State s = example();
    s.ownAreaCode = QStringLiteral("JA1");
    cqzone::useTable(s, nullptr);
    EXPECT_EQ(s.ownAreaCode, QLatin1String("W1"));
    s.ownAreaCode = QStringLiteral("W9");
    cqzone::useTable(s, nullptr);
    EXPECT_EQ(s.ownAreaCode, QLatin1String("W9"));
}

}  // namespace
