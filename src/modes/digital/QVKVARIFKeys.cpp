// The digital-mode window's function keys and small commands: the twelve
// keys shared with the keyer window (their texts are KeyerTexts, the first
// three characters the key's title), "Clear", "Enter", "F2", "Send File" and
// the "Remote TX" menu.
#include "core/Kestrion.h"
#include "core/Module.h"
#include "dialogs/DialogsState.h"
#include "entry/EntryNeighbours.h"
#include "entry/MainWindowState.h"
#include "interchange/Directory.h"
#include "modes/DecodedClickFields.h"
#include "modes/ModeWindows.h"
#include "modes/digital/Reported.h"
#include "modes/digital/ReceivedText.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/comms/Socket.h"
#include "rig/cat/RigState.h"
#include "rig/window/RIGform.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QPointer>
#include <exception>

using digitalui::reported;

void QVKVARIF::Command7_MouseDown(int index, Qt::MouseButton button)
{
    if (index < 0 || index >= static_cast<int>(Command7.size()))
        return;
    const auto i = static_cast<size_t>(index);
    if (button == Qt::RightButton) {
        const QString text = ui::inputBox(QStringLiteral("The first three characters will be the function key title "
                                                         "and will not be transmitted."),
                                          QStringLiteral("Enter Function"), KeyerTexts[i])
                                 .toUpper();
        KeyerTexts[i] = text;
        if (text.isEmpty())
            return;
        Command7[i]->setText(text.left(3));
        if (KeyScreen* keyer = ui::ifLoaded<KeyScreen>(); keyer && Module::IsFormVisible(keyer) && keyer->Command2[i])
            keyer->Command2[i]->setText(text.left(3));
        return;
    }
    // A key without a message (a fresh program folder has none) says so
    // rather than keying the transmitter with nothing.
    if (KeyerTexts[i].trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("F%1 has no message yet: right-click the key to enter the message it sends.")
                       .arg(index + 1));
        return;
    }
    // The window's own keys send through its modem: the digital route is
    // taken, as the TX button takes it.
    if (Kestrion* k = ui::form<Kestrion>(); k->RttyKeyer->Value() != 1)
        k->RttyKeyer->setValue(1);
    QPointer<QVKVARIF> self(this);
    ui::form<KeyScreen>()->Sendx(index);
    if (!self)
        return;
    // A short pause after the key, as long as a dit at the main speed
    // (none when the speed box holds no speed).
    const double speed = conv::Val(ui::form<Kestrion>()->CWspeed1->text());
    if (speed > 0 && ui::pauseAllowedAt(ui::secondsSinceMidnight()))
        ui::PauseWithEvents(6 / speed);
}

void QVKVARIF::Command1_Click()
{
    List1->clear();
    SizeList1();
}

void QVKVARIF::Command2_Click()
{
    reported([] { decodedclick::pressEnterOnEntryScreen(); });
}

void QVKVARIF::BtnCW_Click()
{
    reported([] { ui::form<Kestrion>()->StartRun(); });
}

void QVKVARIF::SFile_Click()
{
    reported([] {
        ChooserSendTarget = QStringLiteral("MMVARI");
        Directory* chooser = ui::form<Directory>();
        chooser->Show();
        chooser->FSource->setText(QStringLiteral("txt"));
    });
}

void QVKVARIF::RTX_Click(int position)
{
    if (!ClientMode || position < 0 || position > 10)
        return;
    for (int n = 0; n <= 10; ++n)
        (n == 0 ? RDEFAULT : RTXS[static_cast<size_t>(n - 1)])->setChecked(n == position);
    if (RemoteServerMode)
        return;
    RIGform* rig = ui::ifLoaded<RIGform>();
    if (rig && rig->Winsock2->State() == platform::Socket::Connected)
        rig->Winsock2->SendData(QStringLiteral("SELECT//") + QString::number(position));
}
