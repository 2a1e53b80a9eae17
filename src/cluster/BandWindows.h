#pragma once
// The ten band windows of the DX spots. Built by the cluster work; for now
// each holds its "Auto Refresh" box, its list rebuild and its shown flag.
#include "cluster/ClusterState.h"
#include "core/PlaceholderForm.h"
#include "ui/Controls.h"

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
