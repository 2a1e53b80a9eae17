#include "contest/rules/RuleBookFamilies.h"

namespace rulebook::family {

std::span<const ContestRules> arrl() { return {}; }

} // namespace rulebook::family
