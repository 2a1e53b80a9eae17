#include "maps/MapWindows.h"

#include "core/Kestrion.h"
#include "maps/MapState.h"

// The second window writes its position file at unload whether it is
// visible or not.
USAMap::USAMap()
    : NorthAmericaMap(QStringLiteral("USAMap"), QStringLiteral("USA Map"), QStringLiteral("USAMap.Pos"), &USAMapOpen,
                      false)
{
}

QAction* USAMap::menuItem() const
{
    const Kestrion* main = ui::ifLoaded<Kestrion>();
    return main ? main->USMAP : nullptr;
}

USAMap1::USAMap1()
    : NorthAmericaMap(QStringLiteral("USAMap1"), QStringLiteral("USA Map"), QStringLiteral("USAMap1.Pos"),
                      &USAMap1Open, true)
{
}

QAction* USAMap1::menuItem() const
{
    const Kestrion* main = ui::ifLoaded<Kestrion>();
    return main ? main->USMAP1 : nullptr;
}
