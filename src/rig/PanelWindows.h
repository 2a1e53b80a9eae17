#pragma once
// Windows the rig panel opens that later parts of the work build: the link
// address chooser and the S-meter audit. Each exists under its name so the panel can load and
// show it. The function memory list and its import and export window are
// in FNForm.h.
#include "core/PlaceholderForm.h"
#include "rig/FNForm.h"

// The IP address and port chooser of the remote rig link.
class SelectIPPort : public PlaceholderForm
{
    Q_OBJECT
public:
    SelectIPPort() : PlaceholderForm(QStringLiteral("SelectIPPort"), QStringLiteral("Select IP and Port")) {}
};

// The S-meter audit window.
class AuditSMeter : public PlaceholderForm
{
    Q_OBJECT
public:
    AuditSMeter() : PlaceholderForm(QStringLiteral("AuditSMeter"), QStringLiteral("S Meter Audit")) {}
};

