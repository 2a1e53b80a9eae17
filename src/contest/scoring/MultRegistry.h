#pragma once
// The multiplier registries: plain strings of "@" + key + "^" tokens that
// remember what was worked (and what can be worked) in a contest, and the
// loading of the contest's multiplier list files into the three list
// registries. Membership is a case-sensitive substring test and recording an
// append, so every rule shares the same three operations.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace registry {

// "@" + key + "^".
QString token(const QString& key);
// "@" + prefix + key + "^", built in one piece.
QString token(QStringView prefix, QStringView key);
// The registry holds "@" + key + "^".
bool isRecorded(const QString& registry, const QString& key);
// Appends the key's token when it is not yet recorded; true when it was new
// (the caller counts a new multiplier in the same step).
bool record(QString& registry, const QString& key);
// The same two with the token of prefix + key built in a buffer the caller
// keeps from call to call (its room stays, so no token is allocated anew).
bool isRecorded(const QString& registry, QString& buffer, QStringView prefix, QStringView key);
bool record(QString& registry, QString& buffer, QStringView prefix, QStringView key);

// The text put before a worked key: the band name when multipliers count once
// per band, then the mode name when they count once per mode.
QString bandModePrefix(const QString& band, const QString& mode, bool eachBand, bool perMode);

// The contest's own list name: an empty name or "PROB" stands for STATE.DAT.
QString listFileName(const QString& name);
// The list as the look-up and the rescan name it, from the name a contest's
// set-up gives ("BLANK" or already "BLANK.DAT"): its file's name, STATE.DAT
// for none.
QString listFileOfSetup(const QString& name);
// The list of all prefixes, named without regard to case; "xallpref.dat" is
// another list.
bool isAllPrefixList(const QString& name);

// The key of a list line: column 25 on, at most 255 characters, without
// surrounding blanks (empty for a line shorter than 25 characters).
QString listKey(const QString& line);
// A line for maritime stations ("Maritime" or "-MM-", exact case) is kept
// only when maritime-mobile stations count.
bool keepsLine(const QString& line, bool maritimeCounts);

struct ListLoad
{
    QString names;      // MultListNames
    QString lines;      // MultListLines
    QString known;      // KnownMultNames
    bool ok = true;     // every file was read
    QString failedFile; // the file that stopped the load
};

// Loads the contest's list file, then SECTIONS.DAT and ALLPREF.DAT; a file
// that cannot be read stops the load there and keeps what was built before.
// readFile gives a file's lines or false.
using ReadFile = std::function<bool(const QString& name, QStringList& lines)>;
ListLoad loadLists(const QString& listFile, bool maritimeCounts, const ReadFile& readFile);

// The message shown when a list file cannot be read (after its name).
QString missingListTail();

// Empties the worked registries (multipliers, prefixes, second prefixes,
// entities, zones, continents and the records already reported), so a log
// switch never carries the previous log's worked keys into the new one.
void clearWorked();

// The multiplier mark of the total-multipliers box: the multipliers the
// contact at hand adds. A change of the box for another call than the
// previous change's starts that contact, from the total the box showed
// before it; at every change the gain is the new total less that total
// (only below 30000). A box above 0 is the formula's multiplier count.
struct MarkState
{
    QString lastCall;
    double previousTotal = 0; // the total before the contact at hand
    double shown = 0;         // the box as the last change left it
    int16_t gain = 0;
    double multTotal = 1;
};
void totalMultChanged(MarkState& s, const QString& call, double boxValue);

}  // namespace registry

namespace platform {
class Recordset;
}

namespace registry {

// Writes the multiplier mark gain into the current record's field Multiplier
// when marks are on; each record step is tried even when the one before it
// failed, and no failure is reported. Returns whether the gain is consumed
// (it is, whenever marks are on).
bool writeMultMark(platform::Recordset* rs, bool marksOn, int16_t gain);

// The same mark carried by the record's own pending write: with the record
// in edit, the mark joins the edit and write() stores both at once (true
// when it stored them). Without a pending edit, or when write() fails, the
// mark is written on its own after it, as writeMultMark writes it. write()
// runs exactly once either way.
bool writeMultMarkWith(platform::Recordset* rs, bool marksOn, int16_t gain, const std::function<bool()>& write);

}  // namespace registry
