#include "reports/ReportWindows.h"

#include "core/PLWaitx.h"
#include "core/startup/StartupState.h"

