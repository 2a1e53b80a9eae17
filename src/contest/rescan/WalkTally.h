#pragma once
// The rule book's tally of a rescan made beside the walk: while the walk
// runs the rule steps of each record on the program's thread, a thread of
// its own reads the same log through a read-only connection of its own, in
// the order of NR, places each record's call and adds it to a tally by the
// walk's rules. The walk then takes each record's result from there instead
// of placing and adding it itself, but only after it has made sure that the
// record it holds reads, part by part, as the one the thread added at that
// place: the rules read a record by those parts alone, so an equal sequence
// of parts gives an equal tally. At the first record that reads otherwise
// (written since the thread read it, read in another order, a thread that
// stopped or fell behind an error) the walk's tally is made again from the
// parts the two agreed on and the walk adds by itself from there.
#include "contest/rules/RuleBook.h"
#include "contest/rules/RuleBookScoring.h"
#include "contest/lookup/PrefixTable.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringView>
#include <QVariant>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace walktally {

// The record parts the rules read, in this order, then the fields of the
// exchange columns in force (ExchangeColumnsInForce::fieldNames).
inline constexpr int kFixedParts = 9;  // Call, Band, Entity, Cont, Mode, Prefix, user3, info2, info3
inline constexpr int kMostParts = 18;

// What one record added, as the walk uses it.
struct Added
{
    int newMultipliers = 0;
    bool dupe = false;
    double points = 0;
};

class Ahead
{
public:
    // Begins the read of the log file on a thread of its own, with the
    // walk's rules, the exchange columns in force and a copy of the walk's
    // prefix table; records is how many the walk expects (room is made for
    // them, and a few more). Nothing for a file that cannot be opened, one
    // not kept in write-ahead mode (a reader would keep the walk's writes
    // out), or columns the tally cannot take.
    static std::unique_ptr<Ahead> begin(const QString& file, const rulebook::Rules& rules,
                                        const rulebook::ExchangeColumnsInForce& columns,
                                        const prefix::PrefixTable& table, qsizetype records);
    ~Ahead();
    Ahead(const Ahead&) = delete;
    Ahead& operator=(const Ahead&) = delete;

    // The walk's next record, its parts' values where the record holds
    // them (nullptr for a field the log lacks), read as the rules read
    // them: what it adds, when the thread's record at this place reads the
    // same and the columns are the ones the thread read by. Nothing
    // otherwise: the walk then adds this record and the rest by itself.
    std::optional<Added> next(const std::vector<const QVariant*>& parts,
                              const rulebook::ExchangeColumnsInForce& columns);
    // The records taken so far.
    qsizetype taken() const { return taken_; }
    // The tally of the records taken so far, into tally (as the walk left
    // it, empty): the thread's own when it added exactly those, else made
    // again from their parts. The read ends. True when the thread's own
    // was taken.
    bool tallyInto(rulebook::Tally& tally);
    // Waits until the thread has read every record of the log, or stopped.
    // (For tests that change the log from then on.)
    void waitUntilRead();

private:
    struct Entry
    {
        QString texts;                       // the parts' texts, one after the other
        std::array<quint16, kMostParts> ends{};  // where each part's text ends
        Added added;
    };
    Ahead(const QString& file, const rulebook::Rules& rules, const rulebook::ExchangeColumnsInForce& columns,
          const prefix::PrefixTable& table, qsizetype records);
    void run();
    void stop();
    // Waits until the entry at place i is read, or the read has ended; true
    // when it is there.
    bool waitFor(qsizetype i);
    void replay(qsizetype n, rulebook::Tally& tally) const;

    const QString file_;
    const rulebook::Rules rules_;
    const rulebook::ExchangeColumnsInForce columns_;
    prefix::PrefixTable table_;
    const int parts_;
    const qsizetype room_;
    std::unique_ptr<Entry[]> entries_;
    // Twice the records read, plus one once the read has ended.
    std::atomic<qsizetype> state_{0};
    std::atomic<bool> stopped_{false};
    bool opened_ = false, openAnswered_ = false, released_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    rulebook::Tally tally_;  // the thread's, whole once the read has ended and not failed_
    bool failed_ = false;    // the thread's read did not reach the log's end
    qsizetype taken_ = 0;
    std::unique_ptr<platform::Database::OtherThreadGuard> guard_;
    std::thread thread_;
};

// Whether the last rescan took every record's tally from the thread.
bool lastWalkTookAhead();
void noteWalkTookAhead(bool taken);

// Called once the read beside a walk has begun, on the program's thread
// (empty: nothing is called). For tests that change the log from then on.
std::function<void(Ahead&)>& afterBegin();

}  // namespace walktally
