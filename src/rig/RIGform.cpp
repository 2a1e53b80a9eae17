#include "rig/RIGform.h"

#include "platform/CommPort.h"
#include "platform/Socket.h"

#include "controls/CandyButton.h"
#include "core/StartupState.h"
#include "rig/LDisplay.h"
#include "controls/ColorMath.h"
#include "rig/RigState.h"
#include "rig/SelRig.h"
#include "ui/Twips.h"

#include <cmath>

namespace {
ColorMath::OleColor colourOf(double value) { return static_cast<ColorMath::OleColor>(static_cast<int64_t>(value)); }
} // namespace

RIGform::RIGform()
{
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    MenuBar->setAccessibleName(QStringLiteral("Menu"));
    mnuSelRig = MenuBar->addAction(QStringLiteral("Select Rig"));
    mnuSelRig->setObjectName(QStringLiteral("mnuSelRig"));
    connect(mnuSelRig, &QAction::triggered, this, [this] { mnuSelRig_Click(); });
    // The panel lies below the menu.
    const int menuHeight = MenuBar->sizeHint().height();
    int left = 0;
    for (int n = 1; n <= 17; ++n) {
        if (n == 2)
            continue;
        auto* picture = new ui::PictureBox(this);
        picture->setObjectName(QStringLiteral("Picture6_%1").arg(n));
        picture->setGeometry(ui::toPixels(left), menuHeight, ui::toPixels(150), ui::toPixels(960));
        Picture6[static_cast<size_t>(n)] = picture;
        left += 150;
    }
    setObjectName(QStringLiteral("RIGform"));
    setWindowTitle(QStringLiteral("Rig Control"));
    setAccessibleName(QStringLiteral("Rig Control"));
    // Below the slider row: the clock, the transmit lamp and the port.
    const int top = menuHeight + ui::toPixels(1020);
    PendingNote = new QLabel(QStringLiteral("Rig Control: rig control is not available in this version yet."), this);
    PendingNote->setObjectName(QStringLiteral("PendingNote"));
    PendingNote->setGeometry(ui::toPixels(60), top + ui::toPixels(300), ui::toPixels(5400), ui::toPixels(300));
    RIGGMT = new ui::Label(this);
    RIGGMT->setObjectName(QStringLiteral("RIGGMT"));
    RIGGMT->setAccessibleName(QStringLiteral("UTC"));
    RIGGMT->setGeometry(ui::toPixels(60), top, ui::toPixels(1200), ui::toPixels(255));
    XmitDot1 = new QFrame(this);
    XmitDot1->setObjectName(QStringLiteral("XmitDot1"));
    XmitDot1->setAccessibleName(QStringLiteral("Transmitting"));
    XmitDot1->setGeometry(ui::toPixels(1380), top + ui::toPixels(30), 12, 12);
    XmitDot1->setStyleSheet(QStringLiteral("background: red; border-radius: 6px;"));
    XmitDot1->hide();
    Rport = new QLineEdit(QStringLiteral("0"), this);
    Rport->setObjectName(QStringLiteral("Rport"));
    Rport->setAccessibleName(QStringLiteral("Rig port"));
    Rport->hide();
    FreqDisp = new QLineEdit(this);
    FreqDisp->setObjectName(QStringLiteral("FreqDisp"));
    FreqDisp->setAccessibleName(QStringLiteral("Frequency"));
    FreqDisp->setGeometry(ui::toPixels(1600), top, ui::toPixels(1400), ui::toPixels(285));
    Command1 = new QPushButton(QStringLiteral("Go"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(ui::toPixels(3100), top, ui::toPixels(600), ui::toPixels(285));
    Mode = new QLabel(this);
    Mode->setObjectName(QStringLiteral("Mode"));
    Mode->setAccessibleName(QStringLiteral("Mode"));
    Mode->setGeometry(ui::toPixels(3800), top, ui::toPixels(800), ui::toPixels(255));
    MSComm3 = new platform::CommPort(this);
    MSComm3->setObjectName(QStringLiteral("MSComm3"));
    Winsock2 = new platform::Socket(this);
    Winsock2->setObjectName(QStringLiteral("Winsock2"));
    for (int n = 1; n <= 7; ++n) {
        auto* slot = new QLabel(QStringLiteral("Rig %1").arg(n), this);
        slot->setObjectName(QStringLiteral("xRig%1").arg(n));
        slot->hide();
        xRig[static_cast<size_t>(n)] = slot;
    }
    TuneIt = new CandyButton(this);
    TuneIt->setObjectName(QStringLiteral("TuneIt"));
    TuneIt->setAccessibleName(QStringLiteral("Xmt"));
    TuneIt->setCaption(QStringLiteral("Xmt"));
    TuneIt->hide();
    Command21 = new CandyButton(this);
    Command21->setObjectName(QStringLiteral("Command21"));
    Command21->setAccessibleName(QStringLiteral("F9"));
    Command21->hide();
    VFOBText = new QLineEdit(this);
    VFOBText->setObjectName(QStringLiteral("VFOBText"));
    VFOBText->setAccessibleName(QStringLiteral("VFO B"));
    VFOBText->hide();
    Command58 = new CandyButton(this);
    Command58->setObjectName(QStringLiteral("Command58"));
    Command58->setAccessibleName(QStringLiteral("Voice"));
    Command58->hide();
    Timer1 = new ui::Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(RIGGMT, &ui::Label::Change, this, &RIGform::RIGGMT_Change);
    buildEntryMarkers();
    MenuBar->setGeometry(0, 0, std::max(ui::toPixels(left), ui::toPixels(5600)), menuHeight);
    MenuBar->raise();
    resize(std::max(ui::toPixels(left), ui::toPixels(5600)), top + ui::toPixels(700));
}

void RIGform::Form_Load()
{
    if (ShuttingDown)
        return;
}

void RIGform::RIGGMT_Change()
{
    // Polling the rig arrives with rig control.
}

void RIGform::DispLarge(const QString& text)
{
    if (text != QLatin1String(" "))
        return;
    ui::form<LDisplay>()->Show();
}

void RIGform::SetBColor()
{
    if (ButtonBrightColor == 0)
        ButtonBrightColor = ButtonUpColor;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorMath::ToQColor(colourOf(PanelBackColor)));
    setPalette(pal);
    setAutoFillBackground(true);
    for (CandyButton* b : findChildren<CandyButton*>()) {
        b->setColorButtonUp(colourOf(ButtonUpColor));
        b->setColorBright(colourOf(ButtonBrightColor));
        b->setForeColor(colourOf(ButtonTextColor));
        b->setSTYLE(static_cast<int32_t>(ButtonStyle));
    }
}

void RIGform::InitComm3(const QString& text) { (void)text; }

void RIGform::SendData(const QString& command, const QString& text)
{
    (void)command;
    (void)text;
}

void RIGform::EchoBack1(const QString& command, const QString& value)
{
    (void)command;
    (void)value;
}

void RIGform::mnuSelRig_Click()
{
    ::SelRig* chooser = ui::form<::SelRig>();
    chooser->Show();
}

void RIGform::SetRig(const QString& rigName) { (void)rigName; }

void RIGform::SaveRig(const QString& rigName)
{
    SaveRigRequests << rigName;
    SetRig(rigName);
}
