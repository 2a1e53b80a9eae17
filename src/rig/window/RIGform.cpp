#include "rig/window/RIGform.h"
#include "rig/scan/SMeter.h"

#include "controls/CandyButton.h"
#include "controls/ColorMath.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "platform/comms/CommPort.h"
#include "platform/comms/Socket.h"
#include "rig/window/LDisplay.h"
#include "rig/cat/RigState.h"
#include "rig/setup/SelRig.h"
#include "platform/Convert.h"
#include "ui/Accessibility.h"
#include "ui/Twips.h"

#include <QProgressBar>

RIGform::RIGform()
{
    setObjectName(QStringLiteral("RIGform"));
    setWindowTitle(QStringLiteral("Rig Control"));
    setAccessibleName(QStringLiteral("Rig Control"));
    buildMenu();
    buildControls();
    buildLook();
    // The panel lies below the menu.
    const int menuHeight = MenuBar->sizeHint().height();
    MenuBar->setGeometry(0, 0, Panel->width(), menuHeight);
    Panel->move(0, menuHeight);
    resize(Panel->width(), menuHeight + Panel->height());
    connect(RIGGMT, &ui::Label::Change, this, &RIGform::RIGGMT_Change);
    connect(mnuSelRig, &QAction::triggered, this, [this] { mnuSelRig_Click(); });
    connect(SSUP, &QAction::triggered, this, [this] { SSUP_Click(); });
    connect(RSetup, &QAction::triggered, this, [this] { RSetup_Click(); });
    connect(PSetting, &QAction::triggered, this, [this] { PSetting_Click(); });
    connect(Rport, &QLineEdit::textChanged, this, [this] { Rport_Change(); });
    connect(MSComm1, &platform::CommPort::received, this, [this] {
        rigPortAnswered();
        MSComm1_OnComm();
    });
    connect(MSComm1, &platform::CommPort::lost, this, [this] { rigPortLost(MSComm1->lostReason(), true); });
    connect(MSComm3, &platform::CommPort::received, this, [this] { MSComm3_OnComm(); });
    connect(MSComm2, &platform::CommPort::received, this, [this] { MSComm2_OnComm(); });
    connect(MSComm2, &platform::CommPort::lineChanged, this, [this] { MSComm2_OnComm(); });
    connectDial();
    connectTuning();
    connectModes();
    connectSpots();
    connectPanelControls();
    connectSliders();
    connectSteps();
    connectToggles();
    connectTextBoxes();
    connectSpotButtons();
    connect(Timer1, &ui::Timer::Tick, this, &RIGform::Timer1_Timer);
    installKeyPreview();
    connectLink();
    // The knob is read as a dial showing the dial frequency.
    ui::exposeValue(Label17, QAccessible::Dial, [this] {
        const double kHz = conv::Val(FreqDisp->text());
        return ui::AccessibleValue{kHz, kHz, kHz, 0, FreqDisp->text().trimmed(), {}};
    });
    connect(FreqDisp, &QLineEdit::textChanged, this, [this] { ui::valueChanged(Label17); });
    // Tab walks the panel as it reads, row by row.
    setTabInReadingOrder(true);
}

double RIGform::Gauge1Value() const { return Gauge1->value(); }

void RIGform::EchoBack1(const QString& command, const QString& value)
{
    // Only a connected client of the own rig server reports its controls
    // (the window never serves); a link that fails under it sends nothing.
    if (!ClientMode || RemoteServerMode || Shape9->isHidden())
        return;
    try {
        if (Winsock2->State() == platform::Socket::Connected)
            Winsock2->SendData(QStringLiteral("//^") + command + u',' + value + QStringLiteral("@@"));
    } catch (const std::exception&) {
    }
}

void RIGform::mnuSelRig_Click()
{
    ::SelRig* chooser = ui::form<::SelRig>();
    chooser->Show();
}
