// The per-record rule steps of the rescan arrive group by group; until a
// group arrives it changes nothing and the record goes on.
#include "contest/RescanSteps.h"

namespace rescan {

Flow ruleSteps(Kestrion& k, Steps group, Frame& frame)
{
    (void)k;
    (void)group;
    (void)frame;
    return Flow::Go;
}

}  // namespace rescan
