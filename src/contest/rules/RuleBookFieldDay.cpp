// The field days of North America, each by its sponsor's current rules:
// the ARRL Field Day (https://www.arrl.org/field-day, the rules of 2024 on)
// and Winter Field Day (https://winterfieldday.org/sop.php, the Winter Field
// Day Association's rules of 2026, 2026-rules-v3.pdf).
#include "contest/rules/RuleBookArrl.h"
#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

namespace {

constexpr const char* kArrlFieldDayNames[] = {"ARRL FIELD DAY"};
constexpr const char* kArrlFieldDayIds[] = {"ARRL-FD"};
constexpr const char* kWinterFieldDayNames[] = {"WINTER FIELD DAY"};
constexpr const char* kWinterFieldDayIds[] = {"WFD"};

// Every amateur band but 60, 30, 17 and 12 m, as the log names them: the HF
// bands, 6 and 2 m, 1.25 m, 70, 33 and 23 cm. (Both field days count the
// satellites as a band of their own, which the log has no name for.)
constexpr const char* kFieldDayBands[] = {"160", "80", "40", "20", "15", "10", "6", "2", "220", "440", "35", "23"};

QString fieldDayUpper(const QString& text) { return text.trimmed().toUpper(); }

// The points of a contact by its mode: 1 on phone, 2 on CW and on every
// digital mode; 0 for a contact without a mode.
double fieldDayModePoints(const Contact& c)
{
    const QString family = modeFamily(c.mode);
    if (family == QLatin1String("PH"))
        return 1;
    return family.isEmpty() ? 0 : 2;
}

// The class a station sends: the number of its transmitters and one of the
// letters of its category ("2A", "12F", "1O"); the letter, or '\0' for a
// text that is no class.
QChar fieldDayClassLetter(const QString& sent, const char* letters)
{
    const QString c = fieldDayUpper(sent);
    if (c.size() < 2 || c.front() == u'0')
        return {};
    for (qsizetype i = 0; i + 1 < c.size(); ++i)
        if (!c.at(i).isDigit())
            return {};
    const QChar letter = c.back();
    for (const char* l = letters; *l; ++l)
        if (letter == QLatin1Char(*l))
            return letter;
    return {};
}

// ---- ARRL Field Day ---------------------------------------------------------------------

// Rules 5 and 7.1: each station once per band and mode (phone, CW,
// digital), a contact with any station, DX stations among them, being
// worth 1 point on phone and 2 on CW and digital. Stations of the ARRL's
// and RAC's sections send their class (transmitters and category A to F)
// and section, DX stations their class and "DX". No multipliers: the
// points are multiplied by the power multiplier of the entry.
Credit arrlFieldDayCredit(const Rules&, const Contact& c)
{
    const double points = fieldDayModePoints(c);
    if (points == 0 || fieldDayClassLetter(c.field("INFO"), "ABCDEF").isNull())
        return {};
    const QString section = fieldDayUpper(c.location);
    if (section != QLatin1String("DX") && sectionOf(section).isEmpty())
        return {};
    return {true, points, {}};
}

// Rule 7.2: 5 when every contact was made at 5 W or less from a power
// source other than the commercial mains or a motor-driven generator
// (batteries, solar cells, wind or water); 2 at 5 W or less from the mains
// or a generator, and at up to 100 W; 1 above 100 W. The entry says its
// power by its power category and its source by the source it gives for
// the Cabrillo file; a Class D station is a home station on commercial
// power. An entry that gave no power category is counted at 1.
double arrlFieldDayPowerFactor(const Rules& r)
{
    const QString power = r.ownAnswers.value(QStringLiteral("CATEGORY-POWER"));
    if (power == QLatin1String("LOW"))
        return 2;
    if (power != QLatin1String("QRP"))
        return 1;
    const QString source = r.ownAnswers.value(QStringLiteral("FD-POWER-SOURCE"));
    const bool commercial = source.isEmpty() || source == QLatin1String("COMMERCIAL") ||
                            source == QLatin1String("GENERATOR") ||
                            fieldDayClassLetter(r.ownAnswers.value(QStringLiteral("SENT7")), "D") == u'D';
    return commercial ? 2 : 5;
}

// ---- Winter Field Day -------------------------------------------------------------------

// Each station once per band and mode (phone, CW, digital), 1 point on
// phone and 2 on CW and digital. Every station sends its category (the
// number of its transmitters and its class: H home, I indoor, O outdoor, M
// mobile) and its location: the ARRL or RAC section, MX in Mexico, DX
// elsewhere.
Credit winterFieldDayCredit(const Rules&, const Contact& c)
{
    const double points = fieldDayModePoints(c);
    if (points == 0 || fieldDayClassLetter(c.field("INFO"), "HIOM").isNull())
        return {};
    const QString location = fieldDayUpper(c.location);
    if (location != QLatin1String("DX") && location != QLatin1String("MX") && sectionOf(location).isEmpty())
        return {};
    return {true, points, {}};
}

// The objectives of the score (its points times their multiplier and one)
// that the log itself shows: at least three contacts on at least six bands
// (6), on at least twelve (6 more), contacts in more than one of the three
// modes (2). The others (alternative power, operating away from home,
// antennas, Winlink, the bulletin, QRP, six hours on end) the entrant
// claims when it sends its log.
int winterFieldDayObjectives(const QHash<QString, int>& contactsByBand, const QSet<QString>& modeFamilies)
{
    int bandsOfThree = 0;
    for (auto it = contactsByBand.cbegin(); it != contactsByBand.cend(); ++it)
        bandsOfThree += it.value() >= 3 ? 1 : 0;
    int met = 0;
    if (bandsOfThree >= 6)
        met += 6;
    if (bandsOfThree >= 12)
        met += 6;
    int modes = 0;
    for (const char* family : {"CW", "PH", "DG"})
        modes += modeFamilies.contains(QLatin1String(family)) ? 1 : 0;
    if (modes >= 2)
        met += 2;
    return met;
}

} // namespace

std::span<const ContestRules> fieldDays()
{
    static const ContestRules kRules[] = {
        {Contest::ArrlFieldDay, kArrlFieldDayNames, kArrlFieldDayIds, kFieldDayBands, Scope::CallBandMode,
         arrlFieldDayCredit, nullptr, nullptr, 0, arrlFieldDayPowerFactor, 0, true},
        {Contest::WinterFieldDay, kWinterFieldDayNames, kWinterFieldDayIds, kFieldDayBands, Scope::CallBandMode,
         winterFieldDayCredit, nullptr, nullptr, 0, nullptr, 0, false, false, false, false, nullptr, nullptr, 0,
         nullptr, nullptr, winterFieldDayObjectives},
    };
    return kRules;
}

} // namespace rulebook::family
