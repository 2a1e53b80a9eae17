#pragma once
// The whole-log rescan: walks every record of table LOG in the order of
// index NR with the active contest's rules, writes each record back, keeps
// the score boxes as it goes and computes the score at the end. The walk is
// one function over a host (the main window, or a fake in tests) that gives
// the log, the score boxes and the rule steps; the contest settings are read
// from the program-wide contest state.
#include "contest/rules/RuleBook.h"

#include <QString>

#include <functional>
#include <memory>

namespace platform {
class Recordset;
}

namespace rescan {

// The multiplier total a score starts from before its first contact: 1
// (a contest whose contacts count no multiplier scores its points), 0 for
// the contests that count every multiplier from the first.
double multiplierTotalAtStart(const QString& contestName);

// The read-only argument: rescans without writing a record.
inline constexpr const char* kReadOnly = "READONLY";

// The main window's score boxes, by their roles.
enum class Box {
    TotalPoints,
    PPower,
    PMult,
    PWM,
    TotalMult,
    Bonus,
    TotalScore,
    MCont,
    NovTec,
    CQZ,
    ITUZ,
    CCount,
};

// What a rule step asks the walk to do with the current record next.
enum class Flow {
    Go,       // on to the next step
    Write,    // write the record back, then the tail
    Tail,     // straight to the tail, without the driver's write
    Stop,     // a broken record: the run ends at once
};

// The groups of rule steps, in the order the walk runs them for a record.
enum class Steps {
    Early,            // early rules of a record (before the bonus points)
    PrefixEntity,     // prefix, entity and bonus-station tokens
    StateSection,     // state and section tokens
    FirstWZones,      // first-W marks and zone tokens
    CountriesToMembers,  // first countries .. member-prefix multipliers
    GridToPoints,     // grid squares .. call-book fill and band totals
    CheckToPasses,    // multiplier candidate, new multipliers, pass steps
};

// What the rule steps keep from one group of steps to the next.
struct RuleData;

// The per-record values the rule steps share.
struct Frame
{
    QString contestName;
    bool readOnly = false;
    double lastNR = 0;
    double recCount = 0;
    QString bandKey;
    QString multKey;
    QString today;  // the date of the run, "MM-dd-yyyy"
    // The number of the record at hand as "Total Contacts" shows it. The
    // walk keeps it here and writes the box once per group of records and
    // when the walk ends, not once per record: a line edit lays its text
    // out anew on every write.
    QString countText;
    QString* msg = nullptr;
    std::shared_ptr<RuleData> rules;
    // The multipliers the record adds by the rule book; -1 when the rule
    // book does not score the contest.
    int ruleBookGain = -1;
};

class Host
{
public:
    virtual ~Host() = default;
    virtual QString contestName() = 0;
    virtual QString box(Box which) = 0;
    virtual void setBox(Box which, const QString& text) = 0;
    virtual void clearContTotals() = 0;
    // The send box, where the entry screen writes "ESC".
    virtual QString sendBox() = 0;
    virtual void setSendBox(const QString& text) = 0;
    virtual void clearScreen() = 0;
    virtual void loadContestSetup() = 0;
    virtual void showLogTab() = 0;
    // Caption of a log-grid column (10 to 12).
    virtual QString gridCaption(int column) = 0;
    virtual void showGrid(bool shown) = 0;
    virtual void showLoading(bool shown) = 0;
    // Opens table LOG of the log named in the log box (errors are thrown),
    // and binds or unbinds the rescan's data control.
    virtual std::shared_ptr<platform::Recordset> openLog(bool readOnly) = 0;
    // The file of the log openLog opened, for a reader of its own beside
    // the walk; empty for none (a server log).
    virtual QString logFile() { return {}; }
    virtual void bind(std::shared_ptr<platform::Recordset> rs) = 0;
    // The records' writes go into the log in groups: beginWrites opens a
    // group on the opened log (false when none can be opened: each write
    // then stands alone), commitWrites stores it and tells why it could not
    // (empty when stored, or when no group is open).
    virtual bool beginWrites() { return false; }
    virtual QString commitWrites() { return {}; }
    // The previous-contacts list.
    virtual int lastContCount() = 0;
    virtual QString lastContItem(int index) = 0;
    virtual void addLastCont(const QString& text) = 0;
    virtual void setLastContItem(int index, const QString& text) = 0;
    virtual void setLastContText(const QString& text) = 0;
    // Operations of the scoring rules.
    virtual void chkaa() = 0;
    virtual void setBonus() = 0;
    virtual void editR() = 0;
    virtual void upmult() = 0;
    // upmult for a record the walk writes: write() stores the record, and
    // the multiplier mark goes into the log with that one write where it can.
    virtual void upmultWith(const std::function<bool()>& write)
    {
        write();
        upmult();
    }
    virtual QString checkK(const QString& call) = 0;
    virtual QString checkVe(const QString& call) = 0;
    virtual void getPre(const QString& call) = 0;
    virtual Flow steps(Steps group, Frame& frame) = 0;
    virtual void refreshLogView() = 0;
    virtual void processEvents() = 0;
    virtual void message(const QString& text) = 0;
    // The whole-log address fill: the call-book's data, entity, prefix and
    // zones of the current record's call into the record.
    virtual void callbookFill(const QString& call) { (void)call; }
    // The rules of the active contest when the rule book scores it (then
    // the run's score line is the rule book's), contest None otherwise.
    virtual rulebook::Rules ruleBook() { return {}; }
    // Shows the rule book's score line of the whole log: by default in the
    // score boxes, as setBox writes them.
    virtual void showRuleBookLine(const rulebook::ScoreLine& line);
};

// The fields of LOG that the walk and its rule steps read from every
// record: the fixed ones, the contest's exchange columns and the fields the
// rule book scores by. The walk's recordset reads a record with these
// alone; any other field is still there, read from the file when asked for.
QStringList walkFields();

// Runs a rescan. msg selects the mode: "READONLY", "DBONLY", "REFRESH", or
// anything else for a full rescan that writes every record; it is emptied
// as the rescan counts records and at its normal end. Every exit (normal,
// ESC, error, broken record) leaves RescanRunning off, the log grid shown,
// the progress label hidden and the data control unbound; every record that
// could not be written is reported. A call made while a run is under way
// (from a window event the run lets through) does nothing.
void run(Host& host, QString& msg);

// The box text of a number: a leading blank before a non-negative number.
QString boxText(double value);

// A field's value as Val reads its text, and whether its text reads as
// false (a number 0, or a text other than "True" that reads as 0). A
// number or a yes/no field is taken as it is held, without making its
// text and reading it back.
double fieldNumber(const QVariant& value);
bool fieldIsFalse(const QVariant& value);

}  // namespace rescan
