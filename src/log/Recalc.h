#pragma once
// "Recalculate all Points": every record of the log is replayed through the
// entry screen as if the operator typed it, so the live entry path rescores
// it. The pass is a plain function over a host that stands for the windows;
// records with an empty exchange value are listed in REDOPOINTS.ERR.
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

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

// One LOG record as the pass reads it; exchange values by column order.
struct Record
{
    QString nr;          // NR as text, trimmed
    QVariant address;    // Null kept
    QString freq, mode, band, call, hisRst, myRst;
    std::array<QVariant, 4> exchange;
};

// The record at a 1-based position of table LOG in its own order, its
// exchange values read from the fields the contest names for Col7, Col10,
// Col11 and Col12 (blanks trimmed from the names). Nothing past the end.
// Database errors are raised.
std::optional<Record> readRecord(const QString& logPath, int position, const std::array<QString, 4>& exchangeFields);

// The windows the pass drives.
class Host
{
public:
    virtual ~Host() = default;
    // The send box holds exactly "ESC": the operator asked to stop.
    virtual bool stopRequested() = 0;
    // The number of contacts the main window shows.
    virtual int contactCount() = 0;
    virtual void clearEntry() = 0;
    virtual void setAddress(const QString& address) = 0;
    // The record's frequency into the rig window and the entry path; the
    // entry screen derives its band from it.
    virtual void setFrequency(const QString& freq) = 0;
    // The trimmed mode as the keyer logic's mode, then the mode's choice.
    virtual void setMode(const QString& mode, const ModeChoice& choice) = 0;
    virtual void setBand(const QString& band) = 0;
    virtual void showEntry() = 0;
    // The call into the call field and Enter pressed there.
    virtual void enterCall(const QString& call) = 0;
    virtual void setReports(const QString& hisRst, const QString& myRst) = 0;
    virtual bool columnVisible(int column) = 0;
    virtual void setColumn(int column, const QString& value) = 0;
    virtual void pressEnter(int column) = 0;
    virtual void processEvents() = 0;
};

struct Result
{
    int rescored = 0;   // records whose exchange was entered in full
    bool stopped = false;
};

// Replays the log from its first record until its end, a stop request, or
// the contact count is passed. RedoErrorList and RedoErrorCount are reset
// first; a record with a Null or empty value in a shown exchange column
// gets one line in the error file (the first of the pass replaces the file)
// and keeps its stored points. RecalcNR names the record at hand.
Result run(const QString& logPath, const std::array<QString, 4>& exchangeFields, Host& host);

// The closing question about the error file for a count above 0.
QString errorQuestion(int count);

}  // namespace recalc
