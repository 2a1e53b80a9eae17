#pragma once
// The contests the program scores by their published rules through one rule
// of its own: CQ World Wide DX, CQ WPX, the ARRL International DX contest
// (both sides: the stations in the USA and Canada, and the rest of the
// world) and the CQ 160 Meter contest. A contact's points and multipliers
// follow from the own station and the contact alone; a Tally adds the
// contacts of a log one by one. The entry screen, the rescan of the log,
// "Recalculate all Points", the import and the summary sheet all score
// these contests through it, so that they agree.
//
// Countries are the entities of the prefix table (the DXCC list with the
// WAE additions of cty.dat); the USA and Canada are its entities "K" and
// "VE" (Alaska, Hawaii and the Canadian islands CY9 and CY0 are entities of
// their own). The ARRL DX contest counts DXCC entities only: an entity of
// the WAE list counts as the DXCC entity whose number it carries.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace rulebook {

enum class Contest {
    None,
    CqWorldWide,
    CqWpx,
    ArrlDx,
    Cq160,
    // The contests scored by the files of their sponsors' families
    // (RuleBookFamilies.h): each is found by contestOf only once its rules
    // are written there. src/contest/rules/README.md says which file scores
    // which contest.
    IaruHf,
    ArrlSweepstakes,
    Arrl10,
    Arrl160,
    ArrlRttyRoundup,
    CqWwRtty,
    CqWpxRtty,
    Wae,
    Jidx,
    SpDx,
    OkOmDx,
    UbaDx,
    RsgbIota,
    StewPerry,
    CaliforniaQsoParty,
    UnDx,
    Wag,
    Helvetia,
    AfricaAllMode,
    HungarianDx,
    LzDx,
    AriDx,
    BartgHfRtty,
    SartgWwRtty,
    JartsWwRtty,
    RacCanada,
    UkrainianDxDigi,
    Ref,
    OceaniaDx,
    Pacc,
    HolylandDx,
    YoDx,
    RussianRttyWw,
    ArrlJanuaryVhf,
    YuDx,
    Darc10m,
    DarcXmas,
    Russian160,
    OkDxRtty,
    MexicoRtty,
    ToecGrid,
    VenezuelanIndependence,
    Baltic,
    UbaSpring,
    OnContest,
    RsgbLowPower,
    AllAsianDx,
    EpcWwDx,
    Makrothen,
    DlDxRtty,
    CwOpen,
    Rsgb2128,
    Rsgb160,
    NrauBaltic,
    SkccSprintathon,
    SccRtty,
    AegeanRtty,
    UkDxRtty,
    WwsaCw,
    CvaDx,
    TrcDx,
    RussianDx,
    ScandinavianActivity,
    ArrlJuneVhf,
    ArrlSeptemberVhf,
    ArrlAugustUhf,
    CqWwVhf,
    ArrlFieldDay,
    WinterFieldDay,
    NaqpCw,
    NaqpSsb,
    NaqpRtty,
    NaSprintCw,
    NaSprintSsb,
    NewEnglandQsoParty,
    OhioQsoParty,
    UsCountiesQsoParty,
};

// The contest whose rules score a contest definition: by the contest's
// Cabrillo identifier when the definition names one ("CQ-WW-CW",
// "CQ-WPX-SSB", "ARRL-DX-CW", "CQ-160-SSB"; a copy of a shipped definition
// renamed by the operator keeps it), else by the shipped definition's name
// (any letter case). None for a contest the rule book does not score, among
// them the RTTY contests of the same sponsors, whose rules differ.
Contest contestOf(const QString& contestName, const QString& cabrilloName = QString());

// A station as the rules place it.
struct Station
{
    QString entity;    // entity code of the prefix table ("K", "DL", "KH6")
    QString continent; // "NA", "EU", "AS", "AF", "SA", "OC"
    QString dxcc = {}; // the DXCC entity number ("248"); empty when not known
    // The zones of the prefix table's record (the entity's, or the call's
    // own where the table lists it); empty when not known.
    QString cqZone = {};
    QString ituZone = {};
};

bool inUsa(const Station& s);
bool inCanada(const Station& s);

