#pragma once
// The live scoring of the contact being entered: the rule rows of every
// contest, run one after another over QsoCols, the worked-multiplier string
// and the main window's score line, then the closing score update.
//
// A row names its contest key and how the key is matched; its rule is a small
// function over one Run. Rows are kept as tables (one file per group of
// contests) so that a contest is found and changed in one place.
#include <QString>

#include <span>

namespace livescore {

// The main window's boxes and the look-up services the rules use. The entry
// screen binds it to the real windows; tests give a small fake.
class Host
{
public:
    virtual ~Host() = default;

    // Text boxes and labels of the main window (a label's caption).
    enum class Box {
        Bonus,
        TotalMult,
        TotalScore,
        TotalPoints,
        PPower,
        PMult,
        PWM,
        NovTec,
        CQZ,
        ITUZ,
        MCont,
        CCount,
        OPName,
        AllText,
        Text2,
    };
    virtual QString box(Box b) = 0;
    virtual void setBox(Box b, const QString& text) = 0;

    // The contest box read anew (a few rows read it again mid-run).
    virtual QString contestText() = 0;

    // The country tests of a call ("Yes" answers as true).
    enum class Country { Usa, Canada, Australia, Japan, SouthAfrica, Brazil, Mexico, Russia };
    virtual bool isIn(Country c, const QString& call) = 0;

    // Counts a newly worked multiplier on the multiplier box (the entry
    // screen's AdjMult with the band given).
    virtual void adjMult(const QString& band) = 0;

    // Today's date as mm-dd-yyyy (a rule reads the year from it); the
    // program's clock unless a test gives its own.
    virtual QString today();
};

// One run of the live scoring over the contact in QsoCols.
struct Run
{
    Host& host;
    QString contest;  // the contest box as read at the start of the run
    QString upper;    // the same, upper-cased
    QString msg;      // "CALC": the closing update adds no points
    QString scope;    // the multiplier scope put between "@" and a key
    bool ended = false;

    Run(Host& h, const QString& contestName, const QString& message, const QString& multScope);

    // Substring test of the program's rules: an empty sought text is found
    // in every text that is not empty; nothing is found in an empty text.
    static bool contains(const QString& text, const QString& sought);
    // The upper-cased contest name contains / equals the key.
    bool has(const QString& key) const { return contains(upper, key); }
    bool is(const QString& key) const { return upper == key; }

    // QsoCols[8], the points text of the contact.
    static QString& points();
    void set(const QString& pointsText) { points() = pointsText; }
    // Add to / multiply the points. A points text that is not wholly a
    // number ("", "X") is left as it is.
    void add(double n);
    void multiply(double k);
    // The bonus box plus n, written without blanks.
    void addBonus(double n);

    // Tokens of the worked-multiplier string.
    QString scoped(const QString& key) const;  // "@" + scope + key + "^"
    static QString unscoped(const QString& key);  // "@" + key + "^"
    // Appends the token to WorkedMults when it is not there yet; true when
    // it was new.
    static bool enter(const QString& token);
    // Counts the multiplier once on the multiplier box (AdjMult with the
    // current band).
    void count();

    // Ends the run: no later row and no closing update.
    void end() { ended = true; }
};

// How a row's key is matched against the contest name.
enum class Match {
    Contains,  // the upper-cased name contains the key
    Equals,    // the upper-cased name equals the key
    Own,       // the rule tests the name itself (keys kept as settings, exact-case tests)
};

using Rule = void (*)(Run&);

struct Row
{
    const char* key;  // upper-case contest key (for Own: a name for the reader)
    Match match;
    Rule rule;
};

// The rule tables in the order the run takes them.
std::span<const Row> rowsWorldWideToRsgb80();        // CQ World Wide ... RSGB 80 metres
std::span<const Row> rowsEaRttyToCommonwealth();     // EA RTTY ... RSGB Commonwealth
std::span<const Row> rowsNogaToLowPowerSpring();     // NOGA ... LOW POWER SPRING
std::span<const Row> rowsRopocoToRussian160();       // RSGB ROPOCO ... RUSSIAN 160
std::span<const Row> rowsStatePartiesToAgcw();       // state QSO parties, TRC DX ... AGCW QRP, by row number

// Runs one table's matching rows until the run ends.
void runRows(Run& run, std::span<const Row> rows);

// The whole live scoring of the contact: entry steps, every table, the
// closing score update.
void calcIt(Host& host, const QString& msg, const QString& scope);

// ---- The live run's entry steps and closing update ----
// The closing score update after the last row: the zero-point restore, the
// multiplier count and the score line.
void closingUpdate(Run& run);

}  // namespace livescore
