#pragma once
// The look-up of a stored contact: the pass the entry screen runs for a
// contact typed on it, run for a record of the log instead ("Recalculate
// all Points"). The record's call, frequency and mode stand in for the
// entry screen's call box and the rig window's display; its exchange is in
// QsoCols 7 and 10 to 12, where the pass reads and writes it. The pass
// writes into QsoCols, the look-up state and the main window's score line
// only: the entry screen's boxes, the main window's call displays and the
// call book are left alone, and what the pass would tell the operator is
// kept in notices instead of being shown.
#include <QString>
#include <QStringList>

class InpScreen;
namespace rulebook {
struct EntryPass;
}

namespace lookup {

struct StoredContact
{
    QString call;
    QString frequency; // kHz, as stored
    QString rigMode;   // the rig window's mode caption for the record's mode
    QStringList notices; // what the pass said, in order
    // The contest's rules and the prefix table of a pass over many records,
    // taken once for a group of them; null: taken for each scoring.
    const rulebook::EntryPass* rules = nullptr;
};

// One look-up pass ("FIRST", " ", as the entry screen's steps call it) over
// the stored contact, with the entry screen's rule procedures.
void findPreOfStoredContact(InpScreen& screen, StoredContact& contact, const QString& stage);

} // namespace lookup
