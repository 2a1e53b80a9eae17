#pragma once
// The ten band windows of the DX spots. Built by the cluster work; for now
// each holds its "Auto Refresh" box, its list rebuild and its shown flag.
#include "cluster/ClusterState.h"
#include "core/PlaceholderForm.h"
#include "ui/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

class BandWindow : public PlaceholderForm
{
    Q_OBJECT
public:
    BandWindow(const QString& name, const QString& caption, Band band);
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

    // Rebuilds the window's spot list from the spot table (not built yet).
    virtual void DisplayDX(const QString& text);
    // Turns the antenna towards a call's position (not built yet).
    void FindPre(QString& call);

    // "Auto Refresh".
    ui::CheckBox* AutoRef;
    const Band band;

    // ---- spot labels (src/cluster/BandWindowSpots.cpp) ----
    // What a spot pass paints, elements 1 to 45: the call labels, the
    // frequency labels and the leader lines from the frequency scale to the
    // labels; the scale's top line, the sub-range boxes, "Descending",
    // "Needed Only", "20 DB Min", the "Importing Spots" label, the refresh
    // button and the flag of the window's activation.
    struct SpotLine
    {
        double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
        bool Visible = false;
    };
    std::array<QLabel*, 46> CLabel{};
    std::array<QLabel*, 46> LLabel{};
    std::array<SpotLine, 46> Line4{};
    SpotLine Line2;
    QLineEdit* Text1;
    QLineEdit* Text2;
    ui::CheckBox* Descend;
    ui::CheckBox* MOnly;
    ui::CheckBox* TwentyDB;
    QLabel* SpotsImport;
    QPushButton* Command4;
    bool BandWindowActivated = false;

private:
    void buildSpotLabels();
};

#define QVK_BAND_WINDOW(Name, Caption, B)                                                                              \
    class Name : public BandWindow                                                                                     \
    {                                                                                                                  \
    public:                                                                                                            \
        Name() : BandWindow(QStringLiteral(#Name), QStringLiteral(Caption), Band::B) {}                                \
    };
QVK_BAND_WINDOW(DXDisp6, "6 Meter Spots", B6)
QVK_BAND_WINDOW(DXDisp10, "10 Meter Spots", B10)
QVK_BAND_WINDOW(DXDisp12, "12 Meter Spots", B12)
QVK_BAND_WINDOW(DXDisp15, "15 Meter Spots", B15)
QVK_BAND_WINDOW(DXDisp17, "17 Meter Spots", B17)
QVK_BAND_WINDOW(DXDisp20, "20 Meter Spots", B20)
QVK_BAND_WINDOW(DXDisp30, "30 Meter Spots", B30)
QVK_BAND_WINDOW(DXDisp40, "40 Meter Spots", B40)
QVK_BAND_WINDOW(DXDisp80, "80 Meter Spots", B80)
QVK_BAND_WINDOW(DXDisp160, "160 Meter Spots", B160)
#undef QVK_BAND_WINDOW
