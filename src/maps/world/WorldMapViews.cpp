// The continent views of the world map, the read-out of the point under the
// pointer and the point query a press starts.
#include "maps/world/WorldMap.h"

#include "core/Module.h"
#include "core/startup/StationSettings.h"
#include "lookup/CountryF.h"
#include "maps/MapState.h"
#include "maps/MapWindows.h"
#include "maps/world/MapGeometry.h"
#include "platform/Convert.h"
#include "speech/SpeechState.h"
#include "station/ClockWindows.h"
#include "station/StationWindows.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QDate>
#include <cmath>

// ---- Views ----

std::array<std::pair<mapui::MapPicture*, MapView>, 13> WorldMap::pictureViews() const
{
    // Two pictures can stand for one view: Image1 and Image13 are both the world, Image2 and
    // Image12 both Europe. pictureMouseMove looks a picture up here and View() scans the same
    // list, so a picture left out would give no read-out and would not count as the view that is
    // shown.
    return {{{Image1, MapView::WholeWorld},
             {Image13, MapView::WholeWorld},
             {Image2, MapView::Europe},
             {Image12, MapView::Europe},
             {Image4, MapView::Asia},
             {Image5, MapView::MiddleEast},
             {Image6, MapView::Pacific},
             {Image3, MapView::Africa},
             {Image7, MapView::SouthAmerica},
             {Image8, MapView::Caribbean},
             {Image9, MapView::Antarctica},
             {Image10, MapView::PacificIslands},
             {Image11, MapView::PacificIslands}}};
}

std::array<mapui::MapPicture*, 11> WorldMap::continentPictures() const
{
    // Leaves out Image1 and Image13, so hideContinentPictures uncovers the world instead of hiding
    // it too.
    return {Image2, Image12, Image4, Image5, Image6, Image3, Image7, Image8, Image9, Image10, Image11};
}

MapView WorldMap::View() const
{
    // isHidden() tests the picture's own hide flag. isVisible() would also be false while the
    // window itself is not on the screen, and the view would then be taken for the world.
    for (const auto& [picture, view] : pictureViews())
        if (view != MapView::WholeWorld && !picture->isHidden())
            return view;
    return MapView::WholeWorld;
}

void WorldMap::hideContinentPictures()
{
    for (mapui::MapPicture* p : continentPictures())
        p->hide();
}

void WorldMap::placeLowerButtons(double top, double showContactsLeft, double clearLeft)
{
    mapui::setLeft(Command3, showContactsLeft);
    mapui::setLeft(Command4, clearLeft);
    // Close and Print hang on Clear's place, so Command4 must be moved first. For Europe,
    // clearLeft 5980 puts Close near 7180 and Print near 8620.
    mapui::setLeft(Command2, mapui::left(Command4) + 1200);
    mapui::setLeft(Command9, mapui::left(Command4) + 2640);
    for (QPushButton* b : {Command3, Command4, Command2, Command9})
        mapui::setTop(b, top);
}

void WorldMap::showView(MapView view)
{
    struct Layout
    {
        MapView view;
        mapui::MapPicture* picture;
        double top, showContacts, clear;
    };
    const Layout layouts[] = {
        {MapView::Europe, Image2, 5650, 3980, 5980},        {MapView::Africa, Image3, 6220, 4365, 5955},
        {MapView::Asia, Image4, 5850, 4800, 6800},          {MapView::MiddleEast, Image5, 5870, 3880, 5880},
        {MapView::Pacific, Image6, 5850, 5000, 7000},       {MapView::SouthAmerica, Image7, 5700, 3400, 5400},
        {MapView::Caribbean, Image8, 5600, 3100, 5100},     {MapView::Antarctica, Image9, 5700, 3100, 5100},
        {MapView::PacificIslands, Image10, 5200, 2360, 4360},
    };
    const Layout* l = nullptr;
    for (const Layout& candidate : layouts)
        if (candidate.view == view)
            l = &candidate;
    // WholeWorld has no row in the table, so asking for it returns here before anything is hidden
    // or moved.
    if (!l)
        return;
    // Europe, Asia and the Pacific clear with the other pictures still up
    // (the Caribbean's excepted), so the buttons only pass through their
    // world places when no other view was shown.
    if (view == MapView::Europe || view == MapView::Asia || view == MapView::Pacific) {
        Image8->hide();
        CLRALL();
        Command10->hide();
        hideContinentPictures();
    } else {
        hideContinentPictures();
        CLRALL();
        // The DX Maps button has no place in a view's row. Command2_Click shows it again on the
        // way back to the world.
        Command10->hide();
    }
    placeLowerButtons(l->top, l->showContacts, l->clear);
    // Beside a view the world shows without its grid fields: the view's
    // own grid is the one that counts.
    if (!Image13->isHidden()) {
        Image13->hide();
        Image1->show();
    }
    // Europe alone has a second picture with the grid fields drawn in. The other views use the
    // table's picture whether ShowG is ticked or not.
    mapui::MapPicture* picture = view == MapView::Europe && ShowG->Value() == 1 ? Image12 : l->picture;
    // Asked for without the grid flag, so Image12 lands on the same corner as Image2.
    const mapgeo::PictureFrame f = mapgeo::pictureFrame(view);
    mapui::setLeft(picture, f.left);
    mapui::setTop(picture, f.top);
    picture->show();
    // Comes after show(), when View() already answers with the new view.
    if (ShowG->Value() == 1)
        DispGrid();
}

