#pragma once
// The scrub pass's repairs of one LOG record, in their order, each governed
// by its box (1 to 10). Where a repair is the recount's, the recount's rule
// is used (section tables only for US and Canadian calls, the shared band
// table); the scrub adds the call prefix it derives itself and the renaming
// of entity codes that are also state codes.
#include "contest/rescan/RecountRules.h"

#include <functional>

namespace scrub {

// The prefix of a call up to its last digit before the last character
// ("K1ABC" gives "K1", "4X1AB" "4X1", "4XAB" "4X"); empty when none.
QString callPrefix(const QString& call);

// Rule 9: "CM" with prefix "CO" becomes "CO", then the entity codes that are
// also state or province abbreviations take their underscored form.
void stateClashes(recount::Record& r);

struct Context
{
    recount::Lookups lookups;
    QString ownCall;
};

// Every ticked rule in the pass's order; `box(n)` tells whether box n is ticked.
void repair(recount::Record& r, const std::function<bool(int)>& box, const Context& c);

} // namespace scrub
