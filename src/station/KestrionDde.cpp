// The DDE service of the main window. It arrives with the station network
// work (a local-socket service); until then nothing is served.
#include "core/Kestrion.h"

void Kestrion::INITDDE() {}

void Kestrion::DDEUnload() {}