void WorldMap::Label13_Click() { showView(MapView::Europe); }
void WorldMap::Label14_Click() { showView(MapView::Africa); }
void WorldMap::Label15_Click() { showView(MapView::Asia); }
void WorldMap::Label16_Click() { showView(MapView::MiddleEast); }
void WorldMap::Label17_Click() { showView(MapView::Pacific); }
void WorldMap::Label18_Click() { showView(MapView::SouthAmerica); }
void WorldMap::Label20_Click() { showView(MapView::Caribbean); }
void WorldMap::Label22_Click() { showView(MapView::Antarctica); }
void WorldMap::Label23_Click() { showView(MapView::PacificIslands); }

void WorldMap::Label19_Click()
{
    // North America has no picture on this window: its heading opens USAMap instead, and the world
    // stays up behind it.
    CLRALL();
    Command10->hide();
    hideContinentPictures();
    ui::form<USAMap>()->Show();
    ui::form<USAMap1>()->Hide();
    // PositionButtons shows these four again and puts them back in the world's row.
    for (QPushButton* b : {Command2, Command3, Command4, Command9})
        b->hide();
    if (ShowG->Value() == 1)
        DispGrid();
}

// ---- Read-out ----

namespace {

// The middle of the pixel a pointer position (twips) lies on: what that
// pixel of a picture shows.
double pixelMiddle(double twips)
{
    // With 15 twips to the pixel, 100 lies on pixel 6 (100 / 15 = 6.67), whose middle is 6.5 * 15
    // = 97.5. Every position within one pixel therefore gives the same read-out.
    return (std::floor(twips / ui::TwipsPerPixel) + 0.5) * ui::TwipsPerPixel;
}

} // namespace

void WorldMap::FindLL(int, int, double X, double Y, int)
{
    // X and Y count from the world picture's corner, while readOut wants a point of the window, so
    // the corner is added.
    const mapgeo::PictureFrame world = mapgeo::pictureFrame(MapView::WholeWorld);
    readOut(MapView::WholeWorld, {world.left + X, world.top + Y});
}

void WorldMap::readOut(MapView view, const mapgeo::Twips& windowPoint)
{
    // A point without a position leaves the labels and the Read values as they were, so they go on
    // telling the last good point.
    const std::optional<mapgeo::Geo> g = mapgeo::pointAt(view, windowPoint);
    if (!g)
        return;
    // A press takes its point from these two fields and not from its own coordinates: pointQuery
    // searches at them and Image1_DblClick makes them the own position.
    ReadLatitude = g->lat;
    ReadLongitudeWest = g->lonWest;
    Lat1->setCaption(mapgeo::latitudeText(g->lat));
    Lon1->setCaption(QString::number(g->lonWest, 'f', 2));
    // Longitudes are kept west-positive here and longitudeText takes them east-positive. For 75.5
    // west, Lon1 gets "75.50" and longitudeText gets -75.5.
    Lon1x->setCaption(mapgeo::longitudeText(-g->lonWest));
    CalcBearing(g->lat, g->lonWest);
    // The sun times are for today, or for the date of the gray line's date
    // window while it is shown.
    QVariant year, month, day;
    if (UTCForm* picker = ui::ifLoaded<UTCForm>(); picker && Module::IsFormVisible(picker)) {
        year = picker->UTCYear->Text();
        month = picker->UTCMonth->Text();
        day = picker->UTCDay->Text();
    } else {
        const QDate today = ui::clock().now().date();
        year = today.year();
        month = today.month();
        day = today.day();
    }
    const QString r = SunTimes(year, month, day, -g->lonWest, g->lat, -static_cast<double>(GMT), 0);
    Sunrise->setCaption(mapgeo::sunCaption(r));
}

void WorldMap::pictureMouseMove(mapui::MapPicture* picture, double x, double y)
{
    for (const auto& [p, view] : pictureViews())
        if (p == picture) {
            // Image13 has a frame of its own, so its corner must be asked for with the grid flag,
            // or the read-out would be taken from the plain world's corner.
            const mapgeo::PictureFrame f = mapgeo::pictureFrame(view, p == Image13);
            readOut(view, {f.left + pixelMiddle(x), f.top + pixelMiddle(y)});
            break;
        }
    unboldHoverLabel();
}

