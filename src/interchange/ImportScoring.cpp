#include "interchange/ImportScoring.h"

namespace adifimport {

ScoreFlow scoreRecord(ScoredRecord& record)
{
    (void)record;
    return ScoreFlow::Go;
}

} // namespace adifimport
