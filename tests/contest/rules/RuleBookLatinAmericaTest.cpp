// How the definitions of the Mexico RTTY International Contest and the
// Venezuelan Independence Day Contest are known.
#include "RuleBookTestSupport.h"

#include <gtest/gtest.h>

namespace rulebooklatinamericatest {

using rulebook::Contest;
using rulebooktest::expectFound;

// The shipped definitions and their Cabrillo identifiers find the rules.
TEST(RuleBookLatinAmerica, ContestsAreFoundByNameAndIdentifier)
{
    expectFound({
        {"Mexico Intl RTTY Contest", "", Contest::MexicoRtty},
        {"My XE RTTY copy", "MEXICO-RTTY", Contest::MexicoRtty},
        {"Venezuelan Independence Contest", "", Contest::VenezuelanIndependence},
        {"My YV copy", "YV-INDEPENDENCE", Contest::VenezuelanIndependence},
    });
}

} // namespace rulebooklatinamericatest
