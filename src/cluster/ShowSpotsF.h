#pragma once
// The band-map launcher "Display Band Maps/Mults": one box per band (160 to
// 6 m) to open the band windows of the ticked bands, the per-band counts of
// unworked spots ("Q's") and needed multipliers ("Mult's"), the first
// cluster terminal's two spot-logging switches, and the deletions of spots:
// all, all but those added by hand, those of the ticked bands, and those of
// the ticked bands not added by hand.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <vector>

class ShowSpotsF : public ui::Form
{
    Q_OBJECT
public:
    ShowSpotsF();
    ~ShowSpotsF() override;

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    // ---- public operations ----
    // Rebuilds every open band window (the 12 m one too) from the start of its list.
    void RefreshEm();
    void UnloadMe();
    // Fills the "Q's" and "Mult's" counts (spotstats::gather over the log
    // in use and the spot table); counts only grow, from a fresh window.
    void GetStats();
    // The counts made afresh once the events of this turn have run: a band
    // map shown anew (a spot, a contact saved, a map opened) asks for it, so
    // the counts follow the maps without Refresh; maps that refresh
    // together ask for one count.
    void followMaps();
    // A band window's right click: only the box of that caption ticked (a
    // BandRecord's launcherBox, "10 Meter"), every other one cleared.
    void tickOnly(const QString& caption);

    // ---- handlers ----
    void Command1_Click(); // Display Checked Band Maps
    void Command2_Click(); // Close
    void Command3_Click(); // Delete All Spots
    void Command4_Click(); // Delete All Except Local Adds
    void Command5_Click(); // Delete Spots For Checked Bands
    void Command6_Click(); // Delete Checked Except Adds
    void Command7_Click(); // Refresh
    void Command8_Click(); // Quick Help
    void Check7_Click();   // Enable Spot logging
    void Check8_Click();   // Get Spots from telnet spot.log
    // A mouse press (2 the right button) on a control: its spoken echo.
    void Control_MouseDown(QWidget* control, int button);

    // ---- controls ----
    ui::CheckBox* SixM;    // 6 Meter
    ui::CheckBox* Check1;  // 10 Meter
    ui::CheckBox* Check2;  // 15 Meter
    ui::CheckBox* Check9;  // 17 Meter
    ui::CheckBox* Check3;  // 20 Meter
    ui::CheckBox* Check10; // 30 Meter
    ui::CheckBox* Check4;  // 40 Meter
    ui::CheckBox* Check5;  // 80 Meter
    ui::CheckBox* Check6;  // 160 Meter
    ui::CheckBox* Check7;  // Enable Spot logging
    ui::CheckBox* Check8;  // Get Spots from telnet spot.log
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command7;
    QPushButton* Command8;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    // The count labels of the rows from the top (6 m ... 160 m).
    QLabel *SixMLabel, *TenMLabel, *FifteenMLabel, *SeventeenMLabel, *TwentyMLabel, *ThirtyMLabel, *FourtyMLabel,
        *EightyMLabel, *OneSixtyMLabel;
    QLabel *SixMult, *TenMult, *Fifteenmult, *Seventeenmult, *Twentymult, *Thirtymult, *Fourtymult, *Eightmult,
        *Onesixtymult;

    // The band boxes, the "Q's" and the "Mult's" labels in row order (6 m first).
    std::array<ui::CheckBox*, 9> bandBoxes() const;
    std::array<QLabel*, 9> qLabels() const;
    std::array<QLabel*, 9> multLabels() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer recount_;
    void buildControls();
    // Asks, deletes through spotstore::deleteSpots and reports; ranges
    // are taken from the ticked boxes when byBand.
    void deleteSpots(bool byBand, bool keepManual);
    std::vector<QWidget*> echoed_;
};
