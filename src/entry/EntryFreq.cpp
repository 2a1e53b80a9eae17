#include "entry/EntryFreq.h"

#include "cluster/BandWindows.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "core/startup/StartupState.h"
#include "entry/InpScreen.h"
#include "entry/OutOfBandF.h"
#include "lookup/LookupWindows.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "rig/window/RIGform.h"
#include "station/StationWindows.h"
#include "ui/Dialogs.h"

#include <exception>

namespace entryfreq {

QString spotCall(const QString& label)
{
    if (label.startsWith(QLatin1Char('#')))
        return conv::Mid(label, 2, 255);
    return label;
}

QString tunedFrequency(const QString& frequencyLabel, double offsetKHz)
{
    return conv::Str(offsetKHz + conv::Val(frequencyLabel)).trimmed();
}

void tuneRig(const QString& frequencyText, const QString& spotComment)
{
    auto* rig = ui::form<RIGform>();
    rig->FreqDisp->setText(frequencyText);
    rig->FreqDisp->setFocus();
    rig->Command16->setFocus();
    rig->SpotMode(spotComment);
    rig->FreqDisp->setFocus();
}

bool noticeNeeded(const QString& operatorClass, bool rigShown, bool notifyOn,
                  const std::function<bool(Indicator)>& indicatorLit)
{
    if (operatorClass.isEmpty() || !rigShown || !notifyOn)
        return false;
    static const struct
    {
        const char* name;
        Indicator indicator;
    } classes[] = {{"TECH", Indicator::Novice},
                   {"GENERAL", Indicator::General},
                   {"ADVANCED", Indicator::Advanced},
                   {"EXTRA", Indicator::Extra}};
    for (const auto& c : classes)
        if (operatorClass == QLatin1String(c.name))
            return !indicatorLit(c.indicator);
    return false;
}

} // namespace entryfreq

namespace {

// The description alone in a message box, for the routines that end on an error.
void showError(const std::exception& e)
{
    if (const auto* r = dynamic_cast<const platform::RuntimeError*>(&e))
        ui::msgBox(r->description());
    else
        ui::msgBox(QString::fromLocal8Bit(e.what()));
}

} // namespace

void InpScreen::UpdateFreqx(int SS, double AdjFreq, BandWindow* FRM)
{
    try {
        if (!Module::IsFormVisible<RIGform>()) {
            ui::msgBox(QStringLiteral("The rig is not displayed"));
            return;
        }
        if (!FRM || SS < 1 || SS >= static_cast<int>(FRM->CLabel.size()))
            throw platform::RuntimeError(9, QStringLiteral("Subscript out of range"));
        const auto slot = static_cast<size_t>(SS);
        const QString call = entryfreq::spotCall(FRM->CLabel[slot]->text());
        entryfreq::tuneRig(entryfreq::tunedFrequency(FRM->LLabel[slot]->text(), AdjFreq), FRM->SpotComments[slot]);
        QString empty;
        ClearIt(empty);
        if (Module::IsFormVisible(this)) {
            setFocus();
            ECall->setFocus();
            if (Module::IsFormVisible<AddressF>())
                ui::form<Kestrion>()->FindCl(MessageText);
        }
        FieldInFocus = 1;
        ECall->setText(call);
        if (Module::IsFormVisible<AntContF>())
            beamToCall(FRM->CLabel[slot]->text());
    } catch (const std::exception& e) {
        showError(e);
    }
}

void InpScreen::GETNEXT(int INDX, BandWindow* FRM)
{
    auto* main = ui::form<Kestrion>();
    double offset = 0;
    if (main->RttyKeyer->Value() == 1 && main->DigiMode->text() == QLatin1String("RY")) {
        const QString mode = ui::isLoaded<RIGform>() ? ui::form<RIGform>()->Mode->text().trimmed() : QString();
        if (mode == QLatin1String("RTTY") || mode == QLatin1String("LSB"))
            offset = 1;
        else if (mode == QLatin1String("USB"))
            offset = -1;
    }
    UpdateFreqx(INDX, offset, FRM);
}

void InpScreen::CheckLicense()
{
    const bool rigShown = Module::IsFormVisible<RIGform>();
    auto lit = [](entryfreq::Indicator i) {
        auto* rig = ui::form<RIGform>();
        switch (i) {
        case entryfreq::Indicator::Novice: return rig->Novice->isVisibleTo(rig);
        case entryfreq::Indicator::General: return rig->General->isVisibleTo(rig);
        case entryfreq::Indicator::Advanced: return rig->Advanced->isVisibleTo(rig);
        case entryfreq::Indicator::Extra: return rig->Extra->isVisibleTo(rig);
        }
        return false;
    };
    if (entryfreq::noticeNeeded(LicenseClass, rigShown, NotifyOutOfBand != 0, lit))
        ui::form<OutOfBandF>()->Show();
}
