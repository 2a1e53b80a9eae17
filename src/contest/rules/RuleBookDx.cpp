#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

std::span<const ContestRules> dx() { return {}; }

} // namespace rulebook::family
