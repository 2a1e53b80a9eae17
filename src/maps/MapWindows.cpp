#include "maps/MapWindows.h"

#include "maps/MapState.h"

void USAMap::Form_Activate() { USAMapOpen = kTrue; }
// Closing a North America map lays the world map's buttons out again.
void USAMap::Form_Unload(int&)
{
    USAMapOpen = kFalse;
    if (WorldMapOpen)
        ui::form<WorldMap>()->PositionButtons();
}
void USAMap1::Form_Activate() { USAMap1Open = kTrue; }
void USAMap1::Form_Unload(int&)
{
    USAMap1Open = kFalse;
    if (WorldMapOpen)
        ui::form<WorldMap>()->PositionButtons();
}

