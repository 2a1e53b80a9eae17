// The contests of the CW clubs, each by its published rules: the CW
// Operators' Club's CW Open and the Straight Key Century Club's Weekend
// Sprintathon.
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

// ---- SKCC Weekend Sprintathon ----------------------------------------------------

constexpr const char* kSkccNames[] = {"SKCC WEEKEND SPRINTATHON"};
constexpr const char* kSkccIds[] = {"SKCC-WES"};

// The SKCC's rules of the Weekend Sprint: CW on 160 to 10 m, every station
// working every station, a station once per band, 1 point a contact. Each
// state, province or country (SPC) counts once in the event: the state or
// province a station in the USA (Alaska and Hawaii among its states) or in
// Canada sends (the Prefix column), the DXCC country of any other station.
// The bonuses for the member numbers' letters stay in the bonus box.
Credit skccCredit(const Rules&, const Contact& c)
{
    const Station& w = c.station;
    if (modeFamily(c.mode) != QLatin1String("CW") || w.entity.isEmpty())
        return {};
    Credit out{true, 1, {}};
    if (inUsaOrCanada(w) || tables::dxccIs(w, {6, 110})) {
        const QString spc = c.field("PREFIX").trimmed().toUpper();
        if (tables::isUsState(spc) || tables::isCanadianProvince(spc))
            out.multipliers.push_back({Kind::Location, spc});
    } else if (!maritimeMobile(c.call)) {
        out.multipliers.push_back({Kind::Country, dxccKey(w)});
    }
    return out;
}

} // namespace

std::span<const ContestRules> cwClubs()
{
    static const ContestRules kRules[] = {
        {Contest::CwOpen, kCwOpenNames, kCwOpenIds, tables::kBands160To10, Scope::CallBand, cwOpenCredit, "calls"},
        {Contest::SkccSprintathon, kSkccNames, kSkccIds, tables::kBands160To10, Scope::CallBand, skccCredit, "SPCs"},
    };
    return kRules;
}

} // namespace rulebook::family
