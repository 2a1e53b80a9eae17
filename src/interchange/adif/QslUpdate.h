#pragma once
// The QSL update: the QSL marks (and the values the import window's special
// pairs pick out) of an ADIF file written into contacts already in the log.
// It never adds a contact.
//
// For each record the first contact of the log with the same call, date,
// mode and band (text without regard to case) is found through a key index
// built by one pass over the log (a search through the log's Call index,
// every value bound, where the log changed meanwhile); failing that, the mode is tried as
// the log may keep it: SSB as PH and back, RTTY (read as RY) as RTTY, and
// PSK31 as PSK (the export writes the log's PSK as PSK31). A matched
// contact gets the pairs' values (a number for the fields "PTS", "NR" and
// "COUNT", text for any other) and the flags whose tags the record holds:
// QSL_SENT into QSLSent, QSL_RCVD into Contest; a missing tag leaves its
// flag alone (a LoTW download that only says "received" keeps "sent"). The
// days of a card and a LoTW confirmation received (QSLRDATE,
// LOTW_QSLRDATE) go into QslRDate and LotwQslRDate, which the export writes.
//
// Errors: a record that matches nothing, whose contact cannot be saved, or
// that is too large for the reader. The raw text of the first two goes to
// the exceptions file, one line each. A pair naming a field the log lacks
// changes nothing and is named once in the result.
//
// Writes are committed in groups, so a stop loses no finished group; a
// group that cannot be committed turns its updates into errors.
#include "interchange/adif/AdifProfile.h"
#include "interchange/adif/ImportHost.h"
#include "platform/db/Database.h"

#include <QByteArray>
#include <QIODevice>
#include <QStringList>

namespace qslupdate {

// The pass stops before the record in hand when the window is closed, and
// after it on Escape.
using Host = adif::PassHost;

enum class End { Done, Stopped, Escaped };

struct Result
{
    End end = End::Done;
    int records = 0; // dealt with
    int updated = 0;
    int errors = 0;
    QStringList missingFields; // fields named by pairs that the log lacks
    // The records that changed nothing, as contactText names them: those
    // that match no contact of the log, and those whose contact did not
    // take the change.
    QStringList unmatched;
    QStringList unsaved;
};

// A record's contact as the closing message names it: "K1E (20 CW,
// 2024-01-05)".
QString contactText(const adif::ImportedQso& q);

// Runs the update of `input` (the file's bytes) into the open log.
// `exceptions` (may be null) receives each unmatched or unsaved record.
Result run(const QByteArray& input, platform::Database& log, QIODevice* exceptions, Host& host);

// "There were  2 errors out of  10 records. ...", the contacts that changed
// nothing, and the fields the log lacks.
QString closingMessage(const Result& result);

} // namespace qslupdate
