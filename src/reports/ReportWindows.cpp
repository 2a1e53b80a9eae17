#include "reports/ReportWindows.h"

#include "core/PLWaitx.h"
#include "core/StartupState.h"

void QSORate::Form_Activate() { RateWindowShown = kTrue; }
void QSORate::Form_Unload(int&) { RateWindowShown = kFalse; }
void QSORate1::Form_Activate() { Rate2WindowShown = kTrue; }
void QSORate1::Form_Unload(int&) { Rate2WindowShown = kFalse; }
