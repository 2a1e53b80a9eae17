// Every control of the rig window, built in one place at its design place
// (twips on the panel below the menu) with its design caption and a name
// for screen readers. Handlers of the other rig areas are connected by their
// own work; the load and the rig definition set the captions that change.
#include "rig/window/RIGform.h"
#include "rig/scan/SMeter.h"

#include "controls/CandyButton.h"
#include "controls/ColorMath.h"
#include "controls/PropertyBag.h"
#include "platform/comms/CommPort.h"
#include "platform/comms/Socket.h"
#include "rig/window/RigPanel.h"
#include "ui/Twips.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSlider>

namespace {

using ColorMath::OleColor;
using ColorMath::RGB;

// Colours as the design gives them (red in the low byte).
constexpr OleColor Red = 0x0000FF;
constexpr OleColor Yellow = 0x00FFFF;
constexpr OleColor Cyan = 0xFFFF00;
constexpr OleColor Green = 0x00FF00;
constexpr OleColor Violet = 0xFF80FF;
constexpr OleColor Grey = 0x808080;
constexpr OleColor White = 0xFFFFFF;

// The panel's client area at design, and the button height used unless shown.
constexpr int PanelWidth = 8310;
constexpr int PanelHeight = 3915;
constexpr int KeyHeight = 225;

QRect twips(int left, int top, int width, int height)
{
    return {ui::toPixels(left), ui::toPixels(top), ui::toPixels(width), ui::toPixels(height)};
}

QString colourText(OleColor c) { return ColorMath::ToQColor(c).name(); }

// The lefts of the slider slots 0 to 15: slot 0 is the CW speed's, slots 1
// to 15 stand at the slider on/off keys CandyButton1(21) to (35).
constexpr std::array<int, 16> SlotLeft = {10,   160,  340,  505,  670,  830,  1010, 1180,
                                          1340, 1515, 1680, 1860, 2030, 2200, 2380, 2530};
// The picture slider in each slot: the slot holds the slider of template
// SLIDERn (slot 0 the CW speed).
constexpr std::array<int, 16> SlotPicture = {17, 4, 11, 3, 1, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16};
// The slot names spoken for the sliders: the default slider descriptions.
// A slot the rig's description gives nothing to is read as a spare one.
const char* const SlotTitle[16] = {"CW Speed", "CW Tone", "Spare 2", "Spare 3",    "Spare 4", "Spare 5",
                                   "Audio Gain", "RF Gain", "Output power", "Filter", "Notch", "Spare 11",
                                   "Spare 12", "Spare 13", "Spare 14", "Spare 15"};
constexpr int SliderTop = 2160;
constexpr int SliderHeight = 960;

} // namespace

