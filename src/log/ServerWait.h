#pragma once
// Contacts that wait for their log server.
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
#include "log/RecordStore.h"

#include <QList>
#include <QVariantMap>
#include <QString>

namespace logstore {

// The waiting file of a server log (a relative name: the program folder).
QString waitingLogPath(const QString& serverAddress);
// The contacts waiting for the server log; 0 when none or the file cannot
// be read.
int waitingContacts(const QString& serverAddress);
// The waiting contacts in the order they were saved, each by its field
// names; none when the file cannot be read.
QList<QVariantMap> waitingRecords(const QString& serverAddress);
// Keeps a contact for the server log; the fields as a save writes them.
// Errors as the database raises them.
void keepWaiting(const QString& serverAddress, const FieldWrites& writes);

// A record another station sent again for a contact that waits (its repeat,
// or its edit): the waiting contact numbered `waitingNr` takes its fields.
// Errors as the database raises them.
void updateWaiting(const QString& serverAddress, double waitingNr, const FieldWrites& writes);

struct WrittenContact
{
    QString call;
    double nr = 0;
};
// Writes the waiting contacts to the server log, in order, adding each to
// `written` once it is there. Stops at the first error and raises it; what
// was written before it stays written and has left the waiting file.
void writeWaiting(const QString& serverAddress, QList<WrittenContact>& written);

} // namespace logstore
