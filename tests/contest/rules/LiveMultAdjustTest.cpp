// The entry screen's per-contest multiplier adjustments: what one new
// multiplier adds, the exceptions when a multiplier value is counted, the
// first-country tokens and the contests that skip the counted-entity step.
#include "contest/definitions/ContestKeys.h"
#include "contest/rules/LiveMultAdjust.h"

#include <gtest/gtest.h>

#include <map>

namespace multadjusttest {

// Only the WAEDX rows grade by band: 80 adds 4, 40 adds 3 and 20 adds 2. The blanks in " 40 " must
// not stop the band from being recognised. The last row repeats the 5/9 report under another
// contest and still adds 1, so the zero for that report belongs to WAEDX.
TEST(LiveMultAdjust, WhatOneNewMultiplierAdds)
{
    const struct
    {
        const char* contest;
        const char* report;
        const char* band;
        double add;
    } rows[] = {
        {"WAEDX CW", "599", "80", 4},  {"WAEDX CW", "599", " 40 ", 3}, {"WAEDX CW", "599", "20", 2},
        {"WAEDX CW", "5/9", "80", 0},  // a QTC record
        {"UBA SPRING CONTEST", "599", "80", 0},
        {"CQ WW DX", "5/9", "80", 1},
    };
    for (const auto& r : rows)
        EXPECT_EQ(livemult::adjMultAmount(QLatin1String(r.contest), QLatin1String(r.report), QLatin1String(r.band)),
                  r.add)
            << r.contest << " " << r.report << " " << r.band;
}

// Stands in for the entry screen. Each adjMult() call raises the count by one, so a contact worth
// 15 multipliers has to reach this host as 15 separate calls.
class FakeDozHost : public livemult::DozHost
{
public:
    int counted = 0;
    double extraPoints = 0;
    std::map<QString, QString> entities;
    void adjMult() override { ++counted; }
    // operator[] on the map inserts an empty string for a call that was not set up, so an unlisted
    // call reads the same as ZZ1ZZ: no entity.
    QString entityOf(const QString& call) override { return entities[call]; }
    void addExtraPoints(double n) override { extraPoints += n; }
};

// The host and the worked string live through the whole table, so the counts are running totals
// and the rows depend on their order. The second PJ2 station on 40 adds nothing because the first
// one already left its tokens.
TEST(LiveMultAdjust, DutchKingdomWeighsItsEntities)
{
    FakeDozHost host;
    host.entities = {{QStringLiteral("PJ2AB"), QStringLiteral("PJ2")},
                     {QStringLiteral("PJ2XY"), QStringLiteral("PJ2")},
                     {QStringLiteral("DL1AB"), QStringLiteral("DL")},
                     {QStringLiteral("ZZ1ZZ"), QString()}};
    QString worked;
    const struct
    {
        const char* call;
        const char* band;
        int counted;  // multipliers counted after this contact
    } steps[] = {
        {"PJ2AB", "40", 15},  // a new entity of the kingdom: 5 + 10
        {"PJ2XY", "40", 15},  // the same entity on the same band key
        {"PJ2XY", "20", 30},  // again on another band key
        {"DL1AB", "20", 35},  // an entity outside the kingdom: 5
        {"ZZ1ZZ", "20", 40},  // an unknown entity is none of the kingdom's
    };
    for (const auto& st : steps) {
        // A fresh value for each step, since doz() takes it by reference and may rewrite it.
        QString value = QStringLiteral("x");
        livemult::doz(host, QStringLiteral("DUTCH KINGDOM CONTEST"), value, QLatin1String(st.band),
                      QLatin1String(st.call), worked);
        EXPECT_EQ(host.counted, st.counted) << st.call << " " << st.band;
    }
    // A kingdom entity leaves two tokens per band, the plain one and one with X before the entity,
    // matching its 5 + 10. DL leaves just the plain token for its 5, and the unknown entity leaves
    // the bare "@20^".
    EXPECT_EQ(worked, QStringLiteral("@40PJ2^@40XPJ2^@20PJ2^@20XPJ2^@20DL^@20^"));
}

// The value can be kept or blanked, and the contact can count once, twice or not at all. MICHIGAN
// QRP blanks W8 but counts VE3, UKSMG pays 500 extra points in place of a multiplier, and AM-TEST
// counts DL twice.
TEST(LiveMultAdjust, ValueExceptionsByContest)
{
    const struct
    {
        const char* contest;
        const char* value;
        const char* valueAfter;
        int counted;
        double extraPoints;
    } rows[] = {
        {"CQ WW DX", "DL", "DL", 1, 0},
        {"CQ WW DX", "", "", 0, 0},
        {"MICHIGAN QRP", "W8", "", 0, 0},
        {"MICHIGAN QRP", "VE3", "VE3", 1, 0},
        {"UKSMG SUMMER", "G", "G", 0, 500},
        {"IG-RY WORLD", "DL", "DL", 0, 0},
        {"IGRY WORLD", "DL", "DL", 0, 0},
        {"AM-TEST", "DL", "DL", 2, 0},
    };
    for (const auto& r : rows) {
        FakeDozHost host;
        QString worked, value = QLatin1String(r.value);
        livemult::doz(host, QLatin1String(r.contest), value, QStringLiteral("40"), QStringLiteral("K1AB"), worked);
        EXPECT_EQ(value, QLatin1String(r.valueAfter)) << r.contest;
        EXPECT_EQ(host.counted, r.counted) << r.contest;
        EXPECT_EQ(host.extraPoints, r.extraPoints) << r.contest;
        // None of these contests may write worked tokens here; that is left to contests such as
        // the Dutch one above.
        EXPECT_TRUE(worked.isEmpty()) << r.contest;
    }
}

// Both the value and the token already stored for the current band turn from YV to XX. The token
// for 20 keeps YV, so the replacement has to be tied to the band, and the contact still counts
// once.
TEST(LiveMultAdjust, VenezuelanHomeEntityBecomesXx)
{
    FakeDozHost host;
    QString worked = QStringLiteral("@40YV^@40HK^@20YV^");
    QString value = QStringLiteral("YV");
    livemult::doz(host, QStringLiteral("VENEZUELAN INDEPENDENCE"), value, QStringLiteral("40"),
                  QStringLiteral("YV5AB"), worked);
    EXPECT_EQ(value, QStringLiteral("XX"));
    EXPECT_EQ(worked, QStringLiteral("@40XX^@40HK^@20YV^"));
    EXPECT_EQ(host.counted, 1);
}

// ON with the Canada flag gives @VE, while ON4 without a flag stays @ON4. With no flag and no
// exchange the token is empty, not a lone "@".
TEST(LiveMultAdjust, FirstCountryTokens)
{
    // Canada and the USA go by the country tests of the call, whatever the
    // exchange says; other countries by the exchange.
    const struct
    {
        const char* value;
        bool canada, usa;
        const char* token;
    } rows[] = {
        {"VE3", true, false, "@VE"}, {"ON", true, false, "@VE"},  {"W1", false, true, "@US"},
        {"", false, true, "@US"},    {"VK2", false, false, "@VK2"}, {"A6", false, false, "@A6"},
        {"ON4", false, false, "@ON4"}, {"", false, false, ""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(livemult::firstCountryToken(QLatin1String(r.value), r.canada, r.usa), QLatin1String(r.token))
            << r.value;
}

// Near-identical names fall on different sides: the ARRL DX and UBA LOW BAND names match with
// their bracketed endings and fail without them.
TEST(LiveMultAdjust, YonderContests)
{
    const struct
    {
        const char* contest;
        bool yes;
    } rows[] = {
        {"ARRL DX CONTEST DX (NON DX)", true}, {"ARRL DX CONTEST", false}, {"7QP", true},
        {"UBA LOW BAND WINTER-C (ON)", true},  {"UBA LOW BAND WINTER-C", false}, {"50 MHZ SPRING SPRINT", true},
        {"HUNGARIAN STRAIGHT KEY", true},      {"CQ WW DX", false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(livemult::yonder(QLatin1String(r.contest)), r.yes) << r.contest;
    // The two keys come from the contest definitions and are tried with a word added, so a name
    // that merely begins with the key must match.
    EXPECT_TRUE(livemult::yonder(QString(contestkeys::CallKeyOne) + QStringLiteral(" SPRINT")));
    EXPECT_TRUE(livemult::yonder(QString(contestkeys::CallKeyTwo) + QStringLiteral(" SPRINT")));
}

}  // namespace multadjusttest
