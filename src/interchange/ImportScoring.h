#pragma once
// The scoring of an imported record: the one entry point both ADIF imports
// call for each record they store, after its mode, frequency and band are
// in the log's own forms and before its special pairs and its store. It
// scores by the active contest's switches into the main window's worked
// strings and score displays; until the import scorer is built it scores
// nothing.
#include "interchange/AdifImport.h"

namespace adifimport {

struct ScoredRecord
{
    Kind kind;                     // which import: the text forms of its counters differ
    Row& row;                      // the pending row, as it will be stored
    const adif::ImportedQso& qso;  // the record's values as read
    QString digitPrefix;           // the call up to its last digit
};

enum class ScoreFlow {
    Go,   // store the record
    Stop, // the scoring cannot go on: the import ends without storing it
};

ScoreFlow scoreRecord(ScoredRecord& record);

} // namespace adifimport
