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

} // namespace maptest
