#pragma once
// Where a station of North America is, as the contests of the continent
// tell its places apart: by the DXCC number of the prefix table's record,
// or by its entity code where the record has no number.
#include "contest/rules/RuleBook.h"

namespace rulebook::places {

// The station is in the DXCC entity of this number (entity code when no
// number is known: "K", "KL", "KH6", "VE").
bool entityIs(const Station& s, int dxcc, const char* entity);
// The 50 states: the United States with Alaska and Hawaii.
bool inFiftyStates(const Station& s);
bool inCanadaEntity(const Station& s);

} // namespace rulebook::places
