#pragma once
// The rescan's per-record rule steps that run before the grid-square step:
// the early rules of a record, the prefix, entity and bonus-station tokens,
// the state and section tokens, the first-W marks and zones, the first
// countries and country letters, the call-area and prefix-area multipliers
// and the member-prefix multipliers. They read the record at hand and the
// active contest's settings, change the program-wide worked strings
// (WorkedMults, WorkedPrefixes, WorkedEntities, WorkedCQZones,
// FirstCountryMults, FirstLetters, WorkedNPrefixes) and reach the score boxes
// and the other windows' rules through the hooks, so tests drive them with
// plain records.
#include "contest/rescan/Rescan.h"
#include "contest/rescan/RescanPassTests.h"

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <functional>
#include <unordered_set>
#include <vector>

namespace rescanrules {

using rescanpass::Field;

// The LOG fields of the record at hand that the rule steps read.
struct Record : rescanpass::PassRecord
{
    Field user2, info1, info4, hisRst;
};

struct Hooks
{
    // The score boxes of the main window, as text.
    std::function<QString(rescan::Box)> box;
    std::function<void(rescan::Box, const QString&)> setBox;
    // Counts one multiplier with the record's band.
    std::function<void(const QString& band)> adjMult;
    rescanpass::CallTest checkK, checkVe, checkJA, checkVK;
    // The call's prefix up to its last digit that is followed by more.
    std::function<QString(const QString& call)> prefixOf;
    std::function<QString(const QString& entity)> isFRACAP;
    std::function<void(const QString& bandKey)> checkUBA;
    std::function<void()> checkToT;
    // The first-contact country letters of the main window.
    std::function<void()> firstFF;
    // The member test of the record: "Yes" for a member; it leaves the key
    // of a match made on the prefix in MemberValue1.
    std::function<QString()> checkMem1;
    std::function<void(const QString& call, const QString& bandKey, const QString& band)> chkKVEx;
    // Gives the record no points (its own edit and update).
    std::function<void()> zeroPoints;
};

// The "@...^" tokens a worked string holds, for a question asked of a
// long string at every record: whether it holds a token, answered as
// QString::contains answers it, without a search of the whole string for
// each token it does not hold. The string may be changed by others between
// two questions: a string that grew at its end has its new text read, any
// other change is read afresh.
class WorkedTokens
{
public:
    bool has(const QString& text, const QString& token);
    // has(text, "@" + bandKey + key + "^"), without making the token.
    bool hasKey(const QString& text, const QString& bandKey, const QString& key);
    // text += token, the token read at once.
    void append(QString& text, const QString& token);

private:
    void follow(const QString& text);
    void readFrom(qsizetype from);
    // The text as last read, held: while it shares its data with the
    // string asked about, the string is unchanged.
    QString read_;
    // The text between each '@' and the first '^' after it, asked for by a
    // view of the token's letters: a question makes no copy of them.
    struct InnerHash
    {
        using is_transparent = void;
        size_t operator()(QStringView v) const noexcept { return qHash(v); }
    };
    struct InnerEqual
    {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
    };
    std::unordered_set<QString, InnerHash, InnerEqual> inner_;
    // The first '@' without a '^' after it yet (-1 for none): the text
    // from there on is read again as it grows.
    qsizetype open_ = -1;
    // The inner text of the token hasKey was last asked about, written
    // where the last one was written.
    std::vector<char16_t> asked_;
};

// The early rules; Flow::Tail when the record goes straight to the tail.
rescan::Flow earlyRules(rescan::Frame& f, const Record& r, const Hooks& h);
void prefixEntityTokens(rescan::Frame& f, const Record& r, const Hooks& h);
void stateSection(rescan::Frame& f, Record& r, const Hooks& h);
void firstWZones(rescan::Frame& f, const Record& r, const Hooks& h);
void firstCountries(rescan::Frame& f, const Record& r, const Hooks& h);
void callAreas(rescan::Frame& f, const Record& r, const Hooks& h);
void prefixAreas(rescan::Frame& f, const Record& r, const Hooks& h);
void memberPrefixes(rescan::Frame& f, const Record& r, const Hooks& h);

// The area key of a call: the suffix and the call's area digit
// (callentity::areaDigit: "K1ZW/4" is of the 4th area); empty when the call
// has no digit.
QString areaKey(const QString& suffix, const QString& call);

}  // namespace rescanrules

// ---- First-contact letters of the rescan's own record ------------------------
namespace rescanrules {

// The country tests the first-contact rule asks ("Yes" or "No").
struct FirstContactTests
{
    rescanpass::CallTest checkK, checkVe, checkVK, checkTA, checkJA;
};

// Records the country-group letter of the call in letters (each letter at
// most once): W for the USA and V for Canada unless their call areas count
// on their own; in CLUB PSKFEST Z and H for a record whose Prefix names
// Alaska or Hawaii, otherwise X, Z and J for Australia, a TK call and
// Japan. Gives the letter count for the extra-multiplier box, or nothing
// when the box is to be left as it is (CLUB PSKFEST).
std::optional<QString> firstContactLetters(const QString& contestName, const QString& call,
                                           const rescanpass::Field& prefix, const FirstContactTests& tests,
                                           QString& letters);

}  // namespace rescanrules
