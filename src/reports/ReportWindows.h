#pragma once
// The statistics, multiplier, results, rate, sheet and scrub windows have
// headers of their own, included here for their callers.
#include "reports/MultipliersF.h"
#include "reports/RateWindows.h"
#include "reports/ResultsF.h"
#include "reports/ScrubF.h"
#include "reports/SheetWindows.h"
#include "reports/Stats.h"

