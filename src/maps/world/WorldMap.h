#pragma once
// The world map window "World Map": a world picture or an enlarged picture
// of one of nine regions, with the own station, markers, grid overlays and a
// read-out strip of the point under the pointer. Everything drawn on the map
// is made of the window's fixed control arrays (Dot, Label1, Line1, Line2)
// and the gray line's trace (GrayLine), placed in twips. The members are implemented in
//   WorldMapWindow.cpp  controls, load, activation, unload, buttons, help
//   WorldMapMarkers.cpp clearing, the grid overlay, marker placement,
//                       locators and bearings
//   WorldMapViews.cpp   continent views, the read-out and the point query
//   WorldMapPrint.cpp   the option column slide, capture and printing
//   WorldMapOptions.cpp the option and band boxes, their rules, tips and speech
//   WorldMapPlot.cpp    the contacts plot ("Show Contacts") and step mode
//   WorldMapSpots.cpp   the spot plot, its paging and the actions on labels
//   WorldMapGrid.cpp    the worked grid squares ("Grid Contacts")
//   WorldMapBeacons.cpp beacon mode: the Beacon button and the beacon tick
//   WorldMapGray.cpp    the gray line and its date and time window's button
// The geometry itself is plain functions (MapProjection.h, MapGeometry.h),
// as are the beacon and gray-line rules (BeaconRules.h, GrayLineRules.h).
#include "ui/Form.h"
#include "maps/world/BeaconRules.h"
#include "maps/world/MapControls.h"
#include "maps/world/MapPlotRules.h"
#include "maps/world/MapProjection.h"

#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVariant>
#include <array>
#include <utility>
#include <functional>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace ui {
class PictureBox;
}
namespace spotstats {
class WorkedLog;
}

using mapgeo::MapView;

class WorldMap : public ui::Form
{
    Q_OBJECT
public:
    WorldMap();
    ~WorldMap() override;

    // ---- Life cycle (WorldMapWindow.cpp) ----
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

    // The window's client area, twips.
    static constexpr int ClientWidth = 12750;
    static constexpr int ClientHeight = 6600;

    // ---- Buttons and boxes of the frame ----
    void Command2_Click();  // "Close": a continent view back to the world, else unload
    void Command4_Click();  // "Clear"
    void Command11_Click(); // "Help"
    void Command10_Click(); // "DX Maps"
    void Front_Click();
    void Picture1_Click();
    void Command2_MouseDown(int button);
    void Command4_MouseDown(int button);
    void Front_MouseMove();
    // Lays the bottom button row out for the whole world.
    void PositionButtons();
    // The help text of "Help", its lines joined by CR LF.
    static QString helpText();
    // The settings key of the spot-map site "DX Maps" opens (its host name).
    static constexpr const char* SpotMapHostKey = "DXMAPHOST=";

    // ---- Beacon mode (WorldMapBeacons.cpp) ----
    // The one-second tick: while beacon mode is on, keeps the rig on the
    // band's beacon frequency and shows the beacon sending now (on 6 m one
    // drawn at random every fifth tick).
    void Timer1_Timer();
    // "Beacon": the left button switches beacon mode and reads the band's
    // beacon file, the right one opens the 6 m beacon list.
    void Command8_MouseDown(int button);
    void Command8_MouseMove();
    // The rig as beacon mode uses it. The window's own reaches the rig
    // window (and loads it when its dial is touched); tests put another.
    class BeaconRigLink
    {
    public:
        virtual ~BeaconRigLink() = default;
        // The rig window is loaded; open and visible.
        virtual bool loaded() const = 0;
        virtual bool shown() const = 0;
        // Its dial frequency box, kHz as text; writing it tunes the rig.
        virtual QString dial() const = 0;
        virtual void tune(const QString& khz) = 0;
    };
    std::unique_ptr<BeaconRigLink> BeaconRig;
    // Numbers at least 0 and below 1 for the 6 m draw; empty: a generator
    // seeded from the clock at every tick.
    std::function<double()> BeaconRandom;
    // The HF schedule of beacons.csv, rows 1 to 50.
    mapbeacons::Schedule BeaconSchedule{};

    // ---- Gray line (WorldMapGray.cpp) ----
    // Draws the day and night boundary for the main window's UTC date and
    // time, or for the date and time of "UTC Time" while that window is shown.
    void ShowGray1(const QVariant& unused = {});
    void ShowGray_Click();
    void ShowGray_MouseDown(int button);
    void Command7_Click(); // "Set"
    void Command7_MouseDown(int button);
    void Command7_MouseMove();

