#include "reports/ReportWindows.h"

#include "core/PLWaitx.h"
#include "core/StartupState.h"

