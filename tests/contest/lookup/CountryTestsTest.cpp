// The country membership tests: answers by leading characters, the contest
// rules that come first, and the entity each "Yes" asks to be written.
#include "contest/lookup/CountryTests.h"

#include <gtest/gtest.h>

namespace countryteststest {

struct Row
{
    const char* call;
    const char* contest;
    const char* answer;
    const char* entity;
};

country::Context ctx(const char* contest, const char* qsoCall = "")
{
    return {QString::fromLatin1(contest), QString::fromLatin1(qsoCall), false};
}

void expectRow(const country::Answer& a, const Row& r)
{
    EXPECT_EQ(a.answer, QLatin1String(r.answer)) << r.call << " in '" << r.contest << "'";
    EXPECT_EQ(a.entity, QLatin1String(r.entity)) << r.call << " in '" << r.contest << "'";
}

TEST(CountryTests, UnitedStates)
{
    const Row rows[] = {
        {"W1AW", "", "Yes", "K"},          {"W1AW/P", "", "Yes", "K"},
        {"DL/W1AW", "", "No", ""},         {"KH6XX", "", "No", ""},
        {"KL7XX", "", "No", ""},           {"AL7XX", "", "No", ""},
        {"NH6XX", "", "No", ""},           {"WH6XX", "", "No", ""},
        {"KH6XX", "ARRL TEN METER", "Yes", "K"}, {"NL7XX", "ARRL TEN METER", "Yes", "K"},
        {"WL7XX", "", "Yes", "K"},         {"NL7XX", "CLUB PSKFEST", "No", ""},
        {"KP4XX", "", "No", ""},           {"NP4XX", "", "No", ""},
        {"WP4XX", "", "No", ""},           {"AA1XX", "", "Yes", "K"},
        {"AJ1XX", "", "Yes", "K"},         {"AK1XX", "", "No", ""},
        {"AX1XX", "", "Yes", "K"},         {"A31XX", "", "Yes", "K"},
        {"A61XX", "", "No", ""},           {"W", "", "Yes", "K"},
        {"N", "", "Yes", "K"},             {"A", "", "Yes", "K"},
        {"K", "", "Yes", "K"},             {"", "", "No", ""},
        {"", "NORTH AMERICAN QSO PARTY", "Yes", ""}, {"DL1XX", "NORTH AMERICAN QSO PARTY", "Yes", ""},
        {"w1aw", "", "No", ""},            {"VE3XX", "", "No", ""},
        // A call with a "/" is of the place its prefix names.
        {"W1AW/VE3", "", "No", ""},        {"W1AW/KH6", "", "No", ""},
        {"KH6/W1AW", "", "No", ""},        {"K1ZW/4", "", "Yes", "K"},
        {"VE3/K1ZW", "", "No", ""},        {"KL7AA/W1", "", "Yes", "K"},
    };
    for (const Row& r : rows)
        expectRow(country::checkK(QString::fromLatin1(r.call), ctx(r.contest)), r);
}

TEST(CountryTests, UnitedStatesMaritimeMobileInTenMeterContest)
{
    EXPECT_EQ(country::checkK(QStringLiteral("W1AW"), ctx("ARRL TEN METER", "K1XX/MM")).answer, QLatin1String("No"));
    EXPECT_EQ(country::checkK(QStringLiteral("W1AW"), ctx("CQ WW", "K1XX/MM")).answer, QLatin1String("Yes"));
}

TEST(CountryTests, SpotTestLeavesEntityAlone)
{
    country::Context c = ctx("");
    c.spotTestActive = true;
    const country::Answer a = country::checkK(QStringLiteral("W1AW"), c);
    EXPECT_EQ(a.answer, QLatin1String("Yes"));
    EXPECT_TRUE(a.entity.isEmpty());
}

TEST(CountryTests, EachContestNameAskedInTurnAnswersByItsOwnRules)
{
    // One context whose contest changes from call to call, as the main
    // window's does when the operator picks another contest: no answer is
    // left from the contest asked before.
    const struct {
        const char* contest;
        const char* call;
        const char* usa;
        const char* canada;
        const char* australia;
    } cases[] = {
        {"ARRL TEN METER", "KH6XX", "Yes", "No", "No"},
        {"CQ WORLD WIDE DX CONTEST", "KH6XX", "No", "No", "No"},
        {"NORTH AMERICAN QSO PARTY", "DL1XX", "Yes", "Yes", "No"},
        {"CQ WORLD WIDE DX CONTEST", "DL1XX", "No", "No", "No"},
        {"CLUB PSKFEST", "WL7XX", "No", "No", "No"},
        {"CQ WORLD WIDE DX CONTEST", "WL7XX", "Yes", "No", "No"},
        {"WAEDX SSB", "PY1XX", "No", "No", "Yes"},
        {"CQ WORLD WIDE DX CONTEST", "PY1XX", "No", "No", "No"},
        {"ARRL TEN METER", "NL7XX", "Yes", "No", "No"},
        {"ARRL TEN METER", "VE3XX", "No", "Yes", "No"},
    };
    for (int round = 0; round < 2; ++round) {
        country::Context c = ctx("");
        for (const auto& r : cases) {
            c.contestUpper = QString::fromLatin1(r.contest);
            const QString call = QString::fromLatin1(r.call);
            EXPECT_EQ(country::checkK(call, c).answer, QLatin1String(r.usa)) << r.call << " in " << r.contest;
            EXPECT_EQ(country::checkVe(call, c).answer, QLatin1String(r.canada)) << r.call << " in " << r.contest;
            EXPECT_EQ(country::checkVK(call, c).answer, QLatin1String(r.australia)) << r.call << " in " << r.contest;
        }
    }
}

TEST(CountryTests, Canada)
{
    const Row rows[] = {
        {"VE3XX", "", "Yes", "VE"}, {"VA3XX", "", "Yes", "VE"}, {"VO1XX", "", "Yes", "VE"},
        {"VY2XX", "", "Yes", "VE"}, {"CY0XX", "", "Yes", "VE"}, {"XJ1XX", "", "Yes", "VE"},
        {"CF3XX", "", "Yes", "VE"}, {"V", "", "Yes", "VE"},     {"VK2XX", "", "No", ""},
        {"VP2XX", "", "No", ""},    {"VU2XX", "", "No", ""},    {"V31XX", "", "No", ""},
        {"", "", "No", ""},         {"W1AW", "", "No", ""},     {"", "NORTH AMERICAN QSO", "Yes", ""},
        {"W1AW/VE3", "", "Yes", "VE"}, {"VE3/W1AW", "", "Yes", "VE"}, {"VE3XX/W1", "", "No", ""},
        {"VE3XX/P", "", "Yes", "VE"},
    };
    for (const Row& r : rows)
        expectRow(country::checkVe(QString::fromLatin1(r.call), ctx(r.contest)), r);
}

TEST(CountryTests, JapanMexicoCorsicaBrazilSouthAfrica)
{
    struct Case
    {
        country::Answer (*test)(const QString&);
        const char* call;
        const char* answer;
        const char* entity;
    };
    const Case cases[] = {
        {country::checkJA, "JA1XX", "Yes", ""}, {country::checkJA, "JT1XX", "Yes", ""},
        {country::checkJA, "7J1XX", "Yes", ""}, {country::checkJA, "8J1XX", "Yes", ""},
        {country::checkJA, "J", "Yes", ""},     {country::checkJA, "7", "Yes", ""},
        {country::checkJA, "8", "Yes", ""},     {country::checkJA, "7Q7XX", "No", ""},
        {country::checkJA, "8P6XX", "No", ""},  {country::checkJA, "70XX", "No", ""},
        {country::checkJA, "", "No", ""},       {country::checkJA, "ja1xx", "No", ""},
        {country::checkTA, "TK5XX", "Yes", ""}, {country::checkTA, "TA1XX", "No", ""},
        {country::checkXE, "XE1XX", "Yes", ""}, {country::checkXE, "4A1XX", "Yes", ""},
        {country::checkXE, "6J1XX", "Yes", ""}, {country::checkXE, "XJ1XX", "No", ""},
        {country::checkPY, "PY1XX", "Yes", "PY"}, {country::checkPY, "PP1XX", "Yes", "PY"},
        {country::checkPY, "ZY1XX", "Yes", "PY"}, {country::checkPY, "PA1XX", "No", ""},
        {country::checkZS, "ZS1XX", "Yes", ""}, {country::checkZS, "ZU1XX", "Yes", ""},
        {country::checkZS, "HS1XX", "Yes", ""}, {country::checkZS, "Z", "No", ""},
        {country::checkJA, "W1AW/JA1", "Yes", ""}, {country::checkJA, "JA1XX/KH2", "No", ""},
        {country::checkXE, "W1AW/XE2", "Yes", ""}, {country::checkPY, "PY/W1AW", "Yes", "PY"},
    };
    for (const Case& c : cases) {
        const country::Answer a = c.test(QString::fromLatin1(c.call));
        EXPECT_EQ(a.answer, QLatin1String(c.answer)) << c.call;
        EXPECT_EQ(a.entity, QLatin1String(c.entity)) << c.call;
    }
}

TEST(CountryTests, AustraliaTakesBrazilAndSouthAfricaInWaeContest)
{
    const Row rows[] = {
        {"VK2XX", "", "Yes", ""},     {"VH2XX", "", "Yes", ""},      {"PY1XX", "", "No", ""},
        {"ZS1XX", "", "No", ""},      {"PY1XX", "WAEDX SSB", "Yes", "PY"}, {"ZS1XX", "WAEDX SSB", "Yes", ""},
        {"DL1XX", "WAEDX SSB", "No", ""},
    };
    for (const Row& r : rows)
        expectRow(country::checkVK(QString::fromLatin1(r.call), ctx(r.contest)), r);
}

TEST(CountryTests, CentralAmericaComparesWholeEntity)
{
    EXPECT_EQ(country::isFRACAP(QStringLiteral("HR")).answer, QLatin1String("Yes"));
    EXPECT_EQ(country::isFRACAP(QStringLiteral("YS")).answer, QLatin1String("Yes"));
    EXPECT_EQ(country::isFRACAP(QStringLiteral("HR1XX")).answer, QLatin1String("NO"));
    EXPECT_EQ(country::isFRACAP(QString()).answer, QLatin1String("NO"));
}

}  // namespace countryteststest
