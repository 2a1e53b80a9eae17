#pragma once
// Contacts and changes that wait for their log server.
//
// A contact saved while the server of a shared log does not answer is not
// refused: it is kept in a log file of this station's own in the program
// folder (one per server log, "WAIT" + a digest of the address + ".LG", so a
// contact waits for the log it was saved to), committed as any contact of a
// file log is, so that it outlives the end of the program. When the server
// answers again the waiting contacts are written to it in the order they were
// saved, each in a transaction of its own that numbers it on from the highest
// number on the server (the serial stays unique among the stations), and each
// leaves the waiting file only once it is on the server. A contact found on
// the server already (same call, time and frequency: a write whose removal
// from the waiting file was cut off by the end of the program) is not
// written again.
//
// What another station sends over the relay meanwhile waits in the same
// file, in the same order. A received record cannot be told apart from an
// edit while the server is away: it is applied when the server answers as it
// would have been on arrival, to the record it names (call, frequency and
// operator) when the log holds one, with the fields its message carried, and
// as a new contact otherwise. A received deletion removes the record it
// names then. Both can be applied again without harm when the end of the
// program cut off their removal from the waiting file: an edit writes the
// same values, and a deletion notes the record it takes before it takes it.
#include "log/RecordStore.h"

#include <QList>
#include <QVariantMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {
class Database;
}

namespace logstore {

// The waiting file of a server log (a relative name: the program folder).
QString waitingLogPath(const QString& serverAddress);
// The contacts waiting for the server log (typed here or received, edits of
// another station among them); 0 when none or the file cannot be read.
int waitingContacts(const QString& serverAddress);
// The deletions another station made that wait for the server log.
int waitingDeletions(const QString& serverAddress);
// The waiting contacts in the order they were saved, each by its field
// names; none when the file cannot be read. Deletions are not among them.
QList<QVariantMap> waitingRecords(const QString& serverAddress);
// Keeps a contact saved here for the server log; the fields as a save
// writes them. Errors as the database raises them.
void keepWaiting(const QString& serverAddress, const FieldWrites& writes);
// Keeps a record another station sent: `asNew` are the fields of the new
// contact it makes when the log has no record it names, `parts` the
// message split at "^" (an edit writes the fields it carries).
void keepWaitingReceived(const QString& serverAddress, const FieldWrites& asNew, const QStringList& parts);
// Keeps a deletion another station made, of the record with the call,
// frequency and operator.
void keepWaitingDeletion(const QString& serverAddress, const QString& call, const QString& freq, const QString& op);

// The waiting contact a record that another station sent again for it (its
// repeat, or its edit) changes: the first waiting with the call, frequency
// and operator that no waiting deletion of them follows.
std::optional<double> waitingNamed(const QString& serverAddress, const QString& call, const QString& freq,
                                   const QString& op);
// The waiting contact numbered `waitingNr` takes the fields of such a
// record. Errors as the database raises them.
void updateWaiting(const QString& serverAddress, double waitingNr, const FieldWrites& writes);

// What went into the server log.
struct WrittenContact
{
    enum class Change { Added, Edited, Deleted };
    QString call;
    double nr = 0;
    Change change = Change::Added;
};
// Writes the waiting contacts and changes to the server log, in order,
// adding each to `written` once it changed the log. Stops at the first
// error and raises it; what was written before it stays written and has
// left the waiting file.
void writeWaiting(const QString& serverAddress, QList<WrittenContact>& written);

// Frequencies are the same contact's when they are the same number (the
// senders write "14025" for a stored "14025.00"), or the same text.
bool sameContactFrequency(const QString& a, const QString& b);
// The record a relayed record or deletion names: the first of the log with
// the call and operator whose frequency is the same. Its number and its
// frequency as stored, or nothing. Errors as the database raises them.
struct NamedRecord
{
    QVariant nr;
    QString freq;
};
std::optional<NamedRecord> findNamedRecord(platform::Database& db, const QString& call, const QString& freq,
                                           const QString& op);

} // namespace logstore
