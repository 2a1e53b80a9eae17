#pragma once
// The rule book's contests as each family file writes them down: how a
// contest definition is known (the shipped definitions' names and the
// Cabrillo identifiers), the bands it is worked on, what makes a dupe, what
// one contact earns, and what its areas are called. The rule book reads the
// families in turn; a contest that no family lists is not scored by it.
#include "contest/rules/RuleBook.h"

#include <span>

namespace rulebook::family {

struct ContestRules
{
    Contest contest;
    // The shipped definitions' names, upper case.
    std::span<const char* const> names;
    // The contest's Cabrillo identifiers, upper case (CW, phone, digital).
    std::span<const char* const> identifiers;
    // The bands the contest is worked on ("160" ... "10"; VHF bands as the
    // log writes them): a contact on another band earns nothing.
    std::span<const char* const> bands;
    Scope scope;
    // What one contact earns before the log is looked at; the rule book
    // calls it only for a contact on one of the bands.
    Credit (*credit)(const Rules&, const Contact&);
    // The word for the Location kind's multipliers in the multiplier box's
    // caption ("sections", "prefectures"); nullptr for "states/provinces".
    const char* locationName = nullptr;
    // What one QTC row earns (Contact::qtc set) in a contest that counts
    // QTCs; nullptr for a contest that does not.
    Credit (*qtcCredit)(const Rules&, const Contact&) = nullptr;
    // The most QTC points counted with one partner station; 0 for no limit.
    double qtcLimit = 0;
    // The factor the points are multiplied by instead of the multipliers
    // (a power factor); nullptr for points x multipliers.
    double (*scoreFactor)(const Rules&) = nullptr;
    // The most multipliers the score counts; 0 for no limit.
    int multiplierLimit = 0;
    // The rules read the entry's Cabrillo answers (Rules::ownAnswers).
    bool readsAnswers = false;
    // The score is the sum over the bands of each band's points times the
    // multipliers worked on that band, not the points times the multipliers.
    bool scoresEachBand = false;
    // A log without a multiplier scores its points (times one), not 0.
    bool scoresPointsWithoutMultipliers = false;
    // The score is the points times the multipliers times the continents
    // worked.
    bool scoresTimesContinents = false;
    // The own stations whose logs the rules score, for a contest whose
    // published rules say how one side scores only; nullptr for every
    // station. A log of another station is scored by its definition.
    bool (*scoresOwnStation)(const Station& own) = nullptr;
    // Whether a station of this place sends nothing in the exchange kept in
    // the LOG field (upper case: "INFO"), by the contest's rules; nullptr
    // for a contest whose stations all send every part of its exchange.
    bool (*sendsNothingIn)(const QString& upperField, const Station& sender) = nullptr;
    // The points each multiplier adds to the score, for a contest whose
    // score is the points plus a bonus for each first contact with a
    // district or country; 0 for points times multipliers.
    double bonusPerMultiplier = 0;
    // Whether a station sends nothing in the exchange kept in the LOG field
    // when it holds this text (both upper case; "" when empty), for a
    // contest whose stations tell by that part itself whether they send it
    // (a club's members their "TRC"); nullptr where the place alone tells
    // (sendsNothingIn) or every station sends every part.
    bool (*sendsNothingWhenHolding)(const QString& upperField, const QString& upperText) = nullptr;
    // What else tells one contact with a station from another besides the
    // dupe scope, for a contest in which a mobile station is a new station
    // in each county or place it moves to: the place the contact received,
    // in capitals; nullptr where the scope alone tells.
    QString (*workedAlso)(const Contact&) = nullptr;
    // The objectives' multiplier a log meets by the contacts it counts on
    // each band and the mode families it works ("CW", "PH", "DG"), for a
    // contest whose score is its points times that multiplier and one;
    // nullptr for a contest of multipliers.
    int (*objectives)(const QHash<QString, int>& contactsByBand, const QSet<QString>& modeFamilies) = nullptr;
};

// Each family by the file that holds it; src/contest/rules/README.md says
// which file scores which contest.
//
// CQ World Wide, CQ WPX, ARRL DX and CQ 160 (RuleBook.cpp).
std::span<const ContestRules> worldWide();
// The ARRL's and the IARU's contests (RuleBookArrl.cpp).
std::span<const ContestRules> arrl();
// The CQ RTTY contests, the Japanese, the Kazakh and the African DX
// contests (RuleBookDx.cpp).
std::span<const ContestRules> dx();
// The European societies' DX contests: WAE, SP DX, OK-OM DX, UBA DX,
// Worked All Germany, Helvetia, Hungarian DX, LZ DX, ARI DX
// (RuleBookEurope.cpp).
std::span<const ContestRules> europe();
// The distance contest of the top band (RuleBookDistance.cpp).
std::span<const ContestRules> distance();
// The California QSO Party (RuleBookCaliforniaQsoParty.cpp).
std::span<const ContestRules> californiaQsoParty();
// The QSO parties of the New England states and of Ohio, and the U.S.
// Counties QSO Party (RuleBookQsoParties.cpp).
std::span<const ContestRules> qsoParties();
// The RTTY and digital-mode clubs' contests: BARTG, SARTG, JARTS, UR DX
// DIGI, SCC RTTY, UK DX RTTY, Aegean RTTY, EPC WW DX, Makrothen, DL-DX
// RTTY, OK DX RTTY (RuleBookRttyClubs.cpp).
std::span<const ContestRules> rttyClubs();
// The French, Dutch and Belgian societies' contests: REF, PACC, UBA Spring
// and ON Contest (RuleBookFranceBenelux.cpp).
std::span<const ContestRules> franceAndBenelux();
// The DX contests of Asia and Oceania: All Asian DX, Oceania DX, Holyland
// DX (RuleBookAsiaOceania.cpp).
std::span<const ContestRules> asiaAndOceania();
// The DARC's 10m-Contest and XMAS-Contest (RuleBookDarc.cpp).
std::span<const ContestRules> darc();
// South-eastern Europe's contests: YU DX, YO DX HF, TRC DX
// (RuleBookSoutheastEurope.cpp).
std::span<const ContestRules> southeastEurope();
// The RSGB's contests: Low Power, 21/28 MHz, 1.8 MHz, IOTA
// (RuleBookRsgb.cpp).
std::span<const ContestRules> rsgb();
// The CW clubs' contests: the CWops CW Open and the SKCC Weekend
// Sprintathon (RuleBookCwClubs.cpp).
std::span<const ContestRules> cwClubs();
// Latin America's contests: WWSA CW, CVA DX, Venezuelan Independence,
// Mexico RTTY (RuleBookLatinAmerica.cpp).
std::span<const ContestRules> latinAmerica();
// The Russian contests: the Russian DX Contest, the Russian 160 Meter
// Contest and the Russian RTTY WW Contest (RuleBookRussia.cpp).
std::span<const ContestRules> russia();
// The Nordic and Baltic countries' contests: the Scandinavian Activity
// Contest, NRAU-Baltic, the Baltic Contest and TOEC WW Grid
// (RuleBookNordicBaltic.cpp).
std::span<const ContestRules> nordicAndBaltic();
// The grid contests above 50 MHz: the ARRL January, June and September
// VHF and August UHF contests and CQ World Wide VHF (RuleBookVhf.cpp).
std::span<const ContestRules> vhf();
// The field days of North America: the ARRL Field Day and Winter Field Day
// (RuleBookFieldDay.cpp).
std::span<const ContestRules> fieldDays();
// The North American QSO Parties and Sprints, and the RAC Canada Day and
// Canada Winter Contests (RuleBookNorthAmerica.cpp).
std::span<const ContestRules> northAmerica();

// Every family, in the order the rule book reads them. No two contests
// share a definition's name or a Cabrillo identifier, so the order decides
// nothing (RuleBookContestListTest checks it).
inline constexpr std::span<const ContestRules> (*kFamilies[])() = {
    worldWide, arrl, dx, europe, distance, californiaQsoParty, rttyClubs, franceAndBenelux, asiaAndOceania, darc,
    southeastEurope, rsgb, cwClubs, latinAmerica, russia, nordicAndBaltic, vhf, fieldDays, northAmerica, qsoParties};

// Shared helpers of the family files.
// "<first>|<second>".
QString keyOf(QStringView first, QStringView second);
// The key with the contact's band in front ("20|DL").
QString bandKey(const Contact& c, const QString& key);
// A CQ zone as a whole number from 1 to 40 ("" when the text is none);
// an ITU zone from 1 to 90 the same way.
QString cqZoneOf(const QString& text);
QString ituZoneOf(const QString& text);
// A maritime mobile call ("/MM").
bool maritimeMobile(const QString& call);
bool sameCountry(const Station& a, const Station& b);
bool sameContinent(const Station& a, const Station& b);
// The DXCC entity of a station: its DXCC number ("#248"), else its entity
// code, upper case; an entity of the WAE list counts as the DXCC entity
// whose number it carries.
QString dxccKey(const Station& s);
// The USA and Canada with their possessions (KH0 to KH9, KL7, KP1 to KP5,
// CY9 and CY0): the stations a station elsewhere may work in the ARRL's
// VHF contests (RuleBookVhf.cpp).
bool inUsaOrCanadaOrPossessions(const Station& s);
// A contact in CW or phone.
inline bool cwOrPhoneContact(const Contact& c)
{
    const QString mode = modeFamily(c.mode);
    return mode == QLatin1String("CW") || mode == QLatin1String("PH");
}
// A contact in RTTY (the log's "RY").
inline bool rttyContact(const Contact& c)
{
    const QString mode = c.mode.trimmed().toUpper();
    return mode == QLatin1String("RY") || mode == QLatin1String("RTTY");
}
inline QString trimmedUpper(const QString& text) { return text.trimmed().toUpper(); }
// Whether the list holds the text (upper case).
inline bool listedHere(std::span<const char* const> list, const QString& upper)
{
    for (const char* item : list)
        if (upper == QLatin1String(item))
            return true;
    return false;
}
// What a contact earns in CQ WPX RTTY (RuleBookDx.cpp): the shipped CQ WPX
// definition scores its digital contacts by it.
Credit wpxRttyCredit(const Rules& r, const Contact& c);

} // namespace rulebook::family
