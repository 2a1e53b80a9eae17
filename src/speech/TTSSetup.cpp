#include "speech/TTSSetup.h"

#include "core/Module.h"
#include "speech/SpeechState.h"
#include "speech/SpeechWordList.h"
#include "core/startup/StartupState.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

template <class W> W* place(W* w, const char* name, const QString& caption, int left, int top, int width, int height)
{
    w->setObjectName(QLatin1String(name));
    w->setAccessibleName(caption);
    w->setGeometry(ui::toPixels(left), ui::toPixels(top), ui::toPixels(width), ui::toPixels(height));
    return w;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, int left, int top, int width)
{
    return place(new QLabel(caption, parent), name, caption, left, top, width, 240);
}

ui::ComboBox* dropDownList(QWidget* parent, const char* name, const QString& caption, int left, int top, int width)
{
    auto* cb = new ui::ComboBox(parent);
    cb->setEditable(false);
    return place(cb, name, caption, left, top, width, 315);
}

} // namespace

TTSSetup::TTSSetup()
{
    setObjectName(QStringLiteral("TTSSetup"));
    setWindowTitle(QStringLiteral("Text To Speech"));
    setAccessibleName(windowTitle());
    // The layout in twips was drawn for small 8-point type.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    QMenu* menuFile = MenuBar->addMenu(QStringLiteral("File"));
    menuFile->setObjectName(QStringLiteral("menuFile"));
    menuFileOpenText = menuFile->addAction(QStringLiteral("&Open Text File"));
    menuFileOpenText->setObjectName(QStringLiteral("menuFileOpenText"));
    menuFileExit = menuFile->addAction(QStringLiteral("&Close"));
    menuFileExit->setObjectName(QStringLiteral("menuFileExit"));
    QMenu* menuHelp = MenuBar->addMenu(QStringLiteral("Help"));
    menuHelp->setObjectName(QStringLiteral("menuHelp"));
    menuAbout = menuHelp->addAction(QStringLiteral("About"));
    menuAbout->setObjectName(QStringLiteral("menuAbout"));
    ST = MenuBar->addAction(QStringLiteral("Edit List"));
    ST->setObjectName(QStringLiteral("ST"));

    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(MenuBar);
    layout->addWidget(panel);

    // The speech panel.
    VisemePicture = place(new QLabel(panel), "VisemePicture", QStringLiteral("Face"), 120, 60, 1700, 2175);
    VisemePicture->setAlignment(Qt::AlignCenter);
    MainTxtBox = place(new QPlainTextEdit(panel), "MainTxtBox", QStringLiteral("Text to speak"), 1920, 60, 4335, 2175);
    SpeakBtn = place(new QPushButton(QStringLiteral("Speak"), panel), "SpeakBtn", QStringLiteral("Speak"), 6480, 60, 1485, 350);
    StopBtn = place(new QPushButton(QStringLiteral("Stop"), panel), "StopBtn", QStringLiteral("Stop"), 6480, 500, 1485, 350);
    Command2 = place(new QPushButton(QStringLiteral("Play Clipboard"), panel), "Command2", QStringLiteral("Play Clipboard"),
                     6480, 960, 1455, 375);
    BtnTest = place(new QPushButton(QStringLiteral("Test"), panel), "BtnTest", QStringLiteral("Test"), 6480, 1440, 1455, 375);
    ChkClipboard = place(new ui::CheckBox(QStringLiteral("Monitor Clipboard"), panel), "ChkClipboard",
                         QStringLiteral("Monitor Clipboard"), 6360, 1920, 1800, 375);
    ClearIt = place(new ui::CheckBox(QStringLiteral("Clear after speak"), panel), "ClearIt", QStringLiteral("Clear after speak"),
                    6360, 2280, 1800, 255);
    Label2 = label(panel, "Label2", QStringLiteral("Voice"), 240, 2520, 3300);
    VoiceCB = dropDownList(panel, "VoiceCB", QStringLiteral("Voice"), 240, 2760, 3300);
    Label5 = label(panel, "Label5", QStringLiteral("Format"), 4680, 2520, 3300);
    FormatCB = dropDownList(panel, "FormatCB", QStringLiteral("Format"), 4680, 2760, 3300);
    Label3 = label(panel, "Label3", QStringLiteral("Rate"), 240, 3240, 3300);
    RateSldr = place(new QSlider(Qt::Horizontal, panel), "RateSldr", QStringLiteral("Rate"), 240, 3480, 3300, 375);
    RateSldr->setRange(platform::kSpeechRateMin, platform::kSpeechRateMax);
    RateSldr->setToolTip(QStringLiteral("Changes voice playback rate"));
    Label1 = label(panel, "Label1", QStringLiteral("Audio Output"), 4680, 3240, 3300);
    AudioOutputCB = dropDownList(panel, "AudioOutputCB", QStringLiteral("Audio Output"), 4680, 3480, 3300);
    Label4 = label(panel, "Label4", QStringLiteral("Volume"), 240, 3960, 3300);
    VolumeSldr = place(new QSlider(Qt::Horizontal, panel), "VolumeSldr", QStringLiteral("Volume"), 240, 4200, 3300, 375);
    VolumeSldr->setRange(platform::kSpeechVolumeMin, platform::kSpeechVolumeMax);
    VolumeSldr->setToolTip(QStringLiteral("Changes voice playback volume"));
    Command1 = place(new QPushButton(QStringLiteral("CLOSE"), panel), "Command1", QStringLiteral("CLOSE"), 4305, 3930, 2175, 735);
    QFont big = Command1->font();
    big.setPointSize(14);
    big.setBold(true);
    Command1->setFont(big);

    // The list editor panel, seen when the window is wide.
    Label6 = label(panel, "Label6", QStringLiteral("Edit Word replacement List. I.E. RD = Road"), 8640, 120, 3855);
    TalkBox = place(new QPlainTextEdit(panel), "TalkBox", QStringLiteral("Word replacement list"), 8520, 360, 4215, 3975);
    // The narrow button shows its caption over three lines.
    Command3 = place(new QPushButton(QStringLiteral("Test Last\nWord in\nList"), panel), "Command3",
                     QStringLiteral("Test Last Word in List"), 12960, 960, 855, 975);
    Command4 = place(new QPushButton(QStringLiteral("Sort List"), panel), "Command4", QStringLiteral("Sort List"), 12960, 2040, 855, 375);
    Command5 = place(new QPushButton(QStringLiteral("No Save"), panel), "Command5", QStringLiteral("No Save"), 12960, 2520, 855, 375);
    Command6 = place(new QPushButton(QStringLiteral("Save"), panel), "Command6", QStringLiteral("Save"), 12960, 3000, 855, 375);
    SPKBX = place(new QLineEdit(panel), "SPKBX", QStringLiteral("Speak box"), 8760, 4440, 1455, 285);

    Timer1 = new ui::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    resize(ui::toPixels(NarrowWidth), ui::toPixels(LoadHeight));

    connect(Timer1, &ui::Timer::Tick, this, &TTSSetup::Timer1_Timer);
    connect(SPKBX, &QLineEdit::textChanged, this, &TTSSetup::SPKBX_Change);
    connect(SpeakBtn, &QPushButton::clicked, this, &TTSSetup::SpeakBtn_Click);
    connect(StopBtn, &QPushButton::clicked, this, &TTSSetup::StopBtn_Click);
    connect(Command1, &QPushButton::clicked, this, &TTSSetup::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &TTSSetup::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &TTSSetup::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &TTSSetup::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &TTSSetup::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &TTSSetup::Command6_Click);
    connect(BtnTest, &QPushButton::clicked, this, &TTSSetup::BtnTest_Click);
    connect(ST, &QAction::triggered, this, &TTSSetup::ST_Click);
    connect(menuFileOpenText, &QAction::triggered, this, &TTSSetup::menuFileOpenText_Click);
    connect(menuFileExit, &QAction::triggered, this, &TTSSetup::menuFileExit_Click);
    connect(menuAbout, &QAction::triggered, this, &TTSSetup::menuAbout_Click);
    connect(VoiceCB, &ui::ComboBox::Click, this, &TTSSetup::VoiceCB_Click);
    connect(AudioOutputCB, &ui::ComboBox::Click, this, &TTSSetup::AudioOutputCB_Click);
    connect(FormatCB, &ui::ComboBox::Click, this, &TTSSetup::FormatCB_Click);
    // Only the operator's moves change the voice; positions set by code do not.
    connect(RateSldr, &QSlider::valueChanged, this, [this] {
        if (!RateSldr->signalsBlocked())
            RateSldr_Scroll();
    });
    connect(VolumeSldr, &QSlider::valueChanged, this, [this] {
        if (!VolumeSldr->signalsBlocked())
            VolumeSldr_Scroll();
    });
}

