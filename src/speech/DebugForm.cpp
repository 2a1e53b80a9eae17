#include "speech/DebugForm.h"

#include "platform/ProgramHome.h"
#include "core/startup/StartupState.h"
#include "speech/SpeechForm.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "speech/VoicePhrases.h"
#include "ui/Dialogs.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const QString kLoadFailed =
    QStringLiteral("Error loading SAPI objects! Please make sure SAPI5.1 is correctly installed.");
const QString kStartFailed = QStringLiteral(
    "Failed to activate the grammar. It is possible that your audio device is used by other application.");
const QString kStart = QStringLiteral("Start Recognition");
const QString kStop = QStringLiteral("Stop Recognition");
// How often the sound input is read while listening.
constexpr int kPollMs = 100;

DebugForm::RecogniserFactory& factory()
{
    static DebugForm::RecogniserFactory f;
    return f;
}

QLineEdit* phraseBox(QWidget* parent, const char* name, const QString& text, const QString& label)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(label);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& accessible = {})
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(accessible.isEmpty() ? caption : accessible);
    return b;
}

ui::CheckBox* checkBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* c = new ui::CheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QString number(int64_t v) { return QString::number(v); }
QString truth(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }

DebugForm::PhraseSource& phraseSource()
{
    static DebugForm::PhraseSource s;
    return s;
}

} // namespace

void DebugForm::setPhraseSource(PhraseSource s) { phraseSource() = std::move(s); }

void DebugForm::setRecogniserFactory(RecogniserFactory f) { factory() = std::move(f); }

