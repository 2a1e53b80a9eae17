/*
 * Builds four help windows that share one pattern: the constructor creates and places the
 * controls, and the buttons act or unload the window. The text boxes come from helpBox. HelpForm
 * starts with an empty one for its callers to fill, while LatestChanges and CWHelpF fill theirs
 * from their own static functions. VideoHelp shows no text: its first button opens the help pages
 * through Start, and the video buttons go through openVideo.
 */
#include "dialogs/HelpForm.h"

#include "core/startup/StartupState.h"
#include "dialogs/AboutFrm.h"
#include "entry/MainWindowState.h"
#include "lookup/LookupControls.h"
#include "platform/Desktop.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"

#include <QVBoxLayout>

using lookupui::place;

namespace {

// The box belongs to its parent widget, which deletes it. Each box gets the object name "Text1",
// so a caller that needs another name must set it afterwards.
QPlainTextEdit* helpBox(QWidget* parent, const QString& name)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QStringLiteral("Text1"));
    box->setAccessibleName(name);
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab goes on to the next control, so a keyboard user can leave the text and reach the
    // buttons.
    box->setTabChangesFocus(true);
    return box;
}

} // namespace

// ---- HelpForm ----

HelpForm::HelpForm()
{
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Help"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    HelpText = helpBox(this, QStringLiteral("Help"));
    // Replaces the "Text1" that helpBox gave.
    HelpText->setObjectName(QStringLiteral("HelpText"));
    QFont fixed(QStringLiteral("Courier New"));
    // Where Courier New is not installed, the hint makes Qt look for a typewriter-like font, so
    // aligned columns in a help text have a chance to stay aligned.
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPointSize(9);
    HelpText->setFont(fixed);
    Command2 = lookupui::button(this, "Command2", QStringLiteral("Speak"));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    place(HelpText, 120, 120, 8400, 5400);
    place(Command2, 120, 5640, 1500, 375);
    // The right edge, 7020 + 1500 = 8520, meets that of the text box, 120 + 8400. The window width
    // of 8640 adds the same margin of 120 as on the left.
    place(Command1, 7020, 5640, 1500, 375);
    resize(ui::toPixels(8640), ui::toPixels(6120));
    setTabOrder(HelpText, Command2);
    setTabOrder(Command2, Command1);
    connect(Command1, &QPushButton::clicked, this, &HelpForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &HelpForm::Command2_Click);
}

void HelpForm::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
}

void HelpForm::Command1_Click() { ui::unload(this); }

// "Speak" speaks the text whether speech support is on or not.
void HelpForm::Command2_Click() { ui::form<TTSSetup>()->SPKBX->setText(HelpText->toPlainText()); }

// ---- VideoHelp ----

VideoHelp::VideoHelp()
{
    setObjectName(QStringLiteral("VideoHelp"));
    setWindowTitle(QStringLiteral("Help"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    // The default starter runs a real program. It is a public member, so it can be replaced after
    // construction. Only Command1_Click uses it; the videos are opened by Module::OpenURL.
    Start = [](const QString& program, const QStringList& arguments) {
        return platform::Desktop::startProgram(program, arguments);
    };
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Standard  Help"));
    Command2 = lookupui::button(this, "Command2", QStringLiteral("CW Contest Setup Video"));
    Command3 = lookupui::button(this, "Command3", QStringLiteral("Phone Contest Setup Video"));
    Command4 = lookupui::button(this, "Command4", QStringLiteral("App Startup Video"));
    Command5 = lookupui::button(this, "Command5", QStringLiteral("Other Videos"));
    Close = lookupui::button(this, "Close", QStringLiteral("Close"));
    // The buttons stand 480 apart, at 120, 600 and so on to 2520. The loop leaves top at 3000,
    // which makes the window 3060 high. A button added to the list moves the height along, but it
    // still needs its own tab order and connection below.
    int top = 120;
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5, Close}) {
        place(b, 240, top, 3000, 400);
        top += 480;
    }
    resize(ui::toPixels(3480), ui::toPixels(top + 60));
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command4);
    setTabOrder(Command4, Command5);
    setTabOrder(Command5, Close);
    connect(Command1, &QPushButton::clicked, this, &VideoHelp::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &VideoHelp::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &VideoHelp::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &VideoHelp::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &VideoHelp::Command5_Click);
    connect(Close, &QPushButton::clicked, this, &VideoHelp::Close_Click);
}

void VideoHelp::Form_Load()
{
    if (ShuttingDown)
        return;
    Module1::SetTopMost(this, -1);
}

bool VideoHelp::openVideo(const QString& address, const QString& what)
{
    // The caller's words complete the sentence, as in "No address is set for the CW contest setup
    // video.", so what must fit after "the". An empty address stops here and never reaches
    // OpenURL.
    if (address.isEmpty()) {
        ui::msgBox(QStringLiteral("No address is set for the ") + what + QStringLiteral("."));
        return false;
    }
    return Module::OpenURL(address);
}

void VideoHelp::Command1_Click()
{
    // Start is a member of this window, so the page is opened before the window is unloaded.
    Module::OpenHelpPage(HelpIndex, Start);
    ui::unload(this);
}

void VideoHelp::Command2_Click()
{
    // The result is not used: the window closes whether the video was opened or the operator was
    // told that no address is set. The next two handlers work the same way.
    openVideo(CwSetupVideoAddress, QStringLiteral("CW contest setup video"));
    ui::unload(this);
}

