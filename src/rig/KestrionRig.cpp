// The main window's rig start. It arrives with the rig window; until then
// no rig is set up.
#include "core/Kestrion.h"

void Kestrion::InitRig(QString& text) { (void)text; }
