// The spectrum window's controls, built in one place at their twips places
// (scope and decoder on the left, the set-up panel from 5100 twips on), and
// the handlers of the display and sampling controls.
#include "modes/SpecDisplay.h"

#include "core/Module.h"
#include "dialogs/HelpForm.h"
#include "lookup/LookupControls.h"
#include "modes/ModesState.h"
#include "modes/SpecCapture.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/sound/Audio.h"
#include "rig/cat/RigState.h"
#include "rig/window/RIGform.h"
#include "ui/Dialogs.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QSignalBlocker>
#include <cmath>

using lookupui::place;

namespace {

constexpr uint32_t SpecRed = 255;

} // namespace

void SpecDisplay::buildControls()
{
    lookupui::useDialogFont(this);
    Menu = new QMenuBar(this);
    Menu->setObjectName(QStringLiteral("Menu"));
    Menu->setAccessibleName(QStringLiteral("Spectrum menu"));
    SS = Menu->addAction(QStringLiteral("Setup"));
    CR = Menu->addAction(QStringLiteral("Hide Scope"));
    QND = Menu->addAction(QStringLiteral("Quenodel"));
    ABT = Menu->addAction(QStringLiteral("About"));
    HP = Menu->addAction(QStringLiteral("Help"));
    SS->setObjectName(QStringLiteral("SS"));
    CR->setObjectName(QStringLiteral("CR"));
    QND->setObjectName(QStringLiteral("QND"));
    ABT->setObjectName(QStringLiteral("ABT"));
    HP->setObjectName(QStringLiteral("HP"));

    Client = new QWidget(this);
    Client->setObjectName(QStringLiteral("Client"));
    QWidget* c = Client;

    auto button = [c](const char* name, const QString& caption, int l, int t, int w, const QString& accessible = {}) {
        QPushButton* b = lookupui::button(c, name, caption);
        if (!accessible.isEmpty())
            b->setAccessibleName(accessible);
        place(b, l, t, w, 270);
        return b;
    };
    auto label = [c](const char* name, const QString& caption, int l, int t, int w, int h = 210) {
        auto* lb = new ui::Label(caption, c);
        lb->setObjectName(QString::fromLatin1(name));
        lb->setAccessibleName(caption);
        place(lb, l, t, w, h);
        return lb;
    };
    auto check = [](QWidget* parent, const char* name, const QString& caption, int l, int t, int w) {
        ui::CheckBox* b = lookupui::checkBox(parent, name, caption);
        place(b, l, t, w, 240);
        return b;
    };
    auto bar = [](QWidget* parent, const char* name, Qt::Orientation o, int min, int max, int value,
                  const QString& accessible) {
        auto* s = new ui::ScrollBar(o, parent);
        s->setObjectName(QString::fromLatin1(name));
        s->setAccessibleName(accessible);
        s->setMin(min);
        s->setMax(max);
        s->setValue(value);
        return s;
    };
    auto lamp = [c](const char* name, const QString& accessible, int l, int t) {
        auto* f = new QFrame(c);
        f->setObjectName(QString::fromLatin1(name));
        f->setAccessibleName(accessible);
        place(f, l, t, 150, 150);
        f->setStyleSheet(QStringLiteral("background: #ff0000; border: 1px solid #ff0000; border-radius: 5px;"));
        f->hide();
        return f;
    };
    auto picture = [c](const char* name, const QString& accessible, int l, int t, int w, int h) {
        auto* p = new ui::PictureBox(c);
        p->setObjectName(QString::fromLatin1(name));
        p->setAccessibleName(accessible);
        place(p, l, t, w, h);
        return p;
    };

    // ---- the scope, its axis and the keying strip ----
    Picture1 = picture("Picture1", QStringLiteral("Spectrum scope"), 300, 60, 4350, 3000);
    Picture1->setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i <= 10; ++i) {
        Label9[static_cast<size_t>(i)] = label(QStringLiteral("Label9_%1").arg(i).toLatin1().constData(), QString(),
                                               300 + i * 435 - 210, 3075, 420, 195);
        Label9[static_cast<size_t>(i)]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    Picture2 = picture("Picture2", QStringLiteral("Keying strip"), 300, 3285, 4350, 240);
    Picture2->setBackColor(Qt::black);
    Picture3 = picture("Picture3", QStringLiteral("Keying strip copy"), 300, 3285, 4350, 240);
    Picture3->setBackColor(Qt::black);
    Picture3->hide();
    Picture4 = picture("Picture4", QStringLiteral("Narrow filter"), 2235, 3285, 60, 240);
    Picture5 = picture("Picture5", QStringLiteral("Narrow filter"), 2655, 3285, 60, 240);
    for (ui::PictureBox* mark : {Picture4, Picture5}) {
        mark->setBackColor(QColor(255, 255, 0));
        mark->hide();
    }

    // ---- buttons under the scope ----
    CmdSwitch = button("CmdSwitch", QStringLiteral("Freeze"), 300, 3585, 720, QStringLiteral("Freeze or start"));
    Command13 = button("Command13", QStringLiteral("Enter"), 1080, 3585, 660);
    Command1 = button("Command1", QStringLiteral("Close"), 1800, 3585, 660);
    Command2 = button("Command2", QStringLiteral("Sync"), 2520, 3585, 600);
    Command6 = button("Command6", QStringLiteral("Clear"), 3180, 3585, 600);
    Check1 = check(c, "Check1", QStringLiteral("F"), 3840, 3600, 420);
    Check1->setAccessibleName(QStringLiteral("Stay on top"));
    Command4 = button("Command4", QStringLiteral("Lock Speed"), 300, 3885, 900);
    Shape1 = lamp("Shape1", QStringLiteral("Speed locked"), 1230, 3945);
    Command7 = button("Command7", QStringLiteral("<"), 1440, 3885, 300, QStringLiteral("Slower"));
    CWSp = label("CWSp", QStringLiteral("20"), 1770, 3915, 420, 225);
    CWSp->setAccessibleName(QStringLiteral("CW Speed"));
    CWSp->setAlignment(Qt::AlignCenter);
    CWSp->setFrameShape(QFrame::Box);
    Command3 = button("Command3", QStringLiteral(">"), 2220, 3885, 300, QStringLiteral("Faster"));
    Label13 = label("Label13", QStringLiteral("CW Speed"), 2580, 3915, 900);
    Command5 = button("Command5", QStringLiteral("Filter"), 300, 4170, 600);
    Shape2 = lamp("Shape2", QStringLiteral("Filter on"), 930, 4230);
    Command11 = button("Command11", QStringLiteral("AGC"), 1140, 4170, 600);
    Shape4 = lamp("Shape4", QStringLiteral("AGC on"), 1770, 4230);
    Command8 = button("Command8", QStringLiteral("Lock Freq"), 1980, 4170, 900);
    Shape3 = lamp("Shape3", QStringLiteral("Frequency locked"), 2910, 4230);
    Command9 = button("Command9", QStringLiteral("<"), 3120, 4170, 300, QStringLiteral("Release the held tone"));
    Command10 = button("Command10", QStringLiteral(">"), 3450, 4170, 300, QStringLiteral("Release the held tone"));
    Label12 = label("Label12", QString(), 3800, 4170, 800);
    Label12->hide();

    RichTextBox1 = new QTextEdit(c);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setAccessibleName(QStringLiteral("Decoded text"));
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    RichTextBox1->setAcceptRichText(false);
    RichTextBox1->setLineWrapMode(QTextEdit::WidgetWidth);
    Label14 = label("Label14", QStringLiteral("S p a c e"), 4740, 4455, 300, 1200);
    Label14->setWordWrap(true);
    Label14->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Five dots end a word: between the three of a character's end and the
    // seven of a word's.
    VScroll2 = bar(c, "VScroll2", Qt::Vertical, 10, 90, 50, QStringLiteral("Word space"));
    place(VScroll2, 4740, 5655, 255, 1845);

    // ---- the set-up panel: column one ----
    FrameSampling = new QGroupBox(QStringLiteral("Sampling"), c);
    FrameSampling->setObjectName(QStringLiteral("FrameSampling"));
    place(FrameSampling, 5250, 60, 2200, 960);
    auto* rateLabel = new QLabel(QStringLiteral("Rate"), FrameSampling);
    place(rateLabel, 120, 270, 600, 210);
    cboSRate = new ui::ComboBox(FrameSampling);
    cboSRate->setObjectName(QStringLiteral("cboSRate"));
    cboSRate->setAccessibleName(QStringLiteral("Rate"));
    // The lists offer their values only: nothing else reaches the capture.
    cboSRate->setEditable(false);
    for (const char* r : {"48000", "44100", "22050", "11025", "5512"})
        cboSRate->AddItem(QString::fromLatin1(r));
    setListText(cboSRate, QStringLiteral("48000"));
    place(cboSRate, 780, 240, 1320, 300);
    auto* binsLabel = new QLabel(QStringLiteral("Samples"), FrameSampling);
    place(binsLabel, 120, 630, 660, 210);
    cboBins = new ui::ComboBox(FrameSampling);
    cboBins->setObjectName(QStringLiteral("cboBins"));
    cboBins->setAccessibleName(QStringLiteral("Samples"));
    cboBins->setEditable(false);
    for (const char* n : {"16384", "8192", "4096", "2048", "1024", "512", "256", "128", "64"})
        cboBins->AddItem(QString::fromLatin1(n));
    setListText(cboBins, QStringLiteral("2048"));
    place(cboBins, 780, 600, 1320, 300);
    rateLabel->setBuddy(cboSRate);
    binsLabel->setBuddy(cboBins);

    lblReflvl = label("lblReflvl", QStringLiteral("Ref: 0 dB"), 5250, 1110, 1100);
    scrReflvl = bar(c, "scrReflvl", Qt::Vertical, -60, 60, 0, QStringLiteral("Reference level"));
    place(scrReflvl, 5450, 1350, 255, 1800);
    lbldBdiv = label("lbldBdiv", QStringLiteral("10 dB/div"), 6400, 1110, 1000);
    scrdBdiv = bar(c, "scrdBdiv", Qt::Vertical, 10, 2, 10, QStringLiteral("Decibels per division"));
    place(scrdBdiv, 6600, 1350, 255, 1800);

    FrameTrace = new QGroupBox(QStringLiteral("Trace"), c);
    FrameTrace->setObjectName(QStringLiteral("FrameTrace"));
    place(FrameTrace, 5250, 3300, 2200, 2400);
    auto radio = [this](const char* name, const QString& caption, int t) {
        auto* r = new QRadioButton(caption, FrameTrace);
        r->setObjectName(QString::fromLatin1(name));
        r->setAccessibleName(caption);
        place(r, 120, t, 1100, 240);
        return r;
    };
    optNormal = radio("optNormal", QStringLiteral("Normal"), 240);
    optAverage = radio("optAverage", QStringLiteral("Average"), 510);
    optMaxhold = radio("optMaxhold", QStringLiteral("Max Hold"), 780);
    optNormal->setChecked(true);
    lblAV = new ui::Label(QStringLiteral("Av 10"), FrameTrace);
    lblAV->setObjectName(QStringLiteral("lblAV"));
    place(lblAV, 1260, 510, 800, 210);
    scrAVG = bar(FrameTrace, "scrAVG", Qt::Horizontal, 1, 100, 10, QStringLiteral("Averaging"));
    place(scrAVG, 120, 1080, 1950, 240);
    chkOverWrite = check(FrameTrace, "chkOverWrite", QStringLiteral("Overwrite"), 120, 1380, 1500);
    auto* centreLabel = new QLabel(QStringLiteral("Center Line"), FrameTrace);
    place(centreLabel, 120, 1710, 1500, 210);
    Crossit = bar(FrameTrace, "Crossit", Qt::Horizontal, 0, 1000, 0, QStringLiteral("Center Line"));
    place(Crossit, 120, 1950, 1950, 240);

    FrameMemory = new QGroupBox(QStringLiteral("Trace 2 Memory"), c);
    FrameMemory->setObjectName(QStringLiteral("FrameMemory"));
    place(FrameMemory, 5250, 5850, 2200, 1380);
    cmdStore = lookupui::button(FrameMemory, "cmdStore", QStringLiteral("Store Trace 2"));
    cmdDisplaytrace = lookupui::button(FrameMemory, "cmdDisplaytrace", QStringLiteral("Display Trace 2"));
    cmdTracemath = lookupui::button(FrameMemory, "cmdTracemath", QStringLiteral("Trace 1- Trace 2 ON"));
    place(cmdStore, 120, 240, 1950, 300);
    place(cmdDisplaytrace, 120, 600, 1950, 300);
    place(cmdTracemath, 120, 960, 1950, 300);

    Command12 = button("Command12", QStringLiteral("Restore Narrow Setup"), 5250, 7350, 2200);
    Command14 = button("Command14", QStringLiteral("Restore Wide Setup"), 5250, 7710, 2200);
    AltSetup = check(c, "AltSetup", QStringLiteral("Alt Decode Setup"), 5250, 8130, 2200);
    SlowCPU = check(c, "SlowCPU", QStringLiteral("Slow CPU"), 5250, 8430, 2200);

    // ---- the set-up panel: column two ----
    auto* deviceLabel = label("Label_Device", QStringLiteral("Input Device"), 7650, 60, 2250);
    Combo1 = new ui::ComboBox(c);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setAccessibleName(QStringLiteral("Input Device"));
    Combo1->setEditable(false);
    place(Combo1, 7650, 300, 2250, 300);
    deviceLabel->setBuddy(Combo1);
    auto field = [&](const char* name, const QString& caption, int t, const QString& text) {
        QLabel* l = label((QByteArray("Label_") + name).constData(), caption, 7650, t + 30, 1000);
        QLineEdit* e = lookupui::textBox(c, name, caption);
        e->setText(text);
        place(e, 8700, t, 1200, 285);
        l->setBuddy(e);
        return e;
    };
    txtFMax = field("txtFMax", QStringLiteral("Freq-Max"), 720, QString());
    txtFMin = field("txtFMin", QStringLiteral("Freq-Min"), 1050, QString());
    FreqInc = field("FreqInc", QStringLiteral("Freq Inc div"), 1380, QStringLiteral("750"));

    label("Label_T2", QStringLiteral("T2 offset:"), 7650, 1800, 900);
    lblT2Offset = label("lblT2Offset", QStringLiteral("0 dB"), 8600, 1800, 800);
    scrT2Offset = bar(c, "scrT2Offset", Qt::Vertical, -60, 60, 0, QStringLiteral("Trace 2 offset"));
    place(scrT2Offset, 7900, 2040, 255, 1500);

    FrameBrightness = new QGroupBox(QStringLiteral("Brightness"), c);
    FrameBrightness->setObjectName(QStringLiteral("FrameBrightness"));
    place(FrameBrightness, 7650, 3690, 2250, 1020);
    auto* backLabel = new QLabel(QStringLiteral("Back"), FrameBrightness);
    place(backLabel, 120, 270, 600, 210);
    scrBckBrightness = bar(FrameBrightness, "scrBckBrightness", Qt::Horizontal, 0, 255, 0, QStringLiteral("Back"));
    place(scrBckBrightness, 720, 240, 1400, 240);
    auto* gridLabel = new QLabel(QStringLiteral("Grid"), FrameBrightness);
    place(gridLabel, 120, 630, 600, 210);
    scrGridBrightness = bar(FrameBrightness, "scrGridBrightness", Qt::Horizontal, 0, 255, 255, QStringLiteral("Grid"));
    place(scrGridBrightness, 720, 600, 1400, 240);

    FrameSpecial = new QGroupBox(QStringLiteral("Special screens"), c);
    FrameSpecial->setObjectName(QStringLiteral("FrameSpecial"));
    place(FrameSpecial, 7650, 4860, 2250, 900);
    chkBW = check(FrameSpecial, "chkBW", QStringLiteral("B/W"), 120, 240, 1500);
    chkSmall = check(FrameSpecial, "chkSmall", QStringLiteral("Small"), 120, 540, 1500);
    SeperateCB = check(c, "SeperateCB", QStringLiteral("Seperate"), 7650, 5910, 2200);
    CompoundCB = check(c, "CompoundCB", QStringLiteral("Gather"), 7650, 6210, 2200);
    CompoundCB->setValue(1);

    // ---- never shown ----
    Thresh = bar(c, "Thresh", Qt::Vertical, 0, 1000, 600, QStringLiteral("Threshold"));
    Thresh->hide();
    scrUpdateTime = bar(c, "scrUpdateTime", Qt::Vertical, 40, 0, 0, QStringLiteral("Update time"));
    scrUpdateTime->hide();
    lblTime = label("lblTime", QStringLiteral("T= 0 ms"), 0, 0, 600);
    lblTime->hide();

    Timer1 = new ui::Timer(this);
    Timer1->setEnabled(false);
    Timer1->setInterval(1);
}

