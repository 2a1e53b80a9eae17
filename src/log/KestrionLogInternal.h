#pragma once
// Helpers shared by the main window's log store files.
#include <QtGlobal>
#include <optional>

#include <QString>

class Kestrion;

// The log server does not answer (KestrionLogView.cpp): the station waits for
// it, binding the log again by itself every few seconds.
bool serverLogAway(const Kestrion& k);
// Starts (or goes on) waiting for the log server; description says why.
void serverLogUnreachable(Kestrion& k, const QString& description);
// The notices of the outage, with the contacts waiting for the server (the
// last one saved named when given); an empty description keeps the cause.
void showServerLogNotice(Kestrion& k, const QString& description, const QString& lastWaiting);

// The log view after a contact was saved: on the log file it shows, the
// saved record joins its end (or shows its new values) without the whole log
// being listed again, and the new last record is selected, as a refresh of
// the view gives them; anything else refreshes the view. `logCount` is the
// log's contacts as the save counted them in its transaction, when it did.
void followSavedContact(Kestrion& k, std::optional<qint64> logCount = std::nullopt);

// Shows the log view's current record in the Daily Log page's boxes. While
// the page is out of sight, the boxes that nothing but the page reads (the
// record's call, time, reports and exchange, frequency, power, mode and WPX
// prefix) owe it until settleDailyLogBoxes: the page runs it as it comes
// into sight and before each of its own steps reads or writes its boxes.
void showCurrentRecord(Kestrion& k);
void settleDailyLogBoxes(Kestrion& k);

// The blank an entry's save adds to the end of the Daily Log memo
// (KestrionSave.cpp). While a save runs and the memo is out of sight, not
// focused and not edited, the blank is held back rather than laid out: the
// record the save then shows gives the memo its own text, which makes the
// held blank moot (`dropHeldMemoBlanks`); a save that shows no record gives
// the memo its blanks as it ends, unless its text was set in between.
void addBlankToMemo(Kestrion& k);
void dropHeldMemoBlanks();

// The record the Daily Log page now shows and writes the operator's edits
// into (none: the page shows no stored record).
void bindDailyLogRecord(Kestrion& k, const std::optional<qint64>& record);

// The mark of a Daily Log box (its date, time, frequency or mode) that the
// operator typed into for the new contact on the page: the save keeps what
// was typed there; a box left as the page filled it takes its source at the
// moment of the save (the clock, the rig, the band set).
constexpr const char* TypedForContact = "dailyLogTyped";

// The mark of a Daily Log box the operator changed since the page last
// showed a record: leaving the box writes its text into that record.
constexpr const char* DailyLogEdited = "dailyLogEdited";
