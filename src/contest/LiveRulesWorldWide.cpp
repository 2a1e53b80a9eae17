// Live rule rows from CQ World Wide to RSGB Commonwealth.
#include "contest/LiveScoring.h"

namespace livescore {

std::span<const Row> rowsWorldWideToRsgb80() { return {}; }
std::span<const Row> rowsEaRttyToCommonwealth() { return {}; }

}  // namespace livescore
