#pragma once
// The North America map window: a picture of the United States and Canada
// on which the worked areas of the contest's multiplier list get a white
// dot and a coloured dot per band, with latitude-longitude lines, ITU zone
// and grid overlays and a read-out strip of the point under the pointer.
// The program has two of them, USAMap and USAMap1 (maps/MapWindows.h), one
// kind in two instances; they share the one MapRegistry (maps/MapState.h).
// The rules are plain functions (maps/usa/UsaMapRules.h).
#include "maps/usa/UsaMapRules.h"
#include "maps/world/MapControls.h"
#include "ui/Form.h"

#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QAction;

class NorthAmericaMap : public ui::Form
{
    Q_OBJECT
public:
    // The window's client area, twips.
    static constexpr int ClientWidth = 10935;
    static constexpr int ClientHeight = 5625;

    ~NorthAmericaMap() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void UnloadMe();

    // Redraws the map in the view its view boxes select; "2" shows only
    // contacts whose QSL card came in.
    void SIT(const QString& showMode);
    // "Show All Contacts": a fresh copy of the worked multipliers, then SIT.
    void Command2_Click();
    void Command3_Click(); // "Clear"
    void Command4_Click(); // "Show Contacts  with QSL"
    void Command5_Click(); // "Print"
    void Command6_Click(); // "Clear" of the band boxes
    void Check1_Click();   // Grid
    void Zone_Click();
    void CQZ_Click();
    void LonLat_Click();
    void Front_Click();
    void Zone_MouseDown(int button);

    // ---- Geometry and read-out ----
    void CalcBearing(double latx, double lonx);
    void Image1_MouseMove(double x, double y);
    void Image1_MouseDown();

    // ---- Overlays ----
    void PrintAll();
    void PaintLonLat(const QString& unused = {});
    void PaintZone(const QString& unused = {});
    void PaintGrid(const QString& unused = {});
    void PaintCQZone(const QString& unused = {});
    // The grid square of a point: mode 1 marks, speaks and shows it, mode 2
    // writes it into GridCap.
    void FindGrid(double lat, double lon, int mode);
    // Shows WhiteDot(xx) over the one-degree cell that holds the point.
    void PutSquare(double lat, double lon, int xx);

    // ---- Views ----
    void ShowContacts(const QString& showMode);
    void ShowGrid(const QString& showMode);
    void ShowZone(const QString& showMode);
    void ShowCQZone(const QString& showMode);
    void ClearAll(const QString& unused = {});

    // The band and mode boxes and the time window as the log phase reads them.
    usamap::BandBoxes bandBoxes() const;
    usamap::DotFilters dotFilters(const QString& showMode) const;
    usamap::ModeBoxes modeBoxes() const;

    // The squares already drawn in the grid view ("@" square "^" runs).
    QString PlottedSquares;

    // ---- Controls ----
    mapui::MapPicture* Image1;
    QPushButton* Command1; // "Close"
    QPushButton* Command2; // "Show All Contacts"
    QPushButton* Command3; // "Clear"
    QPushButton* Command4; // "Show Contacts  with QSL"
    QPushButton* Command5; // "Print"
    QPushButton* Command6; // "Clear" of the band boxes
    ui::CheckBox* Otherc;
    ui::CheckBox* Tenc;
    ui::CheckBox* Fifteenc;
    ui::CheckBox* Twentyc;
    ui::CheckBox* FourtyC;
    ui::CheckBox* Eightyc;
    ui::CheckBox* OneSixtyC;
    ui::CheckBox* CWONLY;
    ui::CheckBox* PhOnly;
    ui::CheckBox* DigiOnly;
    ui::CheckBox* LonLat;
    ui::CheckBox* Zone;
    ui::CheckBox* CQZ;
    ui::CheckBox* Check1;
    ui::CheckBox* Front;
    QLineEdit* Text1; // minutes of the time window
    QLineEdit* Text2; // free text line
    QLineEdit* Text3; // mode of "Digi Only"
    mapui::MapLabel* Label1;  // "10 Meters"
    mapui::MapLabel* Label2;  // "20 Meters"
    mapui::MapLabel* Label3;  // "40 Meters"
    mapui::MapLabel* Label4;  // "15 Meters"
    mapui::MapLabel* Label5;  // "80 Meters"
    mapui::MapLabel* Label6;  // "160 Meters"
    mapui::MapLabel* Label10; // "Other"
    mapui::MapLabel* Label11; // "Needed"
    mapui::MapLabel* Label27;
    mapui::MapLabel* MinutesLabel;
    mapui::MapLabel* Label21;
    mapui::MapLabel* Label37;
    std::array<mapui::MapLabel*, 8> Patch{}; // Label29 .. Label36
    std::array<mapui::MapLabel*, 42> Label28{};
    std::array<mapui::MapLabel*, 11> Head{};
    // The read-out strip.
    mapui::MapLabel* GridCap;
    mapui::MapLabel* Dst;
    mapui::MapLabel* Lon1x;
    mapui::MapLabel* Lon1; // hidden: west positive
    mapui::MapLabel* Lat1;
    mapui::MapLabel* Br;
    mapui::MapLabel* Sunrise;
    std::array<mapui::MapShape*, 801> WhiteDot{};
    std::array<mapui::MapLine*, 151> VertLine{};
    std::array<mapui::MapLabel*, 151> Label12{};
    std::array<mapui::MapShape*, 501> BlackDot{};
    std::array<mapui::MapShape*, 501> BlueDot{};
    std::array<mapui::MapShape*, 501> RedDot{};
    std::array<mapui::MapShape*, 501> GreenDot{};
    std::array<mapui::MapShape*, 501> OrangeDot{};
    std::array<mapui::MapShape*, 501> YellowDot{};
    QWidget* Picture1; // receives the window's picture for printing

protected:
    NorthAmericaMap(const QString& name, const QString& caption, const QString& posFile, int16_t* openFlag,
                    bool writeWhenHidden);
    // The main window's menu item of this window.
    virtual QAction* menuItem() const = 0;

private:
    void buildControls();
    void readPositionFile();
    void writePositionFile();
    void resetOverlays();
    void restoreBandCaptions();
    // The common handling of the four view boxes.
    void viewBoxClicked(ui::CheckBox* box);
    void prepareRegistry();
    QString logPath() const;
    void showZonePlan(const usamap::ZonePlan& plan);
    std::array<mapui::MapShape*, 501>& dots(usamap::DotArray a);
    void hook(QWidget* w, std::function<void()> onMove, std::function<void(int)> onPress = {});

    QString posFile_;
    int16_t* openFlag_;
    bool writeWhenHidden_;
    bool viewBoxBusy_ = false;
    std::vector<std::unique_ptr<mapui::MouseHook>> hooks_;
};
