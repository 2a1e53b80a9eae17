#pragma once
// The rescan's per-record rule steps, run by the rescan walk in this order
// for each record. Each answers what the walk does next with the record.
#include "contest/Rescan.h"

class Kestrion;

namespace rescan {

// The rule steps of one group for the current record of Kestrion::Data2.
Flow ruleSteps(Kestrion& k, Steps group, Frame& frame);

}  // namespace rescan
