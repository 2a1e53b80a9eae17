// The main window's DDE service: outside programs send it execute commands
// ("MODE USB", "FREQ 14025000") on the local socket of the service "QVK32"
// and the topic "Kestrion".
#include "core/Kestrion.h"

#include "platform/comms/Dde.h"
#include "ui/Dialogs.h"

void Kestrion::INITDDE()
{
    if (!DdeService)
        DdeService = new platform::DdeServer(this);
    DdeService->onExecute = [this](const QString& command) {
        int cancel = 0;
        Form_LinkExecute(command, cancel);
    };
    if (!DdeService->start(QStringLiteral("QVK32"), QStringLiteral("Kestrion")))
        ui::msgBox(QStringLiteral("DDE Did not Initialize"));
}

void Kestrion::DDEUnload()
{
    if (DdeService)
        DdeService->stop();
}