// One contact as the rules read it.
struct Contact
{
    QString call;
    QString band;     // "160", "80", "40", "20", "15", "10"
    Station station;  // where the worked station is
    QString zone;     // the CQ zone received (CQ World Wide)
    QString location; // the state or province received (CQ 160, ARRL DX)
    QString prefix;   // the call's WPX prefix (CQ WPX)
    QString mode = {}; // the log's mode ("CW", "PH", "RY", "FT8" ...)
    // Every exchange field of the contact, by the LOG field that keeps it
    // (upper case: "COUNT", "INFO", "INFO1", "PREFIX", "ZONE", "CQZONE",
    // "GRID" ...), as received: trimmed, as typed or stored.
    QHash<QString, QString> fields = {};
    // A row of a QTC series the own station sent or received (the log marks
    // it "SQTC" or "RQTC"): no contact, but worth QTC points in a contest
    // that counts them. Its call is the station the QTCs went to or came
    // from, its station where that station is.
    enum class Qtc { None, Sent, Received };
    Qtc qtc = Qtc::None;
    // Of a QTC row, the contact it reports: the call and the serial number
    // that station gave.
    QString qtcCall = {}, qtcSerial = {};
    // The received text of a field; empty when the contest keeps none there.
    QString field(const char* upperName) const { return fields.value(QLatin1String(upperName)); }
};

// The family of a log mode the contests tell apart: "CW", "PH" for phone
// (SSB, FM, AM), "DG" for every digital mode; "" for none.
QString modeFamily(const QString& logMode);
// The mode of a contact as Scope::CallBandDigitalMode counts it: its
// family, and for a digital mode the log's mode itself, upper case ("RTTY"
// read as "RY").
QString digitalModeKey(const QString& logMode);

// The multipliers a contest counts, each kind in a box of its own.
enum class Kind { Country, Zone, Prefix, Location, ItuZone, Society, Island };
constexpr int KindCount = 7;

struct Multiplier
{
    Kind kind;
    QString key; // with its band where the contest counts it per band
    // What the multiplier counts for in the score: 1, or more where the
    // contest weighs multipliers by band.
    int weight = 1;
};

// What the rules give one contact, before the log is looked at.
struct Credit
{
    bool counts = false; // false: the rules give the contact nothing at all
    double points = 0;
    // Each counts once in the log; a contact gives a few at most, kept
    // in place without an allocation of their own.
    QVarLengthArray<Multiplier, 4> multipliers;
};

// The rules of one contest for one own station. A contact outside the
// contest's bands (160 m for CQ 160; 160, 80, 40, 20, 15 and 10 m for the
// others) earns nothing.
struct Rules
{
    Contest contest = Contest::None;
    Station own;
    // What a tally of these rules belongs to (the log, the contest and the
    // own call): a tally of another key must be built afresh.
    QString key;
    // What the own station sends that the rules read: its ITU and CQ zones,
    // its state, province or section, its county and its locator, as the
    // station settings and the contest's set-up give them (trimmed, upper
    // case).
    QString ownItuZone = {}, ownCqZone = {}, ownLocation = {}, ownCounty = {}, ownGrid = {};
    // The own call (trimmed, upper case), for the rules that score by its
    // call area.
    QString ownCall = {};
    // The contest's Cabrillo answers by tag ("CATEGORY-POWER", "SENT10":
    // the exchange sent in entry column 10), for a contest whose rules read
    // what the entry is (readsAnswers); empty for the others.
    QHash<QString, QString> ownAnswers = {};
};

// What makes two contacts with one station the same contact (a dupe):
// the call alone, the call on a band, the call in a mode family, or the
// call on a band in a mode family; or the call on a band in a mode family
// with the digital modes told apart by the log's mode (RTTY, "RY" or
// "RTTY", and PSK63 are two modes).
enum class Scope { Call, CallBand, CallMode, CallBandMode, CallBandDigitalMode };
Scope dupeScope(Contest c);
// Whether the contest counts a station once on each band (true) or once in
// the whole contest (false), for the entry screen's dupe rule; nullopt for
// a contest the rule book does not score and for one of a single band,
// which keeps its definition's rule.
std::optional<bool> dupesEachBand(Contest c);

// False when the rule book does not score the contest.
bool applies(const Rules& r);
// Whether the rule book scores a log of this own station in the contest:
// false for the side of a contest whose published rules score the other
// side only (the Dutch stations in the PACC, the Israeli ones in the
// Holyland DX Contest), whose logs their definitions score; true for every
// station of the other contests the rule book scores.
bool scoresOwnStation(Contest c, const Station& own);

// The bands the contest is worked on, as the log writes them ("160" ...
// "10"), in the rules' order; none for a contest the rule book does not
// score.
QStringList contestBands(Contest c);

