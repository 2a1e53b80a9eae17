#pragma once
// The decoder program's main window: its start-up, the main loop that runs
// one pass per block of sound, the level meter and the live views feeding
// the Morse engine, and the received text. Also its start-up window.
#include "decoder/CwEngine.h"
#include "decoder/LiveSpec.h"
#include "decoder/MorseTable.h"
#include "decoder/ReceivedText.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QImage>
#include <array>
#include <memory>

class QAction;
class QFrame;
class QMenu;
class QMenuBar;
class QPushButton;
class QSlider;
class QTextEdit;
class QLineEdit;

namespace quenodel {

class MtrForm : public ui::Form, public EngineHost, public ViewHost
{
    Q_OBJECT
public:
    MtrForm();
    ~MtrForm() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;
    // Closing from the window's close box stops the loop first; the loop's
    // end then unloads the window.
    void Form_QueryUnload(int& cancel, int unloadMode);
    void Timer1_Timer();
    void EX_Click();
    // A device menu item: -1 the default input, else input 0 to 20.
    void DeviceClick(int device);

    // The main loop; returns when it has ended and the window is unloaded.
    void LetsRunIt();
    // One pass of the loop on one block of sound: false when the loop ends.
    bool RunPass();
    // The work of a pass on the block the capture handed over.
    void PassWork();

    void InitXXX();
    void SaveStuff();
    void MakeChar();
    void CHECKIT(int32_t level);
    void DECode();
    void WaterFall(int32_t level);
    void CheckStuff();

    // Starts the live views' capture (view modes 1 to 4); false, after the
    // message, when it cannot start.
    bool StartBass();
    void StopBass();
    // Changes the view mode (0 to 4) with the start and stop of the
    // captures, as the view switch does.
    void SetViewMode(int16_t mode);

    // Drawing of the picture and the strip; off for measuring the engine.
    void setDrawing(bool on) { drawing_ = on; }

    // EngineHost and ViewHost.
    QString speedCaption() const override;
    void setSpeedCaption(const QString& text) override;
    void setSpeedSlider(int value) override;
    void setMarkLength(const QString& text) override;
    bool speedHeld() const override;
    bool separateWords() const override;
    bool gatherWords() const override;
    int wordSpace() const override;
    ReceivedText& received() override { return *received_; }
    const MorseTable& morse() const override { return table_; }
    int threshold() const override;
    void setThreshold(int value) override;
    bool thresholdHeld() const override;
    void sample(int32_t level) override { CHECKIT(level); }
    void showPicture() override;

    // Controls.
    QMenuBar* menuBar = nullptr;
    QMenu* FileMenu = nullptr;
    QAction* EX = nullptr;
    QMenu* DV = nullptr;
    QAction* DF = nullptr;
    std::array<QAction*, 21> S{};
    QLabel* Picture1 = nullptr;   // the live views' picture
    QLabel* Picture4 = nullptr;   // the level strip
    QLabel* Picture5 = nullptr;   // the level-meter view's frame
    QTextEdit* RichTextBox1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QSlider* Slider1 = nullptr;
    QSlider* Slider2 = nullptr;
    QSlider* Slider3 = nullptr;
    QFrame* Shape1 = nullptr;
    QFrame* Shape3 = nullptr;
    QFrame* Shape4 = nullptr;
    ui::Label* CWsP = nullptr;
    ui::Label* Label3 = nullptr;
    ui::Label* Label7 = nullptr;
    ui::Label* Label9 = nullptr;
    ui::Label* Label12 = nullptr;
    ui::ScrollBar* VScroll1 = nullptr;
    ui::ScrollBar* VScroll2 = nullptr;
    ui::CheckBox* CompoundCB = nullptr;
    ui::CheckBox* SeperateCB = nullptr;
    QPushButton* Command12 = nullptr;
    QPushButton* Command13 = nullptr;
    QPushButton* Command17 = nullptr;
    QPushButton* Command18 = nullptr;
    QPushButton* Command19 = nullptr;
    QPushButton* Command20 = nullptr;
    ui::Timer* Timer1 = nullptr;

    QImage strip() const { return strip_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void checkDevice(int device);
    void applyPositions();
    int inputCount() const;

    MorseTable table_;
    std::unique_ptr<ReceivedText> received_;
    QImage strip_;
    int stripPen_ = 0;
    bool drawing_ = true;
    bool inLoop_ = false;
    std::vector<int16_t> block_;
};

} // namespace quenodel
