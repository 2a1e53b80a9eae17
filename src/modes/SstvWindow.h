#pragma once
// The SSTV window QVKSSTVF ("QVK SSTV"): receives and sends slow-scan
// television pictures through the SSTV engine (platform/sstv/SstvEngine.h),
// pumps the engine every 200 ms and shows its pictures and tuning displays;
// and the overlay editor PictureF, which composes the picture to send.
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <array>
#include <cstdint>

namespace platform::sstv {
class SstvEngine;
}

// A picture box on pixel scale: what its paint handler draws stays in
// `Canvas`, which the box shows; mouse presses and moves report the button
// (1 left, 2 right, 4 middle) and the position in pixels.
class SstvBox : public QWidget
{
    Q_OBJECT
public:
    explicit SstvBox(QWidget* parent = nullptr);
    QImage Canvas;
    int innerWidth() const { return width(); }
    int innerHeight() const { return height(); }
signals:
    void MouseDown(int button, int x, int y);
    void MouseMove(int button, int x, int y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

// The overlay editor. Only what the SSTV window moves, reveals and fills is
// here; its editing comes with the transmit picture's composition.
class PictureF : public ui::Form
{
    Q_OBJECT
public:
    PictureF();
    void Form_Load() override;
    // The overlay text line of the picture.
    QLabel* Label1;
    // The picture being composed; FakeRX uncovers it from the top down.
    QLabel* Picture1;
    // The picture file the editor opens.
    QLineEdit* IMGText;
};

class QVKSSTVF : public ui::Form
{
    Q_OBJECT
public:
    QVKSSTVF();
    ~QVKSSTVF() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

    // ---- public operations
    // Starts sending the transmit picture in the mode of CbTX, or stops the
    // transmission that runs.
    void XMITIT();
    // The practice reception: uncovers the overlay editor's picture line by
    // line, as if it were arriving, in about the transmit mode's time.
    void FakeRX();
    // Composes the transmit picture from the overlay editor (comes with the
    // composition of the transmit picture; until then the transmit image
    // stays as it is).
    void PutPic() {}
    // Lets the operator choose a picture for thumbnail slot i (comes with the
    // picture commands).
    void LoadP(int) {}
    // Fits a thumbnail's picture into its box.
    void ZoomPicture(QLabel* box, double factor);
    void UnloadMe();

    // ---- status and mode displays
    void ShowState();
    static QString FormatFreq(int n);
    void ShowSampleFreq();
    void SetRxMode();
    void SetTxMode();
    void ShowSpecMenu();
    void TB_ButtonClick(int button);

    // ---- views
    void PBPIC_Paint();
    void PBSPEC_Paint();
    void PBWATER_Paint();
    void PBLEVEL_Paint();
    void PBFQ_Paint();
    void DrawFreqLabel(int f);
    void DrawTxMark(int row);
    void UpdateTxMark(bool move);
    void TabStrip_Click();
    void TabStrip_MouseDown();
    void PBSPEC_MouseDown(int button, int shift, int x, int y);
    void PBSPEC_MouseMove(int button, int shift, int x, int y);
    void PBWATER_MouseDown(int button, int shift, int x, int y);
    void PBWATER_MouseMove(int button, int shift, int x, int y);
    void Picture1_Click(int index);
    void Picture1_MouseDown(int index, int button, int shift, int x, int y);
    void Text1_KeyPress(int& keyAscii);

    // ---- commands
    void Timer1_Timer();
    void Front_Click();
    void BTX_Click();
    void BRX_Click();
    void BRESYNC_Click();
    void BTUNE_Click();
    void BTUNE_MouseDown(int button, int shift, int x, int y);
    void CbRX_Click();
    void CbTX_Click();
    void KS_Click();
    void KV1_Click();
    void KV2_Click();
    void KV3_Click();
    // Copy from the RX image (the TX image when another view is shown).
    void KC_Click();
    // The picture commands, the saving, the sending with text and the quick
    // help come with their own work; until then these do nothing.
    void IMG_Click() {}
    void Command1_Click() {}
    void Command2_Click() {}
    void Command4_Click() {}

    // ---- state
    int RxDib = 0, TxDib = 0, SyncDib = 0, SpecDib = 0, WaterDib = 0, LevelDib = 0;
    QRect PicRect, SyncRect, RxRect, TxRect, LevelRect, SpecRect, WaterRect;
    int32_t ViewTab = 2;
    int32_t PasteCountdown = 0;
    int32_t TuneFreq = 1750;
    int32_t SpecLow = 700;
    int32_t SpecWidth = 2000;
    int32_t NotchFreq = 0;
    int32_t EngineStatus = 0;
    int32_t RxControl = 0, TxControl = 0, TuneControl = 0;
    int32_t RxPos = 0, TxPos = 0;
    int32_t TxMarkRow = 0;
    bool TxIsPicture = false;
    int32_t RxMode = 0, TxMode = 0;
    int32_t RxSampleFreq = 0;
    // The thumbnails' picture files, kept across loads of the window.
    static inline std::array<QString, 21> PicPath{};
    // The engine could not work when the window loaded: the operator was
    // told, and the pump does nothing.
    bool EngineDown = false;

    // ---- controls
    ui::Timer* Timer1;
    QMenuBar* Menu;
    QAction* KV1;
    QAction* KV2;
    QAction* KV3;
    QAction* KS;
    QAction* KC;
    QAction* KEDIT;
    QAction* KPASTE;
    QAction* KLOAD;
    QAction* KOVERLAY;
    QTabWidget* SSTab1;
    std::array<QLabel*, 21> Picture1{};
    QGroupBox* FrameRX;
    QGroupBox* FrameTX;
    QPushButton* BRX;
    QPushButton* BRESYNC;
    QPushButton* BCPY;
    QPushButton* Command1;
    QPushButton* BTX;
    QPushButton* BTUNE;
    QPushButton* BOPEN;
    QPushButton* BPASTE;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    ui::ComboBox* CbRX;
    ui::ComboBox* CbTX;
    QToolBar* TB;
    std::array<QAction*, 4> TBButton{}; // 1 to 3
    QLabel* LID;
    QLabel* LSTX;
    QTabBar* TabStrip;
    SstvBox* PBPIC;
    SstvBox* PBSPEC;
    SstvBox* PBWATER;
    SstvBox* PBLEVEL;
    SstvBox* PBFQ;
    ui::CheckBox* Front;
    QLineEdit* Text1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // Reads QVKSSTVF.POS as the load does (geometry, the saved mode names,
    // the thumbnails and Front).
    void readPositionFile();

private:
    platform::sstv::SstvEngine& eng();
    void writePositionFile();
    bool running_ = false; // the engine was created by this load
};
