// The main window's pages. Their change handler (which page shows which
// buttons and windows) arrives with the main window's page work.
#include "core/Kestrion.h"

void Kestrion::SSTab1_Click(int previousTab) { (void)previousTab; }