void RIGform::buildControls()
{
    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    // The layout in twips was drawn for small type.
    QFont small = font();
    small.setPixelSize(10);
    Panel->setFont(small);

    auto named = [](auto* w, const QString& name, const QString& accessible) {
        w->setObjectName(name);
        if (!accessible.isEmpty())
            w->setAccessibleName(accessible);
        return w;
    };
    // A panel button in the design look (grey face, white caption, style 7);
    // without an accessible name of its own it is read by its caption.
    auto button = [&](const QString& name, const QString& caption, int l, int t, int w, int h = KeyHeight,
                      const QString& accessible = {}) {
        PropertyBag design{{QStringLiteral("Caption"), caption},
                           {QStringLiteral("Style"), 7},
                           {QStringLiteral("ColorButtonUp"), Grey},
                           {QStringLiteral("ColorBright"), Grey},
                           {QStringLiteral("ForeColor"), White}};
        auto* b = named(new CandyButton(design, Panel), name, accessible);
        b->setGeometry(twips(l, t, w, h));
        return b;
    };
    auto label = [&](const QString& name, const QString& caption, int l, int t, int w, int h,
                     const QString& accessible, bool visible = true) {
        auto* x = named(new ui::Label(caption, Panel), name, accessible);
        x->setGeometry(twips(l, t, w, h));
        x->setVisible(visible);
        return x;
    };
    // A label that stands in for a button in the large display: black text
    // on its resting colour.
    auto colouredLabel = [&](const QString& name, const QString& caption, OleColor back, QWidget* over,
                             const QString& accessible) {
        auto* x = label(name, caption, 0, 0, 0, 0, accessible, false);
        x->setGeometry(over->geometry());
        x->setAutoFillBackground(true);
        rigpanel::setBackColor(x, back);
        return x;
    };
    // A lamp: a small circle, shown while its state is on.
    auto lamp = [&](const QString& name, const QString& accessible, int l, int t, OleColor colour, int size = 105) {
        auto* f = named(new QFrame(Panel), name, accessible);
        f->setGeometry(twips(l, t, size, size));
        const int radius = ui::toPixels(size) / 2;
        f->setStyleSheet(QStringLiteral("background: %1; border: 1px solid black; border-radius: %2px;")
                             .arg(colourText(colour))
                             .arg(radius));
        f->hide();
        return f;
    };
    auto box = [&](const QString& name, const QString& text, int l, int t, int w, int h, const QString& accessible,
                   bool visible = true) {
        auto* e = named(new QLineEdit(text, Panel), name, accessible);
        e->setGeometry(twips(l, t, w, h));
        e->setTextMargins(0, 0, 0, 0);
        e->setStyleSheet(QStringLiteral("QLineEdit { padding: 0px; border: 1px solid gray; }"));
        e->setVisible(visible);
        return e;
    };
    auto bar = [&](const QString& name, Qt::Orientation o, int l, int t, int w, int h, const QString& accessible,
                   bool visible = true) {
        auto* s = named(new ui::ScrollBar(o, Panel), name, accessible);
        s->setGeometry(twips(l, t, w, h));
        s->setVisible(visible);
        return s;
    };
    auto picture = [&](const QString& name, int l, int t, int w, int h, const QString& accessible,
                       bool visible = true) {
        auto* p = named(new ui::PictureBox(Panel), name, accessible);
        p->setGeometry(twips(l, t, w, h));
        p->setVisible(visible);
        return p;
    };

    Image1 = named(new QLabel(Panel), QStringLiteral("Image1"), QStringLiteral("Rig panel"));
    Image1->setGeometry(twips(0, 0, PanelWidth, PanelHeight));

    // -- Power, polling, link, voice, rig number, stay on top --
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("Power"), 60, 60, 540, 255);
    Shape2 = lamp(QStringLiteral("Shape2"), QStringLiteral("Power on"), 660, 135, Green);
    Polling = button(QStringLiteral("Polling"), QStringLiteral("Polling"), 60, 375, 540);
    PollOn = lamp(QStringLiteral("PollOn"), QStringLiteral("Polling on"), 660, 435, Green);
    Command58 = button(QStringLiteral("Command58"), QStringLiteral("Voice"), 60, 660, 540);
    CandyButton1[9] = button(QStringLiteral("CandyButton1_9"), QStringLiteral("U"), 1050, 120, 240, KeyHeight,
                             QStringLiteral("User function"));
    Label7[0] = label(QStringLiteral("Label7_0"), QString(), 1320, 120, 405, 180, QStringLiteral("User function name"));
    CandyButton2 = button(QStringLiteral("CandyButton2"), QStringLiteral("Connect"), 1800, 60, 660);
    Shape9 = lamp(QStringLiteral("Shape9"), QStringLiteral("Link up"), 2520, 120, Green);
    Shape6 = lamp(QStringLiteral("Shape6"), QStringLiteral("Second link group"), 2520, 300, Green);
    Label1 = label(QStringLiteral("Label1"), QString(), 2640, 60, 120, 180, QStringLiteral("Link clients"), false);
    CandyButton4 = button(QStringLiteral("CandyButton4"), QStringLiteral("Rig"), 1050, 420, 390, KeyHeight,
                          QStringLiteral("Next rig"));
    Text8 = box(QStringLiteral("Text8"), QStringLiteral("1"), 1470, 435, 255, 195, QStringLiteral("Rig number"));
    Front = named(new ui::CheckBox(QStringLiteral("F"), Panel), QStringLiteral("Front"),
                  QStringLiteral("Keep the rig window in front"));
    Front->setGeometry(twips(1800, 405, 450, KeyHeight));
    Command30 = button(QStringLiteral("Command30"), QStringLiteral("Skim"), 1800, 810, 540, KeyHeight,
                       QStringLiteral("Skimmer port"));
    CandyButton1[6] = button(QStringLiteral("CandyButton1_6"), QStringLiteral("Brk In"), 1140, 810, 540);

    // -- Rig port slots --
    Label9 = label(QStringLiteral("Label9"), QStringLiteral("Comm Port"), 60, 900, 900, 150, QStringLiteral("Comm Port"));
    const struct
    {
        const char* caption;
        int left, top, lampLeft, lampTop;
    } slotPlaces[9] = {{nullptr, 0, 0, 405, 1665},  {"1", 60, 1470, 360, 1560},   {" 2", 70, 1275, 375, 1485},
                  {"   3", 120, 1110, 450, 1455}, {"  4", 405, 1050, 540, 1380}, {"5", 720, 1080, 645, 1395},
                  {"6", 900, 1260, 675, 1485}, {"7", 945, 1485, 705, 1560},   {"8", 915, 1680, 735, 1650}};
    QFont digits(QStringLiteral("Arial"));
    digits.setBold(true);
    digits.setPointSizeF(8.25);
    Label8 = label(QStringLiteral("Label8"), QString(), 510, 1485, 195, 240, QStringLiteral("Comm port selector"));
    Label8->setAutoFillBackground(true);
    Label8->setStyleSheet(QStringLiteral("background: %1;").arg(colourText(Grey)));
    for (int n = 0; n <= 8; ++n) {
        const auto& s = slotPlaces[n];
        const auto i = static_cast<size_t>(n);
        if (s.caption) {
            xRig[i] = label(QStringLiteral("xRig%1").arg(n), QString::fromLatin1(s.caption), s.left, s.top, 240, 195,
                            QStringLiteral("Comm port %1").arg(n));
            xRig[i]->setFont(digits);
            QPalette p = xRig[i]->palette();
            p.setColor(QPalette::WindowText, Qt::white);
            xRig[i]->setPalette(p);
        }
        xC[i] = lamp(QStringLiteral("xC%1").arg(n), QStringLiteral("Comm port %1 selected").arg(n), s.lampLeft,
                     s.lampTop, Red);
    }
    Rport = box(QStringLiteral("Rport"), QStringLiteral("1"), 0, 0, 300, 225, QStringLiteral("Rig port"), false);
    Rspeed = box(QStringLiteral("Rspeed"), QString(), 0, 0, 600, 225, QStringLiteral("Rig port speed"), false);
    Rstop = box(QStringLiteral("Rstop"), QString(), 0, 0, 300, 225, QStringLiteral("Rig port stop bits"), false);

    // -- Clock, transmit, beat tone, CW speed --
    RIGGMT = label(QStringLiteral("RIGGMT"), QString(), 1140, 1140, 1500, 240, QStringLiteral("UTC"));
    TuneIt = button(QStringLiteral("TuneIt"), QStringLiteral("Xmt"), 1140, 1500, 540, KeyHeight,
                    QStringLiteral("Transmit"));
    XmitDot1 = lamp(QStringLiteral("XmitDot1"), QStringLiteral("Transmitting"), 1740, 1560, Red);
    SpotTone = button(QStringLiteral("SpotTone"), QStringLiteral("Beat"), 1950, 1500, 480, KeyHeight,
                      QStringLiteral("Beat tone"));
    HScroll2 = named(new QSlider(Qt::Horizontal, Panel), QStringLiteral("HScroll2"), QStringLiteral("Beat frequency"));
    HScroll2->setRange(0, 1000);
    HScroll2->setSingleStep(1);
    HScroll2->setPageStep(5);
    HScroll2->setGeometry(twips(4380, 2865, 570, 195));
    Label21 = label(QStringLiteral("Label21"), QString(), 4380, 2670, 570, 180, QStringLiteral("Beat frequency in hertz"));
    CWspeed = box(QStringLiteral("CWspeed"), QStringLiteral("0"), 4380, 2400, 270, 195,
                  QStringLiteral("CW speed in words per minute"));

    // -- Dial --
    FreqDisp = box(QStringLiteral("FreqDisp"), QStringLiteral("14000.00"), 2715, 60, 2475, 540, QStringLiteral("Frequency"));
    QFont dial = small;
    dial.setPixelSize(30);
    dial.setBold(true);
    FreqDisp->setFont(dial);
    Mode = label(QStringLiteral("Mode"), QStringLiteral("  CW"), 5250, 60, 900, 300, QStringLiteral("Mode"));
    QFont modeFont = small;
    modeFont.setPixelSize(16);
    modeFont.setBold(true);
    Mode->setFont(modeFont);
    VFO = box(QStringLiteral("VFO"), QString(), 5250, 405, 900, 210, QStringLiteral("VFO dial"));
    Text2 = box(QStringLiteral("Text2"), QStringLiteral("0"), 5250, 690, 330, 210, QStringLiteral("Dial offset"));
    Text3 = box(QStringLiteral("Text3"), QString(), 5610, 690, 540, 210, QStringLiteral("VFO dial with offset"));
    MsgArea = box(QStringLiteral("MsgArea"), QString(), 2715, 690, 2475, 210, QStringLiteral("Band plan"));
    MsgArea->setReadOnly(true);
    // While the rig's port is lost or the rig does not answer, the notice
    // stands where the dial is (which then shows nothing true), wrapped so
    // that a narrow window shows it whole.
    PortNotice = named(new QLabel(Panel), QStringLiteral("PortNotice"), QStringLiteral("Rig port notice"));
    PortNotice->setWordWrap(true);
    PortNotice->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PortNotice->setStyleSheet(QStringLiteral("background: black; color: #ffff00; padding: 2px;"));
    PortNotice->setFont(small);
    PortNotice->setGeometry(twips(2715, 60, 3435, 840));
    PortNotice->hide();
    Label13 = label(QStringLiteral("Label13"),
                    QStringLiteral("Tech                 General            Advanced         Extra"), 2775, 990, 2400, 180,
                    QStringLiteral("Licence classes"));
    auto marker = [&](const QString& name, const QString& accessible, int l, int w) {
        auto* f = named(new QFrame(Panel), name, accessible);
        f->setGeometry(twips(l, 960, w, 240));
        f->setStyleSheet(QStringLiteral("border: 2px solid %1;").arg(colourText(Green)));
        f->hide();
        return f;
    };
    Novice = marker(QStringLiteral("Novice"), QStringLiteral("Technician privileges"), 2715, 450);
    General = marker(QStringLiteral("General"), QStringLiteral("General privileges"), 3375, 600);
    Advanced = marker(QStringLiteral("Advanced"), QStringLiteral("Advanced privileges"), 4020, 660);
    Extra = marker(QStringLiteral("Extra"), QStringLiteral("Extra privileges"), 4710, 480);

    // -- Meter --
    Gauge1 = named(new SMeter(Panel), QStringLiteral("Gauge1"), QStringLiteral("S meter"));
    Gauge1->setRange(0, 300);
    Gauge1->setValue(0);
    Gauge1->setTextVisible(false);
    Gauge1->setGeometry(twips(6300, 60, 1935, 990));
    ui::PictureBox* faces[5];
    for (int n = 1; n <= 5; ++n)
        faces[n - 1] = picture(QStringLiteral("Picture%1").arg(n), 6300, 60, 1935, 990,
                               QStringLiteral("Meter face %1").arg(n), false);
    Picture1 = faces[0];
    Picture2 = faces[1];
    Picture3 = faces[2];
    Picture4 = faces[3];
    Picture5 = faces[4];
    Shape5 = named(new QFrame(Panel), QStringLiteral("Shape5"), QStringLiteral("Meter bar marker"));
    Shape5->setGeometry(twips(6300, 960, 30, 90));
    Shape5->setStyleSheet(QStringLiteral("background: white;"));
    Shape5->hide();
    Command24 = button(QStringLiteral("Command24"), QStringLiteral("M"), 7770, 2250, 300, KeyHeight,
                       QStringLiteral("Meter face"));

    // -- Function buttons (the slider keys 21 to 36 follow with the sliders) --
    const struct
    {
        int index;
        const char* caption;
        int left, top, width, height;
    } functions[] = {{0, "NB", 3135, 2640, 390, KeyHeight},   {1, "IPO", 3540, 2645, 390, KeyHeight},
                     {2, "RTTY", 2715, 2640, 405, KeyHeight}, {3, "AM", 2715, 2410, 405, KeyHeight},
                     {4, "RFa", 3945, 2645, 420, KeyHeight},  {5, "MTR", 2715, 2865, 405, KeyHeight},
                     {7, "AGC", 3540, 2865, 390, KeyHeight},  {8, "XIT", 7000, 1710, 400, KeyHeight},
                     {11, "PR", 4670, 1725, 300, KeyHeight},  {12, "Rcv", 5895, 1710, 285, KeyHeight},
                     {13, "N/A", 6225, 2390, 465, 255}};
    for (const auto& f : functions)
        CandyButton1[static_cast<size_t>(f.index)] =
            button(QStringLiteral("CandyButton1_%1").arg(f.index), QString::fromLatin1(f.caption), f.left, f.top,
                   f.width, f.height);
    CandyButton1[5]->setAccessibleName(QStringLiteral("Meter select"));
    rigpanel::nameForDesignCaption(CandyButton1[11], QStringLiteral("Speech processor"));
    CandyButton1[7]->setAccessibleName(QStringLiteral("AGC select"));
    Label7[6] = label(QStringLiteral("Label7_6"), QString(), 3135, 2895, 390, 180, QStringLiteral("Meter"));
    Label7[7] = label(QStringLiteral("Label7_7"), QString(), 3975, 2910, 405, 180, QStringLiteral("AGC"));
    CandyButton3 = button(QStringLiteral("CandyButton3"), QStringLiteral("Ant"), 1215, 1890, 390, 210,
                          QStringLiteral("Antenna"));
    Text7 = box(QStringLiteral("Text7"), QStringLiteral("1"), 1575, 1935, 255, 195, QStringLiteral("Antenna number"));

    // -- Modes --
    USB = button(QStringLiteral("USB"), QStringLiteral("USB"), 2715, 1490, 405);
    LSB = button(QStringLiteral("LSB"), QStringLiteral("LSB"), 2715, 1720, 405);
    CW = button(QStringLiteral("CW"), QStringLiteral("CW"), 2715, 1950, 405);
    Command32 = button(QStringLiteral("Command32"), QStringLiteral("FM"), 2715, 2180, 405);
    GreenUSB = colouredLabel(QStringLiteral("GreenUSB"), QStringLiteral(" USB"), Green, USB, QStringLiteral("USB"));
    GreenLSB = colouredLabel(QStringLiteral("GreenLSB"), QStringLiteral("  LSB"), Green, LSB, QStringLiteral("LSB"));
    GreenCW = colouredLabel(QStringLiteral("GreenCW"), QStringLiteral("   CW"), Green, CW, QStringLiteral("CW"));
    GreenFM = colouredLabel(QStringLiteral("GreenFM"), QStringLiteral("   FM"), Green, Command32, QStringLiteral("FM"));
    GreenAM = colouredLabel(QStringLiteral("GreenAM"), QStringLiteral("   AM"), Green, CandyButton1[3],
                            QStringLiteral("AM"));
    GreenRtty = colouredLabel(QStringLiteral("GreenRtty"), QStringLiteral("RTTY"), Green, CandyButton1[2],
                              QStringLiteral("RTTY"));

    // -- Bands: the HF column, the WARC column, the VHF and UHF column --
    Command8 = button(QStringLiteral("Command8"), QStringLiteral("160"), 3135, 1500, 390, KeyHeight,
                       QStringLiteral("160 meters"));
    Command9 = button(QStringLiteral("Command9"), QStringLiteral("80"), 3135, 1740, 390, KeyHeight,
                       QStringLiteral("80 meters"));
    Command10 = button(QStringLiteral("Command10"), QStringLiteral("40"), 3135, 1980, 390, KeyHeight,
                       QStringLiteral("40 meters"));
    Command11 = button(QStringLiteral("Command11"), QStringLiteral("20"), 3135, 2200, 390, KeyHeight,
                       QStringLiteral("20 meters"));
    Command12 = button(QStringLiteral("Command12"), QStringLiteral("15"), 3135, 2420, 390, KeyHeight,
                       QStringLiteral("15 meters"));
    Command13 = button(QStringLiteral("Command13"), QStringLiteral("10"), 3550, 2420, 390, KeyHeight,
                       QStringLiteral("10 meters"));
    Sixty = button(QStringLiteral("Sixty"), QStringLiteral("60"), 3550, 1500, 390, KeyHeight,
                       QStringLiteral("60 meters"));
    Thirty = button(QStringLiteral("Thirty"), QStringLiteral("30"), 3550, 1740, 375, KeyHeight,
                       QStringLiteral("30 meters"));
    seventeen = button(QStringLiteral("seventeen"), QStringLiteral("17"), 3555, 1980, 375, KeyHeight,
                       QStringLiteral("17 meters"));
    twelve = button(QStringLiteral("twelve"), QStringLiteral("12"), 3550, 2200, 375, KeyHeight,
                       QStringLiteral("12 meters"));
    six = button(QStringLiteral("six"), QStringLiteral("6"), 3960, 1500, 375, KeyHeight,
                       QStringLiteral("6 meters"));
    two = button(QStringLiteral("two"), QStringLiteral("2"), 3960, 1740, 315, KeyHeight,
                       QStringLiteral("2 meters"));
    command47 = button(QStringLiteral("command47"), QStringLiteral("220"), 3960, 1980, 375, KeyHeight,
                       QStringLiteral("220 MHz"));
    Command55 = button(QStringLiteral("Command55"), QStringLiteral("440"), 3970, 2200, 375, KeyHeight,
                       QStringLiteral("440 MHz"));
    Command56 = button(QStringLiteral("Command56"), QStringLiteral("35c"), 3960, 2420, 375, KeyHeight,
                       QStringLiteral("902 MHz"));
    Red160 = colouredLabel(QStringLiteral("Red160"), QStringLiteral("  160"), Red, Command8, QStringLiteral("160 meters in use"));
    Red80 = colouredLabel(QStringLiteral("Red80"), QStringLiteral("    80"), Red, Command9, QStringLiteral("80 meters in use"));
    Red40 = colouredLabel(QStringLiteral("Red40"), QStringLiteral("    40"), Red, Command10, QStringLiteral("40 meters in use"));
    Red20 = colouredLabel(QStringLiteral("Red20"), QStringLiteral("    20"), Red, Command11, QStringLiteral("20 meters in use"));
    Red15 = colouredLabel(QStringLiteral("Red15"), QStringLiteral("    15"), Red, Command12, QStringLiteral("15 meters in use"));
    Red10 = colouredLabel(QStringLiteral("Red10"), QStringLiteral("   10"), Yellow, Command13, QStringLiteral("10 meters in use"));
    LabelSixty = colouredLabel(QStringLiteral("LabelSixty"), QStringLiteral("  60"), Yellow, Sixty, QStringLiteral("60 meters in use"));
    LabelThirty = colouredLabel(QStringLiteral("LabelThirty"), QStringLiteral("  30"), Yellow, Thirty,
                                QStringLiteral("30 meters in use"));
    LabelSeventeen = colouredLabel(QStringLiteral("LabelSeventeen"), QStringLiteral("  17"), Yellow, seventeen,
                                   QStringLiteral("17 meters in use"));
    LabelTwelve = colouredLabel(QStringLiteral("LabelTwelve"), QStringLiteral("  12"), Yellow, twelve,
                                QStringLiteral("12 meters in use"));
    LabelSix = colouredLabel(QStringLiteral("LabelSix"), QStringLiteral("   6"), Yellow, six, QStringLiteral("6 meters in use"));
    LabelTwo = colouredLabel(QStringLiteral("LabelTwo"), QStringLiteral("   2"), Yellow, two, QStringLiteral("2 meters in use"));
    Label18 = colouredLabel(QStringLiteral("Label18"), QStringLiteral("220"), Cyan, command47, QStringLiteral("220 MHz in use"));
    Label19 = colouredLabel(QStringLiteral("Label19"), QStringLiteral("440"), Cyan, Command55, QStringLiteral("440 MHz in use"));
    Label20 = colouredLabel(QStringLiteral("Label20"), QStringLiteral("35C"), Cyan, Command56, QStringLiteral("902 MHz in use"));
    // The three UHF labels lie under their buttons from the design on.
    for (ui::Label* under : {Label18, Label19, Label20}) {
        under->show();
        under->lower();
    }

    // -- Slider column --
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("tn na na na sh af rf pw fl nt"), 120, 1965, 1080, 180,
                   QStringLiteral("Slider names"));
    for (size_t s = 0; s < SlotLeft.size(); ++s) {
        const int n = SlotPicture[s];
        Picture6[static_cast<size_t>(n)] = picture(QStringLiteral("Picture6_%1").arg(n), SlotLeft[s], SliderTop, 150,
                                                   SliderHeight, QString::fromLatin1(SlotTitle[s]));
        Picture10[s] = picture(QStringLiteral("Picture10_%1").arg(s), SlotLeft[s], SliderTop, 160, SliderHeight,
                               QString::fromLatin1(SlotTitle[s]) + QStringLiteral(" off"), false);
    }
    auto slotBar = [&](const QString& name, size_t s) {
        return bar(name, Qt::Vertical, SlotLeft[s], SliderTop, 150, SliderHeight,
                   QString::fromLatin1(SlotTitle[s]) + QStringLiteral(" level"), false);
    };
    VScroll4 = slotBar(QStringLiteral("VScroll4"), 0);
    VScroll4->setMin(50);
    VScroll4->setMax(5);
    VScroll4->setValue(50);
    VScroll2 = slotBar(QStringLiteral("VScroll2"), 1);
    VScroll1[2] = slotBar(QStringLiteral("VScroll1_2"), 2);
    VScroll1[1] = slotBar(QStringLiteral("VScroll1_1"), 3);
    VScroll1[3] = slotBar(QStringLiteral("VScroll1_3"), 4);
    VOX = slotBar(QStringLiteral("VOX"), 5);
    AFGain = slotBar(QStringLiteral("AFGain"), 6);
    RFGain = slotBar(QStringLiteral("RFGain"), 7);
    PGain = slotBar(QStringLiteral("PGain"), 8);
    Filter = slotBar(QStringLiteral("Filter"), 9);
    KNotch = slotBar(QStringLiteral("KNotch"), 10);
    for (int e = 12; e <= 16; ++e)
        VScroll1[static_cast<size_t>(e)] = slotBar(QStringLiteral("VScroll1_%1").arg(e), static_cast<size_t>(e - 1));
    // The slider on/off keys: "1" to "9", "0" for sliders 1 to 10, "1" to
    // "5" for sliders 11 to 15, and "C" for the CW speed (a tool tip only).
    for (int k = 21; k <= 36; ++k) {
        const int slot = k == 36 ? 0 : k - 20;
        const QString caption = k == 36 ? QStringLiteral("C") : QString::number((k <= 30 ? k - 20 : k - 30) % 10);
        CandyButton1[static_cast<size_t>(k)] =
            button(QStringLiteral("CandyButton1_%1").arg(k), caption, SlotLeft[static_cast<size_t>(slot)], 3120, 150,
                   KeyHeight, QString::fromLatin1(SlotTitle[slot]) + QStringLiteral(" on or off"));
    }
    Command29 = button(QStringLiteral("Command29"), QStringLiteral("C"), 2715, 3120, 240, KeyHeight,
                       QStringLiteral("Slider type"));

    // -- Tuning --
    Label17 = label(QStringLiteral("Label17"), QString(), 5025, 2040, 900, 900, QStringLiteral("Tuning knob"));
    Label17->setStyleSheet(QStringLiteral("background: #404040; border: 2px solid #c0c0c0; border-radius: %1px;")
                               .arg(ui::toPixels(900) / 2));
    Command22 = button(QStringLiteral("Command22"), QStringLiteral("<"), 4680, 2370, 300, KeyHeight,
                       QStringLiteral("Tune up"));
    Command28 = button(QStringLiteral("Command28"), QStringLiteral(">"), 5925, 2370, 285, KeyHeight,
                       QStringLiteral("Tune down"));
    BlueLeft = colouredLabel(QStringLiteral("BlueLeft"), QStringLiteral("      <"), Cyan, Command22,
                             QStringLiteral("Tune up"));
    BlueRight = colouredLabel(QStringLiteral("BlueRight"), QStringLiteral("       >"), Cyan, Command28,
                              QStringLiteral("Tune down"));
    Command16 = button(QStringLiteral("Command16"), QStringLiteral(".5"), 4380, 1170, 300, KeyHeight,
                       QStringLiteral("Step 0.05"));
    Command17 = button(QStringLiteral("Command17"), QStringLiteral("1"), 4710, 1170, 300, KeyHeight,
                       QStringLiteral("Step 1"));
    Command18 = button(QStringLiteral("Command18"), QStringLiteral("10"), 5040, 1170, 300, KeyHeight,
                       QStringLiteral("Step 10"));
    Command14 = button(QStringLiteral("Command14"), QStringLiteral("100"), 5370, 1170, 360, KeyHeight,
                       QStringLiteral("Step 100"));
    Channel = box(QStringLiteral("Channel"), QStringLiteral(".05"), 5760, 1185, 450, 195, QStringLiteral("Tuning step"));
    Command27 = button(QStringLiteral("Command27"), QStringLiteral("UP"), 6300, 1170, 480, KeyHeight,
                       QStringLiteral("Up one step"));
    Command26 = button(QStringLiteral("Command26"), QStringLiteral("Down"), 6810, 1170, 480, KeyHeight,
                       QStringLiteral("Down one step"));
    VioletUp = colouredLabel(QStringLiteral("VioletUp"), QStringLiteral("    &Up"), Violet, Command27,
                             QStringLiteral("Up one step"));
    VioletRight = colouredLabel(QStringLiteral("VioletRight"), QStringLiteral("  &Down"), Violet, Command26,
                                QStringLiteral("Down one step"));
    Command51 = named(new QPushButton(QStringLiteral("<"), Panel), QStringLiteral("Command51"),
                      QStringLiteral("Fast tune up"));
    Command51->setGeometry(twips(4380, 1980, 240, KeyHeight));
    Command52 = named(new QPushButton(QStringLiteral(">"), Panel), QStringLiteral("Command52"),
                      QStringLiteral("Fast tune down"));
    Command52->setGeometry(twips(4650, 1980, 240, KeyHeight));
    Command38 = button(QStringLiteral("Command38"), QStringLiteral("Base"), 7320, 1170, 480, KeyHeight,
                       QStringLiteral("Base frequency"));
    Command37 = button(QStringLiteral("Command37"), QStringLiteral("Scan"), 7830, 1170, 450);
    VFOA = button(QStringLiteral("VFOA"), QStringLiteral("A"), 4380, 1440, 300, KeyHeight, QStringLiteral("VFO A"));
    Shape29 = lamp(QStringLiteral("Shape29"), QStringLiteral("VFO A in use"), 4710, 1500, Green);
    VFOB = button(QStringLiteral("VFOB"), QStringLiteral("B"), 4860, 1440, 300, KeyHeight, QStringLiteral("VFO B"));
    Shape30 = lamp(QStringLiteral("Shape30"), QStringLiteral("VFO B in use"), 5190, 1500, Green);
    VFOBText = box(QStringLiteral("VFOBText"), QString(), 5340, 1455, 870, 195, QStringLiteral("VFO B frequency"));
    Command35 = button(QStringLiteral("Command35"), QStringLiteral("Gen"), 6300, 1440, 420, KeyHeight,
                       QStringLiteral("General coverage"));
    GenDot = lamp(QStringLiteral("GenDot"), QStringLiteral("General coverage on"), 6750, 1500, Yellow);
    YellowGen = colouredLabel(QStringLiteral("YellowGen"), QStringLiteral("  Gen"), Yellow, Command35,
                              QStringLiteral("General coverage"));
    Command41 = button(QStringLiteral("Command41"), QStringLiteral("Lock"), 6900, 1440, 450);
    SDDe = lamp(QStringLiteral("SDDe"), QStringLiteral("Dial locked"), 7380, 1500, Red);
    Command39 = button(QStringLiteral("Command39"), QStringLiteral("Filter/R"), 7530, 1440, 600, KeyHeight,
                       QStringLiteral("Narrow filter"));
    Nar1 = lamp(QStringLiteral("Nar1"), QStringLiteral("Narrow filter on"), 8160, 1500, Green);

    // -- RIT and XIT --
    Command54 = button(QStringLiteral("Command54"), QStringLiteral("RIT"), 6300, 1710, 420);
    Shape23 = lamp(QStringLiteral("Shape23"), QStringLiteral("RIT on"), 6750, 1770, Green);
    Shape8 = lamp(QStringLiteral("Shape8"), QStringLiteral("XIT on"), 7425, 1770, Green);
    Command59 = button(QStringLiteral("Command59"), QStringLiteral("<"), 6300, 1980, 195, KeyHeight,
                       QStringLiteral("RIT Down"));
    Command60 = button(QStringLiteral("Command60"), QStringLiteral(">"), 6525, 1980, 195, KeyHeight,
                       QStringLiteral("RIT Up"));
    Command61 = button(QStringLiteral("Command61"), QStringLiteral("<"), 7000, 1980, 195, KeyHeight,
                       QStringLiteral("XIT Down"));
    Command62 = button(QStringLiteral("Command62"), QStringLiteral(">"), 7225, 1980, 195, KeyHeight,
                       QStringLiteral("XIT Up"));
    Text4 = box(QStringLiteral("Text4"), QString(), 7560, 1725, 690, 195, QStringLiteral("Clarifier offset"));

    // -- Switches, memory buttons, function keys, FF keys --
    Command42 = button(QStringLiteral("Command42"), QStringLiteral("Noise R"), 7560, 1980, 690);
    Command15 = button(QStringLiteral("Command15"), QStringLiteral("AutoInfo"), 6810, 2250, 690);
    Command43 = button(QStringLiteral("Command43"), QStringLiteral("S"), 7530, 2250, 210, KeyHeight,
                       QStringLiteral("Display colour"));
    Command23 = button(QStringLiteral("Command23"), QStringLiteral("Mem"), 6810, 2520, 450, KeyHeight,
                       QStringLiteral("Memory"));
    Command31 = button(QStringLiteral("Command31"), QStringLiteral("Clear"), 7290, 2520, 480);
    Command25 = button(QStringLiteral("Command25"), QStringLiteral("Func"), 7800, 2520, 450, KeyHeight,
                       QStringLiteral("Functions"));
    CandyButton** keys[9] = {&Command2, &Command3, &Command4, &Command5, &Command6,
                             &Command7, &Command19, &Command20, &Command21};
    const char* const keyNames[9] = {"Command2", "Command3", "Command4", "Command5", "Command6",
                                     "Command7", "Command19", "Command20", "Command21"};
    for (int n = 1; n <= 9; ++n) {
        const int left = 6030 + (n - 1) * 250;
        *keys[n - 1] = button(QString::fromLatin1(keyNames[n - 1]), QString::number(n), left, 2790, 240);
        rigpanel::nameForDesignCaption(*keys[n - 1], QStringLiteral("Function %1").arg(n));
        Text5[static_cast<size_t>(n - 1)] = box(QStringLiteral("Text5_%1").arg(n - 1), QString(), left, 2565, 600, 210,
                                                QStringLiteral("Function %1 value").arg(n), false);
    }
    for (int n = 1; n <= 5; ++n)
        FF[static_cast<size_t>(n)] = button(QStringLiteral("FF%1").arg(n), QStringLiteral("FF%1").arg(n), 6030 + (n - 1) * 450, 3060, 420);

    // -- Display, spectrum, streaming and spot buttons --
    Command44 = button(QStringLiteral("Command44"), QStringLiteral("Z"), 3000, 3120, 270, KeyHeight,
                       QStringLiteral("Large display"));
    Command57 = button(QStringLiteral("Command57"), QStringLiteral("Spec"), 3300, 3120, 420, KeyHeight,
                       QStringLiteral("Spectrum"));
    Command40 = button(QStringLiteral("Command40"), QStringLiteral("Stream"), 3750, 3120, 540);
    Rem1 = lamp(QStringLiteral("Rem1"), QStringLiteral("Streaming on"), 4320, 3180, Green);
    Command45 = button(QStringLiteral("Command45"), QStringLiteral("Spot"), 4470, 3120, 420, KeyHeight,
                       QStringLiteral("Spots"));
    Command46 = button(QStringLiteral("Command46"), QStringLiteral("Del"), 4920, 3120, 360, KeyHeight,
                       QStringLiteral("Delete spot"));
    Command49 = button(QStringLiteral("Command49"), QStringLiteral("Add"), 5310, 3120, 360, KeyHeight,
                       QStringLiteral("Add spot"));
    Picture9 = picture(QStringLiteral("Picture9"), 200, 3360, 7900, 540, QStringLiteral("Waterfall"), false);
    VScroll3 = bar(QStringLiteral("VScroll3"), Qt::Vertical, 8100, 3360, 195, 540, QStringLiteral("Decibels per division"),
                   false);
    VScroll3->setMin(10);
    VScroll3->setMax(2);
    VScroll3->setValue(2);

    // -- Band chart --
    for (size_t i = 0; i < gh.size(); ++i) {
        gh[i] = label(QStringLiteral("gh%1").arg(i), QString(), 200, 3360, 50, 270, QStringLiteral("Spot %1").arg(i), false);
        gh[i]->setAutoFillBackground(true);
    }
    Label5 = label(QStringLiteral("Label5"), QString(), 7800, 3360, 50, 270, QStringLiteral("Dial on the band"));
    Label5->setAutoFillBackground(true);
    Label5->setStyleSheet(QStringLiteral("background: %1;").arg(colourText(Green)));
    Text1 = box(QStringLiteral("Text1"), QString(), 200, 3120, 2400, 210, QStringLiteral("Spot"), false);
    HScroll1 = bar(QStringLiteral("HScroll1"), Qt::Horizontal, 1020, 3690, 6270, 195, QStringLiteral("Tuning bar"));
    ToF = label(QStringLiteral("ToF"), QStringLiteral(" 14350"), 60, 3690, 900, 195, QStringLiteral("Upper band edge"));
    FromF = label(QStringLiteral("FromF"), QStringLiteral(" 14000"), 7350, 3690, 900, 195,
                  QStringLiteral("Lower band edge"));

    // The hint and value box over the meter, above everything else.
    Text6 = named(new QPlainTextEdit(Panel), QStringLiteral("Text6"), QStringLiteral("Hint"));
    Text6->setGeometry(twips(6300, 1320, 1575, 795));
    QFont hint = small;
    hint.setPointSize(14);
    Text6->setFont(hint);
    Text6->hide();

    // -- Ports, link, timer --
    MSComm1 = new platform::CommPort(this);
    MSComm1->setObjectName(QStringLiteral("MSComm1"));
    MSComm2 = new platform::CommPort(this);
    MSComm2->setObjectName(QStringLiteral("MSComm2"));
    MSComm3 = new platform::CommPort(this);
    MSComm3->setObjectName(QStringLiteral("MSComm3"));
    Winsock2 = new platform::Socket(this);
    Winsock2->setObjectName(QStringLiteral("Winsock2"));
    Timer1 = new ui::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    Image1->lower();
    Text6->raise();
    Panel->setGeometry(0, 0, ui::toPixels(PanelWidth), ui::toPixels(PanelHeight));
}