// Connected to Lon1's Change signal, so Lon1x follows whoever writes Lon1. "75.50" in Lon1 passes
// -75.5 on.
void WorldMap::Lon1_Change() { Lon1x->setCaption(mapgeo::longitudeText(-conv::Val(Lon1->Caption()))); }

void WorldMap::Label4_MouseMove()
{
    if (DisplayPrompts)
        Label4->setToolTip(QStringLiteral("Display the distance from your QTH (short path)"));
}

void WorldMap::unboldHoverLabel()
{
    // -1 means that no label is bold. The upper bound keeps a stale index from reaching past
    // Label1.
    if (HoverLabelIndex >= 0 && HoverLabelIndex < static_cast<int>(Label1.size())) {
        Label1[static_cast<size_t>(HoverLabelIndex)]->setFontBold(false);
        HoverLabelIndex = -1;
    }
}

void WorldMap::Image1_MouseMove(int, int, double x, double y) { pictureMouseMove(Image1, x, y); }

void WorldMap::pointQuery(double searchingLeft, double searchingTop)
{
    // Markers run from 0 to 245. The labels of Label1 above that index are not marker texts and
    // stay as they are.
    for (size_t i = 0; i <= 245; ++i) {
        Dot[i]->hide();
        ui::DoEvents();
        Label1[i]->hide();
    }
    for (QString& text : MarkerText) {
        text.clear();
        ui::DoEvents();
    }
    mapui::setTop(Searching, searchingTop);
    mapui::setLeft(Searching, searchingLeft);
    // The country search runs over whole degrees.
    ui::form<CountryF>()->FindLatLon(conv::Str(std::nearbyint(ReadLatitude)),
                                     conv::Str(std::nearbyint(ReadLongitudeWest)));
    // A loaded but hidden antenna window gets no bearing, so SendIt is not called behind the
    // operator's back.
    if (AntContF* antenna = ui::ifLoaded<AntContF>(); antenna && Module::IsFormVisible(antenna)) {
        antenna->IBearing->setText(Br->Caption());
        antenna->SendIt();
    }
}

void WorldMap::Image1_MouseDown(int, int, double x, double y)
{
    // Serves Image1 and Image13 alike. The bearing and distance spoken below are the texts the
    // labels hold at the press.
    CLRALL();
    hideContinentPictures();
    if (SpeechOn)
        SpeechEcho(QStringLiteral("Bearing = ") + Br->Caption() + QStringLiteral(". Distance = ") + Dst->Caption());
    pointQuery(x - 600, y + 300);
}

void WorldMap::Image1_DblClick()
{
    // Runs before the own position is overwritten and keeps the raw texts, because an empty or
    // non-numeric text could not be rebuilt from a number.
    if (HomeLatitude == 0 && HomeLongitude == 0 && !homeTextsKept_
        && (!conv::IsNumeric(OwnLatitude) || !conv::IsNumeric(OwnLongitudeWest))) {
        // No own position set up yet: the empty texts come back at unload.
        homeTextsKept_ = true;
        homeLatitudeText_ = OwnLatitude;
        homeLongitudeText_ = OwnLongitudeWest;
    }
    // Zero stands for "nothing saved yet". With "40.5" set up, the first double click saves 40.5;
    // a second one finds it there and does not replace it with the temporary position. Form_Unload
    // writes it back.
    if (HomeLatitude == 0)
        HomeLatitude = conv::Val(OwnLatitude);
    if (HomeLongitude == 0)
        HomeLongitude = conv::Val(OwnLongitudeWest);
    OwnLongitudeWest = QString::number(ReadLongitudeWest, 'f', 2);
    OwnLatitude = QString::number(ReadLatitude, 'f', 2);
    ui::msgBox(QStringLiteral("Longitude and Latitude temporarily set to this location"), ui::vbOKOnly);
}

// ---- Continent pictures and labels ----

void WorldMap::ImageMouseMove(mapui::MapPicture* p, double x, double y) { pictureMouseMove(p, x, y); }

// Unlike a press on the world, this neither calls CLRALL nor hides the continent pictures, so the
// enlarged view stays up during the search.
void WorldMap::ImageMouseDown(mapui::MapPicture*, double x, double y) { pointQuery(x + 1600, y + 300); }

void WorldMap::ContinentLabelMouseMove(mapui::MapLabel* label, double x, double y)
{
    // The labels lie on the world picture: the point is the world's under
    // the label.
    readOut(MapView::WholeWorld, {mapui::left(label) + pixelMiddle(x), mapui::top(label) + pixelMiddle(y)});
    unboldHoverLabel();
}

// The Pacific, Antarctica and Pacific Islands views take a click as a plain clear, with no country
// search.
void WorldMap::Image6_Click() { CLRALL(); }
void WorldMap::Image9_Click() { CLRALL(); }
void WorldMap::Image10_Click() { CLRALL(); }