DebugForm::DebugForm()
{
    setObjectName(QStringLiteral("DebugForm"));
    setWindowTitle(QStringLiteral("Speech Recognition Setup"));
    setAccessibleName(windowTitle());

    Recognition = button(this, "Recognition", kStart);
    ActivateMic = checkBox(this, "ActivateMic", QStringLiteral("Activate Mic"));
    ActivateMic->setValue(1);
    ShowStreamInfo = checkBox(this, "ShowStreamInfo", QStringLiteral("Show Stream Info"));
    ShowStreamInfo->setValue(1);
    auto* engineFrame = new QGroupBox(QStringLiteral("Engine Creation"), this);
    SharedRC = new QRadioButton(QStringLiteral("Shared"), engineFrame);
    SharedRC->setObjectName(QStringLiteral("SharedRC"));
    SharedRC->setAccessibleName(SharedRC->text());
    Inproc = new QRadioButton(QStringLiteral("Inproc"), engineFrame);
    Inproc->setObjectName(QStringLiteral("Inproc"));
    Inproc->setAccessibleName(Inproc->text());
    Inproc->setChecked(true);
    auto* engineRow = new QHBoxLayout(engineFrame);
    engineRow->addWidget(SharedRC);
    engineRow->addWidget(Inproc);
    SREngines = new ui::ComboBox(this);
    SREngines->setObjectName(QStringLiteral("SREngines"));
    SREngines->setAccessibleName(QStringLiteral("Engine"));
    auto* emulateFrame = new QGroupBox(QStringLiteral("Emulate Recognition"), this);
    EmulateRecoTxt = new QLineEdit(emulateFrame);
    EmulateRecoTxt->setObjectName(QStringLiteral("EmulateRecoTxt"));
    EmulateRecoTxt->setAccessibleName(QStringLiteral("Emulate Recognition"));
    Emulate = button(emulateFrame, "Emulate", QStringLiteral("Emulate"));
    auto* emulateRow = new QHBoxLayout(emulateFrame);
    emulateRow->addWidget(EmulateRecoTxt);
    emulateRow->addWidget(Emulate);
    ConfirmationCB = checkBox(this, "ConfirmationCB", QStringLiteral("Vocal Confirmation"));
    ExecutingCB = checkBox(this, "ExecutingCB", QStringLiteral("Vocal Executing Anouncement"));
    NotFoundCB = checkBox(this, "NotFoundCB", QStringLiteral("Vocal Not Found"));

    Executing = phraseBox(this, "Executing", QStringLiteral("Executing"), QStringLiteral("Execution Phrase:"));
    SayText = phraseBox(this, "SayText", QStringLiteral("Say Text"), QStringLiteral("Say Text Phrase:"));
    SayAgain = phraseBox(this, "SayAgain", QStringLiteral("Please say again"), QStringLiteral("Say Again Phrase:"));
    DidYouSay = phraseBox(this, "DidYouSay", QStringLiteral("Did You Say"), QStringLiteral("Did You Say Phrase"));
    Command1 = button(this, "Command1", QStringLiteral("Test"), QStringLiteral("Test Execution Phrase"));
    Command2 = button(this, "Command2", QStringLiteral("Test"), QStringLiteral("Test Say Text Phrase"));
    Command3 = button(this, "Command3", QStringLiteral("Test"), QStringLiteral("Test Say Again Phrase"));
    Command4 = button(this, "Command4", QStringLiteral("Test"), QStringLiteral("Test Did You Say Phrase"));

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setAccessibleName(QStringLiteral("Tree View"));
    TreeView1->setHeaderHidden(true);
    EventTextField = new QPlainTextEdit(this);
    EventTextField->setObjectName(QStringLiteral("EventTextField"));
    EventTextField->setAccessibleName(QStringLiteral("Event List"));
    EventTextField->setLineWrapMode(QPlainTextEdit::NoWrap);
    EventTextField->setReadOnly(true);
    ClearEvents = button(this, "ClearEvents", QStringLiteral("Clear Event List"));
    ClearTree = button(this, "ClearTree", QStringLiteral("Clear Tree View"));
    ExitBtn = button(this, "ExitBtn", QStringLiteral("CLOSE"));
    QFont big = ExitBtn->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    ExitBtn->setFont(big);

    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    Exit = file->addAction(QStringLiteral("&Ckise"));
    Exit->setObjectName(QStringLiteral("Exit"));
    QMenu* help = menus->addMenu(QStringLiteral("&Help"));
    About = help->addAction(QStringLiteral("&About"));
    About->setObjectName(QStringLiteral("About"));

    EventInterests = new QGroupBox(QStringLiteral("Event Interests"), this);
    EventInterests->setObjectName(QStringLiteral("EventInterests"));
    auto* interestColumn = new QVBoxLayout(EventInterests);
    const struct
    {
        ui::CheckBox** box;
        const char* name;
        const char* caption;
        uint32_t bit;
    } interests[] = {
        {&StreamEnd, "StreamEnd", "Stream End", platform::recoevent::StreamEnd},
        {&SoundStart, "SoundStart", "Sound Start", platform::recoevent::SoundStart},
        {&SoundEnd, "SoundEnd", "Sound End", platform::recoevent::SoundEnd},
        {&PhraseStart, "PhraseStart", "Phrase Start", platform::recoevent::PhraseStart},
        {&Reco, "Reco", "Recognition", platform::recoevent::Recognition},
        {&Hypothesis, "Hypothesis", "Hypothesis", platform::recoevent::Hypothesis},
        {&Bookmark, "Bookmark", "Bookmark", platform::recoevent::Bookmark},
        {&PropertyNumChange, "PropertyNumChange", "Property Num Change", platform::recoevent::PropertyNumChange},
        {&PropertyStringChange, "PropertyStringChange", "Property String Change",
         platform::recoevent::PropertyStringChange},
        {&FalseReco, "FalseReco", "False Recognition", platform::recoevent::FalseRecognition},
        {&Interference, "Interference", "Interference", platform::recoevent::Interference},
        {&RequestUI, "RequestUI", "Request UI", platform::recoevent::RequestUI},
        {&StateChange, "StateChange", "State Change", platform::recoevent::StateChange},
        {&Adaption, "Adaption", "Adaptation", platform::recoevent::Adaptation},
        {&StreamStart, "StreamStart", "Stream Start", platform::recoevent::StreamStart},
        {&RecoOther, "RecoOther", "Reco Other Context", platform::recoevent::RecoOtherContext},
        {&AudioLevel, "AudioLevel", "Audio Level", platform::recoevent::AudioLevel},
        {&PrivateEng, "PrivateEng", "Private", platform::recoevent::Private},
    };
    for (const auto& i : interests) {
        ui::CheckBox* box = checkBox(EventInterests, i.name, QString::fromLatin1(i.caption));
        *i.box = box;
        interestColumn->addWidget(box);
        const uint32_t bit = i.bit;
        connect(box, &ui::CheckBox::Click, this, [this, box, bit] { SetInterest(bit, box->Value() == 1); });
    }
    StreamStart->hide();
    PropertyNumChange->hide();
    // The group lies beyond the window's edge: the operator never sees it.
    EventInterests->hide();

    // Left: the monitor, the phrases with their Test buttons, the clear and close buttons.
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Tree View"), this));
    left->addWidget(TreeView1, 1);
    left->addWidget(new QLabel(QStringLiteral("Event List"), this));
    left->addWidget(EventTextField, 1);
    auto* phrases = new QGridLayout;
    const struct
    {
        const char* label;
        QLineEdit* box;
        QPushButton* test;
    } rows[] = {{"Execution Phrase:", Executing, Command1},
                {"Say Text Phrase:", SayText, Command2},
                {"Say Again Phrase:", SayAgain, Command3},
                {"Did You Say Phrase", DidYouSay, Command4}};
    int row = 0;
    for (const auto& r : rows) {
        phrases->addWidget(new QLabel(QString::fromLatin1(r.label), this), row, 0);
        phrases->addWidget(r.box, row, 1);
        phrases->addWidget(r.test, row, 2);
        ++row;
    }
    left->addLayout(phrases);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ClearEvents);
    bottom->addWidget(ClearTree);
    bottom->addWidget(ExitBtn);
    left->addLayout(bottom);
    // Right: the switch, the engine choice, emulation and the spoken switches.
    auto* right = new QVBoxLayout;
    right->addWidget(Recognition);
    auto* mic = new QHBoxLayout;
    mic->addWidget(ActivateMic);
    mic->addWidget(ShowStreamInfo);
    right->addLayout(mic);
    right->addWidget(engineFrame);
    right->addWidget(SREngines);
    right->addWidget(emulateFrame);
    right->addWidget(ConfirmationCB);
    right->addWidget(ExecutingCB);
    right->addWidget(NotFoundCB);
    right->addStretch(1);
    auto* columns = new QHBoxLayout(this);
    columns->setMenuBar(menus);
    columns->addLayout(left, 2);
    columns->addLayout(right, 1);
    columns->addWidget(EventInterests);

    connect(Recognition, &QPushButton::clicked, this, [this] { ClickIt(); });
    connect(ActivateMic, &ui::CheckBox::Click, this, [this] { ActivateMic_Click(); });
    connect(SharedRC, &QRadioButton::clicked, this, [this] { SharedRC_Click(); });
    connect(Inproc, &QRadioButton::clicked, this, [this] { Inproc_Click(); });
    connect(SREngines, qOverload<int>(&QComboBox::activated), this, [this](int) { SREngines_Click(); });
    connect(Emulate, &QPushButton::clicked, this, [this] { Emulate_Click(); });
    // Typing a text to emulate makes Enter emulate it.
    connect(EmulateRecoTxt, &QLineEdit::textChanged, this, [this] { Emulate->setDefault(true); });
    connect(EmulateRecoTxt, &QLineEdit::returnPressed, this, [this] { Emulate_Click(); });
    const std::pair<QPushButton*, QLineEdit*> tests[] = {
        {Command1, Executing}, {Command2, SayText}, {Command3, SayAgain}, {Command4, DidYouSay}};
    for (const auto& [test, phrase] : tests) {
        // The phrase is spoken at once, whatever the state of speech support.
        // It goes straight into the text that the speech window speaks: put
        // into the speak box, the speech window would first say whatever
        // stood there before and the phrase a second later.
        connect(test, &QPushButton::clicked, this, [phrase = phrase] {
            TTSSetup* speech = ui::form<TTSSetup>();
            speech->MainTxtBox->setPlainText(phrase->text());
            speech->SpeakItX();
        });
    }
    connect(ClearEvents, &QPushButton::clicked, this, [this] { ClearEvents_Click(); });
    connect(ClearTree, &QPushButton::clicked, this, [this] { ClearTree_Click(); });
    connect(ExitBtn, &QPushButton::clicked, this, [this] { Hide(); });
    connect(Exit, &QAction::triggered, this, [this] { Hide(); });
    connect(About, &QAction::triggered, this, [this] { About_Click(); });

    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] {
        if (rc_)
            rc_->poll();
    });
}

