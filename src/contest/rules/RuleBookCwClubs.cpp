// More clubs' and societies' contests, each by its published rules: the CW
// Operators' Club's CW Open.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

namespace {

// ---- CWops CW Open ----------------------------------------------------------------

constexpr const char* kCwOpenNames[] = {"CWOPS CW OPEN"};
constexpr const char* kCwOpenIds[] = {"CW-OPEN"};

// The CW Operators' Club's rules: CW only on 160 to 10 m; each of the three
// sessions is a contest, and a log, of its own. A station once per band, 1
// point; each different call is a multiplier once in the session, on
// whatever band it is first worked. The call is the one logged: a station
// signing portable ("/P", "/4") is another call.
Credit cwOpenCredit(const Rules&, const Contact& c)
{
    const QString call = c.call.trimmed().toUpper();
    if (call.isEmpty() || modeFamily(c.mode) != QLatin1String("CW"))
        return {};
    return {true, 1, {{Kind::Location, call}}};
}

} // namespace

std::span<const ContestRules> clubsAndSocieties()
{
    static const ContestRules kRules[] = {
        {Contest::CwOpen, kCwOpenNames, kCwOpenIds, tables::kBands160To10, Scope::CallBand, cwOpenCredit, "calls"},
    };
    return kRules;
}

} // namespace rulebook::family
