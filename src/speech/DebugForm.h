#pragma once
// The speech recognition set-up window. It owns the recogniser and its
// command grammar, switches listening on and off, emulates a recognition from
// typed text, lists every event of the recogniser, shows each recognised
// phrase as a tree, and hands the recognised text to the voice-command
// window. It also holds the spoken phrases and switches of the voice
// commands, which the speech window keeps in VIC.INI.
#include "platform/sound/Recogniser.h"
#include "speech/SpokenPhrases.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

class QAction;
class QGroupBox;

// The recognition set-up window has been activated and is still loaded.
inline int16_t DebugFormShown = 0;

class DebugForm : public ui::Form
{
    Q_OBJECT
public:
    DebugForm();
    ~DebugForm() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& cancel) override;

    // Starts or stops listening.
    void ClickIt();
    void UnloadMe();
    // Builds the command grammar afresh from the voice phrases (after the
    // phrase table changed); phrases that cannot be said are named in the
    // program's log. Only while not listening.
    void LoadGrammar();
    // The phrases of the grammar, how each is said, and those left out.
    const voicecmd::SpokenPhrases& Phrases() const { return spoken_; }
    // The pronunciations added to the recogniser's dictionary, shipped with
    // the program's data.
    static QString supplementFile();

    // The recogniser the window builds; tests install one on a model of
    // their choice (an empty factory restores the installed model).
    using RecogniserFactory = std::function<std::unique_ptr<platform::Recogniser>()>;
    static void setRecogniserFactory(RecogniserFactory factory);
    // Where the command grammar's phrases come from: the voice-command table
    // unless a test installs its own list (an empty source restores it).
    using PhraseSource = std::function<QStringList()>;
    static void setPhraseSource(PhraseSource source);

    // Handlers of the controls.
    void SharedRC_Click();
    void Inproc_Click();
    void SREngines_Click();
    void ActivateMic_Click();
    void Emulate_Click();
    void ClearEvents_Click();
    void ClearTree_Click();
    void About_Click();
    void SetInterest(uint32_t bit, bool on);

    // Events of the recogniser.
    void RC_StartStream(int stream, int64_t position);
    void RC_EndStream(int stream, int64_t position, bool released);
    void RC_SoundStart(int stream, int64_t position);
    void RC_SoundEnd(int stream, int64_t position);
    void RC_PhraseStart(int stream, int64_t position);
    void RC_Hypothesis(int stream, int64_t position, const QString& text);
    void RC_Recognition(int stream, int64_t position, int type, const platform::RecoResult& result);
    void RC_FalseRecognition(int stream, int64_t position, const QString& text);

    // The event list as written: one line per event, each ended by CR LF.
    QString EventText() const { return eventText_; }

    // The recogniser; null when it could not be made.
    platform::Recogniser* rc() const { return rc_.get(); }
    bool Listening = false;
    bool CmdGrammarLoaded = false;
    int16_t EventIndent = 0;
    int16_t RecoCount = 0;

    // Start/Stop switch; its caption tells whether recognition listens.
    QPushButton* Recognition;
    ui::CheckBox* ActivateMic;
    ui::CheckBox* ShowStreamInfo;
    QRadioButton* SharedRC;
    QRadioButton* Inproc;
    ui::ComboBox* SREngines;
    QLineEdit* EmulateRecoTxt;
    QPushButton* Emulate;
    ui::CheckBox* ConfirmationCB;
    ui::CheckBox* ExecutingCB;
    ui::CheckBox* NotFoundCB;
    QLineEdit* Executing;
    QLineEdit* SayText;
    QLineEdit* SayAgain;
    QLineEdit* DidYouSay;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QTreeWidget* TreeView1;
    QPlainTextEdit* EventTextField;
    QPushButton* ClearTree;
    QPushButton* ClearEvents;
    QPushButton* ExitBtn;
    QAction* Exit;
    QAction* About;
    // The event interests, one box per event kind, out of the operator's sight.
    QGroupBox* EventInterests;
    ui::CheckBox* StreamEnd;
    ui::CheckBox* SoundStart;
    ui::CheckBox* SoundEnd;
    ui::CheckBox* PhraseStart;
    ui::CheckBox* Reco;
    ui::CheckBox* Hypothesis;
    ui::CheckBox* Bookmark;
    ui::CheckBox* PropertyNumChange;
    ui::CheckBox* PropertyStringChange;
    ui::CheckBox* FalseReco;
    ui::CheckBox* Interference;
    ui::CheckBox* RequestUI;
    ui::CheckBox* StateChange;
    ui::CheckBox* Adaption;
    ui::CheckBox* StreamStart;
    ui::CheckBox* RecoOther;
    ui::CheckBox* AudioLevel;
    ui::CheckBox* PrivateEng;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool buildRecogniser();
    void addSupplement();
    voicecmd::Pronouncer pronouncer() const;
    void ShowInterests();
    void AddEventLine(int stream, int64_t position, const QString& name, const QString& extra = QString());
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& text);
    void AddPhraseTree(const platform::RecoPhrase& phrase, const std::vector<platform::RecoPhrase>* alternates,
                       QTreeWidgetItem* parent, bool isAlternate);
    void AddElementNodes(const platform::RecoPhrase& phrase, QTreeWidgetItem* node);
    void AddAlternates(const std::vector<platform::RecoPhrase>& alternates, QTreeWidgetItem* node);
    void setListening(bool on);
    // Tells the operator why listening could not start: the reason itself
    // (no sound input device ...), once while it stays the same, and never
    // a second box over one still open.
    void tellStartFailure(const QString& why);
    QString toldFailure_;
    bool tellingFailure_ = false;

    std::unique_ptr<platform::Recogniser> rc_;
    voicecmd::SpokenPhrases spoken_;
    // Reads the sound input while listening.
    QTimer poll_;
    QString eventText_;
    uint64_t nextKey_ = 0;
};
