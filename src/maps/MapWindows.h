#pragma once
// The map windows: the world map (maps/world/WorldMap.h), the two North
// America maps and the link to remote maps.
#include "maps/usa/NorthAmericaMap.h"
#include "maps/world/WorldMap.h"

// The two North America map windows: one kind (maps/usa/NorthAmericaMap.h)
// in two instances, each with its own position file, open flag and menu item.
class USAMap : public NorthAmericaMap
{
    Q_OBJECT
public:
    USAMap();

protected:
    QAction* menuItem() const override;
};

class USAMap1 : public NorthAmericaMap
{
    Q_OBJECT
public:
    USAMap1();

protected:
    QAction* menuItem() const override;
};