void RIGform::buildMenu()
{
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    MenuBar->setAccessibleName(QStringLiteral("Menu"));
    auto item = [](QMenu* menu, const char* name, const QString& caption, bool checkable = false) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        a->setCheckable(checkable);
        return a;
    };
    QMenu* setup = MenuBar->addMenu(QStringLiteral("Setup"));
    setup->setObjectName(QStringLiteral("mnuSetup"));
    PSetting = item(setup, "PSetting", QStringLiteral("Port Settings"));
    CmdSetup = item(setup, "CmdSetup", QStringLiteral("Command Setup"));
    mnuSelRig = item(setup, "mnuSelRig", QStringLiteral("Select Rig"));
    BTS = item(setup, "BTS", QStringLiteral("Button and Slider Colors"));
    antt = item(setup, "antt", QStringLiteral("Antenna tuner settings"));
    DebugWindow = item(setup, "DebugWindow", QStringLiteral("Debug Window"));
    setup->addSeparator();
    SSUP = item(setup, "SSUP", QStringLiteral("Save Setup"));
    RSetup = item(setup, "RSetup", QStringLiteral("Restore Setup"));
    setup->addSeparator();
    AMScb = item(setup, "AMScb", QStringLiteral("Auto Mode"), true);
    IAAC = item(setup, "IAAC", QStringLiteral("I Am A Client"), true);
    QMenu* tools = MenuBar->addMenu(QStringLiteral("Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    MME = item(tools, "MME", QStringLiteral("Memory Edit"));
    Memories = item(tools, "Memories", QStringLiteral("Memories"));
    StreamA = item(tools, "StreamA", QStringLiteral("Streaming Audio "));
    DGT = item(tools, "DGT", QStringLiteral("Digital"));
    Chat = item(tools, "Chat", QStringLiteral("Chat/ WI-FI Net"));
    ADS = item(tools, "ADS", QStringLiteral("Audio Streamer"));
    ASR = item(tools, "ASR", QStringLiteral("Start Remote Streamer"));
    REMAUD = item(tools, "REMAUD", QStringLiteral("REMAUD Streamer"));
    MA = item(tools, "MA", QStringLiteral("Show All"));
    QMenu* help = MenuBar->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    HP = item(help, "HP", QStringLiteral("Help"));
    SV = item(help, "SV", QStringLiteral("Port Setup Video"));
    FTCL = item(help, "FTCL", QStringLiteral("FT2000RC Client Video"));
    Hints = MenuBar->addAction(QStringLiteral("Hints"));
    Hints->setObjectName(QStringLiteral("Hints"));
    XT = MenuBar->addAction(QStringLiteral("Exit"));
    XT->setObjectName(QStringLiteral("XT"));
}

CandyButton* RIGform::functionKey(int n) const
{
    const std::array<CandyButton*, 9> keys = {Command2, Command3, Command4, Command5, Command6,
                                              Command7, Command19, Command20, Command21};
    return n >= 1 && n <= 9 ? keys[static_cast<size_t>(n - 1)] : nullptr;
}
