// The world map's markers: clearing the map, the grid overlay of the
// continent views, the placement of a marker on the whole world and on each
// view, the locator conversion and the bearing read-out.
#include "maps/world/WorldMap.h"

#include "contest/lookup/Locator.h"
#include "core/Module.h"
#include "core/startup/StationSettings.h"
#include "lookup/AddressF.h"
#include "lookup/CountryF.h"
#include "maps/MapState.h"
#include "maps/world/MapGeometry.h"
#include "platform/Convert.h"
#include "ui/Pause.h"

#include <cmath>
#include <limits>

namespace {

const QColor kMarkerRed(255, 0, 0);

bool isEmptyCoordinate(const QVariant& v)
{
    return conv::IsNull(v) || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// The number a coordinate holds; nothing for a text that is not a number.
std::optional<double> coordinate(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        if (!conv::IsNumeric(t))
            return std::nullopt;
        return conv::Val(t);
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

// A twips position rounded to the nearest whole number (halves to the even
// one), as a control's 16-bit place holds it; nothing when it does not fit.
std::optional<int> sixteenBit(double twips)
{
    const double r = std::nearbyint(twips);
    if (!(r >= std::numeric_limits<int16_t>::min() && r <= std::numeric_limits<int16_t>::max()))
        return std::nullopt;
    return static_cast<int>(r);
}

} // namespace

// ---- Clearing ----

void WorldMap::CLRALL()
{
    if (View() == MapView::WholeWorld || RestoreButtons) {
        RestoreButtons = 0;
        PositionButtons();
    }
    PlotPageStart = 0;
    GrayLine->hide();
    Label5->hide();
    for (size_t k = 0; k <= 245; ++k) {
        if (k < Line2.size())
            Line2[k]->hide();
        mapui::setWidth(Dot[k], 180);
        mapui::setHeight(Dot[k], 180);
        Dot[k]->setShape(mapui::MapShape::Circle);
        Dot[k]->hide();
        Label1[k]->hide();
        Label1[k]->setForeColor(Qt::white);
        Label1[k]->setCaption(QString());
        mapui::setWidth(Label1[k], 2200);
        Line1[k]->hide();
        Line1[k]->setBorderWidth(1);
        Dot[k]->setFillColor(Qt::white);
    }
    for (size_t k = 246; k < Label1.size(); ++k)
        Label1[k]->hide();
    whiteblock->hide();
    StepCount = 0;
}

// ---- The grid overlay ----

void WorldMap::DispGrid()
{
    struct Grid
    {
        mapui::MapPicture* picture;
        // Horizontal lines: x0, width, y0, step.
        double hx0, hw, hy0, hs;
        // Vertical lines: x0, step, y0, count.
        double vx0, vs, vy0;
        int vn;
        // Field letters: x0, column step, y0, row step, columns, rows, the
        // first column letter and the first row letter.
        double lx0, lcs, ly0, lrs;
        int cols, rows;
        char firstCol, firstRow;
    };
    const Grid grids[] = {
        {Image10, 1700, 6000, -400, 860, 1800, 1400, 100, 4, -700, 1400, -300, 850, 5, 6, 'P', 'K'},
        {Image6, 4400, 5000, 410, 610, 4880, 1100, 700, 4, 2810, 990, 200, 640, 5, 7, 'O', 'K'},
        {Image4, 4400, 7000, 560, 640, 4400, 1200, 700, 6, 3000, 1200, 300, 700, 6, 7, 'L', 'O'},
        {Image3, 4660, 7000, 860, 700, 4660, 1200, 960, 6, 3460, 1200, 260, 700, 6, 7, 'H', 'M'},
        {Image7, 2700, 7000, 580, 800, 2600, 1320, 680, 6, 1500, 1200, -220, 800, 6, 7, 'D', 'J'},
        {Image8, 2700, 6500, 100, 2260, 4645, 4070, 680, 2, -500, 3200, -1000, 2000, 6, 7, 'E', 'L'},
        {Image5, 3350, 7000, -500, 1600, 5970, 3420, 700, 6, 650, 3420, 100, 1500, 6, 7, 'K', 'M'},
    };
    if (!Image9->isHidden())
        return;
    const Grid* g = nullptr;
    for (const Grid& candidate : grids)
        if (!candidate.picture->isHidden()) {
            g = &candidate;
            break;
        }
    if (!g)
        return;
    const int width = g->picture == Image8 ? 3 : 2;
    const auto show = [width](mapui::MapLine* line, double x1, double y1, double x2, double y2) {
        line->setEnds(x1, y1, x2, y2);
        line->setBorderWidth(width);
        line->raise();
        line->show();
    };
    double y = g->hy0;
    for (int k = 0; k <= 6; ++k) {
        y += g->hs;
        show(Line1[static_cast<size_t>(k)], g->hx0, y, g->hx0 + g->hw, y);
    }
    double x = g->vx0;
    for (int k = 0; k < g->vn; ++k) {
        x += k == 0 ? 200 : g->vs;
        show(Line1[static_cast<size_t>(7 + k)], x, g->vy0, x, g->vy0 + 5000);
    }
    double a = 0;
    size_t index = 247;
    for (int col = 1; col <= g->cols; ++col) {
        a += g->lcs;
        if (g->picture == Image10 && col == 2)
            a -= g->lcs / 3;
        int code = g->firstCol + col - 1;
        if (code >= 'S' && code <= 'U')
            code -= 'S' - 'A';
        for (int row = 1; row <= g->rows; ++row) {
            const QChar rowLetter(static_cast<char16_t>(g->firstRow - (row - 1)));
            const double top = g->ly0 + row * g->lrs;
            mapui::MapLabel* l = Label1[index++];
            l->setForeColor(Qt::black);
            l->setFontBold(true);
            l->setCaption(QString(QChar(static_cast<char16_t>(code))) + rowLetter);
            mapui::setLeft(l, g->lx0 + a + 800);
            mapui::setTop(l, top + 300);
            l->raise();
            l->show();
        }
    }
}

// ---- Placement ----

void WorldMap::PutIt(const QString& text, const QVariant& latitude, const QVariant& longitude, const QVariant& slot,
                     const QVariant& flag)
{
    QVariant lat = latitude, lon = longitude;
    PutIt(text, lat, lon, slot, flag);
}

void WorldMap::PutIt(const QString& text, QVariant& latitude, QVariant& longitude, const QVariant&, const QVariant&)
{
    if (isEmptyCoordinate(latitude) || isEmptyCoordinate(longitude))
        return;
    struct Box
    {
        mapui::MapPicture* picture;
        MapView view;
        double latFrom, latTo, lonFrom, lonTo;
    };
    const Box boxes[] = {
        {Image2, MapView::Europe, 38, 76, -48, 35},       {Image12, MapView::Europe, 38, 76, -48, 35},
        {Image4, MapView::Asia, -9, 64, -148, -35},       {Image5, MapView::MiddleEast, 4, 40, -68, -20},
        {Image6, MapView::Pacific, -51, 18, -250, -110},  {Image3, MapView::Africa, -38, 35, -63, 35},
        {Image7, MapView::SouthAmerica, -60, 10, 5, 145}, {Image8, MapView::Caribbean, 6, 28, 60, 85},
        {Image9, MapView::Antarctica, 0, 0, 0, 0},        {Image10, MapView::PacificIslands, -31, 21, -190, -140},
        {Image11, MapView::PacificIslands, -31, 21, -190, -140},
    };
    for (const Box& b : boxes) {
        if (b.picture->isHidden())
            continue;
        const std::optional<double> la = coordinate(latitude);
        std::optional<double> lo = coordinate(longitude);
        if (la && lo) {
            // The views across the date line reach beyond 180 east: a point
            // west of it there is the same longitude a turn further east.
            if (b.lonFrom < -180 && *lo - 360 >= b.lonFrom) {
                lo = *lo - 360;
                longitude = *lo;
            }
            const bool inside = b.view == MapView::Antarctica
                                    ? ((*la <= -54 || *la >= 80) && *lo <= 123)
                                    : (*la >= b.latFrom && *la <= b.latTo && *lo >= b.lonFrom && *lo <= b.lonTo);
            if (!inside)
                return;
            if (b.view == MapView::Antarctica) {
                longitude = *lo / 8 + 50;
                latitude = *la - 1;
            }
            placeOnView(b.view, text, latitude, longitude, MarkerIndex);
        }
        if (ShowG->Value() == 1)
            DispGrid();
        ++MarkerIndex;
        return;
    }
    placeOnWorld(text, latitude, longitude);
}

void WorldMap::placeOnWorld(const QString& text, QVariant& latitude, QVariant& longitude)
{
    const auto end = [this](bool letEventsRun) {
        if (letEventsRun)
            ui::DoEvents();
        if (ShowG->Value() == 1)
            DispGrid();
        ++MarkerIndex;
    };
    const std::optional<double> la = coordinate(latitude);
    std::optional<double> lo = coordinate(longitude);
    if (!la || !lo)
        return end(false);
    if (*lo > 180) {
        lo = *lo - 360;
        longitude = *lo;
    }
    // A point the picture shows twice (the Pacific between its edges) gets
    // a marker at each place its land is drawn.
    const std::vector<mapgeo::Twips> places = mapgeo::placesOnWorld({*la, *lo});
    const mapgeo::Twips at = places.front();
    std::optional<int> x = sixteenBit(at.x), y = sixteenBit(at.y);
    if (!x || !y)
        return end(false);
    const int X = std::clamp(*x, 360, 11460);
    const int Y = std::clamp(*y, 240, 5865);
    if (text == QLatin1String("ME")) {
        // The own station's smaller dot has its middle on the point too.
        const double inset = mapgeo::DotHalf - mapui::width(Shape12) / 2;
        mapui::setLeft(Shape12, X + inset);
        mapui::setTop(Shape12, Y + inset);
        Shape12->raise();
        Shape12->show();
        return end(true);
    }
    const int i = static_cast<int>(std::nearbyint(MarkerIndex));
    if (i < 0 || i > 245)
        return end(false);
    mapui::MapShape* dot = Dot[static_cast<size_t>(i)];
    mapui::MapLabel* label = Label1[static_cast<size_t>(i)];
    // The second place, as the first is shown once it is done.
    struct Twin
    {
        WorldMap& map;
        size_t i;
        std::optional<mapgeo::Twips> at;
        ~Twin() { map.showMarkerTwin(i, at); }
    } twin{*this, static_cast<size_t>(i),
           places.size() > 1 ? std::optional<mapgeo::Twips>(places[1]) : std::nullopt};
    mapui::setLeft(dot, X);
    mapui::setTop(dot, Y);
    if (dot->FillColor() == kMarkerRed) {
        dot->raise();
        label->raise();
        label->show();
        for (int k = 0; k <= 245; ++k)
            if (k != i && mapui::top(Label1[static_cast<size_t>(k)]) == Y
                && mapui::left(Label1[static_cast<size_t>(k)]) == X + 200)
                Label1[static_cast<size_t>(k)]->hide();
    }
    dot->show();
    mapui::setLeft(label, X + 200);
    mapui::setTop(label, Y);
    label->setForeColor(Qt::white);
    label->setCaption(text);
    mapui::setWidth(label, 125.0 * text.size());
    for (int k = 0; k <= 245; ++k) {
        const mapui::MapLabel* other = Label1[static_cast<size_t>(k)];
        if (!other->isHidden() && mapui::top(other) == Y && mapui::left(other) == X + 200)
            return end(true);
    }
    label->show();
    if (MarkerIndex == 0 && Module::IsFormVisible<CountryF>()) {
        mapui::MapLine* path = Line2[1];
        path->setEnds(mapui::left(Shape12) + 60, mapui::top(Shape12) + 60, mapui::left(dot) + 80,
                      mapui::top(dot) + 80);
        path->setBorderWidth(2);
        path->setBorderColor(Qt::white);
        path->show();
    }
    end(true);
}

void WorldMap::showMarkerTwin(size_t i, const std::optional<mapgeo::Twips>& at)
{
    mapui::MapShape* twinDot = DotTwin[i];
    mapui::MapLabel* twinLabel = LabelTwin[i];
    const mapui::MapShape* dot = Dot[i];
    const mapui::MapLabel* label = Label1[i];
    if (!at || dot->isHidden()) {
        twinDot->hide();
        twinLabel->hide();
        return;
    }
    const double X = std::clamp(std::nearbyint(at->x), 360.0, 11460.0);
    const double Y = std::clamp(std::nearbyint(at->y), 240.0, 5865.0);
    twinDot->setFillColor(dot->FillColor());
    mapui::setLeft(twinDot, X);
    mapui::setTop(twinDot, Y);
    twinDot->show();
    twinDot->raise();
    twinLabel->setForeColor(label->ForeColor());
    twinLabel->setCaption(label->Caption());
    mapui::setLeft(twinLabel, X + 200);
    mapui::setTop(twinLabel, Y);
    mapui::setWidth(twinLabel, mapui::width(label));
    twinLabel->setVisible(!label->isHidden());
    if (!label->isHidden())
        twinLabel->raise();
}

void WorldMap::placeOnView(MapView view, const QString& text, QVariant& latitude, QVariant& longitude,
                           int16_t index)
{
    if (isEmptyCoordinate(latitude) || isEmptyCoordinate(longitude))
        return;
    // Europe stops at its first failing step; the other views skip it.
    const bool stopAtFailure = view == MapView::Europe;
    std::optional<double> la = coordinate(latitude);
    std::optional<double> lo = coordinate(longitude);
    if (view == MapView::Antarctica && la && *la < -85) {
        la = -75;
        lo = 10;
        latitude = -75;
        longitude = 10;
    }
    if (lo && *lo > 180) {
        lo = *lo - 360;
        longitude = *lo;
    }
    const mapgeo::ViewScale s = mapgeo::viewScale(view, la.value_or(0));
    double Left = s.L0, Top = s.T0;
    if (la && lo) {
        const mapgeo::Twips at = mapgeo::placeInView(view, {*la, *lo});
        const std::optional<int> x = sixteenBit(at.x), y = sixteenBit(at.y);
        if (x)
            Left = *x;
        if (y)
            Top = *y;
        if ((!x || !y) && stopAtFailure)
            return;
    } else if (stopAtFailure) {
        return;
    }
    const int k = static_cast<int>(std::nearbyint(static_cast<double>(index)));
    mapui::MapShape* dot = k >= 0 && k <= 245 ? Dot[static_cast<size_t>(k)] : nullptr;
    mapui::MapLabel* label = k >= 0 && k < static_cast<int>(Label1.size()) ? Label1[static_cast<size_t>(k)] : nullptr;
    if (!dot && stopAtFailure)
        return;
    if (dot) {
        mapui::setLeft(dot, Left);
        mapui::setTop(dot, Top);
    }
    // A dot that is not there has no colour to read: its label takes the
    // red marker's precedence.
    if (!dot || dot->FillColor() == kMarkerRed) {
        if (dot)
            dot->raise();
        if (label) {
            label->raise();
            label->show();
        }
        for (int i = 0; i <= 245; ++i)
            if (i != k && mapui::top(Label1[static_cast<size_t>(i)]) == Top
                && mapui::left(Label1[static_cast<size_t>(i)]) == Left + 200)
                Label1[static_cast<size_t>(i)]->hide();
    }
    if (dot)
        dot->show();
    if (label) {
        mapui::setLeft(label, Left + 200);
        mapui::setTop(label, Top);
        label->setForeColor(Qt::black);
        mapui::setWidth(label, 125.0 * text.size());
        label->setCaption(text);
        bool taken = false;
        for (int i = 0; i <= 245 && !taken; ++i) {
            const mapui::MapLabel* other = Label1[static_cast<size_t>(i)];
            taken = !other->isHidden() && mapui::top(other) == Top && mapui::left(other) == Left + 200;
        }
        if (!taken)
            label->show();
    }
    ui::DoEvents();
}

void WorldMap::PutItEU(const QString& t, QVariant& la, QVariant& lo, int16_t& i) { placeOnView(MapView::Europe, t, la, lo, i); }
void WorldMap::PutItAS(const QString& t, QVariant& la, QVariant& lo, int16_t& i) { placeOnView(MapView::Asia, t, la, lo, i); }
void WorldMap::PutItME(const QString& t, QVariant& la, QVariant& lo, int16_t& i) { placeOnView(MapView::MiddleEast, t, la, lo, i); }
void WorldMap::PutItP(const QString& t, QVariant& la, QVariant& lo, int16_t& i) { placeOnView(MapView::Pacific, t, la, lo, i); }
void WorldMap::PutItPI(const QString& t, QVariant& la, QVariant& lo, int16_t& i) { placeOnView(MapView::PacificIslands, t, la, lo, i); }
void WorldMap::PutItA(const QString& t, QVariant& la, QVariant& lo, int16_t& i) { placeOnView(MapView::Africa, t, la, lo, i); }
void WorldMap::PutItSA(const QString& t, QVariant& la, QVariant& lo, int16_t& i) { placeOnView(MapView::SouthAmerica, t, la, lo, i); }
void WorldMap::PutItAN(const QString& t, QVariant& la, QVariant& lo, int16_t& i) { placeOnView(MapView::Antarctica, t, la, lo, i); }
void WorldMap::PutItC(const QString& t, QVariant& la, QVariant& lo, int16_t& i) { placeOnView(MapView::Caribbean, t, la, lo, i); }

// ---- Locators and bearings ----

void WorldMap::GetGrid(const QString& GR, const QVariant& xx)
{
    const std::optional<mapgeo::GridPosition> p = mapgeo::gridPosition(GR);
    if (!p)
        return;
    GridLat = p->lat;
    GridLon = p->lonEast;
    if (xx.toString() == QLatin1String("NOGRID"))
        return;
    const int slot = static_cast<int>(std::nearbyint(static_cast<double>(MarkerIndex)));
    if (slot >= 0 && slot < static_cast<int>(MarkerHoverText.size()))
        MarkerHoverText[static_cast<size_t>(slot)].prepend(GR.left(4) + u' ');
    QVariant latitude = p->lat;
    QVariant longitude = -p->lonEast;
    PutIt(GR.left(4), latitude, longitude, xx, 0);
}

bool WorldMap::CalcBearing(const QVariant& latitude, const QVariant& longitude)
{
    const double ownLat = conv::Val(OwnLatitude);
    const double ownLng = conv::Val(OwnLongitudeWest);
    if (ownLat == 0 || ownLng == 0)
        return false;
    const locator::GreatCircle g =
        locator::greatCircle(ownLat, ownLng, conv::Val(latitude.toString()), conv::Val(longitude.toString()));
    const QString miles = QString::number(g.miles, 'f', 2);
    Dst->setCaption(QString::number(g.miles, 'f', 0) + QStringLiteral(" mi"));
    if (AddressF* address = ui::ifLoaded<AddressF>(); address && Module::IsFormVisible(address))
        address->Text2->setText(miles);
    if (!g.heading)
        return false;
    Br->setCaption(QString::number(*g.heading, 'f', 2));
    return true;
}

double WorldMap::deg2rad(double degrees) { return locator::deg2rad(degrees); }
double WorldMap::rad2deg(double radians) { return locator::rad2deg(radians); }
double WorldMap::acos(double x) { return locator::arcCos(x); }

QString WorldMap::SunTimes(const QVariant& strYear, const QVariant& strMonth, const QVariant& strDay,
                           double LONGITUDE, double LATITUDE, double TZZ, double isdst)
{
    const std::optional<double> y = coordinate(strYear), m = coordinate(strMonth), d = coordinate(strDay);
    if (!y || !m || !d)
        return QString();
    return mapgeo::sunTimes(*y, *m, *d, LONGITUDE, LATITUDE, TZZ, isdst).value_or(QString());
}