    // ---- Contacts plot and step mode (WorldMapPlot.cpp) ----
    // "Show Contacts": white dots, a cleared map, then ShwCnt.
    void Command3_Click();
    void Command3_MouseDown(int button);
    void Command3_MouseMove();
    // Redraws the plotted contacts from the worked registry (the "All DXCC"
    // one under that box) without clearing the map first.
    void ShwCnt();
    // The plot run over table Country; text is handed to a rescan when the
    // worked registry is empty and holds the last label text on return.
    void FindST(QString& text);
    // "Step Mode": the next worked key of table Country.
    void Command1_Click();
    // True while a plot runs: a second request is refused until it ends.
    bool plotRunning() const { return plotRunning_; }

    // ---- Option boxes (WorldMapOptions.cpp) ----
    void ShowG_Click();
    void Command6_Click(); // "Clear" of the band boxes
    void Command6_MouseDown(int button);
    void Command6_MouseMove();
    void Check1_MouseDown(int index);
    void Text1_LostFocus();
    void PRF_LostFocus();
    void NumRecs_Change();
    void SCALL_Click();
    void STIME_Click();
    void Mneeded_MouseMove();
    void Have_MouseMove();
    void ShowAll_MouseMove();
    // A right press on a box speaks its state (CQ speaks on any button).
    void OptionBox_MouseDown(ui::CheckBox* box, int button);
    // The current states of the boxes, as the contacts plot reads them.
    mapplot::ContactBoxes contactBoxes() const;
    mapplot::BandBoxes bandBoxes() const;

    // ---- Spots and label actions (WorldMapSpots.cpp) ----
    // The spot plot over table DXspot: a list in pages ("Page") or markers
    // on the map.
    void RefreshSPT();
    // One listed spot: its dot, its list label coloured by the call's state
    // in the log, and the leader line between them.
    void PutSpot(const QString& text, QVariant& latitude, QVariant& longitude, int slot, int mode, const QString& call,
                 const QString& band, const QString& entity, bool manual);
    void Command5_Click(); // " Spots"
    void NXT_Click();      // ">"
    void PRV_Click();      // "<"
    void PageButton_MouseDown(QWidget* button, int button_);
    void PageButton_MouseMove(QWidget* button);
    void Label1_Click(int index);
    void Label1_DblClick(int index);
    void Label1_MouseDown(int index, int button);
    void Label1_MouseMove(int index);

    // ---- Worked grid squares (WorldMapGrid.cpp) ----
    // The worked locators of the log: field marks on the world, markers in
    // a continent view, 245 a page ("More Contacts" for the next).
    void PutGrid(const QVariant& unused = {});

    // ---- Markers (WorldMapMarkers.cpp) ----
    // Hides every marker, line, bar and field letter and makes the dots
    // white and round again; lays the world button row out when no view is
    // shown or "Close" asked for it.
    void CLRALL();
    // The Maidenhead field lines and letters over the continent view shown
    // (nothing over the whole world, Europe and Antarctica).
    void DispGrid();
    // Places marker MarkerIndex (or the own station for the text "ME") at
    // the point, latitude north and longitude west positive, as numbers or
    // numeric texts, and moves MarkerIndex on; nothing for an empty
    // coordinate or a point outside the view shown. A longitude above 180
    // and the Antarctica and Pacific Islands rewrites are written back into
    // variables passed. The slot and flag are not read.
    void PutIt(const QString& text, QVariant& latitude, QVariant& longitude, const QVariant& slot = {},
               const QVariant& flag = {});
    void PutIt(const QString& text, const QVariant& latitude, const QVariant& longitude, const QVariant& slot = {},
               const QVariant& flag = {});
    // The placements of the nine continent views; the index is read only.
    void PutItEU(const QString& text, QVariant& latitude, QVariant& longitude, int16_t& index);
    void PutItAS(const QString& text, QVariant& latitude, QVariant& longitude, int16_t& index);
    void PutItME(const QString& text, QVariant& latitude, QVariant& longitude, int16_t& index);
    void PutItP(const QString& text, QVariant& latitude, QVariant& longitude, int16_t& index);
    void PutItPI(const QString& text, QVariant& latitude, QVariant& longitude, int16_t& index);
    void PutItA(const QString& text, QVariant& latitude, QVariant& longitude, int16_t& index);
    void PutItSA(const QString& text, QVariant& latitude, QVariant& longitude, int16_t& index);
    void PutItAN(const QString& text, QVariant& latitude, QVariant& longitude, int16_t& index);
    void PutItC(const QString& text, QVariant& latitude, QVariant& longitude, int16_t& index);

