#pragma once
// Windows the rig panel opens that later parts of the work build: the link
// address chooser exists under its name so the panel can load and show it.
// The S-meter audit is in AuditSMeter.h; the function memory list and its
// import and export window are in FNForm.h.
#include "core/PlaceholderForm.h"
#include "rig/scan/AuditSMeter.h"
#include "rig/scan/FNForm.h"

// The IP address and port chooser of the remote rig link.
class SelectIPPort : public PlaceholderForm
{
    Q_OBJECT
public:
    SelectIPPort() : PlaceholderForm(QStringLiteral("SelectIPPort"), QStringLiteral("Select IP and Port")) {}
};