DebugForm::~DebugForm() = default;

void DebugForm::Form_Load()
{
    if (ShuttingDown)
        return;
    Listening = false;
    CmdGrammarLoaded = false;
    EventIndent = 0;
    if (buildRecogniser()) {
        SREngines->Clear();
        for (const QString& engine : rc_->engines())
            SREngines->AddItem(engine);
        // The first engine is the choice; with the in-process option selected
        // the recogniser just built is that engine's.
        {
            const QSignalBlocker quiet(SREngines);
            SREngines->setCurrentIndex(0);
        }
        SREngines->setEnabled(false);
        ActivateMic->setEnabled(false);
        ShowInterests();
        LoadGrammar();
        ui::form<TTSSetup>()->LoadDat();
        return;
    }
    SREngines->setEnabled(false);
    ActivateMic->setEnabled(false);
    ui::form<TTSSetup>()->LoadDat();
    ui::msgBox(kLoadFailed, ui::vbCritical);
    Hide();
}

// Makes a new recogniser in place of the old one; false (and none) when the
// model cannot be loaded.
bool DebugForm::buildRecogniser()
{
    poll_.stop();
    rc_.reset();
    auto made = factory() ? factory()() : std::make_unique<platform::Recogniser>();
    if (!made || !made->available()) {
        if (made)
            qWarning().noquote() << made->errorText();
        return false;
    }
    rc_ = std::move(made);
    platform::RecoEvents e;
    e.startStream = [this](int s, int64_t p) { RC_StartStream(s, p); };
    e.endStream = [this](int s, int64_t p, bool released) { RC_EndStream(s, p, released); };
    e.soundStart = [this](int s, int64_t p) { RC_SoundStart(s, p); };
    e.soundEnd = [this](int s, int64_t p) { RC_SoundEnd(s, p); };
    e.phraseStart = [this](int s, int64_t p) { RC_PhraseStart(s, p); };
    e.hypothesis = [this](int s, int64_t p, const QString& t) { RC_Hypothesis(s, p, t); };
    e.recognition = [this](int s, int64_t p, int type, const platform::RecoResult& r) {
        RC_Recognition(s, p, type, r);
    };
    e.falseRecognition = [this](int s, int64_t p, const QString& t) { RC_FalseRecognition(s, p, t); };
    rc_->setEvents(std::move(e));
    addSupplement();
    return true;
}

