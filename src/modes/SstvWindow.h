#pragma once
// The SSTV window QVKSSTVF ("QVK SSTV"): receives and sends slow-scan
// television pictures through the SSTV engine (platform/sstv/SstvEngine.h),
// pumps the engine every 200 ms and shows its pictures and tuning displays;
// and the overlay editor PictureF, which composes the picture to send.
#include "modes/OverlayRules.h"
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
#include <functional>
#include <optional>

namespace platform::sstv {
class SstvEngine;
}

// QRect's right and bottom are the last pixel; the window's rectangles name
// the edge after it, as the engine's RECTs do: the rectangle they mean.
inline QRect edgeRect(const QRect& r) { return QRect(r.left(), r.top(), r.right() - r.left(), r.bottom() - r.top()); }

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

// The overlay editor "Picture Frame": a borderless window that stays on top,
// holding the picture and its two text lines (line 1 the message, line 2 the
// call), the controls to arrange them and 24 font-and-colour presets. It is
// also the surface the SSTV window composes the transmit picture on.
// Positions of the lines are twips within the picture box.
class PictureF : public ui::Form
{
    Q_OBJECT
public:
    PictureF();
    ~PictureF() override;
    void Form_Load() override;
    void Form_Activate() override;

    // ---- public operations
    void UnloadMe();
    // Stores the editor's state in the settings file, the preset file and
    // OverlaySettings; false (the operator told) when it failed.
    bool SaveAll();
    // Fits line 1's box to its wrapped text.
    void SetHeight();

    // ---- handlers
    void Label1_MouseDown();
    void Label1_MouseMove(int x, int y);
    void Label1_MouseUp();
    void Label5_MouseDown();
    void Label5_MouseMove(int x, int y);
    void Label5_MouseUp();
    void Command1_Click(); // "Font" of line 1
    void Command5_Click(); // "Font" of line 2
    void Command3_Click(); // "Color" of line 1
    void Command6_Click(); // "Color" of line 2
    void Label3_MouseDown(int index, int button);
    void Label6_MouseDown(int index, int button);
    void Label3_Click(int index);
    void Label6_Click(int index);
    void Command4_Click(); // "File:"
    void IMGText_KeyPress(int& keyAscii);
    void IMGText_LostFocus();
    void Check1_Click();
    void Picture1_Click();
    void Command2_Click(); // "Close"
    void Command7_Click(); // "Help"

    // ---- line places and looks (twips, points, colour numbers)
    static int lineTop(const QLabel* line);
    static int lineLeft(const QLabel* line);
    static void setLineTop(QLabel* line, int twips);
    static void setLineLeft(QLabel* line, int twips);
    static void setLineFont(QLabel* line, const QString& name, double points);
    static void setLineColour(QLabel* line, qint64 colour);
    static qint64 lineColour(const QLabel* line);
    // Transparent (the picture shows through) or opaque text background.
    void setTransparent(bool on);
    // Line 2's box follows its text.
    void fitLine2();
    // The picture box's picture: shown at its top left, or none.
    void setPicture(const QImage& picture);
    // Loads an accepted picture file into the picture box (false: nothing shown).
    bool loadPicture(const QString& path);

    // ---- controls
    QLabel* Picture1 = nullptr; // picture box, container of the two lines
    QLabel* Label1 = nullptr;   // line 1
    QLabel* Label5 = nullptr;   // line 2
    ui::CheckBox* Check1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command4 = nullptr;
    QLineEdit* IMGText = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command7 = nullptr;
    std::array<QLabel*, 12> Label3{}; // 'A' presets, line 1
    std::array<QLabel*, 12> Label6{}; // 'B' presets, line 2

    // A mouse button is held on a line.
    bool Dragging = false;

    // The borrowed font and colour dialog's properties: they outlive the
    // editor, as the dialog belongs to another window.
    static inline QString DialogFontName;
    static inline double DialogFontSize = 0;
    static inline qint64 DialogColour = 0;
    static inline int DialogFlags = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fontOfLine(QLabel* line, bool lineTwo);
    void colourOfLine(QLabel* line);
    void definePreset(QLabel* box, double& size);
    void applyPreset(QLabel* line, const QLabel* box, double size);
    void readPresets();
    void writePresets();
    overlay::EditorState state() const;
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
    // Composes the transmit picture from what the caller put into the
    // overlay editor's line 1 and from OverlaySettings, and shows the TX
    // view; it does not send. False when the picture file is missing (the
    // operator is told and nothing changes).
    bool PutPic();
    // Lets the operator choose a picture for thumbnail slot i.
    void LoadP(int i);
    // Grows the box by the factor and stretches its picture over it.
    void ZoomPicture(QLabel* box, double factor);
    // The transmit picture onto the clipboard, whatever view is shown.
    void CopyXMT();
    // Stretches a picture file into the transmit picture.
    void XfrPic(const QString& fileName);
    // Stretches an engine image into the transmit picture, repaints the
    // view, and deletes the image (0: nothing happens).
    void StretchIntoTx(int dib);
    void GetPic() {}
    void UnloadMe();

    // For the senders: the transmit mode's length in seconds, and a stop of
    // a transmission that outlasted it.
    double TransmitSeconds();
    void StopSending();
    // The random numbers of the practice picture (0 <= value < 1); tests
    // replace them.
    std::function<double()> Rnd;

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
    // ---- picture commands
    void IMG_Click(); // "&Edit Image"
    void KL_Click();  // "&Load image", "Load"
    void KLO_Click(); // "&Overlay image"
    void KP_Click();  // "&Paste to TX image", "Paste"
    void KE_Click();  // the "&Edit" menu opened
    void Command1_Click(); // "Save"
    void Command2_Click(); // "Send Text with Picture"
    void Command3_Click(); // "Clear"
    void Command4_Click(); // "Quick Help"
    // The picture file dialog the window's commands and the editor share;
    // the chosen path or "".
    QString OpenDialog(const QString& title = QStringLiteral("Load image"));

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
    // The transmit picture holds the overlay editor's picture: false from
    // the editor's opening (a picture loaded into it) until the picture is
    // composed or one is put into the transmit picture another way.
    bool TxComposed = false;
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
    QAction* IMG;
    QAction* KP;
    QAction* KL;
    QAction* KLO;
    QMenu* KE;
    QTabWidget* SSTab1;
    std::array<QLabel*, 21> Picture1{};
    QGroupBox* FrameRX;
    QGroupBox* FrameTX;
    QPushButton* BRX;
    QPushButton* BRESYNC;
    QPushButton* BCPY;
    QPushButton* Command1;
    QPushButton* BTX;
    QPushButton* BTUNE = nullptr;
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
    QTabBar* TabStrip = nullptr;
    SstvBox* PBPIC;
    SstvBox* PBSPEC;
    SstvBox* PBWATER;
    SstvBox* PBLEVEL;
    SstvBox* PBFQ;
    ui::CheckBox* Front;
    QLineEdit* Text1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // Reads QVKSSTVF.POS as the load does (geometry, the saved mode names,
    // the thumbnails and Front).
    void readPositionFile();

private:
    platform::sstv::SstvEngine& eng();
    void writePositionFile();
    // The main window's keying boxes as TX found them when it ticked
    // "Digi/RY" for the picture; given back when the transmission ends.
    struct KeyingFound
    {
        int cw = 0, voice = 0, synth = 0, speaker = 0, paddle = 0, straightKey = 0;
    };
    std::optional<KeyingFound> keyingFound_;
    void giveBackKeying();
    bool running_ = false; // the engine was created by this load
};
