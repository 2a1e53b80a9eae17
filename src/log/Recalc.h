#pragma once
// "Recalculate all Points": every contact of the log is scored again on its
// record, the way the entry screen scores a contact typed on it, and the
// record gets what the scoring works out (points, dupe mark, the look-up's
// entity, prefix, continent and zones, the exchange as the scoring leaves
// it). The pass works on the records alone: the contact the operator is
// entering stays as it is. QTC rows are no contacts and stay as they are.
// The pass is a plain function over a host that stands for the scoring;
// records with an empty exchange value are listed in REDOPOINTS.ERR.
#include "log/RecordStore.h"

#include <QString>
#include <QVariant>

#include <array>

namespace recalc {

// The error file of the pass, in the program folder.
constexpr const char* ErrorFile = "REDOPOINTS.ERR";

// What a record's mode asks of the keyer routes before its call is entered.
struct ModeChoice
{
    enum class Route { Unchanged, Digital, Cw, Phone };
    Route route = Route::Unchanged;
    QString rigMode; // the rig window's mode caption; empty when unchanged
};
// By the first two characters of the trimmed mode (FT4 and FT8 by three):
// PS and RY digital (USB and LSB), CW, SS and PH and FT4/FT8 phone on USB.
ModeChoice modeChoiceOf(const QString& mode);

// The exchange columns of the entry screen in the order they are filled.
constexpr std::array<int, 4> ExchangeColumns{7, 10, 11, 12};

// One contact as the pass reads it; exchange values by column order.
struct Record
{
    QString nr;          // NR as text, trimmed
    QVariant address;    // Null kept
    QString freq, mode, band, call, hisRst, myRst, date, time;
    QString prefix;      // the prefix the record keeps
    std::array<QVariant, 4> exchange;
};

// The scoring the pass drives.
class Host
{
public:
    virtual ~Host() = default;
    // The send box holds exactly "ESC": the operator asked to stop.
    virtual bool stopRequested() = 0;
    virtual bool columnVisible(int column) = 0;
    // Whether the record's station sends nothing in the exchange column by
    // the contest's rules (a station outside Germany sends no DOK in the
    // DARC 10m-Contest): the column left empty is then no error.
    virtual bool sendsNothingIn(int column, const Record& record)
    {
        (void)column;
        (void)record;
        return false;
    }
    // Before and after a group of records, with no events between: the
    // operator's contact on the entry screen is put aside and back.
    virtual void beginGroup() {}
    virtual void endGroup() {}
    // The record scored as a contact typed on the entry screen: the fields
    // to write into it.
    virtual logstore::FieldWrites score(const Record& record) = 0;
    // Between groups: the operator's events run.
    virtual void processEvents() = 0;
};

struct Result
{
    int rescored = 0;   // contacts scored and written
    int qtcRows = 0;    // QTC rows passed over
    double qtcPoints = 0; // their points (of the rows not marked invalid)
    bool stopped = false;
};

// Scores the log's contacts in the order of NR until the end or a stop
// request. RedoErrorList and RedoErrorCount are reset first; a contact with
// a Null or empty value in a shown exchange column gets one line in the
// error file (the first of the pass replaces the file) and keeps what it
// holds, unless its station sends nothing there (Host::sendsNothingIn). The records are written in groups, each in one transaction, with
// the events let through between groups only. RecalcNR names the record at
// hand. Database errors are raised; the groups written before stay.
Result run(const QString& logPath, const std::array<QString, 4>& exchangeFields, Host& host);

// The closing question about the error file for a count above 0.
QString errorQuestion(int count);

// The mark of a re-score under way: the file RESCORE.RUN in the program
// folder names the log whose records are being rewritten. The pass's
// command writes it as it starts and removes it once the pass has run to the
// end of the log; one left behind is a re-score that the operator stopped,
// or that the end of the program (a power cut, a kill) or an error broke
// off, leaving the records rewritten in part. The next start runs it to its
// end.
inline constexpr const char* MarkFile = "RESCORE.RUN";
// False when it cannot be written (the pass goes on without it).
bool writeMark(const QString& logPath);
void removeMark();
// The log a re-score left unfinished, or "" when none is marked.
QString unfinishedLog();
// Whether the mark names this log (file names compare without regard to
// case; a relative name is in the program folder).
bool marksLog(const QString& marked, const QString& logPath);

}  // namespace recalc