QString DebugForm::supplementFile() { return QDir(home::dataFolder()).filePath(QStringLiteral("VoiceWords.dict")); }

// Words of the voice phrases that the recogniser's dictionary lacks, such as
// KEYER, get their pronunciation from the shipped supplement.
void DebugForm::addSupplement()
{
    QFile file(supplementFile());
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "The voice words' pronunciations cannot be read:" << file.fileName();
        return;
    }
    for (const auto& [word, phones] : voicecmd::parsePronunciations(QString::fromUtf8(file.readAll())))
        if (!rc_->knowsWord(word) && !rc_->addWord(word, phones))
            qWarning().noquote() << "The recogniser refuses the pronunciation of" << word << ':' << phones;
}

voicecmd::Pronouncer DebugForm::pronouncer() const
{
    platform::Recogniser* rc = rc_.get();
    return [rc](const QString& word) { return rc != nullptr ? rc->pronunciation(word) : QString(); };
}

// The command grammar from the voice commands' phrases, each as it is said.
// A phrase that cannot be said is left out (and named in the program's log
// with the reason), so one odd phrase never costs the others.
void DebugForm::LoadGrammar()
{
    spoken_ = {};
    CmdGrammarLoaded = false;
    if (!rc_)
        return;
    spoken_ = voicecmd::SpokenPhrases(phraseSource() ? phraseSource()() : voicecmd::voicePhrases(), pronouncer());
    CmdGrammarLoaded = rc_->setGrammar(spoken_.alternatives(), spoken_.valueRules());
    QStringList unheard = spoken_.unheard();
    for (const QString& spoken : rc_->skippedPhrases())
        unheard << spoken + QStringLiteral(": the recogniser refuses it");
    if (!unheard.isEmpty())
        qWarning().noquote() << "Voice phrases the recogniser cannot hear:" << unheard.join(QStringLiteral("; "));
}

