// The main window's "Save Setup" command, the menu commands that open and
// close optional windows, and the buttons of its button array.
#include "core/Kestrion.h"

#include "cluster/CommForm.h"
#include "cluster/SpotWindows.h"
#include "speech/SpeechState.h"
#include "dialogs/SWDataF.h"
#include "contest/definitions/ContestState.h"
#include "modes/ModeWindows.h"
#include "platform/Files.h"
#include "platform/sstv/SstvEngine.h"
#include "station/AccessoryWindows.h"
#include "station/StationWindows.h"
#include "core/startup/StationSettings.h"
#include "ui/Dialogs.h"
#include "dialogs/AboutFrm.h"

namespace {

// The SSTV window needs its modem to work: a sound input and output.
bool sstvEngineFound()
{
    QString why;
    if (platform::sstv::engine().usable(&why))
        return true;
    ui::msgBox(why);
    return false;
}

} // namespace

void Kestrion::SSet_Click()
{
    SavingSetup = kTrue;
    SkipContSetup = kTrue;
    SaveSt(QString());
    SavingSetup = kFalse;
    SkipContSetup = kFalse;
    if (MultiUserLog) {
        const int page = SSTab1->currentIndex();
        SSTab1->setCurrentIndex(4);
        SSTab1->setCurrentIndex(page);
    }
}

void Kestrion::SpotLog_Click()
{
    if (SpeechOn)
        SpeechEcho(QStringLiteral("View Spot Logt"));
    if (SpotLog->isChecked()) {
        MaxAllForms();
        SpotLog->setChecked(false);
        ui::unload<SpotF>();
    } else {
        SpotLog->setChecked(true);
        ui::form<SpotF>()->Show();
    }
}

void Kestrion::AntCont_Click()
{
    if (SpeechOn)
        SpeechEcho(QStringLiteral("View Antenna Control"));
    if (AntCont->isChecked()) {
        MaxAllForms();
        AntCont->setChecked(false);
        ui::form<AntContF>()->Hide(); // it stays loaded
    } else {
        AntCont->setChecked(true);
        ui::form<AntContF>()->Show();
    }
}

void Kestrion::TN2_Click()
{
    if (TN2->isChecked()) {
        TN2->setChecked(false);
        MaxAllForms();
        ui::unload<commformxx>();
    } else {
        TN2->setChecked(true);
        ui::form<commformxx>()->Show();
    }
}

void Kestrion::SSTVX_Click()
{
    if (!sstvEngineFound())
        return;
    if (SSTVX->isChecked()) {
        SSTVX->setChecked(false);
        MaxAllForms();
        ui::unload<QVKSSTVF>();
    } else {
        ui::unload<QVKVARIF>();
        ui::form<QVKSSTVF>()->Show();
        SSTVX->setChecked(true);
    }
}

void Kestrion::About_Click() { ui::form<AboutFrm>()->Show(); }

void Kestrion::AC_Click() { ui::form<AutoCopy>()->Show(); }
