#pragma once
// Reading the world map's markers back in tests.
#include "maps/MapWindows.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace maptest {

// The marker slots whose dot is shown.
inline std::vector<int> shownDots(const WorldMap* map)
{
    std::vector<int> out;
    for (int k = 0; k <= 245; ++k)
        if (!map->Dot[static_cast<size_t>(k)]->isHidden())
            out.push_back(k);
    return out;
}

// Where the whole-world placement puts a dot's corner (twips).
inline int worldTop(double latitude)
{
    return std::clamp(static_cast<int>(std::nearbyint(mapgeo::place(MapView::WholeWorld, {latitude, 0}).y)), 240,
                      5865);
}
inline int worldLeft(double latitude, double longitudeWest)
{
    return std::clamp(
        static_cast<int>(std::nearbyint(mapgeo::place(MapView::WholeWorld, {latitude, longitudeWest}).x)), 360,
        11460);
}

// A window action or placement as a plain function, so that tables of them
// hold no member-function pointers (the sanitizer build miscompiles calls
// through those).
using Action = void (*)(WorldMap*);
template <void (WorldMap::*F)()> void act(WorldMap* map) { (map->*F)(); }
using Placement = void (*)(WorldMap*, const QString&, QVariant&, QVariant&, int16_t&);
template <void (WorldMap::*F)(const QString&, QVariant&, QVariant&, int16_t&)>
void placeBy(WorldMap* map, const QString& text, QVariant& latitude, QVariant& longitude, int16_t& slot)
{
    (map->*F)(text, latitude, longitude, slot);
}

} // namespace maptest