void DebugForm::SharedRC_Click()
{
    buildRecogniser();
    ShowInterests();
    LoadGrammar();
    {
        const QSignalBlocker quiet(SREngines);
        SREngines->setCurrentIndex(0);
    }
    SREngines->setEnabled(false);
}

void DebugForm::Inproc_Click()
{
    // One recogniser engine is installed: the choice in the list names it.
    buildRecogniser();
    ShowInterests();
    LoadGrammar();
    SREngines->setEnabled(true);
}

void DebugForm::SREngines_Click()
{
    if (Inproc->isChecked())
        Inproc_Click();
}

void DebugForm::ClickIt()
{
    ActivateMic->setValue(1);
    if (Listening) {
        if (rc_)
            rc_->setActive(false);
        setListening(false);
        Recognition->setText(kStart);
        Recognition->setAccessibleName(kStart);
        if (SpeechFormShown || VoiceRecOn)
            ui::form<SpeechForm>()->ShowListening(false);
        ActivateMic->setEnabled(false);
        if (Inproc->isChecked())
            SREngines->setEnabled(true);
        SharedRC->setEnabled(true);
        Inproc->setEnabled(true);
        return;
    }
    QString why;
    if (!rc_ || !rc_->setActive(true, &why)) {
        tellStartFailure(why);
        return;
    }
    toldFailure_.clear();
    setListening(true);
    Recognition->setText(kStop);
    Recognition->setAccessibleName(kStop);
    // The voice-command window's table is locked and its buttons follow.
    if (SpeechFormShown || VoiceRecOn)
        if (auto* lock = ui::form<SpeechForm>()->findChild<QPushButton*>(QStringLiteral("LockTbl")))
            lock->setText(QStringLiteral("Unlock Table"));
    if (SpeechFormShown || VoiceRecOn)
        if (auto* grid = ui::form<SpeechForm>()->findChild<QWidget*>(QStringLiteral("DBGrid1")))
            grid->setEnabled(false);
    if (SpeechFormShown || VoiceRecOn)
        ui::form<SpeechForm>()->ShowListening(true);
    ActivateMic->setEnabled(true);
    SREngines->setEnabled(false);
    SharedRC->setEnabled(false);
    Inproc->setEnabled(false);
}

void DebugForm::tellStartFailure(const QString& why)
{
    // A failure the recogniser names is told as it is; the general text
    // stands for one it does not name.
    const QString text = why.trimmed().isEmpty() ? kStartFailed : why.trimmed() + u'.';
    qWarning().noquote() << text;
    if (tellingFailure_ || text == toldFailure_)
        return;
    toldFailure_ = text;
    tellingFailure_ = true;
    ui::msgBox(text, ui::vbOKOnly);
    tellingFailure_ = false;
}

void DebugForm::setListening(bool on)
{
    Listening = on;
    if (on && rc_ && rc_->active())
        poll_.start();
    else if (!on)
        poll_.stop();
}

// Clearing the box while listening mutes the sound input; ticking it again
// listens on. The switch's caption stays as it is.
void DebugForm::ActivateMic_Click()
{
    if (!rc_)
        return;
    if (ActivateMic->Value() == 1) {
        QString why;
        if (!rc_->setActive(true, &why)) {
            tellStartFailure(why);
            return;
        }
        toldFailure_.clear();
        if (Listening)
            poll_.start();
    } else {
        poll_.stop();
        rc_->setActive(false);
    }
}

// A typed text goes the road of a spoken one. Emulation needs no sound
// input, so listening is not switched on for it.
void DebugForm::Emulate_Click()
{
    if (!CmdGrammarLoaded || !rc_)
        return;
    if (!EmulateRecoTxt->text().isEmpty())
        rc_->emulate(EmulateRecoTxt->text());
}

