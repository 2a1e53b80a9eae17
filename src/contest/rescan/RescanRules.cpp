// The rescan's rule steps from the early rules to the member prefixes.
#include "contest/rescan/RescanRules.h"
#include "contest/rescan/RescanPasses.h"

#include "contest/lookup/CallEntity.h"
#include "contest/definitions/ContestKeys.h"
#include "contest/definitions/ContestState.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "contest/scoring/WorkedText.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "platform/Convert.h"

#include <algorithm>
#include <QStringList>

#include <utility>

namespace rescanrules {

namespace {

using rescan::Box;

// An absent field reads as empty text, so the rules can compare without testing first; where
// absence itself matters they look at the optional.
QString text(const Field& f) { return f.value_or(QString()); }
QString trimmed(const Field& f) { return f ? f->trimmed() : QString(); }
// A missing flag is not "false": rules that ask for a non-duplicate through this skip a record
// whose dupe field is absent.
bool isFalse(const std::optional<bool>& b) { return b && !*b; }

// An absent value or an unbound test counts as no, and the answer must be exactly "Yes".
bool yes(const rescanpass::CallTest& t, const Field& value)
{
    return value && t && t(*value) == QLatin1String("Yes");
}

// Built from the band key the frame holds at this moment, so a token made after stateSection has
// changed the key follows the new one. Band key "20" and key "DL" give "@20DL^".
QString token(const rescan::Frame& f, const QString& key) { return rescanpass::bandToken(f.bandKey, key); }

// Only passes the band on, and without a bound hook nothing is counted. Writing the token that
// stops a second count is left to the caller.
void count(const Record& r, const Hooks& h)
{
    if (h.adjMult)
        h.adjMult(text(r.band));
}

// The running total lives in the box text itself, so each addition reads it back from there.
double boxValue(const Hooks& h, Box b) { return conv::Val(h.box(b)); }

// Adds n to a box; the sum is written without blanks, or with the leading
// blank of a non-negative number.
void addPlain(const Hooks& h, Box b, double n) { h.setBox(b, conv::Str(boxValue(h, b) + n).trimmed()); }
// The same sum without the trim, so the leading blank stays in the box.
void addStr(const Hooks& h, Box b, double n) { h.setBox(b, conv::Str(boxValue(h, b) + n)); }

// The contest name in both forms the rules test: as typed, and as upperContestName returns it.
struct Name
{
    QString typed, up;
    bool has(const char* k) const { return rescanpass::upperNameHas(up, QLatin1StringView(k)); }
    bool has(const QString& k) const { return up.contains(k); }
    bool typedHas(const char* k) const { return rescanpass::typedNameHas(typed, QLatin1StringView(k)); }
    // The whole name must match. "RDA CONTEST" asked here does not match a name going on with "
    // (IN", which memberPrefixes relies on to treat the two differently.
    bool is(const char* k) const { return up == QLatin1String(k); }
};

Name nameOf(const rescan::Frame& f) { return {f.contestName, rescanpass::upperContestName(f.contestName)}; }

// With this list a new prefix is itself a multiplier, and prefixEntityTokens counts it.
const QLatin1StringView kAllPrefFile{"ALLPREF.DAT"};
// With this list the record's pref field takes the place of prefix as the source of country and
// member keys.
const QLatin1StringView kPrefFieldFile{"xallpref.dat"};

}  // namespace

// Brings the token set in line with the text before a look-up. The cases run from cheap to dear:
// same string, string grown at its end, any other change.
void WorkedTokens::follow(const QString& text)
{
    // While read_ shares the buffer, a write to the other string must detach it first, so a shared
    // buffer of equal size means unchanged text and no character needs comparing.
    if (read_.isSharedWith(text) && read_.size() == text.size())
        return;
    // Text that still begins with what was read has only grown, so the tokens already held stay
    // valid and only the rest is read.
    if (!read_.isEmpty() && text.size() >= read_.size() && QStringView(text).startsWith(read_)) {
        // An '@' left without its '^' may have been completed by the new text: after "@20DL" an
        // added "^" closes a token that starts before the old end. Reading resumes at that '@'.
        const qsizetype from = open_ >= 0 ? open_ : read_.size();
        read_ = text;
        readFrom(from);
        return;
    }
    // A shortened or replaced text, such as a worked string emptied for a new run, needs a full
    // rebuild; tokens kept from before would answer as worked.
    inner_.clear();
    open_ = -1;
    read_ = text;
    readFrom(0);
}

// Adds the inner text of each token from the given position on. The position must not skip an
// unread '@', or that token is never found.
void WorkedTokens::readFrom(qsizetype from)
{
    open_ = -1;
    const QStringView text(read_);
    // The search goes on right after the '@', not after the '^', so a nested mark gets its own
    // entry: "@A@B^" yields "A@B" and "B", and "@B^" does lie in that text.
    for (qsizetype at = text.indexOf(u'@', from); at >= 0; at = text.indexOf(u'@', at + 1)) {
        const qsizetype end = text.indexOf(u'^', at + 1);
        if (end < 0) {
            // With no '^' after this '@' there is none for a later one either, so reading can stop
            // here and remember the place.
            open_ = at;
            return;
        }
        inner_.insert(text.mid(at + 1, end - at - 1).toString());
    }
}

bool WorkedTokens::has(const QString& text, const QString& token)
{
    // "@X^" with neither mark inside X lies in the text only where an '@'
    // is followed by X and then by the first '^' after it.
    if (token.size() < 2 || !token.startsWith(u'@') || !token.endsWith(u'^'))
        return worked::has(text, token);
    const QStringView inner = QStringView(token).mid(1, token.size() - 2);
    // A token with a mark inside may span several entries of the set, so it goes to the plain text
    // search instead.
    for (const QChar c : inner)
        if (c == u'@' || c == u'^')
            return worked::has(text, token);
    follow(text);
    return inner_.find(inner) != inner_.end();
}

// Gives the answer of has() for the token of bandKey and key, without building that token.
bool WorkedTokens::hasKey(const QString& text, const QString& bandKey, const QString& key)
{
    // The token's inner text, the band key and the key side by side, copied
    // where the last one was: asked three times a record, it makes no text.
    const size_t bandSize = size_t(bandKey.size());
    // This size bounds the look-up, not asked_.size(): the buffer only grows and may still hold
    // the end of a longer key. "20" and "DL" use four characters.
    const size_t size = bandSize + size_t(key.size());
    if (asked_.size() < size)
        asked_.resize(size);
    char16_t* const inner = asked_.data();
    std::copy_n(bandKey.utf16(), bandSize, inner);
    std::copy_n(key.utf16(), size - bandSize, inner + bandSize);
    for (size_t i = 0; i < size; ++i)
        if (inner[i] == u'@' || inner[i] == u'^')
            return worked::has(text, rescanpass::bandToken(bandKey, key));
    follow(text);
    return inner_.find(QStringView(inner, qsizetype(size))) != inner_.end();
}

void WorkedTokens::append(QString& text, const QString& token)
{
    // The set must cover the old text first, since the read after the append starts at its end or
    // at its open '@' and would miss tokens before that.
    follow(text);
    // The held copy lets go while the string grows, so that it grows in
    // place, and then holds it again with its new token read.
    const qsizetype from = open_ >= 0 ? open_ : read_.size();
    read_ = QString();
    worked::append(text, token);
    read_ = text;
    // Relies on worked::append leaving the existing characters in place and adding only at the
    // end.
    readFrom(from);
}

// The digit follows the given text: "W" and a call whose area digit is 6 give "W6". A call without
// a digit gives an empty key, which callers must test for.
QString areaKey(const QString& suffix, const QString& call)
{
    const QChar digit = callentity::areaDigit(call);
    return digit.isNull() ? QString() : suffix + digit;
}

// ---- Early rules, prefix, entity and bonus-station tokens ---------------------

rescan::Flow earlyRules(rescan::Frame& f, const Record& r, const Hooks& h)
{
    const Name n = nameOf(f);
    if (n.has("ARRL TEN") && QsoCols[4].contains(QLatin1String("/MM")) && r.pref) {
        const QString t = token(f, trimmed(r.pref));
        // Only the first contact with this pref under the band key is counted and sent straight to
        // the tail; a repeat goes on through the normal steps.
        if (!worked::has(WorkedMults, t)) {
            WorkedMults += t;
            count(r, h);
            return rescan::Flow::Tail;
        }
    }
    if (n.has("WAEDX") && r.user2 && *r.user2 == OwnCall)
        WaeOwnCallCount += 1;
    // Set anew for each record of these contests and read by later steps, so this must run before
    // them. A county of one or two characters gives 0; a longer or absent one gives -1. Other
    // contests leave the value as it stands.
    if (n.has("PENNSYLVANIA QSO") || n.is("INDIANA QSO PARTY") || n.is("MICHIGAN QSO PARTY") ||
        contestkeys::isWestVirginiaQsoParty(n.up) || n.is("TEXAS QSO PARTY") || n.is("TENNESSEE QSO PARTY"))
        HasCountyColumn = r.county && r.county->size() < 3 ? 0 : -1;
    return rescan::Flow::Go;
}

// The two token sets are static and outlive a run. A worked string emptied in between is noticed
// by follow(), which then rebuilds the set.
void prefixEntityTokens(rescan::Frame& f, const Record& r, const Hooks& h)
{
    // The two strings grow by a token for nearly every new call of a walk.
    static WorkedTokens prefixes, entities;
    const Name n = nameOf(f);
    // A call without a prefix has no prefix token.
    const QString found = r.call && h.prefixOf ? h.prefixOf(*r.call) : QString();
    if (!found.isEmpty()) {
        // Where the hook answers "NO" for the entity, the prefix is neither recorded nor counted.
        const bool centralAmericaOnly =
            n.has("FRACAP") && h.isFRACAP && h.isFRACAP(trimmed(r.entity)) == QLatin1String("NO");
        if (!prefixes.hasKey(WorkedPrefixes, f.bandKey, found) && !centralAmericaOnly) {
            const QString t = token(f, found);
            prefixes.append(WorkedPrefixes, t);
            // Reached only for a prefix new under this band key, so each one counts at most once
            // per key. In an ES-OPEN HF log a contact with entity ES is recorded but not counted.
            if (DAT == kAllPrefFile) {
                if ((n.is("UBA PSK63 PREFIX CONTEST") || n.has("ALL ASIA")) && !worked::has(WorkedMults, t))
                    WorkedMults += t;
                if (!(n.has("ES-OPEN HF") && text(r.entity) != QLatin1String("ES")))
                    count(r, h);
            }
        }
    }
    if (h.checkUBA)
        h.checkUBA(f.bandKey);
    // Entity and prefix share one string and one set. When both read "DL", the first append makes
    // the prefix test find it, and a single token remains.
    if (r.entity && !r.entity->isEmpty() && !entities.hasKey(WorkedEntities, f.bandKey, *r.entity))
        entities.append(WorkedEntities, token(f, *r.entity));
    // A QSO party's county column writes the county into Prefix as well:
    // that token is the county step's own, which would otherwise find its
    // county worked already at the county's first record and never count it.
    const bool countyInPrefix = HasCountyColumn && r.prefix && r.county && trimmed(r.county) == trimmed(r.prefix);
    if (r.prefix && !countyInPrefix && !entities.hasKey(WorkedEntities, f.bandKey, *r.prefix))
        entities.append(WorkedEntities, token(f, *r.prefix));

    // The token carries no band key, so an entity earns its bonus once for the whole log: "UR"
    // gives "@URX^". With recalculation off neither points nor token are written.
    const auto entityBonus = [&](double points) {
        if (!BonusRecalcOn || !r.entity)
            return;
        const QString t = QLatin1Char('@') + *r.entity + QStringLiteral("X^");
        if (!worked::has(WorkedMults, t)) {
            WorkedMults += t;
            addPlain(h, Box::Bonus, points);
        }
    };
    if (n.has("OPEN UKRAINE"))
        entityBonus(10);
    if (n.has("AGCW YL CW"))
        entityBonus(1);
    // Also once per call for the whole log, but here the token is written even when recalculation
    // is off; only the 5000 points depend on it.
    if (n.has("LQP - LOCUST") && r.info1 && *r.info1 == QLatin1String("LOCUST") && r.call) {
        const QString t = QLatin1Char('@') + *r.call + QLatin1Char('^');
        if (!worked::has(WorkedMults, t)) {
            WorkedMults += t;
            if (BonusRecalcOn)
                addPlain(h, Box::Bonus, 5000);
        }
    }
}

// ---- State and section tokens ------------------------------------------------------

void stateSection(rescan::Frame& f, Record& r, const Hooks& h)
{
    if (!USAStateCB || !r.info4 || r.info4->isEmpty() || *r.info4 == QLatin1String(" "))
        return;
    const Name n = nameOf(f);
    const QString info4 = *r.info4;
    // The band key is replaced by the mode, so a section counts once per mode instead of once per
    // band: "CW" and "NM" give "@CWNM^". The two contests named here clear it and get "@NM^". The
    // change stays in the frame for whatever runs next.
    if (n.up.trimmed() != QLatin1String("CWT") && !n.has("CQC WINTER QSO")) {
        if (r.mode)
            f.bandKey = r.mode->trimmed();
    } else {
        f.bandKey.clear();
    }
    // With the day in front, a section worked under one date does not match its token under
    // another.
    if (n.has(contestkeys::DailyMemorialKey))
        f.bandKey = f.today + f.bandKey;
    if (n.typedHas("Hungarian DX Contest") && conv::Val(info4) > 0)
        return;
    // Must come after the band key is settled above, or the look-up would use the wrong key.
    const QString t = token(f, info4);
    bool isNew = !worked::has(WorkedMults, t);
    if (n.has("7QP") && info4.trimmed().size() == 2) {
        static const QStringList area{QStringLiteral("WA"), QStringLiteral("ID"), QStringLiteral("OR"),
                                      QStringLiteral("NV"), QStringLiteral("MT"), QStringLiteral("WY"),
                                      QStringLiteral("UT"), QStringLiteral("AZ")};
        // For a station outside these eight states a two-character info4 scores nothing. The
        // points are cleared through the hook and in the record, while the multiplier handling
        // below still runs.
        if (!area.contains(OwnState)) {
            if (h.zeroPoints)
                h.zeroPoints();
            r.pts = 0;
        }
    }
    if (n.has("BUCHAREST") && text(r.entity) != QLatin1String("YO"))
        isNew = false;
    if (!isNew)
        return;
    if (n.has("BLACK SEA") && info4 == QLatin1String("BSCC"))
        WorkedMults += token(f, QStringLiteral("XXXX"));
    else if (!n.has("UBA SPRING"))
        WorkedMults += t;

    const bool wabOutside = n.has("WAB HF") && !MyEntity.startsWith(QLatin1Char('G')) &&
                            !text(r.entity).startsWith(QLatin1Char('G'));
    // These cases leave after the token is written but before any scoring. In a RAC CANADA DAY log
    // an info4 of "123" is a number, so it is recorded without reaching checkToT.
    if ((n.has(contestkeys::DailyMemorialKey) && info4 == QLatin1String("NM")) ||
        (n.has("UFT HF CW") && info4 == QLatin1String("NM")) ||
        (n.has("RAC CANADA DAY") && conv::Val(info4) > 0) || (n.has("REF CONTEST") && conv::Val(info4) > 0) ||
        wabOutside)
        return;
    if (n.has("RSGB 1.8")) {
        if (trimmed(r.band) == QLatin1String("160")) {
            addPlain(h, Box::PPower, 5);
            // The total reads the PPower box back, so the 5 points must be added first.
            h.setBox(Box::TotalScore, conv::Str(boxValue(h, Box::TotalPoints) + boxValue(h, Box::PPower)));
        }
    } else if (n.has("SKCC")) {
        if (BonusRecalcOn) {
            // The letters are tested independently: "123T" adds 10, and a text holding two of them
            // adds both amounts.
            if (info4.contains(QLatin1Char('C')))
                addPlain(h, Box::Bonus, 5);
            if (info4.contains(QLatin1Char('T')))
                addPlain(h, Box::Bonus, 10);
            if (info4.contains(QLatin1Char('S')))
                addPlain(h, Box::Bonus, 15);
        }
    } else if (!(n.has("UFT HF") && info4 == QLatin1String("NM")) &&
               !(n.has("RAC CANADA WIN") && conv::Val(info4) > 0)) {
        if (h.checkToT)
            h.checkToT();
    }
}

// ---- First-W marks and zones -------------------------------------------------------

void firstWZones(rescan::Frame& f, const Record& r, const Hooks& h)
{
    // Set ahead of the early returns, so the column holds the call even when no zones are kept.
    QsoCols[4] = text(r.call);
    if (FirstW && h.firstFF)
        h.firstFF();
    if (!CQZoneCB && !ITUZoneCB)
        return;
    // The string grows by a token for each new zone of a band.
    static WorkedTokens zones;
    // A zone that is missing, 0 or no number counts as already worked.
    if (CQZoneCB) {
        // With CQ zones on, each path of this branch returns, so the ITU part below runs only when
        // they are off.
        if (!r.cqZone || conv::Val(*r.cqZone) == 0)
            return;
        // The zone goes into the key as written: "05" and "5" are two different tokens.
        if (zones.hasKey(WorkedCQZones, f.bandKey, *r.cqZone))
            return;
        zones.append(WorkedCQZones, token(f, *r.cqZone));
        h.setBox(Box::CQZ, conv::Str(boxValue(h, Box::CQZ) + 1));
        return;
    }
    if (!r.zone || conv::Val(*r.zone) == 0)
        return;
    // ITU zones are kept in WorkedCQZones as well. For RRTC the info field becomes the key, though
    // the record must still have passed the zone test above.
    QString key = *r.zone;
    if (f.contestName.contains(QLatin1String("RRTC"))) {
        if (!r.info)
            return;
        key = *r.info;
    }
    if (zones.hasKey(WorkedCQZones, f.bandKey, key))
        return;
    zones.append(WorkedCQZones, token(f, key));
    h.setBox(Box::ITUZ, conv::Str(boxValue(h, Box::ITUZ) + 1));
}

// ---- First countries, country letters and bonuses -------------------------------------

void firstCountries(rescan::Frame& f, const Record& r, const Hooks& h)
{
    const Name n = nameOf(f);
    // These marks carry no band key, so a country is recorded once for the whole log. Canada and
    // the US are asked first and get fixed marks in place of their prefixes.
    if (FirstCountry) {
        QString t;
        if (yes(h.checkVe, r.call))
            t = QStringLiteral("@VE");
        else if (yes(h.checkK, r.call))
            t = QStringLiteral("@US");
        else {
            // A record without a prefix has no country to record.
            const QString value = DAT == kPrefFieldFile ? text(r.pref) : text(r.prefix);
            if (!value.isEmpty())
                t = QLatin1Char('@') + value;
        }
        // No country counts as present, and so does a record worth 0 points, which leaves the
        // country open for a later contact that scores.
        const bool present = t.isEmpty() || FirstCountryMults.contains(t) || (r.pts && *r.pts == 0);
        if (!present) {
            FirstCountryMults += t;
            // The mark is already written here: a duplicate, NoMult or ALLPrefixCopy withholds the
            // count but not the mark.
            if (isFalse(r.dupe) && !NoMult && !ALLPrefixCopy)
                count(r, h);
        }
    }
    if (FirstW) {
        // Added for each matching record, with no token to limit it: 3 points when the own
        // continent is EU, otherwise 5.
        if (f.contestName.startsWith(QLatin1String("DL-DX")) && text(r.entity).startsWith(QLatin1String("DL")))
            addStr(h, Box::PPower, MyContinent != QLatin1String("EU") ? 5 : 3);
        if (yes(h.checkK, r.call) && !FirstLetters.contains(QLatin1Char('W')))
            FirstLetters += QLatin1Char('W');
    }
    if (n.typedHas("ANARTS WW RTTY") && trimmed(r.entity) == QLatin1String("VK") && BonusRecalcOn) {
        // Paid for each VK contact by band; a band outside the table, such as 160, adds nothing.
        static const std::pair<const char*, double> bonus[] = {
            {"80", 500}, {"40", 400}, {"20", 100}, {"15", 200}, {"10", 300}};
        for (const auto& [band, points] : bonus)
            if (trimmed(r.band) == QLatin1String(band))
                addPlain(h, Box::Bonus, points);
    }
    if (n.has("AUTUMN SPRINT") && text(r.entity) == QLatin1String("UA9") && trimmed(r.pref).size() > 1) {
        // No band key here, so each pref earns its 20 points once per log, and the token is
        // written even with recalculation off.
        const QString t = QLatin1Char('@') + trimmed(r.pref) + QLatin1Char('^');
        if (!worked::has(WorkedMults, t)) {
            WorkedMults += t;
            if (BonusRecalcOn)
                addPlain(h, Box::Bonus, 20);
        }
    }
    // Each letter enters FirstLetters once, in the order of first contact.
    const auto letter = [](QChar c) {
        if (!FirstLetters.contains(c))
            FirstLetters += c;
    };
    if (VKCall && yes(h.checkVK, r.call))
        letter(QLatin1Char('X'));
    if (JACall && yes(h.checkJA, r.call))
        letter(QLatin1Char('J'));
    if ((VECall || FirstW) && yes(h.checkVe, r.call))
        letter(QLatin1Char('V'));
    if (ZLCall) {
        const QString two = text(r.call).left(2);
        if (two == QLatin1String("ZK") || two == QLatin1String("ZL") || two == QLatin1String("ZM"))
            letter(QLatin1Char('Z'));
    }
}

// ---- Call-area and prefix-area multipliers ------------------------------------------

void callAreas(rescan::Frame& f, const Record& r, const Hooks& h)
{
    const bool isK = yes(h.checkK, r.call);
    // The Japanese test marks no entity of the contact: it is asked only
    // where its answer counts.
    const bool isJA = JACall && yes(h.checkJA, r.call);
    const bool isVe = yes(h.checkVe, r.call);
    const bool isVK = yes(h.checkVK, r.call);
    // ZLCall lets each record through because no test has been asked for it; the table below
    // checks the prefix instead.
    if (!((WCall && isK) || (JACall && isJA) || (VECall && isVe) || ZLCall || (VKCall && isVK)))
        return;
    const QString call = text(r.call);
    const auto fresh = [&](const QString& key) { return isFalse(r.dupe) && !worked::has(WorkedMults, token(f, key)); };
    // The token is written even when ALLPrefixCopy holds back the count, so the area is still
    // known as worked.
    const auto credit = [&](const QString& key) {
        if (!ALLPrefixCopy)
            count(r, h);
        WorkedMults += token(f, key);
    };
    if (isK) {
        QString key;
        if (HasCountyColumn) {
            // With a county column the county takes the place of the call area as the key.
            key = trimmed(r.county);
        } else {
            if (DAT == kPrefFieldFile)
                FirstCountryMults += QLatin1Char('@') + text(r.pref);
            key = areaKey(QStringLiteral("W"), call);
        }
        // A call without a digit has no area.
        if (!key.isEmpty() || HasCountyColumn) {
            // Set whether or not the key turns out to be new, so the frame also holds it for a
            // repeated area.
            f.multKey = key;
            if (fresh(key) && WCall && SCSCisMult && yes(h.checkK, r.call) && !NoMult) {
                if (!ALLPrefixCopy) {
                    count(r, h);
                    const Name n = nameOf(f);
                    if ((n.has("PSK31 RUMBLE") || n.has("EA PSK63") || n.has("QUICK PSK63")) && h.chkKVEx)
                        h.chkKVEx(call, f.bandKey, text(r.band));
                }
                WorkedMults += token(f, key);
            }
        }
    }
    // One row per country: whether the settings make its areas multipliers, whether this contact
    // belongs to it, and the text put before the area digit, as in "VE3".
    struct Area
    {
        bool on;
        bool station;
        const char* suffix;
    };
    const QString prefix2 = trimmed(r.prefix).left(2);
    const Area areas[] = {
        {VECall && SCDCisMult && !NoMult, isVe, "VE"},
        {JACall && DCisMult && !NoMult, isJA, "JA"},
        {VKCall && DCisMult && !NoMult, isVK, "VK"},
        {ZLCall && DCisMult && !NoMult, prefix2 == QLatin1String("ZK") || prefix2 == QLatin1String("ZL"), "ZL"},
    };
    for (const Area& a : areas) {
        if (!a.on || !a.station)
            continue;
        const QString key = areaKey(QLatin1String(a.suffix), call);
        if (key.isEmpty())
            continue;
        f.multKey = key;
        if (fresh(key))
            credit(key);
    }
    if (PowerM)
        h.setBox(Box::TotalMult, QStringLiteral("1"));
}

// Keeps the list of worked nPrefix values. It counts no multiplier itself.
void prefixAreas(rescan::Frame& f, const Record& r, const Hooks& h)
{
    if (!r.nPrefix || !isFalse(r.dupe) || !ALLPrefixCB || HasCountyColumn)
        return;
    const QString nPrefix = r.nPrefix->trimmed();
    const QString t = token(f, nPrefix);
    if (WorkedNPrefixes.contains(t))
        return;
    // Comes before the NoMult exit, so the box is held at 1 even when no multipliers are kept.
    if (PowerM)
        h.setBox(Box::TotalMult, QStringLiteral("1"));
    if (NoMult)
        return;
    // Wrapped as a Field so that yes() can put the prefix, rather than the call, to the country
    // tests.
    const Field value = nPrefix;
    const QString two = nPrefix.left(2);
    const bool rows[] = {
        WCall && SCSCisMult && yes(h.checkK, value),
        VECall && SCDCisMult && yes(h.checkVe, value),
        JACall && SCDCisMult && yes(h.checkJA, value),
        VKCall && SCDCisMult && yes(h.checkVK, value),
        ZLCall && DCisMult && (two == QLatin1String("ZK") || two == QLatin1String("ZL")),
    };
    for (const bool row : rows)
        if (row)
            WorkedNPrefixes += t;
}

// ---- Member-prefix multipliers ---------------------------------------------------------

void memberPrefixes(rescan::Frame& f, const Record& r, const Hooks& h)
{
    if (Member.trimmed().isEmpty() || !SPisMult || !MemberIsCountry || !isFalse(r.dupe))
        return;
    // Keep this call ahead of the reads of MemberValue1 below. It runs even under NoMult, because
    // that setting is tested after it.
    if (!h.checkMem1 || h.checkMem1() != QLatin1String("Yes") || NoMult)
        return;
    const Name n = nameOf(f);
    // An emptied value makes the next test leave, so these contests get no key or token from this
    // step.
    if (n.is("RDA CONTEST") || n.has("RCWC MINI") || n.has("UK DX RTTY") || n.has("IRTS HF COUNTIES"))
        MemberValue1.clear();
    if (MemberValue1.isEmpty())
        return;
    QString key;
    if (DAT == kPrefFieldFile) {
        key = trimmed(r.pref);
    } else {
        key = trimmed(r.prefix);
        // In these contests the multiplier is in the info field, so it replaces the prefix as key.
        if (n.has("NRAU-BALTIC") || f.contestName == QLatin1String("Mexico Intl RTTY Contest"))
            key = trimmed(r.info);
        if (n.has("RUSSIAN RTTY WW"))
            key = trimmed(r.info);
    }
    f.multKey = key;
    const QString t = token(f, key);
    if (worked::has(WorkedMults, t))
        return;
    if (!ALLPrefixCopy) {
        // Decides only the count; a contact refused here still gets its token below and is not
        // looked at again under the same key.
        bool counts = true;
        // The contest's name as the other rules know it, too.
        if (n.is("UBA LOW BAND WINTER-CONTEST") || n.is("UBA LOW BAND WINTER-C (ON)")) {
            counts = text(r.entity) == QLatin1String("ON_") && key != QLatin1String("K") && key != QLatin1String("VE");
        } else {
            const QString info = text(r.info);
            // Some refusals depend on the exchange: in a MEXICO INTL RTTY log an info of "123" is
            // a number and does not count, while one that reads as 0 does.
            counts = !(n.has("WWPMC") || n.has("EA PSK63") || n.has("RRTC") ||
                       (n.has("NRAU-BALTIC") && key.isEmpty()) || n.has("TEXAS STATE") ||
                       (n.has("RSGB 21") && info.size() > 1) || (n.has("MEXICO INTL RTTY") && conv::Val(info) > 0) ||
                       (n.has("WORKED ALL GERMANY") && MyEntity != QLatin1String("DL")));
        }
        if (counts)
            count(r, h);
    }
    WorkedMults += t;
    // A second count on top of the one above: a new key on 40 or 80 in a UCWC log counts twice, on
    // 20 once.
    if (!ALLPrefixCopy) {
        const QString band = trimmed(r.band);
        if (n.has("RDA CONTEST (IN") ||
            ((band == QLatin1String("40") || band == QLatin1String("80")) && f.contestName.contains(QLatin1String("UCWC"))))
            count(r, h);
    }
}

}  // namespace rescanrules

