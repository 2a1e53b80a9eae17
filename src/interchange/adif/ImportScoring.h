#pragma once
// The scoring of an imported record: the one entry point both ADIF imports
// call for each record they store, after its mode, frequency and band are
// in the log's own forms and before its special pairs and its store. It
// scores by the active contest's switches into the main window's worked
// strings and score displays; without a main window it scores nothing.
#include "contest/lookup/PrefixTable.h"
#include "interchange/adif/AdifImport.h"
#include "interchange/adif/ImportScorer.h"

#include "contest/rescan/Rescan.h"
#include "contest/rules/RuleBook.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <QSet>
#include <optional>
#include <utility>
#include <vector>

class Kestrion;

namespace adifimport {

// What one import's scoring keeps from record to record: the scorer's
// hooks on the main window (made once for the run), its event turns, and
// the contacts it scored that the main window's band boxes do not count
// yet: a box lays its text out anew on every write, so the counts are shown
// every so many records, and when the import ends (the destructor).
class ScoringRun
{
public:
    ScoringRun() = default;
    ScoringRun(const ScoringRun&) = delete;
    ScoringRun& operator=(const ScoringRun&) = delete;
    ~ScoringRun();

    // A contact on the band (the band the main window counts it on).
    void add(const QString& band, bool rescanning);
    // From here on a contact is counted on the band boxes only once its
    // record is stored: the run tells how many of the contacts it scored
    // (from its first on) are stored so far. An import's rows may be stored
    // well after their records were scored, and a write that fails leaves
    // the ones after it unstored.
    void countStoredOnly() { stored_ = 0; }
    void storedSoFar(qint64 contacts) { stored_ = contacts; }
    // The run has ended: every contact that waits counts (unstored ones
    // too: a record in hand when the operator stopped the run), or, after a
    // write that failed, only the stored ones, and the others are dropped.
    void endCountingAll() { stored_.reset(); }
    void endCountingStored(qint64 contacts);
    // Shows the counts when enough contacts wait.
    void showEverySoOften();
    // Shows the counts of every contact that waits (and whose record is
    // stored, while that is asked).
    void show();
    // The scorer's hooks on this main window, its band count into the
    // waiting counts and its event turn taken when a few milliseconds have
    // passed since the import's last whole turn, its own or its window's
    // (noteEventTurn), so that ESC in the send box still ends the run at
    // once, while a long file is not held up by a turn per record.
    const importscorer::Hooks& hooksOn(Kestrion& k);
    // The contact count of the records scored next is read from the host
    // when its count is the box's (Host::countIsTheBox).
    void countFrom(Host* host) { countHost_ = host && host->countIsTheBox() ? host : nullptr; }
    // The rule book's score line after a record: the score boxes show the
    // first at once, then one every so many records and the last when the
    // run ends. From the first on, the scorer's hooks read and write the
    // texts those boxes would hold here (the line's own, as the boxes held
    // them after each record), and the multiplier total is the line's at
    // once.
    void lineChanged(const rulebook::ScoreLine& line);
    // Whether the entity is new on the band: neither the log (its contacts
    // up to the last one it held when the run first asked) nor a record of
    // the run before had it there. Notes it as worked. The first question
    // reads only the log's contacts of that entity and band (its index of
    // them), so that a run of one record (a contact logged by another
    // program) reads no more of a big log than of a small one; the run's
    // next question reads the entities on bands of the whole log once.
    bool firstOnBand(const QString& logPath, const QString& band, const QString& entity);
    // The main window's contest, its log and its send box as the boxes hold
    // them: each read again only after its box changed, since the run asks
    // for them at every record.
    const QString& contestText(Kestrion& k);
    const QString& logText(Kestrion& k);
    const QString& sendBoxText(Kestrion& k);

private:
    void showLine();
    // The entities on bands the run noted, and once read, the log's.
    QSet<QString> entitiesOnBands_;
    bool logEntitiesRead_ = false;
    // The log's last row when the run first asked: the rows after it were
    // stored since (by the run, or by another station).
    std::optional<qint64> lastLogRow_;