    // A locator to GridLat / GridLon; unless xx is "NOGRID" also its marker
    // (the first four characters) and hover text.
    void GetGrid(const QString& GR, const QVariant& xx);
    // Distance and heading from the own station (OwnLatitude,
    // OwnLongitudeWest) to the point, longitude west positive, into Dst and
    // Br, and the distance into the address window's Text2 while that window
    // is open; nothing while the own position is not set up. True when it
    // wrote a bearing.
    bool CalcBearing(const QVariant& latitude, const QVariant& longitude);
    static double deg2rad(double degrees);
    static double rad2deg(double radians);
    static double acos(double x);
    // Sunrise and sunset (longitude east positive); empty when it cannot be
    // computed.
    static QString SunTimes(const QVariant& strYear, const QVariant& strMonth, const QVariant& strDay,
                            double LONGITUDE, double LATITUDE, double TZZ, double isdst);

    // ---- Views, read-out and point query (WorldMapViews.cpp) ----
    // The view shown: the continent picture that is visible.
    MapView View() const;
    bool ContinentView() const { return View() != MapView::WholeWorld; }
    void Label13_Click(); // Europe
    void Label14_Click(); // Africa
    void Label15_Click(); // Asia
    void Label16_Click(); // Middle East
    void Label17_Click(); // Pacific
    void Label18_Click(); // South America
    void Label19_Click(); // North America: the North America map window
    void Label20_Click(); // Caribbean
    void Label22_Click(); // Antarctica
    void Label23_Click(); // Pacific Islands
    // The read-out of a world-picture point (twips from Image1's corner).
    void FindLL(int Button, int Shift, double X, double Y, int unused = 2);
    // The read-out of the point a view's picture shows at a point of the
    // window (twips): latitude, longitude, distance and bearing from the
    // own station, sun times; unchanged where the picture shows no earth.
    void readOut(MapView view, const mapgeo::Twips& windowPoint);
    void Lon1_Change();
    void Label4_MouseMove();
    void Image1_MouseMove(int button, int shift, double x, double y);
    void Image1_MouseDown(int button, int shift, double x, double y);
    void Image1_DblClick();
    // Pointer over a picture or a continent label (its own twips).
    void ImageMouseMove(mapui::MapPicture* picture, double x, double y);
    void ImageMouseDown(mapui::MapPicture* picture, double x, double y);
    void ContinentLabelMouseMove(mapui::MapLabel* label, double x, double y);
    void Image6_Click();
    void Image9_Click();
    void Image10_Click();

    // ---- Option column and printing (WorldMapPrint.cpp) ----
    void MoveLft(const QString& where);
    void MoveRgt();
    void QSLED_MouseMove();
    void Needed_MouseMove();
    void ShowBand_MouseMove();
    void CQ_MouseMove();
    void ITU_MouseMove();
    void ShowG_MouseMove();
    void AllPref_MouseMove();
    void ShowIt_MouseMove();
    void ShowAll_MouseDown(int button);
    void Command9_Click(); // "Print"
    void PrintAll();
    // A picture of the window's area inside its frame (the frame itself
    // belongs to the window manager). Error 481 (invalid picture) when the
    // window is not shown or the picture cannot be taken.
    static QPixmap CaptureForm(QWidget* window);
    // Prints a window's picture at the size given on the default printer;
    // without a printer, offers to save the page as a PDF file (the name
    // is the window's, as the dialog and the file offered say it).
    static void PrintPicture(const QImage& picture, double widthTwips, double heightTwips, const QString& name);

    // ---- Controls ----
    // The graphical layer: pictures, labels, shapes and lines, below every
    // button and box.
    QWidget* Canvas;
    mapui::MapPicture* Image1;
    mapui::MapPicture* Image13;
    mapui::MapPicture *Image2, *Image3, *Image4, *Image5, *Image6, *Image7, *Image8, *Image9, *Image10, *Image11, *Image12;
    mapui::MapLabel *Label13, *Label14, *Label15, *Label16, *Label17, *Label18, *Label19, *Label20, *Label21, *Label22,
        *Label23;
    mapui::MapLabel *Label4, *Dst, *LatLon, *Lon1x, *Lon1, *Label3, *Lat1, *Label2, *Br, *Label8, *Sunrise;
    // The information line (the beacon heard, the marker under the pointer).
    mapui::MapLabel* Label24;
    mapui::MapLabel *Label6, *Label7, *Label10, *Label12, *Label5, *Searching;
    mapui::MapShape *Shape1, *Shape2, *Shape3, *Shape4, *Shape5, *Shape6, *Shape7, *Shape8, *Shape9, *Shape10, *Shape11,
        *Shape12;
    mapui::MapShape* whiteblock;
    std::array<mapui::MapShape*, 246> Dot{};
    std::array<mapui::MapLabel*, 296> Label1{};
    // A marker's second place on the world picture, where that shows its
    // point twice (the Pacific between the picture's edges); each is hidden
    // with its marker's dot or label.
    std::array<mapui::MapShape*, 246> DotTwin{};
    std::array<mapui::MapLabel*, 246> LabelTwin{};
    std::array<mapui::MapLine*, 285> Line1{};
    std::array<mapui::MapLine*, 59> Line2{};
    // The gray line, over the world picture.
    mapui::MapTrace* GrayLine = nullptr;