void DebugForm::ClearEvents_Click()
{
    eventText_.clear();
    EventTextField->clear();
}

void DebugForm::ClearTree_Click() { TreeView1->clear(); }

void DebugForm::About_Click()
{
    ui::msgBox(QStringLiteral("Speech Recognition Setup: listens for the voice commands and shows what it hears."));
}

void DebugForm::UnloadMe() { ui::unload(this); }

void DebugForm::Form_Activate() { DebugFormShown = kTrue; }

void DebugForm::Form_Unload(int& cancel)
{
    (void)cancel;
    // The recogniser may be reporting the very recognition that unloads the
    // window, so it is silenced and stopped here and goes with the window.
    poll_.stop();
    if (rc_) {
        rc_->setEvents({});
        rc_->setActive(false);
    }
    Listening = false;
    DebugFormShown = kFalse;
}

// The close box is refused: the window stays open. Unloading by the
// program goes ahead.
void DebugForm::closeEvent(QCloseEvent* event)
{
    if (isUnloading()) {
        event->accept();
        return;
    }
    event->ignore();
}

void DebugForm::ShowInterests()
{
    if (!rc_)
        return;
    const uint32_t bits = rc_->interests();
    const std::pair<ui::CheckBox*, uint32_t> order[] = {
        {Adaption, platform::recoevent::Adaptation},
        {AudioLevel, platform::recoevent::AudioLevel},
        {Bookmark, platform::recoevent::Bookmark},
        {FalseReco, platform::recoevent::FalseRecognition},
        {Hypothesis, platform::recoevent::Hypothesis},
        {Interference, platform::recoevent::Interference},
        {PhraseStart, platform::recoevent::PhraseStart},
        {PrivateEng, platform::recoevent::Private},
        {PropertyNumChange, platform::recoevent::PropertyNumChange},
        {PropertyStringChange, platform::recoevent::PropertyStringChange},
        {Reco, platform::recoevent::Recognition},
        {RecoOther, platform::recoevent::RecoOtherContext},
        {RequestUI, platform::recoevent::RequestUI},
        {SoundEnd, platform::recoevent::SoundEnd},
        {SoundStart, platform::recoevent::SoundStart},
        {StateChange, platform::recoevent::StateChange},
        {StreamEnd, platform::recoevent::StreamEnd},
        {StreamStart, platform::recoevent::StreamStart},
    };
    for (const auto& [box, bit] : order)
        if ((bits & bit) != 0)
            box->setValue(1);
}

void DebugForm::SetInterest(uint32_t bit, bool on)
{
    if (!rc_)
        return;
    const uint32_t bits = rc_->interests();
    rc_->setInterests(on ? (bits | bit) : (bits & ~bit));
}

void DebugForm::AddEventLine(int stream, int64_t position, const QString& name, const QString& extra)
{
    if (!DebugFormShown)
        return;
    QString line = QString(4 * EventIndent, QLatin1Char(' ')) + name;
    if (ShowStreamInfo->Value() == 1)
        line += QStringLiteral(" (StreamNum=") + number(stream) + QStringLiteral(" StreamPos=") + number(position) +
                QLatin1Char(')');
    line += extra;
    eventText_ += line + QStringLiteral("\r\n");
    EventTextField->appendPlainText(line);
    EventTextField->moveCursor(QTextCursor::End);
    EventTextField->verticalScrollBar()->setValue(EventTextField->verticalScrollBar()->maximum());
}

void DebugForm::RC_StartStream(int stream, int64_t position)
{
    EventIndent = 0;
    AddEventLine(stream, position, QStringLiteral("StartStream"));
    EventIndent = 1;
}

void DebugForm::RC_EndStream(int stream, int64_t position, bool released)
{
    EventIndent = 0;
    AddEventLine(stream, position, QStringLiteral("EndStream"),
                 QStringLiteral(" [Stream Released=") + truth(released) + QLatin1Char(']'));
}

void DebugForm::RC_SoundStart(int stream, int64_t position)
{
    EventIndent = 1;
    AddEventLine(stream, position, QStringLiteral("SoundStart"));
    EventIndent = 2;
}

