// Live rule rows from RSGB ROPOCO to RUSSIAN 160.
#include "contest/LiveScoring.h"

namespace livescore {

std::span<const Row> rowsRopocoToRussian160() { return {}; }

}  // namespace livescore
