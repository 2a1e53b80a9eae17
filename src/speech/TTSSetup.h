#pragma once
// The speech window "Text To Speech". It owns the program's voice and the
// speak box SPKBX: any window writes a sentence there (SpeechEcho), and once a
// second the window takes it, upper-cases it, passes it through the
// pronunciation list Speech.lst and speaks it. It also speaks new clipboard
// text when "Monitor Clipboard" is ticked, lets the operator choose voice,
// format, rate and volume, and edits the pronunciation list. Its settings
// live in VIC.INI. The machinery runs whether the window is shown or hidden.
#include "platform/sound/Speech.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <cstdint>
#include <memory>
#include <vector>

class TTSSetup : public ui::Form
{
    Q_OBJECT
public:
    TTSSetup();
    ~TTSSetup() override;

    // Window widths in twips: the speech panel alone, and with the list editor.
    static constexpr int NarrowWidth = 8220;
    static constexpr int WideWidth = 14154;
    static constexpr int LoadHeight = 5460;
    // Flags of every speak request of the speak box: asynchronous, purge
    // before speaking, text is markup.
    static constexpr int SpeakFlags = platform::SpeakAsync | platform::SpeakPurgeBeforeSpeak | platform::SpeakIsXml;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

    // Operations other windows call.
    void UnloadMe();
    void LoadDat();
    void SaveDat();
    void SpeakItX();
    void SpeakIt();
    void StopVoice();
    QString GetDirectory();
    // Puts a phrase into the speak box.
    void Say(const QString& text);
    // Every phrase written into the speak box, by any window, keeps its half
    // second: the box shows the last phrase written, and one written less
    // than half a second before it still waits with it, to be spoken first;
    // a phrase waiting longer is replaced by the next. An empty text
    // withdraws whatever waits; the operator's typing is taken as it stands.
    void SPKBX_Change(const QString& text);
    // What the next pick-up speaks: the waiting phrases in the order written.
    QString WaitingText() const;
    // How long a phrase is kept from being replaced by the next one.
    static constexpr double PhraseKeptSeconds = 0.5;

    // The once-a-second pick-up of the speak box and the clipboard.
    void Timer1_Timer();
    // Passes the text through the pronunciation list and puts it into MainTxtBox.
    void ApplyWordList(QString& text);
    void ShowSpeaking(bool speaking);
    void SelectSpoken(int position, int length);

    // Voice events.
    void Voice_StartStream(int stream);
    void Voice_EndStream(int stream);
    void Voice_Word(int stream, int position, int length);
    void Voice_Viseme(int stream, int viseme);
    void Voice_VoiceChange(int stream, const QString& description);

    // Controls.
    void SpeakBtn_Click();
    void StopBtn_Click();
    void Command1_Click(); // CLOSE
    void Command2_Click(); // Play Clipboard
    void Command3_Click(); // Test Last Word in List
    void Command4_Click(); // Sort List
    void Command5_Click(); // No Save
    void Command6_Click(); // Save
    void BtnTest_Click();
    void ST_Click(); // Edit List
    void menuFileOpenText_Click();
    void menuFileExit_Click();
    void menuAbout_Click();
    void VoiceCB_Click();
    void AudioOutputCB_Click();
    void FormatCB_Click();
    void RateSldr_Scroll();
    void VolumeSldr_Scroll();

    void FillFormats();
    void AddFormat(const QString& name, int type);
    void LoadMouths();
    // Shows the face picture `base` with picture `over` laid on it (1-based).
    void ShowFace(int base, int over);

    std::unique_ptr<platform::SpeechVoice> Voice;
    // The pronunciation list in force: "word=replacement" entries joined by "|".
    QString WordList;
    bool Speaking = false;
    // Whether recognition listened when the current speech began.
    static inline int16_t WasListening = 0;

    QLabel* VisemePicture;
    QPlainTextEdit* MainTxtBox;
    QPushButton* SpeakBtn;
    QPushButton* StopBtn;
    QPushButton* Command2;
    QPushButton* BtnTest;
    ui::CheckBox* ChkClipboard;
    ui::CheckBox* ClearIt;
    QLabel* Label2;
    ui::ComboBox* VoiceCB;
    QLabel* Label5;
    ui::ComboBox* FormatCB;
    QLabel* Label3;
    QSlider* RateSldr;
    QLabel* Label1;
    ui::ComboBox* AudioOutputCB;
    QLabel* Label4;
    QSlider* VolumeSldr;
    QPushButton* Command1;
    QLabel* Label6;
    QPlainTextEdit* TalkBox;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    // The speak box.
    QLineEdit* SPKBX;
    ui::Timer* Timer1;

    QMenuBar* MenuBar;
    QAction* menuFileOpenText;
    QAction* menuFileExit;
    QAction* menuAbout;
    QAction* ST;

    // The talking face: picture 1 the whole face, 2 to 22 mouth shapes, 23 and
    // 24 eye shapes; magenta is transparent when one is laid over another.
    std::vector<QImage> MouthImgList;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void connectVoice();
    // Sets a slider from code without changing the voice.
    static void setSliderQuietly(QSlider* slider, int value);
    bool alive() const;
    bool ticking_ = false;
    // The phrases waiting in the speak box, each with the time it was
    // written on the monotonic clock.
    struct WaitingPhrase
    {
        QString text;
        double said = 0;
    };
    std::vector<WaitingPhrase> waiting_;
    // When the voice was last given a text to speak.
    double lastHanded_ = -1e9;
};
