#include "maps/MapWindows.h"

#include "core/StartupState.h"
#include "maps/MapState.h"

void WorldMap::Form_Activate() { WorldMapOpen = kTrue; }
void WorldMap::Form_Unload(int&) { WorldMapOpen = kFalse; }
void USAMap::Form_Activate() { USAMapOpen = kTrue; }
void USAMap::Form_Unload(int&) { USAMapOpen = kFalse; }
void USAMap1::Form_Activate() { USAMap1Open = kTrue; }
void USAMap1::Form_Unload(int&) { USAMap1Open = kFalse; }
