#pragma once
// The rescan's per-record multiplier steps that follow the member-prefix
// step: grid squares, member multipliers, continents and the band key, the
// QSO points, the record check and multiplier candidate, the new-candidate
// registration and the pass steps by station group. Each step works on one
// plain frame (the run's values and worked strings, the score boxes as text)
// and the record at hand; what lies in windows or other subsystems is
// reached through the hooks, so the rescan driver binds them and the tests
// drive the rules directly.
#include "contest/rescan/RescanPassTests.h"

#include <QString>

#include <functional>

namespace rescanpass {

// The contest settings the steps read, as loaded with the contest.
struct Settings
{
    bool gridHF = false, gridCB = false, noMult = false, eachBand = false, perMode = false;
    bool allPrefixCB = false;    // the working value (the entry look-up may clear it)
    bool allPrefixCopy = false;  // the value as loaded
    bool scscIsMult = false, scdcIsMult = false, dcIsMult = false, spIsMult = false;
    bool useVe = false, useK = false, dxPrefixCB = false, onlyContinent = false, raArea = false;
    bool wCall = false, jaCall = false, veCall = false, vkCall = false, zlCall = false;
    bool memberIsCountry = false, memberIsEntity = false, memberIsCall = false;
    bool useEntity = false;
    QString member;  // the member list
    QString dat;     // the multiplier list file name
};

// Values of one run and of the record at hand.
struct Frame
{
    QString contest;  // the contest name as typed
    Settings s;
    QString bandKey, multKey, multCandidate;
    QString memberInfoKey, memberCallKey;  // left by the member test
    bool worked = false;          // the candidate's token is in workedMults
    bool alreadyCounted = false;  // an Alabama QSO party log holds the candidate
    QString workedMults, workedKeys, workedContinents, bonusSquaresWorked, neededMults;
    QString myEntity, ownPrefix, ownCall;
    bool recalcBonus = true, countyColumnUsed = false;
    // Score boxes of the main window, as their texts.
    QString bonus, pPower, mCont, totalPoints;
    QString msg;         // the rescan's mode argument (emptied by a counted record)
    QString today;       // the date of the run, "MM-dd-yyyy"
    QString countText;   // the record count box (for the broken-record message)
};

struct Hooks
{
    // Counts one multiplier with the record's band.
    std::function<void(const QString& band)> adjMult;
    CallTest checkK, checkVe, checkVK, checkJA, checkXE, checkRA;
    // The member test: answers "Yes" for a member QSO and leaves the
    // member keys in the frame.
    std::function<QString(Frame&)> checkMem1;
    std::function<void(const QString& key, const QString& bandKey, const QString& call)> doz;
    std::function<void(const QString& call, const QString& bandKey, const QString& band)> chkKVEx;
    std::function<void(const QString& bandKey)> ddfm;
    std::function<void(const QString& bandKey, const QString& memberKey)> esStuff;
    std::function<QString(const QString& entity)> isFRACAP;
    std::function<void(const QString& band)> whatBand;
    std::function<void()> processEvents;
    // The log grid's column 8 of the current row.
    std::function<void(const QString& text)> markColumn8;
    // The broken-record stop: the driver closes the log and shows the text.
    std::function<void(const QString& message)> brokenRecord;
};

// Where a record goes after a step.
enum class Next {
    Continue,     // on with the next step
    CloseOut,     // the close-out of a valid record, then the record write
    RecordWrite,  // the record write without the close-out
    RecordTail,   // the record tail without the record write
    Stop,         // the run ends at once
};

// Score-box arithmetic: the text read as a number (0 when it does not begin
// with one), the sum written without blanks, or with the leading blank of a
// positive number.
double boxValue(const QString& text);
void addPlain(QString& box, double n);
QString strNumber(double n);

// The token of a key with the band key: "@" + bandKey + key + "^".
QString bandToken(const Frame& f, const QString& key);
QString bandToken(const QString& bandKey, const QString& key);

void gridSquares(Frame& f, const PassRecord& r, const Hooks& h);
void memberMults(Frame& f, const PassRecord& r, const Hooks& h);
void continentsAndBandKey(Frame& f, const PassRecord& r);
Next pointsStep(Frame& f, PassRecord& r, const Hooks& h);
// The parts of the points step around the valid-record gate and the QSO
// points, for a driver that keeps the gate and the points itself: the band
// totals, then the entity token of the Central American contest. (The
// call-book fill of the whole-log address fill runs beside the steps.)
void bandTotals(PassRecord& r, const Hooks& h);
Next fracapEntity(Frame& f, const PassRecord& r, const Hooks& h);
Next aaccClose(Frame& f, const PassRecord& r, const Hooks& h);
Next recordCheck(Frame& f, const PassRecord& r, const Hooks& h);
Next newCandidate(Frame& f, const PassRecord& r, const Hooks& h);
Next passSteps(Frame& f, const PassRecord& r, const Hooks& h);
// The steps from the QSO points on, in their order; what the driver does
// with the record next.
Next afterBandKey(Frame& f, PassRecord& r, const Hooks& h);
// The steps after the points step: record check, new candidate, passes.
Next afterPoints(Frame& f, const PassRecord& r, const Hooks& h);

// The pass tests with the frame's contest and own station.
PassContext passContext(const Frame& f);

QString brokenRecordMessage(const QString& countText);

}  // namespace rescanpass
