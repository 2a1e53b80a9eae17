// The rig panel's loading of the current rig's record from the rig database.
#include "decoder/RigForm.h"

namespace quenodel {

void RigForm::SetRig() {}

} // namespace quenodel
