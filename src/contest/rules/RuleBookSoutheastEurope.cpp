// More contests of clubs, each by its published rules: the TRC DX Contest.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

namespace {

// ---- TRC DX Contest -------------------------------------------------------------------

constexpr const char* kTrcDxNames[] = {"TRC DX CONTEST"};
constexpr const char* kTrcDxIds[] = {"TRC-DX"};

// A member of the Thracian Rose Club sends "TRC" after its serial.
bool trcMember(const QString& sent) { return sent.trimmed().compare(QLatin1String("TRC"), Qt::CaseInsensitive) == 0; }

// The club's rules: CW and SSB on 160 to 10 m, a station once per band and
// mode. A contact with a member is worth 10 points, one between two
// members 1; any other 1 within the own continent and 2 between
// continents. Each country, and each country a member is worked in, is a
// multiplier once per band and mode. Whether the own station is a member
// is what it sends in column 11.
Credit trcDxCredit(const Rules& r, const Contact& c)
{
    const QString mode = modeFamily(c.mode);
    if (mode != QLatin1String("CW") && mode != QLatin1String("PH"))
        return {};
    const bool member = trcMember(c.field("INFO1"));
    const bool ownMember = trcMember(r.ownAnswers.value(QStringLiteral("SENT11")));
    Credit out{true, member ? (ownMember ? 1.0 : 10.0) : sameContinent(r.own, c.station) ? 1.0 : 2.0, {}};
    if (const QString country = dxccKey(c.station); !country.isEmpty()) {
        const QString key = keyOf(bandKey(c, country), mode);
        out.multipliers.push_back({Kind::Country, key});
        if (member)
            out.multipliers.push_back({Kind::Location, key});
    }
    return out;
}

// A station that is no member sends nothing after its serial.
bool trcSendsNothingWhenHolding(const QString& upperField, const QString& upperText)
{
    return upperField == QLatin1String("INFO1") && !trcMember(upperText);
}

} // namespace

std::span<const ContestRules> moreClubContests()
{
    static const ContestRules kRules[] = {
        {Contest::TrcDx, kTrcDxNames, kTrcDxIds, tables::kBands160To10, Scope::CallBandMode, trcDxCredit,
         "member countries", nullptr, 0, nullptr, 0, true, false, false, false, nullptr, nullptr, 0,
         trcSendsNothingWhenHolding},
    };
    return kRules;
}

} // namespace rulebook::family