// Whether the contest's credit reads a contact's WPX prefix (CQ WPX and
// WPX RTTY, OK-OM DX, UBA DX, Oceania DX and the DARC's XMAS-Contest): a
// contact of another contest may leave
// Contact::prefix empty.
bool readsPrefix(Contest c);
// Whether the contest's credit reads a contact's mode or exchange fields
// (Contact::mode, Contact::fields): every contest the rule book scores reads
// the mode (scoresMode; CQ WPX's digital contacts are scored as CQ WPX
// RTTY); a contact of no contest may leave them empty.
bool readsFields(Contest c);
// Whether the contest scores a contact in this log mode. A contest whose
// every Cabrillo identifier names its mode (CQ-WW-CW, CQ-WW-SSB) scores
// those mode families only: CW, phone (SSB), digital (RTTY, DIGI); one with
// an identifier of no mode (IARU-HF, ARRL-10) scores every mode, as does CQ
// WPX, whose digital contacts its rules score as CQ WPX RTTY. A contact of
// no mode is scored. A contact in a mode not scored earns nothing.
bool scoresMode(Contest c, const QString& logMode);
// The state whose counties a QSO party counts ("CA" for the California QSO
// Party): its stations send their county, the others their state or
// province; "" for every other contest.
QString homeStateOf(Contest c);

// Whether the contest counts the QTC rows of a log (the WAE contest): a
// stored record is then read with its Prefix and user3 fields, which tell
// a QTC row and its partner.
bool readsQtcs(Contest c);
// Whether the contest's rules read the entry's Cabrillo answers
// (Rules::ownAnswers).
bool readsAnswers(Contest c);

// Whether the contest's rules have a station of this place send nothing in
// the exchange kept in this LOG field (any letter case): a station outside
// Germany sends no DOK in the DARC 10m-Contest. Such a field left empty is
// the station's whole exchange, no part of it missing. False for a field
// every station sends and for a contest the rule book does not score. held
// is the text the field holds ("" for an empty one), for a contest whose
// stations tell by that part itself whether they send it.
bool sendsNothingIn(Contest c, const QString& field, const Station& sender, const QString& held = {});

// A multiplier of the states and provinces the two contests count: the 48
// contiguous states, DC and the 13 Canadian provinces and territories, by
// their abbreviations (any letter case, blanks ignored). Alaska and Hawaii
// are not among them: they count as countries of their own.
bool isStateOrProvince(const QString& abbreviation);

// The side of the ARRL DX contest the own station is on: true for a
// station in the USA or Canada.
bool inUsaOrCanada(const Station& s);

Credit credit(const Rules& r, const Contact& c);

// A log's running score: each call once per band, each multiplier once.
class Tally
{
public:
    // What one more contact adds.
    struct Added
    {
        bool dupe = false; // the call was worked on this band already
        double points = 0;
        std::array<int, KindCount> multipliers{}; // new ones, by kind
        std::array<int, KindCount> weights{};     // what they add to the score, by kind
        bool newContinent = false;
        // The band the contact's points and multipliers are counted on, in a
        // contest whose score is the sum of its bands' scores; empty in the
        // others.
        QString band = {};
        // What the contact adds to the objectives' multiplier, in a contest
        // whose points are multiplied by the objectives the log meets (the
        // contact that makes the third on a sixth band); 0 in the others.
        int objectives = 0;
        int newMultipliers() const;
    };

    // Empties the tally; its key too.
    void clear();
    // Room for the contacts of a log of this many records, made before a
    // whole-log count adds them, so that the worked stations are not laid
    // out anew again and again as they grow. Changes nothing it counts.
    void reserve(qsizetype records) { packedWorked_.reserve(records); }
    // The Rules::key of the log the tally holds; empty while it holds none
    // in full.
    QString key;
    // What the contact would add, the tally unchanged.
    Added preview(const Rules& r, const Contact& c) const;
    // Whether the contact's station was worked already as the contest's
    // dupe scope counts it: a dupe adds nothing.
    // A contact on a band the contest is not worked on is no contact of the
    // contest: it leaves the station to be worked on the contest's bands,
    // and is a dupe only of another such contact.
    bool isDupe(const Rules& r, const Contact& c) const;
    // Whether a contact on the contest's bands was added with the key
    // workedKeyOf gives.
    bool isWorked(const QString& worked) const;
    // Adds the contact.
    Added add(const Rules& r, const Contact& c);
    // The same with workedKeyOf(r, c) at hand, for a scoring that asked
    // isWorked first.
    Added add(const Rules& r, const Contact& c, const QString& worked);
    // What the tally knows a contact by: its call, with its band and mode
    // family where the contest's dupe scope counts them.
    static QString workedKeyOf(const Rules& r, const Contact& c);

