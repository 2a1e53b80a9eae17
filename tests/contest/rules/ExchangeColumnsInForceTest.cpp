// The exchange columns in force follow the contest's exchange fields as they
// change: what one contest's fields gave is never answered for another's.
#include "contest/rules/RuleBookScoring.h"

#include "contest/definitions/ContestState.h"

#include <gtest/gtest.h>

#include <array>

namespace exchangecolumnsinforcetest {

TEST(ExchangeColumnsInForce, FollowTheExchangeFieldsFromContestToContest)
{
    // The fields of columns 7, 10, 11 and 12, one contest after another,
    // and what each gives: the zone's and the location's columns and the
    // fields as a contact's received fields are keyed.
    const struct
    {
        std::array<const char*, 4> fields;
        int zone, location;
        std::array<const char*, 4> keyed;
    } contests[] = {
        {{"CQZone", "", "", ""}, 7, 7, {"CQZONE", "", "", ""}},
        {{" info ", "Count", "", ""}, 0, 7, {"INFO", "COUNT", "", ""}},
        // Only the case changes: the names are keyed afresh.
        {{"info", "count", "", ""}, 0, 7, {"INFO", "COUNT", "", ""}},
        {{"", "Prefix", "cqzone", "Grid"}, 11, 10, {"", "PREFIX", "CQZONE", "GRID"}},
        // One column changes, the others stay.
        {{"", "Prefix", "cqzone", "Info1"}, 11, 10, {"", "PREFIX", "CQZONE", "INFO1"}},
        {{"", "", "", ""}, 0, 0, {"", "", "", ""}},
        {{"Zone", "", "", ""}, 0, 7, {"ZONE", "", "", ""}},
    };
    constexpr std::array<int, 4> columns{7, 10, 11, 12};
    // The program-wide fields go back as they were for the tests after this one.
    const std::array<QString, 13> before = ExchangeFields;
    struct Restore
    {
        const std::array<QString, 13>& fields;
        ~Restore() { ExchangeFields = fields; }
    } restore{before};
    for (const auto& c : contests) {
        for (size_t i = 0; i < columns.size(); ++i)
            ExchangeFields[size_t(columns[i])] = QString::fromLatin1(c.fields[i]);
        const rulebook::ExchangeColumnsInForce& inForce = rulebook::exchangeColumnsInForce();
        EXPECT_EQ(inForce.zone, c.zone) << c.fields[0] << ' ' << c.fields[1];
        EXPECT_EQ(inForce.location, c.location) << c.fields[0] << ' ' << c.fields[1];
        for (size_t i = 0; i < columns.size(); ++i)
            EXPECT_EQ(inForce.upperNames[i], QString::fromLatin1(c.keyed[i])) << c.fields[i];
    }
}

} // namespace exchangecolumnsinforcetest
