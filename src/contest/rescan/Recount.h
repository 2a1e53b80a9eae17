#pragma once
// The whole-log recount: walks every record of table LOG once, in the order
// the log returns them, repairs its prefix, entity, zone, operator, mode,
// frequency and band fields with the recount rules, writes it back, and at
// the end has the log reloaded and rescored and tells the operator "Done".
// The walk is one function over a host (the main window, or a fake in
// tests) that gives the log, the prefix look-up and the window's boxes.
#include "contest/rescan/RecountRules.h"

#include <QString>

#include <exception>
#include <memory>

namespace platform {
class Recordset;
}

namespace recount {

class Host
{
public:
    virtual ~Host() = default;
    // Shows the main window's log page.
    virtual void showLogTab() = 0;
    // Opens every record of table LOG as an updatable set (errors are
    // thrown); the host keeps the database open until closeLog.
    virtual std::shared_ptr<platform::Recordset> openLog() = 0;
    // Writes go into the log in groups: beginWrites opens one (false when
    // none can be opened: each write then stands alone), commitWrites
    // stores it and tells why it could not (empty when stored or when no
    // group is open).
    virtual bool beginWrites() { return false; }
    virtual QString commitWrites() { return {}; }
    // Stores a group still open and closes the log database.
    virtual void closeLog() = 0;
    virtual void processEvents() = 0;
    // The prefix database's country prefix of a call (empty: none found).
    virtual QString lookupPrefix(const QString& call) = 0;
    // Whether a call is of the USA, of Canada (CheckK, CheckVe): the section
    // tables apply to such calls only.
    virtual bool isUsa(const QString& call) = 0;
    virtual bool isCanada(const QString& call) = 0;
    virtual QString ownCall() = 0;
    // The contact-count box.
    virtual void setCount(const QString& text) = 0;
    // Reloads the log grid and rescores the whole log.
    virtual void reload(const QString& arg) = 0;
    // "Done" on the speak box, when speech support is on.
    virtual void speak(const QString& text) = 0;
    virtual void message(const QString& text) = 0;
};

// What one full pass did.
struct Outcome
{
    bool done = false;   // every record was walked and the log reloaded
    int written = 0;     // records updated in the log
};

// The repaired fields of the record a recordset stands on, and their
// changed values written into the record in edit (Call is never written).
Record readRecord(const platform::Recordset& rs);
void writeRecord(platform::Recordset& rs, const Record& before, const Record& after);
// The description of a failure, as the failure message shows it.
QString errorDescription(const std::exception& e);

// The failure message of the recount: "Error 1 " + description + " GP".
QString failureText(const QString& description);

// Runs the full pass. Nothing fails towards the caller: a failure ends the
// pass with its message (never "Done"); the records stored before keep
// their repairs, the record in hand keeps its old values, the log is not
// reloaded, and the log is closed however the pass ends. A group of writes
// that could not be stored is reported as well.
Outcome run(Host& host, const QString& arg);

}  // namespace recount