    // Windowed controls, in front of the graphical layer.
    std::array<ui::CheckBox*, 3> Check1{};
    QLineEdit* Text1;
    ui::CheckBox *LastOneOnly, *QSLED, *Needed, *Have, *ShowAll, *AllPref, *ShowBand, *ShowIt, *CQ, *ITU, *ShowG;
    QPushButton *Command11, *Command6;
    ui::CheckBox *CheckSix, *ten, *fifteen, *seventeen, *twenty, *Thirty, *fourty, *eighty, *onesixty;
    QLineEdit* PRF;
    ui::CheckBox *Mneeded, *STIME, *SCALL, *Front, *Last1;
    QPushButton *PRV, *NXT, *Command5;
    ui::PictureBox* Picture2;
    QPushButton *Command1, *ShowGray, *Command7, *Command3, *Command4, *Command2, *Command9, *Command10, *Command8;
    QLineEdit* NumRecs;
    QWidget* Picture1;
    ui::Timer* Timer1;

    // ---- Members ----
    int16_t RestoreButtons = 0;
    QString MapWorkedList;
    double PlotPageStart = 0;
    double HomeLatitude = 0;
    double HomeLongitude = 0;
    // The point the read-out shows (latitude north, longitude west positive).
    double ReadLatitude = 0;
    double ReadLongitudeWest = 0;
    int16_t HoverLabelIndex = -1;
    int StepCount = 0;
    // The spot plot (wider than the 16 bits they once were).
    int SpotListLeft = 10550;
    int SpotListTop = 250;
    int SpotCount = 0;
    int PageStart = 0;
    bool PageKeep = false;
    bool PrefixNotFound = false;
    std::array<QString, 251> SpotFreq{}, SpotDate{}, SpotTime{}, SpotComment{};
    // kHz added to a spot's frequency when a click tunes to it.
    double RttyOffset = 0;
    // The grid listing: the locators listed since its fresh start, and the
    // record the last full page stopped at.
    QString GridList;
    struct ResumePoint
    {
        bool set = false;
        QString call, band, date, time;
    };
    ResumePoint GridResumePoint;
    // Step mode's walk.
    mapplot::StepState Step;

private:
    void buildControls();
    void readPositionFile();
    void hook(QWidget* w, std::function<void()> onMove, std::function<void(int)> onPress = {});
    // The continent pictures, in the order the placement tests them.
    std::array<mapui::MapPicture*, 11> continentPictures() const;
    // Every picture with the view it is drawn for.
    std::array<std::pair<mapui::MapPicture*, MapView>, 13> pictureViews() const;
    void pictureMouseMove(mapui::MapPicture* picture, double x, double y);
    void hideContinentPictures();
    void showView(MapView view);
    void placeLowerButtons(double top, double showContactsLeft, double clearLeft);
    void pointQuery(double searchingLeft, double searchingTop);
    void unboldHoverLabel();
    void placeOnView(MapView view, const QString& text, QVariant& latitude, QVariant& longitude, int16_t index);
    void placeOnWorld(const QString& text, QVariant& latitude, QVariant& longitude);
    // Marker i's second place on the world picture (none: hidden), as its
    // dot and label show now.
    void showMarkerTwin(size_t i, const std::optional<mapgeo::Twips>& at);
    void connectPlotControls();
    void optionChanged(ui::CheckBox* box);
    void spotLabelClick(int index, bool doubleClick);
    void readSpotLog();
    QString logPath() const;

    bool plotRunning_ = false;
    // Beacon mode: the beacon of a tick, shown on the North America map or
    // this one; the missing schedule was reported in Label24.
    struct Beacon
    {
        QString Name, Latitude, Longitude;
    };
    void showBeacon(const Beacon& beacon, const QString& naText);
    bool sixMetreBeacon(Beacon& beacon);
    void readBeaconFile();
    static std::unique_ptr<BeaconRigLink> rigWindowLink();
    bool scheduleMissingShown_ = false;
    std::mt19937 beaconEngine_;
    // The log's calls, read once for the list labels of one spot plot.
    std::shared_ptr<const spotstats::WorkedLog> spotLog_;

    std::vector<std::unique_ptr<mapui::MouseHook>> hooks_;
    // The own position's texts before the first double-click, when they
    // held no position (HomeLatitude and HomeLongitude then keep 0).
    bool homeTextsKept_ = false;
    QString homeLatitudeText_, homeLongitudeText_;
};
