#pragma once
// The part of a contact the save and the recalculation read alike from the
// contest open now: where its exchange columns go, and the country tests
// for the call in column 4.
#include "log/ContactFields.h"

class Kestrion;

namespace contactfields {

// The contest's column map and switches.
void takeContestMap(Entry& e, Kestrion& k);
// The map and the country tests of the working contact's call.
void takeContestColumns(Entry& e, Kestrion& k);

} // namespace contactfields
