#pragma once
// The steps of the band windows that talk to other programs, to the spot
// table and to the antenna window, as plain functions over a host: the
// SPOT.LOG import with the TELNET.CMD keystrokes (which the entry screen's
// pass runs too), the deletion of a spot with its lock retries, the
// propagation program hand-off and the heading of a spotted station. The
// windows implement the hosts; tests drive the steps with recording ones.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace spotwindow {

// What every step here may ask of the desktop and the clock.
class DesktopHost
{
public:
    virtual ~DesktopHost() = default;
    // Brings the program started under the task id to the front; false
    // when there is no such program.
    virtual bool activateTask(qint64 id) = 0;
    // Types keys in the desktop's key notation into the program in front.
    virtual bool typeKeys(const QString& keys) = 0;
    // Waits letting events run (none near midnight), and one pass of events.
    virtual void pause(double seconds) = 0;
    virtual void doEvents() = 0;
};

// ---- SPOT.LOG and TELNET.CMD ----

class SpotLogHost : public DesktopHost
{
public:
    virtual bool fromSpotLog() = 0;                  // the first terminal reads SPOT.LOG
    virtual void message(const QString& text) = 0;   // OK message box
    virtual void toggleImportLabel() = 0;            // "Importing Spots" blinks
    virtual void hideImportLabel() = 0;
    virtual void storeLine(const QString& line) = 0; // the terminal's spot parser and store
    virtual void focusPageButton() = 0;              // the window's ">" while it is open
};

inline const QString TelnetMissing = QStringLiteral(
    "Telnet session not found. Please close any existing Telnet sessions and re-open using the QVK Applications "
    "menu");

// The import before a list is built: the missing-telnet message (when
// telnetCheck), then, once until SpotLogImported is cleared, the lines of
// TELNET.CMD (read once a run), every line of SPOT.LOG through the spot
// store, and the TELNET.CMD lines typed into the telnet program 0.2 s apart.
// A telnet program that is gone clears TelnetTaskId and gets no keys.
void importSpotLog(SpotLogHost& host, bool telnetCheck);

// ---- deleting a spot ----

class DeleteHost
{
public:
    virtual ~DeleteHost() = default;
    virtual double secondsOfDay() = 0;
    virtual void pause(double seconds) = 0;
    virtual void doEvents() = 0;
    virtual void showWait(const QString& caption) = 0; // the wait window
    virtual void closeWait() = 0;                      // its caption back to "Please Wait", closed
    virtual void message(const QString& text) = 0;
    virtual void showLastDeleted() = 0; // "Last Deleted" with the call and frequency, at each attempt
    virtual void rebuild() = 0;         // the window's list, after a deletion
};

struct DeleteRequest
{
    QString spotDb;   // SpotPath + "DXSPOT.MDB"
    QString call;     // trimmed, without the skimmer mark
    QString freq;     // the row's frequency caption
    QString time;     // the row's spot time, to choose between records of one call and frequency
};

inline const QString LockUnresolved = QStringLiteral(
    "Could not resolve a record lock conflict with another user. Wait a second or two and click the save button "
    "on the input screen");

// Deletes the spot of that call on that frequency (the time chooses between
// several). Lock conflicts (engine errors 2420 to 3808) are tried again up
// to four times, 0.2 s apart by day, with the wait window from the third; the
// fifth gives LockUnresolved, another error the "Error 25-" message; both
// clear SaveInProgress. True when a record was deleted (the list is then
// rebuilt with the shared refresh state reset).
bool deleteSpot(DeleteHost& host, const DeleteRequest& request);

// ---- the propagation program ----

// The entity name of a spot's call label typed into the propagation
// program (task PropTaskId): Alt+P's dialog, the name escaped so that it is
// typed as it stands, F9 and S, with the program's waits. Nothing is sent
// without a task or a prefix of the call in PREFIX.MDB.
void propagationLookup(DesktopHost& host, const QString& callLabel, const QString& prefixDb = QStringLiteral("PREFIX.MDB"));

// ---- heading ----

// The heading text from the own station (OwnLatitude, OwnLongitudeWest) to
// a position (latitude north and longitude west positive, as text): the
// heading to two decimals in the general number form (" 50.51", " 360"), or
// empty when none can be computed. Without an own position the operator is
// told and the answer is empty.
QString calcBearing(const QString& latitude, const QString& longitudeWest);

class BeamHost
{
public:
    virtual ~BeamHost() = default;
    virtual void setBearing(const QString& text) = 0; // the antenna window's bearing box
    virtual void clearLastBearing() = 0;
    virtual void sendIt() = 0;                        // turn the rotator to the bearing box
};

// The spotted station's place (its longest prefix in PREFIX.MDB among the
// first ten characters, else the ZIP code of its call-book address) and the
// heading to it handed to the antenna window; nothing found clears the
// bearing box and the last bearing. The call may be a band window's call
// label ("#" before a skimmer spot's call).
void findPre(BeamHost& host, const QString& call, const QString& prefixDb = QStringLiteral("PREFIX.MDB"));

} // namespace spotwindow
