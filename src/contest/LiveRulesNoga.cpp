// Live rule rows from NOGA to LOW POWER SPRING.
#include "contest/LiveScoring.h"

namespace livescore {

std::span<const Row> rowsNogaToLowPowerSpring() { return {}; }

}  // namespace livescore
