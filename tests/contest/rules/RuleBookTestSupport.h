#pragma once
// Shared pieces of the rule book's credit tables: the multipliers a credit
// offers as text, the stations the tables place by hand (their entity,
// continent and DXCC number), a contact of a table and its check, the
// check that a definition's name and Cabrillo identifier find its rules,
// and the check of the sides a contest's rules score.
#include "contest/rules/RuleBook.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

namespace rulebooktest {

// The multipliers a credit offers, as "kind:key" texts.
inline QStringList offered(const rulebook::Credit& c)
{
    static const char* kinds[] = {"country", "zone", "prefix", "location", "itu zone", "society", "island"};
    QStringList out;
    for (const rulebook::Multiplier& m : c.multipliers)
        out << QLatin1String(kinds[static_cast<int>(m.kind)]) + QLatin1Char(':') + m.key;
    return out;
}

inline rulebook::Station placedAt(const char* entity, const char* continent, const char* dxcc)
{
    return {QLatin1String(entity), QLatin1String(continent), QLatin1String(dxcc)};
}

inline const rulebook::Station kAlaska = placedAt("KL", "NA", "6");
inline const rulebook::Station kAsiaticRussia = placedAt("UA9", "AS", "15");
inline const rulebook::Station kAustralia = placedAt("VK", "OC", "150");
inline const rulebook::Station kBearIsland = placedAt("JW/b", "EU", "259");
inline const rulebook::Station kBelarus = placedAt("EU", "EU", "27");
inline const rulebook::Station kBrazil = placedAt("PY", "SA", "108");
inline const rulebook::Station kCanada = placedAt("VE", "NA", "1");
inline const rulebook::Station kCorsica = placedAt("TK", "EU", "214");
inline const rulebook::Station kCuba = placedAt("CM", "NA", "70");
inline const rulebook::Station kEngland = placedAt("G", "EU", "223");
inline const rulebook::Station kEuropeanRussia = placedAt("UA", "EU", "54");
inline const rulebook::Station kFiji = placedAt("3D2", "OC", "176");
inline const rulebook::Station kFrance = placedAt("F", "EU", "227");
inline const rulebook::Station kFranzJosefLand = placedAt("R1FJ", "EU", "61");
inline const rulebook::Station kGermany = placedAt("DL", "EU", "230");
inline const rulebook::Station kGuam = placedAt("KH2", "OC", "103");
inline const rulebook::Station kIsrael = placedAt("4X", "AS", "336");
inline const rulebook::Station kJapan = placedAt("JA", "AS", "339");
inline const rulebook::Station kKaliningrad = placedAt("UA2", "EU", "126");
inline const rulebook::Station kKosovo = placedAt("Z6", "EU", "522");
inline const rulebook::Station kMartinique = placedAt("FM", "NA", "84");
inline const rulebook::Station kMexico = placedAt("XE", "NA", "50");
inline const rulebook::Station kMontenegro = placedAt("4O", "EU", "514");
inline const rulebook::Station kNetherlands = placedAt("PA", "EU", "263");
inline const rulebook::Station kNorway = placedAt("LA", "EU", "266");
inline const rulebook::Station kOgasawara = placedAt("JD/o", "AS", "192");
inline const rulebook::Station kPuertoRico = placedAt("KP4", "NA", "202");
inline const rulebook::Station kReunion = placedAt("FR", "AF", "453");
inline const rulebook::Station kRomania = placedAt("YO", "EU", "275");
inline const rulebook::Station kSerbia = placedAt("YU", "EU", "296");
inline const rulebook::Station kSicily = placedAt("IT9", "EU", "248");
inline const rulebook::Station kSweden = placedAt("SM", "EU", "284");
inline const rulebook::Station kUkraine = placedAt("UR", "EU", "288");
inline const rulebook::Station kUsa = placedAt("K", "NA", "291");

inline rulebook::Rules rulesOf(rulebook::Contest c, const rulebook::Station& own)
{
    rulebook::Rules r;
    r.contest = c;
    r.own = own;
    return r;
}

// A contact: call, band, log mode, where the station is, what it sent by
// the LOG field that keeps it ("INFO", "PREFIX", "GRID", "COUNT"), and the
// call's WPX prefix where the rules read it.
struct Worked
{
    const char* call;
    const char* band;
    const char* mode;
    rulebook::Station station;
    std::vector<std::pair<const char*, const char*>> sent = {};
    const char* prefix = "";
};

inline rulebook::Contact contactOf(const Worked& w)
{
    rulebook::Contact c;
    c.call = QLatin1String(w.call);
    c.band = QLatin1String(w.band);
    c.mode = QLatin1String(w.mode);
    c.station = w.station;
    for (const auto& [field, text] : w.sent)
        c.fields.insert(QLatin1String(field), QLatin1String(text));
    if (*w.prefix)
        c.prefix = QLatin1String(w.prefix);
    return c;
}

// A row of a credit table: the contest, the own station, the contact, and
// whether it counts, its points and the multipliers it offers
// ("kind:key").
struct CreditCase
{
    const char* what;
    rulebook::Contest contest;
    rulebook::Station own;
    Worked worked;
    bool counts;
    double points;
    std::vector<const char*> multipliers;
};

inline void PrintTo(const CreditCase& c, std::ostream* os) { *os << c.what; }

// The rules give the row's contact what the row says.
inline void expectCredit(const CreditCase& c)
{
    const rulebook::Credit got = rulebook::credit(rulesOf(c.contest, c.own), contactOf(c.worked));
    EXPECT_EQ(got.counts, c.counts);
    EXPECT_EQ(got.points, c.points);
    QStringList expected;
    for (const char* m : c.multipliers)
        expected << QLatin1String(m);
    EXPECT_EQ(offered(got), expected);
}

// A definition's name and Cabrillo identifier, and the contest whose rules
// they find (None: no rules of the rule book).
struct KnownName
{
    const char* name;
    const char* cabrillo;
    rulebook::Contest contest;
};

inline void expectFound(std::initializer_list<KnownName> known)
{
    for (const KnownName& k : known)
        EXPECT_EQ(rulebook::contestOf(QLatin1String(k.name), QLatin1String(k.cabrillo)), k.contest)
            << k.name << " / " << k.cabrillo;
}

// A definition that finds its rules, counts a station once per band, and
// whose multiplier box names its areas as the rules do ("3 oblasts + 3
// countries" for three of each).
struct KnownAreas
{
    const char* name;
    const char* cabrillo;
    rulebook::Contest contest;
    const char* areas;
};

inline void expectFoundWithAreas(std::initializer_list<KnownAreas> known)
{
    for (const KnownAreas& c : known) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rulebook::contestOf(QLatin1String(c.name), QLatin1String(c.cabrillo)), c.contest) << c.cabrillo;
        EXPECT_EQ(rulebook::dupesEachBand(c.contest), std::optional<bool>(true));
        rulebook::ScoreLine line;
        line.contest = c.contest;
        line.byKind[size_t(rulebook::Kind::Location)] = 3;
        line.byKind[size_t(rulebook::Kind::Country)] = 3;
        EXPECT_EQ(rulebook::partsOf(line).toStdString(), c.areas);
    }
}

// Whether the rules score the log of an own station of this place (a
// contest whose rules say how one side scores only).
struct ScoredSide
{
    rulebook::Contest contest;
    rulebook::Station own;
    bool scored;
};

inline void expectScoredSides(std::initializer_list<ScoredSide> sides)
{
    for (const ScoredSide& s : sides)
        EXPECT_EQ(rulebook::scoresOwnStation(s.contest, s.own), s.scored)
            << int(s.contest) << " from " << s.own.entity.toStdString();
}

} // namespace rulebooktest
