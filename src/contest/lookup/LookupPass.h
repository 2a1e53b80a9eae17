#pragma once
// One pass of the entry screen's prefix look-up, split over the files of its
// phases (LookupPass*.cpp). Only lookup::FindPre uses it.
#include "contest/lookup/LookupHost.h"
#include "contest/lookup/PrefixTable.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace lookup {

// Where a phase sends the pass.
enum class Flow {
    Next,       // on with the next phase
    Registered, // the multiplier-registered end "k"
    Scoring,    // the scoring end "g"
    Common,     // the common end "B"
    Return,     // out of the pass without its tail
};

// The error handler of a rescoring left the pass.
struct PassAborted
{
};

// The answers of one contest name's tests, by the address of the key asked
// (the keys are literals): a pass asks dozens on every keystroke, and a
// table probed by the address alone answers them without hashing a text.
class KeyAnswers
{
public:
    // 1 or 0 for a key answered, -1 for one not asked yet.
    int find(const char* key) const
    {
        for (size_t at = slotOf(key);; at = (at + 1) & (keys_.size() - 1)) {
            if (keys_[at] == key)
                return answers_[at];
            if (!keys_[at])
                return -1;
        }
    }
    void insert(const char* key, bool answer);
    // The same for a key given as a text (a contest key the definitions
    // name): kept by the text itself.
    int find(const QString& key) const
    {
        for (const auto& [text, answer] : texts_)
            if (text == key)
                return answer ? 1 : 0;
        return -1;
    }
    void insert(const QString& key, bool answer);

private:
    size_t slotOf(const char* key) const
    {
        return (reinterpret_cast<quintptr>(key) >> 3) * 0x9E3779B97F4A7C15ull >> 40 & (keys_.size() - 1);
    }
    std::vector<const char*> keys_ = std::vector<const char*>(256, nullptr);
    std::vector<signed char> answers_ = std::vector<signed char>(256, 0);
    size_t used_ = 0;
    std::vector<std::pair<QString, bool>> texts_;
};

class Pass
{
public:
    Pass(LookupHost& host, const QString& stage);
    void run();

private:
    // Phases, in their order.
    Flow prologue();
    void multiplierKey();        // F5
    Flow dupeStop();             // F6
    void prepareCall();          // F7
    Flow gridSquares();          // F8
    void callbook();             // F9
    void entityAndBonus();       // F10
    Flow countryGroups();        // F11
    void bandPoints();           // F12
    Flow vhfRules();             // F13
    Flow memberMults();          // F14
    Flow lookupCore();           // L1 - L15 with F15, F16
    void tail(Flow end);         // F20

    enum class Loop { Close, Leave, EndCommon };
    Loop foundBranch(const prefix::CountryRecord& rec);
    Loop registerFound(const prefix::CountryRecord& rec); // F15
    Loop gates(const prefix::CountryRecord& rec);         // F16 rules 1 - 6
    void closingStep(const prefix::CountryRecord& rec);
    // The look-up phases that follow the loop: the entity fallback by the
    // call's first letters, the North-American marks with the choice of the
    // multiplier scheme (LookupSchemes.cpp).
    Flow afterLookup(bool foundVe);
    Flow entityFallback();
    Flow oneLetterFallback();
    Flow northAmerica();

    // The multiplier schemes of an own station in North America, by
    // ContestType (LookupTypes.cpp): list entries, prefixes and ITU zones,
    // call areas and CQ zones, counties.
    Flow schemeDispatch();
    Flow listMultipliers();
    Flow registerListMult();
    Flow prefixZoneMults();
    Flow callAreaMults();
    Flow countyMults();
    void countryMarks(bool memberRule);
    void continentByCall();
    void portablePoints();
    QString listName(int n) const;
    void writeMultText(const QString& text);

    enum class Group { USA, Japan, Canada, Australia, NewZealand };
    enum class GroupEnd { Next, SkipToPoints, EndCommon };
    GroupEnd callAreaGroup(Group g);
    void prepareLookKeyTrimmed();
    void prepareLookKey();

    // Contest-name tests: upper-cased name contains / equals / starts with the
    // key, and the name as typed contains it.
    // A key given as a literal: a pass asks dozens of them on every
    // keystroke, and their answers stand while the contest name does.
    bool upContains(const char* key) const;
    bool upContains(const QString& key) const;
    bool upEquals(const char* key) const { return upper_ == QLatin1String(key); }
    bool upStarts(const char* key) const { return upper_.startsWith(QLatin1String(key)); }
    bool typedContains(const char* key) const;

    QString token(const QString& text) const;
    QString& col(int index);
    void showInColumn(int column, const QString& text);
    void raiseCaption(Box box);
    QString checkFD(const QString& text);
    bool yes(const QString& answer) const { return answer == QLatin1String("Yes"); }
    // A statement under the pass's error rule: skipped on error, or handed
    // to the rescoring error handler.
    void step(const std::function<void()>& statement);
    void handleError(int number, const QString& description);
    void report(const QString& what);

    LookupHost& host_;
    const QString stage_;
    QString contest_;
    QString upper_;
    // The answers of upContains for upper_ and of typedContains for
    // contest_, by the key's address.
    std::shared_ptr<KeyAnswers> upperAnswers_;
    std::shared_ptr<KeyAnswers> typedAnswers_;
    prefix::PrefixTable table_;
    // The call as the entity search keys it (callentity::searchCall).
    QString searchKey_;
    QString callArea_;
    double pointsSC_ = 0;
    bool lookKeyPrepared_ = false;
    // The last search of table Country found a record.
    bool lastSeekFound_ = false;
    // The live scoring ran in this pass: the points it gave are the contact's.
    bool scored_ = false;
    int errors_ = 0;
    // Work values of the multiplier schemes: where the exchange stands in
    // the contest's list (as an "@"-entry, or without the "@"), the list
    // entry found, and the answers of the USA and Canadian tests.
    int multPos_ = 0;
    int listPos_ = 0;
    QString listEntry_;
    QString resultK_;
    QString resultVE_;
};

// The call-area digit of a call: the last of the digits 1 to 9 and 0 found
// in it, tested in that order; "11" when it holds none.
QString StateN(const QString& call);

// Number text without a leading blank ("2", "1.5").
QString numText(double value);

} // namespace lookup