void DebugForm::RC_SoundEnd(int stream, int64_t position)
{
    EventIndent = 1;
    AddEventLine(stream, position, QStringLiteral("SoundEnd"));
}

void DebugForm::RC_PhraseStart(int stream, int64_t position)
{
    AddEventLine(stream, position, QStringLiteral("PhraseStart"));
}

void DebugForm::RC_Hypothesis(int stream, int64_t position, const QString& text)
{
    AddEventLine(stream, position, QStringLiteral("Hypothesis"), QStringLiteral(" [Text=") + text + QLatin1Char(']'));
}

void DebugForm::RC_FalseRecognition(int stream, int64_t position, const QString& text)
{
    AddEventLine(stream, position, QStringLiteral("FalseRecognition"),
                 QStringLiteral(" [Text=") + text + QLatin1Char(']'));
}

void DebugForm::RC_Recognition(int stream, int64_t position, int type, const platform::RecoResult& result)
{
    const QString& text = result.phrase.text;
    AddEventLine(stream, position, QStringLiteral("Recognition"),
                 QStringLiteral(" [Text=") + text + QStringLiteral(", RecoType=") + number(type) + QLatin1Char(']'));
    // The count stops at its largest value rather than turning negative.
    if (RecoCount < INT16_MAX)
        ++RecoCount;
    QTreeWidgetItem* top = addNode(nullptr, QStringLiteral("Recognition (") + text + QLatin1Char(')'));
    AddPhraseTree(result.phrase, result.alternates ? &*result.alternates : nullptr, top, false);
    // The command handling gets the phrase as the table holds it, not the
    // words it is said with ("function two" is "FUNCTION 2" when the table
    // holds that).
    RecoText = spoken_.phraseFor(text, pronouncer());
    if (SpeechFormShown || VoiceRecOn)
        ui::form<SpeechForm>()->RecoIt();
}

QTreeWidgetItem* DebugForm::addNode(QTreeWidgetItem* parent, const QString& text)
{
    auto* node = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
    node->setText(0, text);
    // Every node has a key of its own, also across many recognitions.
    node->setData(0, Qt::UserRole, QStringLiteral("N%1").arg(++nextKey_));
    return node;
}

void DebugForm::AddPhraseTree(const platform::RecoPhrase& phrase, const std::vector<platform::RecoPhrase>* alternates,
                              QTreeWidgetItem* parent, bool isAlternate)
{
    QTreeWidgetItem* info = addNode(parent, QStringLiteral("Phrase Info"));
    // The recogniser's phrases carry no properties.
    addNode(info, QStringLiteral("Properties - No Properties"));
    addNode(info, QStringLiteral("Rule (") + phrase.rule + QLatin1Char(')'));
    AddElementNodes(phrase, info);
    if (!isAlternate && alternates != nullptr)
        AddAlternates(*alternates, addNode(parent, QStringLiteral("Alternates")));
}

void DebugForm::AddElementNodes(const platform::RecoPhrase& phrase, QTreeWidgetItem* node)
{
    if (phrase.elements.empty()) {
        addNode(node, QStringLiteral("Elements - No Elements"));
        return;
    }
    QTreeWidgetItem* elements = addNode(node, QStringLiteral("Elements"));
    for (const platform::RecoElement& e : phrase.elements) {
        QTreeWidgetItem* element = addNode(elements, QStringLiteral("Element (") + e.displayText + QLatin1Char(')'));
        if (e.phones.isEmpty())
            continue;
        QTreeWidgetItem* prons = addNode(element, QStringLiteral("Pronunciations"));
        for (const QString& phone : e.phones)
            addNode(prons, QStringLiteral("Pronunciation (") + phone + QLatin1Char(')'));
    }
}

void DebugForm::AddAlternates(const std::vector<platform::RecoPhrase>& alternates, QTreeWidgetItem* node)
{
    int n = 0;
    for (const platform::RecoPhrase& alt : alternates) {
        QTreeWidgetItem* a = addNode(node, QStringLiteral("Alternate") + number(++n));
        AddPhraseTree(alt, nullptr, a, true);
    }
    // Until the window has been shown the tree keeps no recognition that had alternates.
    if (!DebugFormShown)
        TreeView1->clear();
}