    // The number of contacts that may be counted now, of those the run
    // scored; nullopt: all of them.
    size_t countable() const;
    std::vector<std::pair<QString, bool>> pending_;
    qint64 counted_ = 0; // contacts counted on the band boxes
    std::optional<qint64> stored_;
    std::optional<rulebook::ScoreLine> line_;
    // A score box that waits here: its text laid out only when asked for,
    // from the line (until the scorer sets it) or from the number the
    // scorer set it to; its number read from its text once.
    struct HeldBox
    {
        std::optional<QString> text;
        std::optional<double> number;
        bool fromLine = true;
        double written = 0;
        bool blank = false;
    };
    const QString& heldText(rescan::Box b, HeldBox& held) const;
    // The number a box that does not wait here reads as: its text is read
    // from the box each time, and read as a number again only when it is
    // not the text read last.
    double shownNumber(Kestrion& k, rescan::Box b);
    std::map<rescan::Box, HeldBox> held_;
    struct ShownNumber
    {
        bool read = false;
        QString text;
        double number = 0;
    };
    std::array<ShownNumber, size_t(rescan::Box::CCount) + 1> shown_;
    size_t linesWaiting_ = 0;
    // The host whose contact count stands for the count box (nullptr: the
    // box is read).
    Host* countHost_ = nullptr;
    double countNumber(const QString& text, ShownNumber& shown);
    Kestrion* hooked_ = nullptr;
    importscorer::Hooks hooks_;
    // A box's text as last read, and whether it changed since.
    struct WatchedText
    {
        QString text;
        bool changed = true;
        // The text, read afresh by `read` when the box changed since.
        template <typename Read>
        const QString& current(Read&& read)
        {
            if (changed) {
                text = read();
                changed = false;
            }
            return text;
        }
    };
    void watchBoxes(Kestrion& k);
    QPointer<Kestrion> watchedOf_;
    WatchedText contest_, log_, sendBox_;
    // The context of the watches on the boxes (made at the first watch):
    // they end before the texts.
    std::unique_ptr<QObject> watching_;
};

struct ScoredRecord
{
    Kind kind;                     // which import: the text forms of its counters differ
    Row& row;                      // the pending row, as it will be stored
    const adif::ImportedQso& qso;  // the record's values as read
    QString digitPrefix;           // the call up to its last digit
    const prefix::PrefixTable* countries = nullptr; // the import's country table
    ScoringRun* run = nullptr;     // the run's scoring state; nullptr: hooks made and bands counted at once
    Host* host = nullptr;          // the import's host: the contact count is read from it when it is the box's
};

enum class ScoreFlow {
    Go,   // store the record
    Stop, // the scoring cannot go on: the import ends without storing it
};

ScoreFlow scoreRecord(ScoredRecord& record);

// The number a score box's text reads as (rescanpass::boxValue). A text of
// digits alone, as the contact count is written at every record, is read
// from its digits without the general conversion.
double boxNumber(const QString& text);

// The scorer's hooks on the main window: its score boxes, its country and
// member tests (a test that fails counts as no), its band count.
importscorer::Hooks mainWindowHooks(Kestrion& k);

// The call goes to the head of the main window's recent calls.
void pushRecentCall(Kestrion& k, const QString& call);
// The calls, oldest first, put at the list's head in one go.
void pushRecentCalls(Kestrion& k, const std::deque<QString>& calls);

// After an import into the open log: a contest its rule book scores (CQ WW,
// WPX, ARRL DX, CQ 160) shows the rule book's score line over the whole
// log, as the entry screen and the rescan show it. Each scored record was
// added to the log's tally as it came (the tally is built from the log
// first when it is not this log's); a tally that is not this log's is built
// afresh. Nothing for other contests.
void showRuleBookScore(Kestrion& k);
// The tally no longer answers for the log (an import that failed part way):
// the next use builds it from the log.
void forgetRuleBookTally();
// An import has just turned the whole event loop: its scoring takes no turn
// of its own for a few milliseconds (ScoringRun::hooksOn).
void noteEventTurn();
// Those milliseconds have passed since the import's last whole turn, its
// window's or its scoring's own (or it took none yet): the next whole turn
// is due. A window that drives an import turns on the same clock, so that
// the two take one turn every so often between them, not one each.
bool eventTurnDue();

} // namespace adifimport
