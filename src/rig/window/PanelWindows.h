#pragma once
// Windows the rig panel opens: the link address chooser (SelectIPPort.h),
// the S-meter audit (AuditSMeter.h), the function memory list and its
// import and export window (FNForm.h).
#include "rig/scan/AuditSMeter.h"
#include "rig/scan/FNForm.h"
#include "station/SelectIPPort.h"


