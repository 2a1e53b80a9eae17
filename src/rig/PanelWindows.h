#pragma once
// Windows the rig panel opens that later parts of the work build: the link
// address chooser, the S-meter audit, the function memory list and its
// import and export. Each exists under its name so the panel can load and
// show it.
#include "core/PlaceholderForm.h"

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

// The list of the stored function memories.
class FNForm : public PlaceholderForm
{
    Q_OBJECT
public:
    FNForm() : PlaceholderForm(QStringLiteral("FNForm"), QStringLiteral("Function Definitions")) {}
};

// Export and import of the function memories (RigFunctions.csv).
class ImpExp : public PlaceholderForm
{
    Q_OBJECT
public:
    ImpExp() : PlaceholderForm(QStringLiteral("ImpExp"), QStringLiteral("Import / Export")) {}
};