TTSSetup::~TTSSetup() = default;

bool TTSSetup::alive() const { return !isUnloading(); }

void TTSSetup::setSliderQuietly(QSlider* slider, int value)
{
    const bool was = slider->blockSignals(true);
    slider->setValue(value);
    slider->blockSignals(was);
}

void TTSSetup::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, kTrue);
    Timer1->setInterval(1000);
    Timer1->setEnabled(true);

    Voice = platform::SpeechVoice::create();
    connectVoice();
    if (!Voice->available()) {
        // Said once a run: the speak box keeps working, but nothing is heard.
        qWarning().noquote() << Voice->errorText();
        if (!NoVoiceTold) {
            NoVoiceTold = kTrue;
            ui::msgBox(Voice->errorText(), ui::vbExclamation, QStringLiteral("Text To Speech"));
        }
    }
    for (const QString& name : Voice->voices())
        VoiceCB->AddItem(name);

    LoadDat();
    FillFormats();
    setSliderQuietly(RateSldr, Voice->rate());
    setSliderQuietly(VolumeSldr, Voice->volume());
    FormatCB->setListIndex(FormatCB->findText(QStringLiteral("SAFT22kHz16BitMono")));

    const QStringList outputs = Voice->audioOutputs();
    if (outputs.isEmpty()) {
        AudioOutputCB->AddItem(QStringLiteral("No audio ouput object available"));
        AudioOutputCB->setEnabled(false);
    } else {
        for (const QString& o : outputs)
            AudioOutputCB->AddItem(o);
    }
    AudioOutputCB->setListIndex(0);

    LoadMouths();
    ShowFace(1, 1);
    ShowSpeaking(false);
    setHeight(LoadHeight);
}

