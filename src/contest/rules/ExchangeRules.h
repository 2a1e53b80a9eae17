#pragma once
// The per-contest rules that score a rescanned record from its exchange: the
// exchange multipliers (Belgian sections, NAURYZ, Commonwealth bonus, QCWA
// special station, MILLS AWARD, DDFM portable areas, K/VE/KL/KH6), the QSO
// points and phrase bonus of the record (070 CLUB ST, RSGB ROPOCO), the bonus
// stations of the state QSO parties and the grid row's point check.
//
// Every rule is a plain function over the record's fields and the shared
// texts it changes (the worked registry and the boxes' texts), so the rescan
// and the tests drive them the same way. A field without a value (a Null
// QVariant) matches no test; where such a field would have to become part of
// a token the step is simply not taken: a test that cannot be made counts as
// false.
#include <QLatin1StringView>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>

namespace exchrules {

// Belgian sections: 90 three-letter abbreviations.
extern const QLatin1StringView UBASections;
// The UK entities, framed by commas.
extern const QLatin1StringView UKPrefixList;

// The contests' own stations (contest data): bonus stations 1 to 7 of the
// state QSO parties, in the order of the bonus table, and the special
// station of the QCWA QSO party.
inline constexpr std::array<QLatin1StringView, 7> BonusStations{
    QLatin1StringView("W0QVM"), QLatin1StringView("W2QVJ"), QLatin1StringView("W0QVN"),
    QLatin1StringView("W8QVW"), QLatin1StringView("W4QVT"), QLatin1StringView("W0QVD"),
    QLatin1StringView("KH6QVH")};
inline constexpr QLatin1StringView QcwaSpecialStation{"W3QVQ"};

// Adds n to a box's text: its leading number (0 when none) plus n, written
// back as plain decimal text.
void addToBox(QString& box, double n);

// The fields of the record a rule judges.
struct Record
{
    QVariant Call, Entity, Info, Info1, Info4, Grid, Mode, PTS;
};

// The shared things the multiplier rules change.
struct Tally
{
    QString worked;     // WorkedMults
    QString totalMult;  // the total-multipliers box
    QString bonus;      // the bonus box
};

struct Env
{
    QString contestUpper;
    QString ownEntity;
    bool recalcBonus = true;
    bool kvehikl = false;
    // Counting one multiplier through the entry screen's rule (by band).
    std::function<void(Tally&)> countMult;
};

void checkToT(const Record& r, const Env& env, Tally& t);
// The own-entity look-up (when it is empty) is the caller's first step.
void checkUBA(const Record& r, const QString& prefix, const Env& env, Tally& t);
void esStuff(const Record& r, const Env& env, Tally& t);
// Whether a contest (its name in capitals) has any of the rules of checkUBA,
// esStuff, chkaa and setBonus: one without leaves every value as it is, so
// the rescan need not read its record for them.
bool checkUBAApplies(const QString& contestUpper);
bool esStuffApplies(const QString& contestUpper);
bool chkaaApplies(const QString& contestUpper);
bool setBonusApplies(const QString& contestUpper);
void ddfm(const Record& r, const QString& prefix, const Env& env, Tally& t);
// isK and isVe: the US and Canadian country tests' answers for the call.
void chkKVEx(const QVariant& call, const QString& prefix, bool isK, bool isVe, const Env& env, Tally& t);

// ---- QSO points and the phrase bonus of the record ----
struct Phrase
{
    QString target;   // PhraseTarget
    QString letters;  // PhraseLetters
};
// The 070 CLUB ST phrase (ERIN GO BRAGH) and the RSGB ROPOCO points; pts is
// the record's PTS, changed in place by the latter.
void chkaa(const QString& contestUpper, const Record& r, const QString& ownEntity, Phrase& phrase,
           QString& bonus, QVariant& pts);

// ---- Bonus stations ----
// The bonus step of the rescan: adds to the bonus box; for NEBRASKA QSO the
// bonus station's points go into the rescanned record's pts.
void setBonus(const QString& contestUpper, const Record& r, QString& bonus, QVariant& pts);

// ---- The QSO points of the contact being scored ----
// The contact's columns (QsoCols).
struct ScoredContact
{
    QString mode, call, points, col11, entity, continent;
    QString county;  // the text of column CountyColumn (when it is not 0)
    QString state;   // the text of column StateColumn (when it is above 0)
};
struct Set8Env
{
    QString contestUpper, ownContinent, ownEntity;
    double pointsOwnEntity = 0, pointsOwnContinent = 0, pointsOtherContinent = 0;
    int countyColumn = 0, stateColumn = 0;
    QString multListNames;
    QString opName;
    std::function<bool(const QString&)> isK, isVe;
    // The prefix look-up of a call: true when a prefix record was found.
    std::function<bool(const QString&)> prefixFound;
};
// The contact's new points (column 8); its own points when it is left alone.
QString set8(const ScoredContact& row, const Set8Env& env);

}  // namespace exchrules
