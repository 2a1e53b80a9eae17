#pragma once
// The ten band windows of the DX spots, one window type made a 160 m ... 6 m
// window by its band record (BandRecords.h). Each lists up to 45 spots of
// its band beside a frequency scale, coloured by what the log and the
// worked multipliers say (DisplayDX, over bandpainter::paint); a left click
// on a spot tunes the rig and hands the call to the entry screen, another
// button deletes it, a double click hands it to the propagation program.
//
// Frame and options: BandWindowFrame.cpp; the list: BandWindowList.cpp; the
// spot labels' clicks: BandWindowClicks.cpp.
#include "cluster/BandRecords.h"
#include "cluster/ClusterState.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLabel>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <optional>

class RIGform;
namespace bandpainter {
struct Painted;
}

class BandWindow : public ui::Form
{
    Q_OBJECT
public:
    explicit BandWindow(Band band);
    ~BandWindow() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    void Form_Resize();
    // Right click on the background: the band-map launcher with this band.
    void Form_MouseDown(int button);
    // Moving over the background ends a label's highlight.
    void Form_MouseMove();

    // ---- public operations ----
    // Rebuilds the list from the spot table. entity is the working
    // multiplier key: on return the key of the last spot examined, or the
    // caller's value when none was.
    void DisplayDX(QString& entity);
    void DisplayDX(const QString& text = QString());
    // Tunes the rig to row index's spot and hands its call to the entry screen.
    void UpdateFreq(int index);
    void UnloadMe();
    // Hands the row's entity to the propagation program.
    void PropagationLookup(int row);
    // Turns the antenna towards a call's position (shared by every window;
    // see spotwindow::findPre).
    void FindPre(const QString& call);

    // ---- controls (twips placement in BandWindowFrame.cpp) ----
    QLineEdit* Text1;        // lower limit, kHz
    QLabel* Label18;         // "TO"
    QLineEdit* Text2;        // upper limit, kHz
    QLabel* SpotsImport;     // "Importing Spots"
    ui::CheckBox* TwentyDB;  // "20 DB Min": its leading number is the level
    ui::CheckBox* NoK;       // "No K"
    ui::CheckBox* AutoRef;   // "Auto Refresh"
    ui::CheckBox* Alpha;     // "Alpha"
    ui::CheckBox* MOnly;     // "Needed Only"
    ui::CheckBox* Descend;   // "Descending"
    ui::CheckBox* Front;     // "F": stay on top
    QPushButton* Command1;   // "Refresh"
    QPushButton* Command2;   // "Close"
    QPushButton* Command3;   // "<" Page Left
    QPushButton* Command4;   // ">" Page Right
    QPushButton* Command5;   // "Legend"
    // Rows 1 to 45: call, entity (three letters) and frequency labels.
    std::array<QLabel*, 46> CLabel{};
    std::array<QLabel*, 46> DLabel{};
    std::array<QLabel*, 46> LLabel{};
    // The scale's captions, Label1 to Label17 (full frequencies, then the
    // short ones between them).
    std::array<QLabel*, 18> ScaleLabel{};
    // The leader lines of the rows, from the spot's point on the scale to
    // its row, and the line at the top of the list.
    struct SpotLine
    {
        double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
        bool Visible = false;
    };
    std::array<SpotLine, 46> Line4{};
    SpotLine Line2;

    // The spot date, time and comment of each row (1 to 45 used).
    std::array<QString, 51> SpotDates{}, SpotTimes{}, SpotComments{};
    // kHz added to a row's frequency when tuning (RTTY).
    double RttyTuneOffset = 0;
    // The label shown bold under the mouse, or none.
    QLabel* HighlightedLabel = nullptr;

    const Band band;
    const bandrecord::BandRecord& rec;

    // ---- handlers ----
    void Command1_Click(); // Refresh
    void Command2_Click(); // Close
    void Command3_Click(); // Page Left
    void Command4_Click(); // Page Right
    void Command5_Click(); // Legend
    // A right click on a button speaks its name (speech on).
    void Command_MouseDown(int which, int button);
    void Alpha_Click();
    void Front_Click();
    void Descend_Click();
    void Descend_MouseDown(int button);
    void MOnly_MouseDown(int button);
    void TwentyDB_MouseDown(int button);
    void TwentyDB_MouseMove();
    // Button 1 tunes and hands over, any other deletes the spot.
    void CLabel_MouseDown(int index, int button);
    void LLabel_MouseDown(int index, int button);
    void CLabel_Click(int index);
    void CLabel_DblClick(int index);
    void LLabel_DblClick(int index);
    void CLabel_MouseMove(int index);
    void LLabel_MouseMove(int index);

    // The legend's text.
    static QString legendText();

    // The SPOT.LOG import before a list is built (with or without the
    // missing-telnet message); the entry screen's pass runs it too.
    void importSpotLog(bool telnetCheck);
    // Puts a spot pass on the window: hides rows 1 to 45 (and the rig's
    // markers when its dial is in the band), then shows the painted rows,
    // writing each row's date, time and comment (a Null comment leaves the
    // old one) into the arrays given. entityLabels: the rows' entity labels
    // too.
    void drawPainted(const bandpainter::Painted& painted, RIGform* rig, std::array<QString, 51>& dates,
                     std::array<QString, 51>& times, std::array<QString, 51>& comments, bool entityLabels);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void readPositionFile();
    void writePositionFile();
    // A map without a place of its own opens beside the maps open already.
    void placeBesideOpenMaps();
    void leftClick(int index, bool callLabel);
    void deleteRow(int index);
    void highlight(QLabel* label, const QString& tip);
    void listSpots(QString& entity);
    bool loading_ = false;
};

#define QVK_BAND_WINDOW(Name, B)                                                                                       \
    class Name : public BandWindow                                                                                     \
    {                                                                                                                  \
    public:                                                                                                            \
        Name() : BandWindow(Band::B) {}                                                                                \
    };
QVK_BAND_WINDOW(DXDisp6, B6)
QVK_BAND_WINDOW(DXDisp10, B10)
QVK_BAND_WINDOW(DXDisp12, B12)
QVK_BAND_WINDOW(DXDisp15, B15)
QVK_BAND_WINDOW(DXDisp17, B17)
QVK_BAND_WINDOW(DXDisp20, B20)
QVK_BAND_WINDOW(DXDisp30, B30)
QVK_BAND_WINDOW(DXDisp40, B40)
QVK_BAND_WINDOW(DXDisp80, B80)
QVK_BAND_WINDOW(DXDisp160, B160)
#undef QVK_BAND_WINDOW

// The band window of a band: created (hidden, with its start-up) when create
// is set and it does not exist, else nullptr when it does not exist.
BandWindow* bandWindow(Band b, bool create);

// Where a window of the size opens beside the windows already there: to the
// right of one of them, else below one, left to right and row by row, the
// first place on the screen that covers none of them; nothing when the
// screen has no such place.
std::optional<QPoint> placeBeside(const QSize& size, const QList<QRect>& taken, const QRect& screen);

// Turns the antenna window's rotator towards a call (the label text as a
// band window shows it, or a typed call); no band window is loaded for it.
void beamToCall(const QString& call);