void TTSSetup::connectVoice()
{
    connect(Voice.get(), &platform::SpeechVoice::StartStream, this, &TTSSetup::Voice_StartStream);
    connect(Voice.get(), &platform::SpeechVoice::EndStream, this, &TTSSetup::Voice_EndStream);
    connect(Voice.get(), &platform::SpeechVoice::Word, this, &TTSSetup::Voice_Word);
    connect(Voice.get(), &platform::SpeechVoice::Viseme, this, &TTSSetup::Voice_Viseme);
    connect(Voice.get(), &platform::SpeechVoice::VoiceChange, this, &TTSSetup::Voice_VoiceChange);
}

void TTSSetup::Form_Activate() { SpeechWindowShown = kTrue; }

void TTSSetup::Form_Unload(int& cancel)
{
    (void)cancel;
    Timer1->setEnabled(false);
    if (Voice)
        Voice->speak(QStringLiteral(" "), SpeakFlags);
    SpeechWindowShown = kFalse;
    SaveDat();
    Voice.reset();
}

void TTSSetup::closeEvent(QCloseEvent* event)
{
    // The window's own close box leaves it open; unloads by code go ahead.
    if (!isUnloading()) {
        event->ignore();
        return;
    }
    ui::Form::closeEvent(event);
}

void TTSSetup::UnloadMe() { ui::unload(this); }

// ---------------------------------------------------------------------------
// Voice, output, format, rate and volume

void TTSSetup::VoiceCB_Click()
{
    if (Voice && VoiceCB->ListIndex() >= 0)
        Voice->setVoice(VoiceCB->ListIndex());
}

void TTSSetup::AudioOutputCB_Click()
{
    // A failure leaves the voice as it was.
    if (!Voice || !Voice->setAudioOutput(AudioOutputCB->ListIndex()))
        return;
    FormatCB_Click();
}

void TTSSetup::FormatCB_Click()
{
    const int i = FormatCB->ListIndex();
    if (Voice && i >= 0)
        Voice->setFormatType(FormatCB->ItemData(i).toInt());
}