void VideoHelp::Command3_Click()
{
    openVideo(PhoneSetupVideoAddress, QStringLiteral("phone contest setup video"));
    ui::unload(this);
}

void VideoHelp::Command4_Click()
{
    openVideo(StartupVideoAddress, QStringLiteral("start-up video"));
    ui::unload(this);
}

// Unlike the other video buttons, this one leaves the window open.
void VideoHelp::Command5_Click() { openVideo(DemoVideosAddress, QStringLiteral("demonstration videos")); }

void VideoHelp::Close_Click() { ui::unload(this); }

// ---- LatestChanges ----

LatestChanges::LatestChanges()
{
    setObjectName(QStringLiteral("LatestChanges"));
    setWindowTitle(QStringLiteral("Latest Changes in QVK"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    Text1 = helpBox(this, QStringLiteral("Latest changes"));
    // history() hands out lines ending in CR LF; the box gets plain LF. The replacement works on a
    // copy.
    Text1->setPlainText(QString(history()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    place(Text1, 120, 120, 6600, 5400);
    // Centred: 2670 plus half the button's 1500 is 3420, half of the window width of 6840. CWHelpF
    // uses the same layout.
    place(Command1, 2670, 5640, 1500, 375);
    resize(ui::toPixels(6840), ui::toPixels(6120));
    setTabOrder(Text1, Command1);
    connect(Command1, &QPushButton::clicked, this, &LatestChanges::Command1_Click);
}

void LatestChanges::Form_Load()
{
    if (ShuttingDown)
        return;
    // Stands 100 to the right of the About window when that is loaded: with Left 2000 and Width
    // 5000 it goes to 7100. Otherwise the window stays where it was put.
    if (const AboutFrm* about = ui::ifLoaded<AboutFrm>())
        setLeft(about->Left() + about->Width() + 100);
}

void LatestChanges::Command1_Click() { ui::unload(this); }

QString LatestChanges::history()
{
    // The compiler joins the pieces without adding anything, so a piece that breaks off inside a
    // sentence must end with its own blank. The empty line at the end sets this version apart from
    // an older one below it.
    return QStringLiteral(
        "0.1.0\r\n"
        "First version of QVK for Linux, built on Qt 6.\r\n"
        "Logs are SQLite files (or a PostgreSQL server for a log shared by several stations); every contact is "
        "committed as it is saved.\r\n"
        "Rigs through their CAT commands on serial ports and through hamlib's rigctld; CW through the keying "
        "library, WinKey or the sound card.\r\n"
        "Speech output through espeak-ng and voice commands through pocketsphinx.\r\n"
        "DX cluster terminals, band windows, world and North America maps, statistics, Cabrillo, ADIF and CSV "
        "export.\r\n"
        "Downloads, the version check and updates over https only; an update is checked against its published "
        "SHA-256 digest before it is started.\r\n"
        "\r\n");
}

// ---- CWHelpF ----

CWHelpF::CWHelpF()
{
    setObjectName(QStringLiteral("CWHelpF"));
    setWindowTitle(QStringLiteral("CW Decoder Help"));
    setAccessibleName(windowTitle());
    lookupui::useDialogFont(this);
    Text1 = helpBox(this, QStringLiteral("CW decoder help"));
    // This text already uses plain LF, so it needs no conversion as in LatestChanges.
    Text1->setPlainText(helpText());
    Command1 = lookupui::button(this, "Command1", QStringLiteral("Close"));
    place(Text1, 120, 120, 6600, 5400);
    place(Command1, 2670, 5640, 1500, 375);
    resize(ui::toPixels(6840), ui::toPixels(6120));
    setTabOrder(Text1, Command1);
    connect(Command1, &QPushButton::clicked, this, &CWHelpF::Command1_Click);
}

void CWHelpF::Command1_Click() { ui::unload(this); }

QString CWHelpF::helpText()
{
    // A double line feed leaves an empty line between paragraphs; the entries under "In Setup:"
    // use single ones and stay together as a list.
    return QStringLiteral(
        "See QVK help for using this screen as a spectrum analyzer.\n\n"
        "The CW decoding button sets some of the values below by itself when it is switched on.\n\n"
        "Set the dB/div adjustment so that the noise just shows at the bottom of the picture without crossing the "
        "horizontal red line, normally 3 to 5 dB. A left click on the picture moves the red line. Set the rig's "
        "audio so that the signal crosses the line.\n\n"
        "If decoding is poor, press the sync button.\n\n"
        "'Lock Speed' holds the decoder at its speed; change the speed with the arrows.\n\n"
        "'Lock Freq' holds the decoder on one frequency: a left click gives a wide band, a right click a narrow "
        "band, and < and > move the frequency. When it is off, the centre frequency follows the signal.\n\n"
        "'Filter' switches in a narrow filter, for a signal close to another one.\n\n"
        "'Freeze' stops the picture.\n\n"
        "The 'Space' slider left of the text box sets the time between characters.\n\n"
        "The AGC button helps with weak and fading signals.\n\n"
        "In Setup:\n"
        "'Gather' takes spaces out of words.\n"
        "'Seperate' adds spaces to make words.\n"
        "'Slow CPU' lightens the work for a slow computer.\n"
        "'Alt Setup' gives an extremely narrow bandwidth; use it with a right click on 'Lock Freq' and 'Filter'.\n");
}
