#include "modes/ModeWindows.h"

#include "core/StartupState.h"
#include "modes/ModesState.h"

void QVKSSTVF::Form_Activate() { SSTVWindowActive = kTrue; }
void QVKSSTVF::Form_Unload(int&) { SSTVWindowActive = kFalse; }
void QVKVARIF::Form_Activate() { VariWindowShown = kTrue; }
void QVKVARIF::Form_Unload(int&) { VariWindowShown = kFalse; }
