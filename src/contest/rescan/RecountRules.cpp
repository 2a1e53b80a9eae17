#include "contest/rescan/RecountRules.h"

#include "log/Bands.h"
#include "log/Modes.h"
#include "contest/lookup/Zones.h"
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

// Whether the record's call passes a country test.
bool callIs(const Record& r, const CallTest& test) { return r.call && test && test(*r.call); }

// Whether the text is one of the keys (each key is listed once).
template <size_t N>
bool recountKeyListed(const QString& text, const std::array<const char*, N>& keys)
{
    // The keys with their lengths, made once: the recount asks for every
    // record it repairs.
    static const std::array<QLatin1StringView, N> views = [&keys] {
        std::array<QLatin1StringView, N> v;
        for (size_t i = 0; i < N; ++i)
            v[i] = QLatin1StringView(keys[i]);
        return v;
    }();
    // Most keys differ from the text in length; the rest are two or three
    // letters, compared one by one.
    const QChar* chars = text.constData();
    const qsizetype size = text.size();
    for (const QLatin1StringView key : views) {
        if (key.size() != size)
            continue;
        qsizetype i = 0;
        while (i < size && chars[i].unicode() == key[i].unicode())
            ++i;
        if (i == size)
            return true;
    }
    return false;
}

}  // namespace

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

void canadianSections(Record& r, const CallTest& isCanada)
{
    // A prefix that names no section changes nothing, whatever the call.
    if (!r.prefix || !recountKeyListed(*r.prefix, kCanadianSections) || !callIs(r, isCanada))
        return;
    r.entity = QStringLiteral("VE");
}

void plainZones(Record& r)
{
    auto plain = [](Field& zone) {
        if (zone)
            zone = zones::storedZone(*zone);
    };
    plain(r.cqZone);
    plain(r.zone);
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

// The US keys that are also entity codes of other countries.
static bool alsoAnEntity(const QString& key)
{
    return key == QLatin1String("OH") || key == QLatin1String("CT") || key == QLatin1String("HI") ||
           key == QLatin1String("OK") || key == QLatin1String("PA");
}

void usSections(Record& r, const CallTest& isUsa, UsKeys keys)
{
    // A prefix that names no section changes nothing, whatever the call.
    if (!r.prefix || !recountKeyListed(*r.prefix, kUsSections) || !callIs(r, isUsa))
        return;
    const bool noEntity = !r.entity || r.entity->trimmed().isEmpty();
    const QString& key = *r.prefix;
    if (keys == UsKeys::ImportStates && !noEntity && alsoAnEntity(key))
        return;
    r.entity = key == QLatin1String("AK") ? QStringLiteral("KL7") : QStringLiteral("K");
}

void modeRules(Record& r)
{
    QString mode = logmodes::normal(r.mode.value_or(QString()));
    if (mode.isEmpty() || mode.contains(QLatin1String("SSB")))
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

void frequencyUnit(Record& r)
{
    if (!r.freq)
        return;
    const double f = conv::Val(*r.freq);
    // The 2200 m and 630 m bands are logged in kHz below 1000: they stay.
    const bool lowBandKHz = (f >= 135.7 && f <= 137.8) || (f >= 472 && f <= 479);
    if (f < 1000 && f > 0 && !lowBandKHz)
        r.freq = frequencyText(f * 1000);
}

void frequencyAndBand(Record& r)
{
    frequencyUnit(r);
    bandFromFrequency(r);
}

void bandFromFrequency(Record& r)
{
    if (!r.freq)
        return;
    const QString band = bands::bandOf(conv::Val(*r.freq));
    if (!band.isEmpty())
        r.band = band;
}

void repairRecord(Record& r, const QString& wpxPrefix, const QString& ownCall, const Lookups& lookups)
{
    prefixFill(r, lookups.prefix);
    canadianSections(r, lookups.isCanada);
    plainZones(r);
    operatorAndPref(r, wpxPrefix, ownCall);
    if (!entityGate(r))
        return;
    alaskaRule(r);
    usSections(r, lookups.isUsa);
    modeRules(r);
    frequencyAndBand(r);
}

}  // namespace recount
