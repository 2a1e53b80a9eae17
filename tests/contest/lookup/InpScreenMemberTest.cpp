// The entry screen's member and district test of the contact being entered:
// exact and contained items, the list's wildcard forms, the per-contest
// rules and the list put back after the four-character form.
#include "contest/lookup/MemberCheck.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char* name;
    const char* contest;
    const char* list;
    const char* flags;  // C country, E entity, O continent, L call, M containment
    const char* exch;
    const char* info;
    const char* call;
    const char* answer;
    const char* exchAfter;
    const char* infoAfter;
    const char* callAfter;
};

membercheck::Flags flagsOf(const char* text)
{
    const QString t = QLatin1String(text);
    membercheck::Flags f;
    f.isCountry = t.contains(u'C');
    f.isEntity = t.contains(u'E');
    f.onlyContinent = t.contains(u'O');
    f.isCall = t.contains(u'L');
    f.contains = t.contains(u'M');
    return f;
}

TEST(InpScreenMember, MemberAndDistrictCases)
{
    const Case cases[] = {
        {"exact item", "CQ TEST", ",K1,K2,", "C", "K1", "X9", "W1AW", "Yes", "K1", "", "W1AW"},
        {"info item", "CQ TEST", ",K1,K2,", "C", "X9", "K2", "W1AW", "Yes", "", "K2", "W1AW"},
        {"no whole item", "CQ TEST", ",K1,K2,", "C", "K12", "", "W1AW", "No", "K12", "", "W1AW"},
        {"contained item", "CQ TEST", ",K1,K2,", "CM", "K12", "", "W1AW", "Yes", "K12", "", "W1AW"},
        {"entity needs the exchange", "CQ TEST", ",K1,K2,", "E", "X", "K1", "W1AW", "No", "X", "K1", "W1AW"},
        {"call only", "CQ TEST", ",W1AW,", "L", "5", "7", "W1AW", "Yes", "", "", "W1AW"},
        {"call not switched on", "CQ TEST", ",W1AW,", "C", "5", "7", "W1AW", "No", "5", "7", "W1AW"},
        {"CALL- form", "CQ TEST", ",CALL-,", "", "K12", "AB", "Q9XYZ", "Yes", "2", "B", "Z"},
        {"star form", "CQ TEST", ",K*,W*,", "L", "5", "7", "W1AW", "Yes", "", "", "W*"},
        {"star form other call", "CQ TEST", ",K*,W*,", "L", "5", "7", "G4AB", "No", "5*", "7*", "G*"},
        {"question form", "CQ TEST", ",?Z,", "L", "1", "2", "Q9XYZ", "Yes", "", "", "?Z"},
        {"empty item skipped", "CQ TEST", ",K1,,K2,", "CM", "ABC", "", "W1AW", "No", "ABC", "", "W1AW"},
        {"empty list", "CQ TEST", "", "CLM", "K1", "K2", "W1AW", "No", "K1", "K2", "W1AW"},
        {"info in place of exchange", "RDA CONTEST", ",MO-12,", "C", "UA", "MO-12", "R3AB", "Yes", "MO-12",
         "MO-12", "R3AB"},
        {"10 10 info", "10 10 INTL WINTER", ",1234,", "C", "599", "1234", "K1AB", "Yes", "1234", "1234", "K1AB"},
        {"WWPMC info", "WWPMC", ",77,", "C", "599", "77", "K1AB", "Yes", "77", "77", "K1AB"},
        {"snowshoe W", "SNOWSHOE RUN", ",5W,", "C", "5W", "5W", "K1AB", "No", "5W", "", "K1AB"},
        {"qrp arci W", "QRP ARCI HOLIDAY", ",1,", "C", "1", "1W", "K1AB", "No", "1", "", "K1AB"},
        {"NAQCC number", "NAQCC SPRINT", ",X,", "C", "599", "1234", "K1AB", "Yes", "599", "COL10", "K1AB"},
        {"NAQCC W", "NAQCC SPRINT", ",599,", "C", "599", "5W", "K1AB", "Yes", "599", "599", "K1AB"},
        {"SARL item as value", "SARL HF CONTEST", ",ZS6,", "LM", "1", "2", "ZS6ABC", "Yes", "ZS6", "ZS6",
         "ZS6ABC"},
        {"YU DX item as value", "YU DX CONTEST", ",YU1,", "LM", "1", "2", "YU1AB", "Yes", "YU1", "YU1", "YU1AB"},
        {"continent", "CQ TEST", ",EU,", "O", "1", "2", "DL1AB", "Yes", "", "", "DL1AB"},
    };
    for (const Case& c : cases) {
        const QString original = QLatin1String(c.list);
        QString list = original;
        membercheck::Values v;
        v.value1 = QLatin1String(c.exch);
        v.value2 = QLatin1String(c.info);
        v.continent = QStringLiteral("EU");
        v.call = QLatin1String(c.call);
        const QString answer =
            membercheck::checkEntry(QLatin1String(c.contest), list, flagsOf(c.flags), v, QStringLiteral("COL10"));
        EXPECT_EQ(answer, QLatin1String(c.answer)) << c.name;
        EXPECT_EQ(v.value1, QLatin1String(c.exchAfter)) << c.name;
        EXPECT_EQ(v.value2, QLatin1String(c.infoAfter)) << c.name;
        EXPECT_EQ(v.memberCall, QLatin1String(c.callAfter)) << c.name;
        EXPECT_EQ(list, original) << c.name;
    }
}

TEST(InpScreenMember, FourCharacterListStandsForTheInfoValue)
{
    const struct
    {
        const char* info;
        const char* flags;
        const char* answer;
    } rows[] = {
        {"1234", "C", "Yes"},
        {"123", "C", "No"},   // not four characters: no at once
        {"1234", "M", "No"},  // the containment scan reads the list as loaded
    };
    for (const auto& r : rows) {
        QString list = QStringLiteral(",????,");
        membercheck::Values v;
        v.value1 = QStringLiteral("599");
        v.value2 = QLatin1String(r.info);
        v.call = QStringLiteral("K1AB");
        EXPECT_EQ(membercheck::checkEntry(QStringLiteral("CQ TEST"), list, flagsOf(r.flags), v, QString()),
                  QLatin1String(r.answer))
            << r.info << " " << r.flags;
        EXPECT_EQ(list, QStringLiteral(",????,"));
    }
}

}  // namespace