// ---- First-contact letters of the rescan's own record ------------------------

namespace rescanrules {

// Adds the letters this call earns and returns how many are held in all, as text. In the contest
// handled below it returns no number, though letters may still have been added.
std::optional<QString> firstContactLetters(const QString& contestName, const QString& call,
                                           const rescanpass::Field& prefix, const FirstContactTests& tests,
                                           QString& letters)
{
    const auto record = [&letters](QChar letter) {
        if (!letters.contains(letter))
            letters += letter;
    };
    const auto answers = [&call](const rescanpass::CallTest& test) {
        return test && test(call) == QLatin1String("Yes");
    };
    // Asked only while WCall is off, and likewise for V with VECall.
    if (!WCall && answers(tests.checkK))
        record(QLatin1Char('W'));
    if (!VECall && answers(tests.checkVe))
        record(QLatin1Char('V'));
    // Here two letters come from the prefix instead of the call tests, and the remaining tests are
    // skipped. An absent prefix equals none of the values.
    if (contestName.toUpper().contains(QLatin1String("CLUB PSKFEST"))) {
        if (prefix == QLatin1String("AK"))
            record(QLatin1Char('Z'));
        // Both spellings share one letter, so working the two adds a single H.
        if (prefix == QLatin1String("KH7") || prefix == QLatin1String("HI"))
            record(QLatin1Char('H'));
        return std::nullopt;
    }
    if (answers(tests.checkVK))
        record(QLatin1Char('X'));
    if (answers(tests.checkTA))
        record(QLatin1Char('Z'));
    if (answers(tests.checkJA))
        record(QLatin1Char('J'));
    // Counts the whole string, including letters from earlier records: "WVJ" gives "3". This holds
    // because record() adds no letter twice.
    return QString::number(letters.size());
}

}  // namespace rescanrules
