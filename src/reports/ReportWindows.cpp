#include "reports/ReportWindows.h"

#include "core/PLWaitx.h"
#include "core/StartupState.h"

void MultipliersF::Form_Load()
{
    if (ShuttingDown)
        return;
    CloseWaitWindow();
}

