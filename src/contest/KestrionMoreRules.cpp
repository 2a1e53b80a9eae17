// The further per-contest rules that the entry sequencer runs on the contact
// being entered before it is scored. They arrive with the contest rules that
// need them; until then there is nothing to apply.
#include "core/Kestrion.h"

void Kestrion::CheckMoreS() {}
