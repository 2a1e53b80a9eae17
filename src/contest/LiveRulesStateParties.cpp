// Live rule rows of the state QSO parties and from TRC DX to AGCW QRP.
#include "contest/LiveScoring.h"

namespace livescore {

std::span<const Row> rowsStatePartiesToAgcw() { return {}; }

}  // namespace livescore
