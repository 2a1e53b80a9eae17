#pragma once
// The rescan's per-record rule steps, run by the rescan walk in this order
// for each record. Each answers what the walk does next with the record.
#include "contest/rescan/Rescan.h"
#include "contest/rescan/RescanRules.h"

class Kestrion;

namespace platform {
class Recordset;
}

namespace rescan {

// The rule steps of one group for the current record of Kestrion::Data2.
Flow ruleSteps(Kestrion& k, Steps group, Frame& frame);

// The fields of the current record that the rule steps read; a field the
// log lacks, or that holds no value, reads as none.
rescanrules::Record readRecord(platform::Recordset& rs);

// A country test of the rule steps: one that fails with an error answers
// neither "Yes" nor "No", so a rule that asks for "Yes" does not get it.
rescanpass::CallTest guarded(std::function<QString(const QString&)> test);

// The main window's score boxes by their roles.
QString boxOf(Kestrion& k, Box which);
void setBoxOf(Kestrion& k, Box which, const QString& text);

}  // namespace rescan
