#pragma once
// Contacts that another program logged (WSJT-X's datagrams) and that cannot
// go into the log at once: the operator is typing a contact on the entry
// screen (taking one in opens the log again and would clear it), or an
// import runs. They are kept in HELDLOGGED.MDB in the program folder as they
// arrive, each committed (and synced) on its own with the log it came for,
// so that a contact held when the program ends, however it ends, goes into
// that log at the next start there; and each leaves the file once it is in
// the log. One is marked before it is taken in: a marked contact that the
// log holds already (its taking-in went through, its removal from the file
// was cut off) is not taken in again.
#include <QList>
#include <QString>

namespace heldlogged {

// The file, a relative name: the program folder.
inline constexpr const char* kFile = "HELDLOGGED.MDB";

// The log a contact is held for, as the log box names it: a file by its full
// path, a server log by its address without a password.
QString logKey(const QString& logName);

struct Held
{
    double id = 0;
    QString adif;
    // Its taking-in had begun.
    bool taking = false;
};

// Holds a contact (its ADIF text) for the log. Errors as the database
// raises them.
void keep(const QString& logName, const QString& adif);
// The contacts held for the log, in the order they came; none when the file
// cannot be read.
QList<Held> heldFor(const QString& logName);
// Whether the file holds any contact, for any log.
bool anyHeld();
// Marks the contact as being taken in, and lets it go once it is in the
// log (or the operator declined it). Errors as the database raises them.
void markTaking(double id);
void drop(double id);

} // namespace heldlogged
