// The main window's DDE services. "QVK32"/"Kestrion": outside programs send
// execute commands ("MODE USB", "FREQ 14025000") to the main window's link
// handler. "HRD_RADIO_000"/"HRD_CAT": the rig service that programs written
// for another rig-control program use, reading and setting the rig window's
// frequency and mode and following their changes.
#include "core/Kestrion.h"

#include "platform/comms/Dde.h"
#include "rig/window/RIGform.h"
#include "station/HrdRules.h"
#include "station/NetworkState.h"
#include "ui/Dialogs.h"

namespace {

// Marks the service's work on a client's transaction for the rig window's
// change events, and clears both marks on every way out.
struct InCallback
{
    InCallback() { InDdeCallback = 1; }
    ~InCallback() { InDdeCallback = SetByDde = 0; }
};

} // namespace

void Kestrion::INITDDE()
{
    if (!DdeService)
        DdeService = new platform::DdeServer(this);
    DdeService->onExecute = [this](const QString& command) {
        int cancel = 0;
        Form_LinkExecute(command, cancel);
    };
    // A name another program answers on stays that program's.
    if (!DdeService->start(QStringLiteral("QVK32"), QStringLiteral("Kestrion")) && !DdeService->otherServerAnswers())
        ui::msgBox(QStringLiteral("DDE Did not Initialize"));

    if (!RigDdeService)
        RigDdeService = new platform::DdeServer(this);
    RigDdeService->onRequest = [this](const QString& item) -> std::optional<QString> {
        const InCallback marks;
        switch (hrd::itemOf(item)) {
        case hrd::Item::Radio:
            return hrd::radioReply(ui::form<RIGform>()->windowTitle());
        case hrd::Item::Hertz:
            if (const std::optional<QString> hz = hrd::hertzReply(ui::form<RIGform>()->FreqDisp->text())) {
                Text8->setText(u'X' + *hz + u'X');
                return hz;
            }
            return std::nullopt;
        case hrd::Item::Mode:
            return hrd::modeReply(ui::form<RIGform>()->Mode->text());
        case hrd::Item::None:
            return std::nullopt;
        }
        return std::nullopt;
    };
    RigDdeService->onAdviseStart = [](const QString& item) {
        const hrd::Item which = hrd::itemOf(item);
        if (which != hrd::Item::Hertz && which != hrd::Item::Mode)
            return false;
        AdviseActive = 1;
        return true;
    };
    RigDdeService->onExecute = [](const QString& command) {
        const InCallback marks;
        const hrd::Execute e = hrd::parseExecute(command);
        RIGform* rig = ui::form<RIGform>();
        if (e.mode) {
            SetByDde = 1;
            switch (*e.mode) {
            case hrd::Mode::Upper: rig->SetUpper(); break;
            case hrd::Mode::Lower: rig->SetLower(); break;
            case hrd::Mode::Cw: rig->SetCW(); break;
            case hrd::Mode::Fm: rig->SetFM(); break;
            case hrd::Mode::Am: rig->SetAM(); break;
            case hrd::Mode::Rtty: rig->SetRTTY(); break;
            }
        }
        if (e.khz) {
            SetByDde = 1;
            rig->FreqDisp->setText(*e.khz);
        }
    };
    RigDdeService->onPoke = [this](const QString& item, const QString&) {
        if (item.toUpper() != QLatin1String("POKE"))
            return false;
        if (isMinimized() || isMaximized())
            showNormal();
        return true;
    };
    // Another program serving the names keeps them; this one then stays quiet.
    RigDdeService->start(hrd::kService, hrd::kTopic);
}

void Kestrion::DDEUnload()
{
    if (DdeService)
        DdeService->stop();
    if (RigDdeService)
        RigDdeService->stop();
}

void Kestrion::SendDDE(int unused)
{
    (void)unused;
    if (RigDdeService)
        RigDdeService->postAdvise(QStringLiteral("HRD_HERTZ"));
}

void Kestrion::SendModeAdvise()
{
    if (RigDdeService)
        RigDdeService->postAdvise(QStringLiteral("HRD_MODE"));
}
