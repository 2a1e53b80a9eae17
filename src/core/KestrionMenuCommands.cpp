// Menu commands of the main window that do more than open a window: the
// digital-mode window with its notice to a remote rig server, the transmit
// check box that keeps the rig window's lamp lit, and "Exit".
#include "core/Kestrion.h"

#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "modes/SpecDisplay.h"
#include "platform/Errors.h"
#include "platform/comms/Socket.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "sending/SendingState.h"
#include "ui/Dialogs.h"

namespace {

// The remote rig server hears about the digital-mode window only while this
// station is its client and the link is up.
void tellRemoteServer(const QString& value)
{
    if (!ClientMode)
        return;
    RIGform* rig = ui::ifLoaded<RIGform>();
    if (rig && rig->Winsock2->State() == platform::Socket::Connected)
        rig->EchoBack1(QStringLiteral("DIGITAL"), value);
}

} // namespace

void Kestrion::RTTYP_Click()
{
    try {
        if (RTTYP->isChecked()) {
            MaxAllForms();
            ui::unload<QVKVARIF>();
            tellRemoteServer(QStringLiteral("0"));
            RTTYP->setChecked(false);
            return;
        }
        QVKVARIF* modem = ui::form<QVKVARIF>();
        tellRemoteServer(QStringLiteral("1"));
        modem->Show();
        RTTYP->setChecked(true);
        if (ModemBackend* b = modem->MMVARI.backend(); b && !b->answers())
            throw platform::RuntimeError(0, b->describe());
    } catch (const platform::RuntimeError& e) {
        QString text = QStringLiteral("The modem program does not answer: ") + e.description() +
                       QStringLiteral(". Start it with its XML-RPC interface on that address.");
        if (!ModemDownloadPage.isEmpty())
            text += QStringLiteral(" You can get it from ") + ModemDownloadPage;
        ui::msgBox(text);
    }
}

void Kestrion::XMTing_Click()
{
    SpecDisplay* spectrum = ui::ifLoaded<SpecDisplay>();
    if (XMTing->Value() == 1 && spectrum && spectrum->isVisible()) {
        // The main clock puts the lamp out once the keyer is no longer busy.
        XmitLampPending = kTrue;
        KeyerBusy = kTrue;
        RIGform* rig = ui::ifLoaded<RIGform>();
        if (rig && rig->isVisible())
            rig->XmitDot1->show();
        return;
    }
    KeyerBusy = kFalse;
}

void Kestrion::XT_Click() { ui::unload(this); }
