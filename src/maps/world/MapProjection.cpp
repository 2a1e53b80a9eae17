#include "maps/world/MapProjection.h"

#include <algorithm>
#include <cmath>

namespace mapgeo {

int worldCorrection(double latitude)
{
    // Each row: the bound and the correction, taken to the nearest whole
    // number (halves to the even one) from the listed values 0.25, 0.6, 0.8,
    // 1, 2, 2.5, 3, 4.5, 5, 6.3, 12 north and ... 4.5, 5, 6.3, 8 south.
    struct Row
    {
        double bound;
        int correction;
    };
    static constexpr Row north[] = {{65, 12}, {60, 6}, {55, 5}, {50, 4}, {45, 3}, {40, 2},
                                    {35, 2},  {30, 1}, {25, 1}, {20, 1}, {15, 0}};
    static constexpr Row south[] = {{-70, 8}, {-65, 6}, {-60, 5}, {-55, 4}, {-50, 3}, {-45, 3},
                                    {-40, 2}, {-35, 2}, {-30, 1}, {-25, 1}, {-20, 1}, {-15, 0}};
    for (const Row& r : north)
        if (latitude >= r.bound)
            return r.correction;
    for (const Row& r : south)
        if (latitude <= r.bound)
            return r.correction;
    return 0;
}

int europeCorrection(double latitude)
{
    if (latitude >= 65)
        return 33;
    if (latitude >= 60)
        return 22;
    if (latitude >= 55)
        return 15;
    if (latitude >= 50)
        return 6;
    if (latitude >= 40)
        return 4;
    if (latitude >= 35)
        return 3;
    if (latitude >= 20)
        return 2;
    if (latitude >= 15)
        return 1;
    return 0;
}

ViewScale viewScale(MapView view, double latitude)
{
    switch (view) {
    case MapView::WholeWorld: {
        const int d = worldCorrection(latitude);
        return {5555, 3075, 30.1 - d, 32.1 - d, latitude >= 0 ? 35.0 : 33.5};
    }
    case MapView::Europe: {
        const int c = europeCorrection(latitude);
        return {6150, 10500, 88.1 - c, 90.1 - c, 135};
    }
    case MapView::Asia: return {2300, 5000, 59.1, 61.1, 68};
    case MapView::MiddleEast: return {300, 6600, 145.1, 147.1, 135};
    case MapView::Pacific: return {-1300, 2100, 52.1, 54.1, 70};
    case MapView::PacificIslands: return {-15000, 2000, 117.1, 122.1, 80};
    case MapView::Africa: return {7200, 3450, 62.1, 64.1, 68};
    case MapView::SouthAmerica: return {9300, 1400, 45.1, 47.1, 69};
    case MapView::Antarctica: return {6900, -7000, 45.1, 47.1, 140};
    case MapView::Caribbean: return {20900, 6810, 200.1, 202.1, 230};
    }
    return {0, 0, 1, 1, 1};
}

Twips place(MapView view, const Geo& p)
{
    const ViewScale s = viewScale(view, p.lat);
    return {s.L0 - p.lonWest * (p.lonWest < 0 ? s.east : s.west), s.T0 - p.lat * s.K};
}

Twips placeInView(MapView view, const Geo& p)
{
    Twips best = place(view, p);
    if (view == MapView::Antarctica)
        return best;
    const PictureFrame f = pictureFrame(view);
    const double middle = f.left + f.width * 15.0 / 2;
    for (double turn : {-360.0, 360.0}) {
        const Twips t = place(view, {p.lat, p.lonWest + turn});
        if (std::abs(t.x + DotHalf - middle) < std::abs(best.x + DotHalf - middle))
            best = t;
    }
    return best;
}

std::vector<Twips> placesOnWorld(const Geo& p)
{
    // The limits of a dot's corner on the picture: the whole dot on it,
    // with its last pixel column free.
    const PictureFrame f = pictureFrame(MapView::WholeWorld);
    const double first = f.left, last = f.left + f.width * 15.0 - 2 * DotHalf - 15;
    const auto onPicture = [first, last](const Twips& t) { return t.x >= first && t.x <= last; };
    std::vector<Twips> out;
    for (double turn : {0.0, -360.0, 360.0})
        if (const Twips t = place(MapView::WholeWorld, {p.lat, p.lonWest + turn}); onPicture(t))
            out.push_back(t);
    if (out.empty()) {
        // Of its places, the one the picture's edge cuts least.
        const auto off = [first, last](const Twips& t) { return std::max({first - t.x, t.x - last, 0.0}); };
        Twips best = place(MapView::WholeWorld, p);
        for (double turn : {-360.0, 360.0})
            if (const Twips t = place(MapView::WholeWorld, {p.lat, p.lonWest + turn}); off(t) < off(best))
                best = t;
        out.push_back(best);
    }
    return out;
}

Geo antarcticReduction(const Geo& p) { return {p.lat - 1, p.lonWest / 8 + 50}; }
Geo antarcticExpansion(const Geo& r) { return {r.lat + 1, (r.lonWest - 50) * 8}; }

Geo unplace(MapView view, const Twips& corner)
{
    Geo g;
    if (view == MapView::WholeWorld)
        g.lat = corner.y <= 3075 ? (3075 - corner.y) / 35 : (3075 - corner.y) / 33.5;
    else
        g.lat = (viewScale(view, 0).T0 - corner.y) / viewScale(view, 0).K;
    const ViewScale s = viewScale(view, g.lat);
    const double run = s.L0 - corner.x;
    g.lonWest = run >= 0 ? run / s.west : run / s.east;
    return g;
}

std::optional<Geo> pointAt(MapView view, const Twips& windowPoint)
{
    Geo g = unplace(view, {windowPoint.x - DotHalf, windowPoint.y - DotHalf});
    if (view == MapView::Antarctica) {
        g = antarcticExpansion(g);
        // Its squeezed longitudes reach round the earth several times:
        // only one turn is its own.
        if (std::abs(g.lonWest) > 180)
            return std::nullopt;
    }
    if (!std::isfinite(g.lat) || !std::isfinite(g.lonWest) || std::abs(g.lat) > 90)
        return std::nullopt;
    g.lonWest = std::remainder(g.lonWest, 360.0);
    if (g.lonWest == -180)
        g.lonWest = 180;
    return g;
}

namespace {

// The window shows a picture on whole pixels (15 twips): a place between
// them is shown at the nearest one, and that is where its pixels are.
double onPixels(double twips) { return std::nearbyint(twips / 15) * 15; }

PictureFrame designFrame(MapView view, bool gridPicture)
{
    switch (view) {
    case MapView::WholeWorld: return {360, gridPicture ? 240.0 : 225.0, 753, 385};
    case MapView::Europe: return {3365, 400, 466, 379};
    case MapView::Africa: return {4360, 960, 466, 379};
    case MapView::Asia: return {4400, 600, 466, 378};
    case MapView::MiddleEast: return {3350, 600, 466, 377};
    case MapView::Pacific: return {4500, 600, 466, 378};
    case MapView::SouthAmerica: return {2500, 480, 466, 378};
    case MapView::Caribbean: return {2500, 480, 459, 370};
    case MapView::Antarctica: return {2500, 480, 467, 376};
    case MapView::PacificIslands: return {1300, 100, 458, 369};
    }
    return {0, 0, 1, 1};
}

} // namespace

PictureFrame pictureFrame(MapView view, bool gridPicture)
{
    PictureFrame f = designFrame(view, gridPicture);
    f.left = onPixels(f.left);
    f.top = onPixels(f.top);
    return f;
}

} // namespace mapgeo