void TTSSetup::RateSldr_Scroll()
{
    if (Voice)
        Voice->setRate(RateSldr->value());
}

void TTSSetup::VolumeSldr_Scroll()
{
    if (Voice)
        Voice->setVolume(VolumeSldr->value());
}

void TTSSetup::FillFormats()
{
    // For each rate: 8-bit mono, 8-bit stereo, 16-bit mono, 16-bit stereo.
    static constexpr int rates[] = {8, 11, 12, 16, 22, 24, 32, 44, 48};
    int type = platform::kFirstSpeechFormat;
    for (int khz : rates)
        for (int bits : {8, 16})
            for (const char* channels : {"Mono", "Stereo"})
                AddFormat(QStringLiteral("SAFT%1kHz%2Bit%3").arg(khz).arg(bits).arg(QLatin1String(channels)), type++);
}

void TTSSetup::AddFormat(const QString& name, int type)
{
    FormatCB->AddItem(name);
    FormatCB->setItemDataValue(FormatCB->ListCount() - 1, type);
}

// ---------------------------------------------------------------------------
// Buttons and menus

void TTSSetup::SpeakBtn_Click() { SpeakItX(); }

void TTSSetup::StopBtn_Click()
{
    MainTxtBox->clear();
    SPKBX->clear();
    StopVoice();
}

void TTSSetup::Command1_Click()
{
    Hide();
    SpeechWindowShown = kFalse;
}

void TTSSetup::menuFileExit_Click() { Hide(); }

void TTSSetup::BtnTest_Click()
{
    MainTxtBox->setPlainText(QStringLiteral("This is a test of the Speech Recognition System."));
    SpeakItX();
}

void TTSSetup::Command2_Click()
{
    MainTxtBox->setPlainText(QGuiApplication::clipboard()->text());
    SpeakIt();
}

void TTSSetup::menuAbout_Click()
{
    ui::msgBox(QStringLiteral("Text To Speech: speaks the program's messages, the clipboard and text files."));
}

// ---------------------------------------------------------------------------
// The list editor

void TTSSetup::ST_Click()
{
    if (Width() >= WideWidth) {
        setWidth(NarrowWidth);
        return;
    }
    TalkBox->setPlainText(speech::EditorTextFromWordList(WordList));
    setWidth(WideWidth);
}

void TTSSetup::Command5_Click()
{
    TalkBox->clear();
    if (SpeechWindowShown)
        setWidth(NarrowWidth);
}

void TTSSetup::Command4_Click()
{
    int lines = 0;
    std::optional<QString> sorted = speech::SortListText(TalkBox->toPlainText(), [&lines] {
        // Keeps the window answering while a long list is split.
        if (++lines % 64 == 0)
            ui::DoEvents();
    });
    if (!sorted) {
        ui::msgBox(QStringLiteral("Could not sort the list. Only 2000 entries allowed"));
        return;
    }
    TalkBox->setPlainText(*sorted);
}

void TTSSetup::Command3_Click()
{
    const QString text = TalkBox->toPlainText();
    const qsizetype eq = text.lastIndexOf(u'=');
    const QString say = eq < 0 ? text.left(255) : text.mid(eq + 1, 255);
    if (Voice)
        Voice->speak(say, platform::SpeakSync);
}

// ---------------------------------------------------------------------------
// The talking face

