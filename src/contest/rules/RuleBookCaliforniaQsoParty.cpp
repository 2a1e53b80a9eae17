// The California QSO Party by its published rules, from inside and from
// outside the state.
#include "contest/rules/RuleBookDxTables.h"
#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

namespace {

constexpr const char* kCqpNames[] = {"CALIFORNIA QSO PARTY"};
constexpr const char* kCqpIds[] = {"CA-QSO-PARTY"};

// The eight Canadian areas the California QSO Party counts: the Maritime
// area (MAR: Nova Scotia, New Brunswick, Prince Edward Island and
// Newfoundland and Labrador), Quebec, Ontario, Manitoba, Saskatchewan,
// Alberta, British Columbia and the Northern Territories (NT: the
// Northwest Territories, Nunavut and Yukon). "" for any other text.
QString cqpCanadianArea(const QString& received)
{
    static const struct
    {
        const char* sent;
        const char* area;
    } kAreas[] = {{"MAR", "MAR"}, {"NS", "MAR"}, {"NB", "MAR"}, {"PE", "MAR"}, {"NL", "MAR"}, {"QC", "QC"},
                  {"ON", "ON"},   {"MB", "MB"},  {"SK", "SK"},  {"AB", "AB"},  {"BC", "BC"},  {"NT", "NT"},
                  {"NU", "NT"},   {"YT", "NT"}};
    for (const auto& a : kAreas)
        if (received == QLatin1String(a.sent))
            return QString::fromLatin1(a.area);
    return {};
}

// A station once per band and mode; a complete CW contact is worth 3
// points, a phone contact 2. Stations outside California work California
// only (a station that sends one of the 58 counties) and count each county
// once. Californian stations work everyone and count each of the 50 states
// (California by a county) and the eight Canadian areas once; a station
// outside the USA and Canada sends "DX" and counts its points only. At most
// 58 multipliers count.
Credit cqpCredit(const Rules& r, const Contact& c)
{
    const QString mode = modeFamily(c.mode);
    if (mode != QLatin1String("CW") && mode != QLatin1String("PH"))
        return {};
    const double points = mode == QLatin1String("CW") ? 3 : 2;
    // The look-up marks a state or province in the county column with a
    // "*" after it: the mark is no part of what was received.
    QString received = c.location.trimmed().toUpper();
    while (received.endsWith(u'*'))
        received.chop(1);
    const QString county = tables::californiaCountyOf(received);
    if (r.ownLocation != QLatin1String("CA")) {
        if (county.isEmpty())
            return {};
        return {true, points, {{Kind::Location, county}}};
    }
    if (!county.isEmpty())
        return {true, points, {{Kind::Location, QStringLiteral("CA")}}};
    if (received != QLatin1String("CA") && tables::isUsState(received))
        return {true, points, {{Kind::Location, received}}};
    if (const QString area = cqpCanadianArea(received); !area.isEmpty())
        return {true, points, {{Kind::Location, area}}};
    if (received == QLatin1String("DX"))
        return {true, points, {}};
    return {};
}

} // namespace

std::span<const ContestRules> californiaQsoParty()
{
    static const ContestRules kRules[] = {
        {Contest::CaliforniaQsoParty, kCqpNames, kCqpIds, tables::kBands160To10, Scope::CallBandMode, cqpCredit,
         "counties/states", nullptr, 0, nullptr, 58},
    };
    return kRules;
}

} // namespace rulebook::family

namespace rulebook {

QString homeStateOf(Contest c) { return c == Contest::CaliforniaQsoParty ? QStringLiteral("CA") : QString(); }

} // namespace rulebook
