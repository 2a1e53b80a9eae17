// "Previous": swaps the open log for the one used before it and brings back
// that contest's working arrangement (digital-mode window, band windows,
// cluster terminals, rig slot, mode and band), recording the arrangement
// left behind, so a second press returns to where the operator started.
#include "core/Kestrion.h"

#include "cluster/BandWindows.h"
#include "cluster/ClusterState.h"
#include "cluster/CommForm.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "log/LogSwitch.h"
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"

namespace {

bool redSlot(const RIGform& rig, int slot)
{
    return slot >= 1 && slot <= 7 && rig.xRig[size_t(slot)] &&
           rig.xRig[size_t(slot)]->palette().color(QPalette::WindowText) == QColor(255, 0, 0);
}

// The arrangement as the previous-contest record keeps it: the band is the
// current band, with or without a rig window.
logswitch::StationSetup presentSetup()
{
    logswitch::StationSetup s = logswitch::openStationSetup();
    s.bandCode = CurBand.trimmed();
    return s;
}

template <class W> void showOrClose(bool shown)
{
    if (shown)
        ui::form<W>()->Show();
    else
        ui::unload<W>();
}

void restoreWindows(const std::array<bool, 13>& w)
{
    showOrClose<QVKVARIF>(w[0]);
    showOrClose<DXDisp10>(w[1]);
    showOrClose<DXDisp12>(w[2]);
    showOrClose<DXDisp15>(w[3]);
    showOrClose<DXDisp160>(w[4]);
    showOrClose<DXDisp17>(w[5]);
    showOrClose<DXDisp80>(w[6]);
    showOrClose<DXDisp30>(w[7]);
    showOrClose<DXDisp40>(w[8]);
    showOrClose<DXDisp6>(w[9]);
    showOrClose<DXDisp20>(w[10]);
    showOrClose<CommForm>(w[11]);
    showOrClose<commformxx>(w[12]);
}

void restoreMode(RIGform& rig, const QString& mode)
{
    const std::pair<const char*, void (RIGform::*)()> setters[] = {
        {"CW", &RIGform::SetCW},   {"USB", &RIGform::SetUpper},  {"LSB", &RIGform::SetLower},
        {"AM", &RIGform::SetAM},   {"RTTY", &RIGform::SetRTTY},  {"FM", &RIGform::SetFM},
    };
    for (const auto& [caption, setter] : setters)
        if (mode == QLatin1String(caption))
            (rig.*setter)();
}

void restoreBand(RIGform& rig, const QString& band)
{
    const std::pair<const char*, void (RIGform::*)()> setters[] = {
        {"10", &RIGform::setband10},   {"12", &RIGform::setband12},   {"15", &RIGform::SetBand15},
        {"17", &RIGform::setband17},   {"20", &RIGform::SetBand20},   {"30", &RIGform::setband30},
        {"40", &RIGform::SetBand40},   {"60", &RIGform::setband60},   {"2", &RIGform::setband2},
        {"6", &RIGform::setband6},     {"440", &RIGform::setband440}, {"35", &RIGform::setband35},
        {"220", &RIGform::setband220}, {"160", &RIGform::setband160}, {"80", &RIGform::setband80},
    };
    for (const auto& [name, setter] : setters)
        if (band == QLatin1String(name))
            (rig.*setter)();
}

} // namespace

void Kestrion::PrevContestSwitch()
{
    if (PrevContest.isEmpty())
        return;
    try {
        const QString kept = UsingDataBase->text();
        const QString left = logswitch::prevSetup(presentSetup());
        const logswitch::SetupRestore wanted = logswitch::readPrevSetup(PrevSetup);

        // The log switch: the box's change handler switches to the log, and
        // leaving the box for "Previous" opens it and loads the S&P set.
        UsingDataBase->setText(PrevContest);
        UsingDataBase->setFocus();
        const bool boxFocused = UsingDataBase->hasFocus();
        QWidget* previous = Command11.has(10) ? Command11[10] : nullptr;
        if (boxFocused && previous)
            previous->setFocus();
        if (!boxFocused || UsingDataBase->hasFocus()) {
            // No focus change reached the box (the window is not the active
            // one, or there is no button to go to): run what it would have.
            UsingDataBase_GotFocus();
            UsingDataBase_LostFocus();
        }

        restoreWindows(wanted.windows);
        if (wanted.rigSlot != 0 || !wanted.modeCaption.isEmpty() || !wanted.band.isEmpty()) {
            RIGform* rig = ui::form<RIGform>();
            if (wanted.rigSlot != 0 && !redSlot(*rig, wanted.rigSlot))
                rig->SetC(QString::number(wanted.rigSlot));
            restoreMode(*rig, wanted.modeCaption);
            restoreBand(*rig, wanted.band);
        }

        PrevContest = kept;
        PrevSetup = left;
    } catch (const std::exception&) {
        // What was changed stays changed; the pair is not exchanged.
    }
}