namespace {

const QColor kMagenta(255, 0, 255);
const QColor kSkin(240, 200, 160);
const QColor kLips(170, 60, 60);
constexpr int kFaceSize = 128;

QImage blank(const QColor& fill)
{
    QImage img(kFaceSize, kFaceSize, QImage::Format_RGB888);
    img.fill(fill);
    return img;
}

// The whole face with its mouth closed and eyes open.
QImage drawFace()
{
    QImage img = blank(QColor(212, 208, 200));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(kSkin);
    p.drawEllipse(QRect(14, 6, 100, 116));
    p.setBrush(Qt::white);
    p.drawEllipse(QRect(36, 40, 20, 14));
    p.drawEllipse(QRect(72, 40, 20, 14));
    p.setBrush(Qt::black);
    p.drawEllipse(QRect(42, 43, 8, 8));
    p.drawEllipse(QRect(78, 43, 8, 8));
    p.drawLine(64, 56, 60, 74);
    p.drawLine(60, 74, 66, 74);
    p.setPen(QPen(kLips, 3));
    p.drawLine(48, 94, 80, 94);
    return img;
}

// A mouth laid over the closed one: width and opening in pixels, rounded
// lips, and teeth or tongue showing.
QImage drawMouth(int width, int opening, bool round, bool teeth)
{
    QImage img = blank(kMagenta);
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(kSkin);
    p.drawRect(QRect(40, 84, 48, 24));
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r(64 - width / 2, 94 - opening / 2, width, std::max(opening, 2));
    p.setPen(QPen(kLips, 3));
    p.setBrush(opening > 2 ? QColor(90, 20, 20) : kLips);
    if (round)
        p.drawEllipse(r);
    else
        p.drawRoundedRect(r, 4, 4);
    if (teeth && opening > 4) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRect(r.left() + 4, r.top() + 2, r.width() - 8, 3));
    }
    return img;
}

QImage drawEyes(int opening)
{
    QImage img = blank(kMagenta);
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(kSkin);
    p.drawRect(QRect(32, 36, 64, 22));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    if (opening <= 0) {
        p.drawLine(36, 47, 56, 47);
        p.drawLine(72, 47, 92, 47);
    } else {
        p.setBrush(Qt::white);
        p.drawEllipse(QRect(36, 47 - opening / 2, 20, opening));
        p.drawEllipse(QRect(72, 47 - opening / 2, 20, opening));
    }
    return img;
}

QImage picture(const QString& name)
{
    struct Mouth
    {
        const char* name;
        int width, opening;
        bool round, teeth;
    };
    static constexpr Mouth mouths[] = {
        {"MIC2", 20, 20, true, false},  {"MIC3", 26, 12, false, true}, {"MIC4", 30, 6, false, true},
        {"MIC5", 30, 4, false, true},   {"MIC6", 32, 6, false, true},  {"MIC7", 18, 12, true, true},
        {"MIC8", 28, 10, false, true},  {"MIC9", 32, 2, false, false}, {"MIC10", 22, 12, true, false},
        {"MIC11", 30, 16, false, true}, {"MIC12", 28, 22, false, true}, {"MIC13", 24, 24, true, false},
    };
    if (name == QLatin1String("MICFULL"))
        return drawFace();
    if (name == QLatin1String("MICEYECLOSED"))
        return drawEyes(0);
    if (name == QLatin1String("MICEYENARROW"))
        return drawEyes(6);
    for (const Mouth& m : mouths)
        if (name == QLatin1String(m.name))
            return drawMouth(m.width, m.opening, m.round, m.teeth);
    return QImage();
}

} // namespace

void TTSSetup::LoadMouths()
{
    static const char* const names[] = {"MICFULL", "MIC11", "MIC11", "MIC11", "MIC10", "MIC11", "MIC9",  "MIC2",
                                        "MIC13",   "MIC9",  "MIC12", "MIC11", "MIC9",  "MIC3",  "MIC6",  "MIC7",
                                        "MIC8",    "MIC5",  "MIC4",  "MIC7",  "MIC9",  "MIC11", "MICEYECLOSED",
                                        "MICEYENARROW"};
    MouthImgList.clear();
    for (const char* n : names)
        MouthImgList.push_back(picture(QLatin1String(n)));
}

void TTSSetup::ShowFace(int base, int over)
{
    const int count = int(MouthImgList.size());
    if (base < 1 || base > count || over < 1 || over > count)
        return;
    QImage face = MouthImgList[size_t(base - 1)].convertToFormat(QImage::Format_ARGB32);
    QImage top = MouthImgList[size_t(over - 1)].convertToFormat(QImage::Format_ARGB32);
    // Magenta is the transparent colour of a picture laid over another.
    for (int y = 0; y < top.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(top.scanLine(y));
        for (int x = 0; x < top.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (kMagenta.rgb() & 0xFFFFFF))
                line[x] = 0;
    }
    QPainter p(&face);
    p.drawImage(0, 0, top);
    p.end();
    VisemePicture->setPixmap(QPixmap::fromImage(face));
}
