#include "contest/RecountRules.h"

#include "contest/PrefixTable.h"
#include "platform/Convert.h"

#include <array>

namespace recount {
namespace {

bool isBlank(const Field& f) { return f && f->trimmed().isEmpty(); }
bool equals(const Field& f, QLatin1StringView literal) { return f && *f == literal; }

// Canadian section abbreviations that the recount knows; each names Canada.
constexpr std::array<const char*, 17> kCanadianSections{
    "NB", "NS", "NF", "LB", "PE", "QC", "ON", "GTA", "ONE", "ONS", "ONN", "MB", "AB", "BC", "NT", "NU", "V",
};

// US states (all but ID), DC and the ARRL sections that are not state
// abbreviations, in the order the recount tests them; AK names Alaska.
constexpr std::array<const char*, 79> kUsSections{
    "OH",  "CT",  "WA",  "EWA", "WWA", "OR",  "AK",  "SF",  "SV",  "SB",  "HI",  "CA",  "EB",  "PAC",
    "SJV", "SDG", "SCV", "ORG", "LAX", "NV",  "MT",  "WY",  "UT",  "AZ",  "CO",  "NM",  "TX",  "WTX",
    "STX", "NTX", "OK",  "KS",  "NE",  "SD",  "ND",  "MN",  "IA",  "MO",  "AR",  "LA",  "WI",  "IL",
    "MS",  "MI",  "IN",  "KY",  "TN",  "AL",  "FL",  "NFL", "SFL", "WCF", "GA",  "SC",  "NC",  "VA",
    "WV",  "DC",  "MD",  "MDC", "DE",  "NJ",  "NNJ", "SNJ", "RI",  "MA",  "EMA", "WMA", "WPA", "EPA",
    "PA",  "NY",  "NLI", "WNY", "NNY", "ENY", "NH",  "VT",  "ME",
};

struct BandRange
{
    double from;
    double to;
    bool toIncluded;
    const char* band;
};

// Bands by frequency in kHz. 60, 30 and 12 m have no row: a contact there
// keeps the band it was logged with.
constexpr BandRange kBands[] = {
    {14000, 14350, true, "20"},      {1800, 2000, true, "160"},       {3500, 4000, true, "80"},
    {7000, 7300, true, "40"},        {21000, 21450, true, "15"},      {18068, 18168, true, "17"},
    {28000, 29700, true, "10"},      {50000, 144000, false, "6"},     {144000, 222000, false, "2"},
    {222000, 420000, false, "220"},  {420000, 902000, false, "440"},  {902000, 1240000, false, "35"},
    {1240000, 2300000, true, "23"},
};

}  // namespace

QString wpxReduction(const QString& workCall) { return prefix::wpxPrefixOf(workCall); }

void prefixFill(Record& r, const PrefixLookup& lookup)
{
    const QString call = r.call.value_or(QString());
    // A call the database does not know gives the empty text, and so does a
    // second look-up of the same call.
    if (!r.prefix)
        r.prefix = lookup(call);
    if (isBlank(r.prefix))
        r.prefix = lookup(call);
    if (!r.prefix || isBlank(r.prefix))
        r.prefix = r.pref;
}

void canadianSections(Record& r)
{
    if (!r.prefix)
        return;
    for (const char* key : kCanadianSections)
        if (*r.prefix == QLatin1String(key))
            r.entity = QStringLiteral("VE");
}

void twoDigitZones(Record& r)
{
    auto pad = [](Field& zone) {
        if (!zone)
            return;
        const QString z = zone->trimmed();
        if (z.size() == 1 && z.at(0) >= u'1' && z.at(0) <= u'9')
            zone = QLatin1Char('0') + z;
    };
    pad(r.cqZone);
    pad(r.zone);
}

void operatorAndPref(Record& r, const QString& wpxPrefix, const QString& ownCall)
{
    const QString wpx = wpxPrefix.trimmed();
    if (!r.op || isBlank(r.op))
        r.op = ownCall;
    if (!r.pref || isBlank(r.pref))
        r.pref = wpx;
}

bool entityGate(const Record& r) { return r.entity.has_value(); }

void alaskaRule(Record& r)
{
    const QString entity = r.entity.value_or(QString()).trimmed();
    if (!r.entity || (!entity.isEmpty() && entity != QLatin1String("AK")))
        return;
    const QString two = r.call.value_or(QString()).left(2);
    const bool alaskanCall = r.call && (two == QLatin1String("KL") || two == QLatin1String("NL") ||
                                        two == QLatin1String("AL") || two == QLatin1String("WL"));
    if (alaskanCall || equals(r.prefix, QLatin1String("AK")))
        r.entity = QStringLiteral("KL7");
}

void usSections(Record& r)
{
    if (!r.prefix)
        return;
    for (const char* key : kUsSections)
        if (*r.prefix == QLatin1String(key))
            r.entity = QLatin1String(key) == QLatin1String("AK") ? QStringLiteral("KL7") : QStringLiteral("K");
}

void modeRules(Record& r)
{
    QString mode = r.mode.value_or(QStringLiteral("PH")).trimmed();
    if (mode.contains(QLatin1String("SSB")))
        mode = QStringLiteral("PH");
    if (mode.toUpper().contains(QLatin1String("PSK")))
        mode = QStringLiteral("PSK");
    if (mode.isEmpty())
        mode = QStringLiteral("PH");
    r.mode = mode;
}

QString frequencyText(double kHz)
{
    QString s = conv::Str(kHz).trimmed();
    if (!s.contains(QLatin1Char('E')))
        return s;
    // Very small or very large values: written out in full.
    s = QString::number(kHz, 'f', 15);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    return s;
}

QString bandOf(double kHz)
{
    for (const BandRange& b : kBands)
        if (kHz >= b.from && (b.toIncluded ? kHz <= b.to : kHz < b.to))
            return QLatin1String(b.band);
    return {};
}

void frequencyAndBand(Record& r)
{
    if (!r.freq)
        return;
    const double f = conv::Val(*r.freq);
    if (f < 1000 && f > 0)
        r.freq = frequencyText(f * 1000);
    const QString band = bandOf(conv::Val(*r.freq));
    if (!band.isEmpty())
        r.band = band;
}

void repairRecord(Record& r, const QString& wpxPrefix, const QString& ownCall, const PrefixLookup& lookup)
{
    prefixFill(r, lookup);
    canadianSections(r);
    twoDigitZones(r);
    operatorAndPref(r, wpxPrefix, ownCall);
    if (!entityGate(r))
        return;
    alaskaRule(r);
    usSections(r);
    modeRules(r);
    frequencyAndBand(r);
}

}  // namespace recount