    double points() const { return points_; }
    // The QTC points among them.
    double qtcPoints() const { return qtcPoints_; }
    // What the score is the points times, for a contest whose score is not
    // points x multipliers (the own station's power factor); 0 for the
    // others.
    double factor() const { return factor_; }
    // The score of a contest whose score is the sum over its bands of each
    // band's points times the band's multipliers, with one contact's
    // preview added when given; 0 for the other contests.
    double sumOfBandScores(const Added* pending = nullptr) const;
    // The multipliers of a kind, each counted by its weight.
    int multipliers(Kind k) const { return weights_[static_cast<size_t>(k)]; }
    int multipliers() const;
    int continents() const { return static_cast<int>(continents_.size()); }
    // The stations worked, those worked off the contest's bands apart.
    int contacts() const
    {
        return static_cast<int>(worked_.size() + packedWorked_.size() + offBand_.size() + packedOffBand_.size());
    }
    // The contest of the contacts added: it names the multipliers' kinds.
    Contest contest() const { return contest_; }
    // The objectives' multiplier the log meets, in a contest that scores by
    // objectives; 0 in the others.
    int objectives() const { return objectives_; }

private:
    // The worked keys: those that pack into one number (nearly all: a
    // call of up to about nine characters with its band) as that number,
    // which a set compares without reading a string; the others as text.
    // A key is always kept the same way, so it is in one set or neither.
    QSet<quint64> packedWorked_;
    QSet<QString> worked_;
    // The same of the contacts on bands the contest is not worked on.
    QSet<quint64> packedOffBand_;
    QSet<QString> offBand_;
    std::array<QSet<QString>, KindCount> mults_;
    std::array<int, KindCount> weights_{};
    QSet<QString> continents_;
    double points_ = 0;
    Contest contest_ = Contest::None;
    // The QTC points counted with each partner, and their sum.
    QHash<QString, double> qtcs_;
    double qtcPoints_ = 0;
    // In a contest that counts QTCs, the contacts that counted and are not
    // reported yet, by call: the serial numbers they gave ("" where the
    // log keeps none). A sent QTC reports one of them, once.
    QHash<QString, QStringList> reportable_;
    // The lines of the QTC series received, by sender, call and serial: a
    // line is counted once.
    QSet<QString> received_;
    // The contact a sent QTC reports, if it is one still to report: its
    // call and the place of its serial in reportable_; empty call for none.
    std::pair<QString, qsizetype> reportedContact(const Contact& c) const;
    double factor_ = 0;
    // The points and the weighed multipliers of each band, in a contest that
    // scores each band apart.
    struct BandSum
    {
        double points = 0;
        int multipliers = 0;
    };
    QHash<QString, BandSum> bands_;
    // The contacts counted on each band and the mode families worked, in a
    // contest that scores by the objectives a log meets, and what they meet.
    QHash<QString, int> bandContacts_;
    QSet<QString> modeFamilies_;
    int objectives_ = 0;
    Added qtcAdded(const Rules& r, const Contact& c) const;
    // add with the worked key as its number (packed), else as its text.
    Added addWorked(const Rules& r, const Contact& c, const quint64* packed, const QString* worked);
};

// The score line the main window shows: points x multipliers = score (at
// most as many multipliers as the contest counts), or points x the own
// station's factor.
struct ScoreLine
{
    double points = 0;
    int multipliers = 0; // every kind, zones too (the multiplier box)
    int zones = 0;       // the CQ zones among them (the CQ zone box)
    int ituZones = 0;    // the ITU zones among them (the ITU zone box)
    int continents = 0;  // the continent box
    double score = 0;
    std::array<int, KindCount> byKind{}; // the multipliers by kind
    Contest contest = Contest::None;     // whose kinds they are
    // A contest scored as points x a factor of the own station: the factor
    // (the score is points x factor); 0 for points x multipliers.
    double factor = 0;
    // A contest scored as the points plus a bonus for each multiplier: the
    // bonus points (the bonus box); 0 for the others.
    double bonus = 0;
    // A contest scored as the points times the objectives' multiplier and
    // one: that multiplier (the multipliers are it and one); 0 for the
    // others.
    int objectives = 0;
};
// The line of a tally, with one contact's preview added when given.
ScoreLine lineOf(const Tally& t, const Tally::Added* pending = nullptr);

// What the multipliers of a line are, kind by kind, for the multiplier
// box's caption: "17 zones + 19 countries", "29 prefixes",
// "7 states/provinces + 18 countries", "12 sections"; "" when the line has
// none. The areas a contest counts are named as the contest names them.
QString partsOf(const ScoreLine& line);

} // namespace rulebook
