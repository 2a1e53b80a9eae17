// The spot buttons under the rig panel's band chart: Spot fills the chart's
// markers from the band window of the dial's band (or lists the streams),
// Del deletes the spot at the dial and tunes on to the next, Add opens the
// hand-made spot window.
#include "rig/window/RIGform.h"

#include "controls/CandyButton.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryNeighbours.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "rig/cat/DialSpots.h"
#include "rig/window/RigPanel.h"
#include "rig/cat/RigState.h"
#include "sending/SendingState.h"
#include "ui/Dialogs.h"

#include <QPointer>

void RIGform::connectSpotButtons()
{
    rigpanel::onClick(this, Command45, [this] { Command45_Click(); });
    rigpanel::onDown(this, Command45, [this](int b) { Command45_MouseDown(b); });
    rigpanel::onMove(this, Command45, [this] { Command45_MouseMove(); });
    rigpanel::onClick(this, Command46, [this] { Command46_Click(); });
    rigpanel::onDown(this, Command46, [this](int b) { Command46_MouseDown(b); });
    rigpanel::onMove(this, Command46, [this] { Command46_MouseMove(); });
    rigpanel::onUp(this, Command46, [this] { Command46_MouseUp(); });
    rigpanel::onClick(this, Command49, [this] { Command49_Click(); });
    rigpanel::onDown(this, Command49, [this](int b) { Command49_MouseDown(b); });
    rigpanel::onMove(this, Command49, [this] { Command49_MouseMove(); });
}

void RIGform::Command45_Click()
{
    // The band windows refill the chart's markers only while this is set.
    PanelSpotRequest = kTrue;
    SSpot();
    PanelSpotRequest = 0;
}

void RIGform::Command45_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral("Display Spots")); }

void RIGform::Command45_MouseMove()
{
    rigpanel::tip(Command45, QStringLiteral("Display Spots/URLs at bottom of rig"));
    rigpanel::mirror(*this, QStringLiteral("Spot"));
}

void RIGform::Command46_Click()
{
    QPointer<RIGform> self(this);
    try {
        dialspots::deleteSpotAt(platform::resolveCase(SpotPath + QStringLiteral("dxspot.mdb")),
                                conv::Val(FreqDisp->text().trimmed()));
    } catch (const std::exception& e) {
        // The operator learns that the spot stays; the step goes on.
        const auto* r = dynamic_cast<const platform::RuntimeError*>(&e);
        ui::msgBox(QStringLiteral("The spot could not be deleted: ") +
                   (r ? r->description() : QString::fromLocal8Bit(e.what())));
        if (self)
            NXTSpot();
        return;
    }
    NXTSpot();
    if (self)
        SSpot();
}

void RIGform::Command46_MouseDown(int button)
{
    rigpanel::speakName(*this, button, QStringLiteral("Delete the spot and move to the next one"));
}

void RIGform::Command46_MouseMove()
{
    rigpanel::tip(Command46, QStringLiteral("Delete spot and move to next spot. Shortcut is delete key"));
    rigpanel::mirror(*this, QStringLiteral("Delete Spot"));
}

void RIGform::Command49_Click()
{
    CallForm* add = ui::form<CallForm>();
    add->Show();
    rigpanel::focusIfPossible(add->Text1);
}

void RIGform::Command49_MouseDown(int button) { rigpanel::speakName(*this, button, QStringLiteral("Add a Spot manually")); }

void RIGform::Command49_MouseMove()
{
    rigpanel::tip(Command49, QStringLiteral("Manually add spots to DB"));
    rigpanel::mirror(*this, QStringLiteral("Add Spot"));
}