void SpecDisplay::connectHandlers()
{
    connect(SS, &QAction::triggered, this, [this] { SS_Click(); });
    connect(CR, &QAction::triggered, this, [this] { CR_Click(); });
    connect(QND, &QAction::triggered, this, [this] { QND_Click(); });
    connect(ABT, &QAction::triggered, this, [this] { ABT_Click(); });
    connect(HP, &QAction::triggered, this, [this] { HP_Click(); });
    connect(Timer1, &ui::Timer::Tick, this, [this] { Timer1_Timer(); });

    connect(CmdSwitch, &QPushButton::clicked, this, [this] { CmdSwitch_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Check1, &ui::CheckBox::Click, this, [this] { Check1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    // "Lock Freq" acts on the press, with the button that pressed it; the
    // keyboard presses it as the left button does.
    Command8->installEventFilter(this);
    connect(Command8, &QPushButton::pressed, this, [this] { Command8_MouseDown(1); });
    lbldBdiv->installEventFilter(this);
    RichTextBox1->viewport()->installEventFilter(this);
    RichTextBox1->installEventFilter(this);
    connect(RichTextBox1->document(), &QTextDocument::contentsChanged, this, [this] { textStale_ = true; });

    connect(cboSRate, &ui::ComboBox::Click, this, [this] { cboSRate_Click(); });
    connect(cboBins, &ui::ComboBox::Click, this, [this] { cboBins_Click(); });
    connect(Combo1, &ui::ComboBox::Click, this, [this] { Combo1_Click(); });
    // The list raises its Click only for a change: "Sound File..." chosen
    // again from the open list asks for a file again.
    Combo1->view()->installEventFilter(this);
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (index == Combo1->ListCount() - 1 && inputChoices_ == inputChoicesAtOpen_)
            Combo1_Click();
    });
    connect(txtFMax, &QLineEdit::textChanged, this, [this] { txtFMax_Change(); });
    connect(txtFMin, &QLineEdit::textChanged, this, [this] { txtFMin_Change(); });
    connect(FreqInc, &QLineEdit::textChanged, this, [this] { FreqInc_Change(); });
    connect(scrReflvl, &ui::ScrollBar::Change, this, [this] { scrReflvl_Change(); });
    connect(scrdBdiv, &ui::ScrollBar::Change, this, [this] { scrdBdiv_Change(); });
    connect(scrT2Offset, &ui::ScrollBar::Change, this, [this] { scrT2Offset_Change(); });
    connect(scrAVG, &ui::ScrollBar::Change, this, [this] { scrAVG_Change(); });
    connect(Crossit, &ui::ScrollBar::Change, this, [this] { Crossit_Change(); });
    connect(Thresh, &ui::ScrollBar::Change, this, [this] { Thresh_Change(); });
    connect(scrBckBrightness, &ui::ScrollBar::Change, this, [this] { scrBckBrightness_Change(); });
    connect(scrGridBrightness, &ui::ScrollBar::Change, this, [this] { scrGridBrightness_Change(); });
    connect(chkBW, &ui::CheckBox::Click, this, [this] { chkBW_Click(); });
    connect(chkSmall, &ui::CheckBox::Click, this, [this] { chkSmall_Click(); });
    connect(cmdStore, &QPushButton::clicked, this, [this] { cmdStore_Click(); });
    connect(cmdDisplaytrace, &QPushButton::clicked, this, [this] { cmdDisplaytrace_Click(); });
    connect(cmdTracemath, &QPushButton::clicked, this, [this] { cmdTracemath_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    connect(Picture1, &ui::PictureBox::MouseDown, this, [this](qint16 button, qint16, float x, float y) {
        const double scale = scopeScale_;
        Picture1_MouseDown(button, x / Picture1->ScaleWidth() * scale - 100, y / Picture1->ScaleHeight() * scale - 100);
    });
}

void SpecDisplay::setListText(ui::ComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    if (index < 0)
        return;
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(index);
}

void SpecDisplay::redrawTrace()
{
    ScanBins(static_cast<int32_t>(std::nearbyint(Bins / 2)));
    DrawTraces(TraceColour);
}

void SpecDisplay::cboSRate_Click()
{
    if (Running)
        Module3::StopCapture();
    SampleRate = static_cast<int32_t>(std::nearbyint(conv::Val(cboSRate->Text())));
    if ((isVisible() || PanelSpectrumOn) && Running)
        Module3::StartCapture();
}

void SpecDisplay::cboBins_Click()
{
    if (Running)
        Module3::StopCapture();
    Bins = conv::Val(cboBins->Text());
    CaptureBytes = 2 * Bins;
    if ((isVisible() || PanelSpectrumOn) && Running)
        Module3::StartCapture();
}

void SpecDisplay::Combo1_Click()
{
    ++inputChoices_;
    if (!SpecReady)
        return;
    if (Combo1->ListIndex() == Combo1->ListCount() - 1) {
        // A recording in place of the sound input, for this session.
        const QString path = ui::openFileDialog(QStringLiteral("Open Sound File"), QString(),
                                                QStringLiteral("Sound files (*.wav)"));
        if (path.isEmpty())
            return;
        try {
            SpecSoundFile = std::make_shared<platform::SoundFileInput>(path);
        } catch (const platform::RuntimeError& e) {
            ui::msgBox(e.description());
            return;
        }
    } else {
        SpecSoundFile.reset();
        CaptureDevice = static_cast<int16_t>(Combo1->ListIndex() - 1);
    }
    Module3::StopCapture();
    Module3::StartCapture();
}

void SpecDisplay::FreqInc_Change()
{
    const double v = conv::Val(FreqInc->text());
    if (v > 4000)
        FreqInc->setText(QStringLiteral("4000"));
    else if (v < -4000)
        FreqInc->setText(QStringLiteral("-4000"));
}

void SpecDisplay::scrReflvl_Change()
{
    RefLevel = static_cast<float>(scrReflvl->Value());
    lblReflvl->setCaption(QStringLiteral("Ref: ") + QString::number(scrReflvl->Value()) + QStringLiteral(" dB"));
    redrawTrace();
}

void SpecDisplay::scrdBdiv_Change()
{
    DbPerDiv = static_cast<float>(scrdBdiv->Value());
    lbldBdiv->setCaption(QString::number(scrdBdiv->Value()) + QStringLiteral(" dB/div"));
    // The rig panel's slider follows; setting it to the value it has raises
    // nothing, so the two settle.
    if (PanelSpectrumOn)
        if (RIGform* rig = ui::ifLoaded<RIGform>())
            rig->VScroll3->setValue(scrdBdiv->Value());
}

void SpecDisplay::scrT2Offset_Change()
{
    T2Offset = static_cast<float>(scrT2Offset->Value());
    lblT2Offset->setCaption(QString::number(scrT2Offset->Value()) + QStringLiteral(" dB"));
    redrawTrace();
}

void SpecDisplay::scrAVG_Change() { lblAV->setCaption(QStringLiteral("Av ") + QString::number(scrAVG->Value())); }

void SpecDisplay::Crossit_Change()
{
    DrawScope();
    const double x = Crossit->Value();
    scopeLine(x, 0, x, 1000, SpecRed, true);
}

void SpecDisplay::Thresh_Change()
{
    const double y = Thresh->Value();
    scopeLine(0, y, 1000, y, SpecRed, true);
}

void SpecDisplay::Picture1_MouseDown(int button, double x, double y)
{
    (void)button;
    if (x < 0 || x > 1000 || y < 0 || y > 1000)
        return;
    Thresh->setValue(static_cast<int>(std::nearbyint(y)));
}

void SpecDisplay::cmdStore_Click()
{
    const auto n = static_cast<size_t>(std::clamp(Bins / 2, 0.0, 8192.0));
    for (size_t k = 0; k <= n; ++k)
        Trace2Db[k] = TraceDb[k];
    for (size_t k = n; k <= 8192; ++k)
        Trace2Db[k] = TraceDb[n];
}

void SpecDisplay::cmdDisplaytrace_Click()
{
    if (Trace2On) {
        Trace2On = 0;
        cmdDisplaytrace->setText(QStringLiteral("Display Trace 2"));
    } else {
        Trace2On = 1;
        cmdDisplaytrace->setText(QStringLiteral("Trace 2 OFF"));
    }
}

void SpecDisplay::cmdTracemath_Click()
{
    if (TraceMathOn) {
        TraceMathOn = 0;
        cmdTracemath->setText(QStringLiteral("Trace 1 - Trace 2 ON"));
    } else {
        TraceMathOn = 1;
        cmdTracemath->setText(QStringLiteral("Trace 1 - Trace 2 OFF"));
    }
}

void SpecDisplay::scrBckBrightness_Change()
{
    BackColour = static_cast<uint32_t>(scrBckBrightness->Value()) * 65793u;
    redrawTrace();
}

void SpecDisplay::scrGridBrightness_Change()
{
    GridColour = static_cast<uint32_t>(scrGridBrightness->Value()) * 65793u;
    redrawTrace();
}

void SpecDisplay::chkBW_Click() { redrawTrace(); }

void SpecDisplay::chkSmall_Click() { redrawTrace(); }

void SpecDisplay::restoreSetup(const QString& freqInc, const QString& fMax, bool gridFirst, int centre)
{
    FreqInc->setText(freqInc);
    txtFMin->setText(QStringLiteral("0"));
    txtFMax->setText(fMax);
    scrReflvl->setValue(0);
    // Rate and size as text only: Freeze and Start reopen the capture with them.
    setListText(cboSRate, QStringLiteral("48000"));
    setListText(cboBins, QStringLiteral("4096"));
    scrdBdiv->setValue(10);
    optNormal->setChecked(true);
    scrAVG->setValue(2);
    chkOverWrite->setValue(0);
    Trace2On = 0;
    cmdDisplaytrace->setText(QStringLiteral("Display Trace 2"));
    TraceMathOn = 0;
    cmdTracemath->setText(QStringLiteral("Trace 1 - Trace 2 ON"));
    Thresh->setValue(500);
    if (gridFirst)
        scrGridBrightness->setValue(125);
    Crossit->setValue(centre);
    if (!gridFirst)
        scrGridBrightness->setValue(125);
    ui::msgBox(QStringLiteral("Click on Freeze/Start to resume"));
}

void SpecDisplay::Command12_Click() { restoreSetup(QStringLiteral("750"), QStringLiteral("1400"), true, 500); }

void SpecDisplay::Command14_Click() { restoreSetup(QStringLiteral("290"), QStringLiteral("3400"), false, 200); }

void SpecDisplay::Check1_Click()
{
    if (Check1->Value() == 1)
        Module1::SetTopMost(this, -1);
}

void SpecDisplay::ABT_Click()
{
    ui::msgBox(QStringLiteral("Audio spectrum analyser: the receiver's audio as a spectrum with trace memories") +
               QStringLiteral("\r\n") + QStringLiteral("CW decoder, version 1.7"));
}

void SpecDisplay::HP_Click()
{
    CWHelpF* help = ui::form<CWHelpF>();
    help->Show();
}

void SpecDisplay::lbldBdiv_MouseDown(int button)
{
    if (button == 2)
        Command11->show();
}

double SpecDisplay::fMin() const { return conv::Val(txtFMin->text()); }

double SpecDisplay::fMax() const { return conv::Val(txtFMax->text()); }

void SpecDisplay::showLevels(double thresholdDb, double signalDb, double noiseDb)
{
    // A tone of the detector's power p reads 20 log10(Bins) + 10 log10(p) in
    // the spectrum (an unwindowed transform of one block).
    const double offset = 20 * std::log10(std::max(1.0, Bins));
    if (AgcOn) {
        // The gain control fits the scale to the signal: from the noise
        // floor to the signal in about four divisions, 5 to 10 dB each.
        const int wanted = std::clamp(static_cast<int>(std::lround((signalDb - noiseDb) / 4)), 5, 10);
        if (wanted != scrdBdiv->Value())
            scrdBdiv->setValue(wanted);
    }
    const double y = ((RefLevel + 50) - (offset + thresholdDb)) / std::max(1.0f, DbPerDiv) * 125;
    const int line = static_cast<int>(std::lround(std::clamp(y, 0.0, 1000.0)));
    // The threshold line follows the detector's threshold; small moves are
    // not redrawn.
    if (std::abs(line - Thresh->Value()) >= 5)
        Thresh->setValue(line);
}

QString SpecDisplay::speedText() const { return CWSp->Caption(); }

void SpecDisplay::setSpeedText(const QString& text) { CWSp->setCaption(text); }

bool SpecDisplay::speedLocked() const { return !Shape1->isHidden(); }

void SpecDisplay::hideSpeedLock() { Shape1->hide(); }

void SpecDisplay::setMarkText(const QString& text) { Label12->setCaption(text); }

bool SpecDisplay::separate() const { return SeperateCB->Value() == 1; }

bool SpecDisplay::gather() const { return CompoundCB->Value() == 1; }

int SpecDisplay::wordSpace() const { return VScroll2->Value(); }

