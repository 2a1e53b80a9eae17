#pragma once
// Where the world map puts a point of the earth: the placement of a marker
// on the whole-world picture and on each continent view, as window twips of
// the marker dot's top-left corner, and the pictures' places in the window.
// The build's map generator draws every picture through these same
// functions, so a marker lands on its country. Plain C++ (the generator
// links no program library).
#include <optional>
#include <vector>

namespace mapgeo {

// Which picture the window shows: the whole world or one continent view.
enum class MapView { WholeWorld, Europe, Africa, Asia, MiddleEast, Pacific, SouthAmerica, Caribbean, Antarctica,
                     PacificIslands };

// Degrees: latitude north positive, longitude west positive.
struct Geo
{
    double lat = 0;
    double lonWest = 0;
};

// Window twips.
struct Twips
{
    double x = 0;
    double y = 0;
};

// A marker dot is 180 twips square; its middle lies on the point placed.
constexpr double DotHalf = 90;

// The whole-world latitude correction: a whole number of twips per degree
// taken off the longitude scale, growing towards the poles.
int worldCorrection(double latitude);
// Europe's correction of its longitude scale by latitude.
int europeCorrection(double latitude);

// The constants of one continent view's placement: Left = L0 - longitude x
// scale (the east scale for a longitude below 0), Top = T0 - latitude x K.
struct ViewScale
{
    double L0, T0, east, west, K;
};
ViewScale viewScale(MapView view, double latitude);

// The dot's top-left corner for a point, unrounded and not limited to the
// picture. The whole world takes the longitude as given (the placement
// wraps a longitude above 180 first); a view likewise. The Antarctica view
// takes the point as the placement receives it from its caller's
// reduction (longitude / 8 + 50, latitude - 1), so pass the reduced point.
Twips place(MapView view, const Geo& point);

// The places of a point on the whole-world picture (dot corners, as place()
// gives them). The picture spans more than a turn of the earth near the
// equator, so a point of the Pacific between its two edges (Hawaii) lies
// on it twice, as its land is drawn twice. First the place of the point's
// own longitude where its whole dot lands on the picture, then the place
// a turn east or west where that one lands on it too; a point whose dot
// lands wholly on it at no place gets the one place the picture's edge cuts
// least (the caller holds the dot at the edge).
std::vector<Twips> placesOnWorld(const Geo& point);

// The placement of a continent view for a point as the world gives it
// (longitude -180 to 180): of the point's longitude and the same a turn
// east or west, the one that lands nearest the middle of the view's picture,
// so that a view across the date line (the Pacific, the Pacific Islands)
// puts a point beyond it where its picture shows it. The Antarctica view
// takes its reduced point as place() does.
Twips placeInView(MapView view, const Geo& point);

// The reduction the placement applies to a point before the Antarctica
// view places it, and its inverse.
Geo antarcticReduction(const Geo& point);
Geo antarcticExpansion(const Geo& reduced);

// The point whose dot's top-left corner place() puts at the twips: the
// inverse of place(). Longitudes come out continuous (beyond 180 either
// way where the picture reaches that far).
Geo unplace(MapView view, const Twips& corner);

// The point of the earth a picture shows at a point of the window (twips):
// the inverse of the placement that drew it, taken at the dot's middle, with
// Antarctica's reduction undone and the longitude brought into -180 to 180.
// Nothing where the picture shows no point of the earth.
std::optional<Geo> pointAt(MapView view, const Twips& windowPoint);

// A picture of the window: its place (twips, on the whole pixel the window
// shows it at) and size (pixels). The drawing, the markers and the read-out
// all take a picture's pixels to be there.
struct PictureFrame
{
    double left, top;
    int width, height;
};
// The world picture Image1 (and its grid twin one pixel lower), and each
// continent view's picture.
PictureFrame pictureFrame(MapView view, bool gridPicture = false);

} // namespace mapgeo
