// The rig window's band switches: each tunes its band to the frequency and
// mode last remembered there, or to the band's default frequency in CW, sends
// the mode command and refreshes edges, band plan and chart. One switch
// serves all fifteen bands from the table in BandPlan.cpp.
#include "rig/window/RIGform.h"

#include "controls/CandyButton.h"
#include "core/startup/StartupState.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "rig/cat/BandPlan.h"
#include "rig/cat/DialState.h"
#include "rig/window/RigPanel.h"
#include "rig/cat/RigState.h"
#include "ui/Dialogs.h"
#include "ui/Twips.h"

#include <cmath>
#include <functional>

void RIGform::setband160() { switchBand(160); }
void RIGform::setband80() { switchBand(80); }
void RIGform::setband60() { switchBand(60); }
void RIGform::SetBand40() { switchBand(40); }
void RIGform::setband30() { switchBand(30); }
void RIGform::SetBand20() { switchBand(20); }
void RIGform::setband17() { switchBand(17); }
void RIGform::SetBand15() { switchBand(15); }
void RIGform::setband12() { switchBand(12); }
void RIGform::setband10() { switchBand(10); }
void RIGform::setband6() { switchBand(6); }
void RIGform::setband2() { switchBand(2); }
void RIGform::setband220() { switchBand(220); }
void RIGform::setband440() { switchBand(440); }
void RIGform::setband35() { switchBand(35); }

void RIGform::switchBand(int16_t code)
{
    const bandplan::BandSwitch* band = bandplan::bandSwitch(code);
    if (!band)
        return;
    // Most bands pass over a failing step; 12, 6 and 2 m stop at the first
    // and tell the operator.
    const auto run = [band](const std::function<void()>& stepToRun) {
        if (band->stopsOnError) {
            stepToRun();
            return;
        }
        try {
            stepToRun();
        } catch (const std::exception&) {
        }
    };
    CandyButton* lastFocus = Command44;
    switch (code) {
    case 80: lastFocus = Command9; break;
    case 40: lastFocus = Command10; break;
    case 20: lastFocus = Command11; break;
    case 15: lastFocus = Command12; break;
    case 10: lastFocus = Command13; break;
    default: break;
    }
    const auto setEdges = [this, code] {
        if (const auto e = bandplan::edgesOf(code)) {
            FromFreq = e->low;
            ToFreq = e->high;
        }
    };
    const auto modeCommand = [this] {
        for (const QString& command : bandplan::modeCommands(Mode->text(), NarrowOn != 0))
            SendData(command);
    };
    const auto scrollBar = [this] {
        if (HScroll1->isHidden())
            return;
        const double position = std::nearbyint(CurFreq);
        if (position >= std::min(HScroll1->Min(), HScroll1->Max()) && position <= std::max(HScroll1->Min(), HScroll1->Max()))
            HScroll1->setValue(static_cast<int>(position));
    };
    const auto focusSteps = [this, lastFocus] {
        rigpanel::focusIfPossible(FreqDisp);
        rigpanel::focusIfPossible(lastFocus);
    };

    try {
        if (band->resetsStep) {
            run([this] { Label5->move(ui::toPixels(7800), Label5->y()); });
            run([this] { TuneStep = 0.05; });
        }
        run([this] { Channel->setText(QStringLiteral(".05")); });
        if (code == 80)
            run([this] {
                if (rigpanel::speechOpen(*this))
                    rigpanel::speak(QStringLiteral("Band = 80"));
            });
        else
            run(setEdges);
        run([this, code] { BandCode = code; });
        run([band] { CurBand = QString::fromLatin1(band->name); });
        const size_t slot = static_cast<size_t>(band->slot);
        const double remembered = conv::Val(BandFreqMemory[slot]);
        if (remembered != 0) {
            run([this, slot] { Mode->setCaption(BandModeMemory[slot]); });
            run([this, slot] { FreqDisp->setText(BandFreqMemory[slot]); });
            run([this] { rigpanel::focusIfPossible(Command1); });
            run([this, remembered] { CurFreq = remembered; });
            run([this] { focusEntryCall(); });
        } else {
            if (band->vfoDefault)
                run([this, band] { VFO->setText(QString::fromLatin1(band->vfoDefault)); });
            // The frequency goes before the mode caption: the chain it runs
            // still sees the mode of the band left.
            run([this, band] { FreqDisp->setText(QString::fromLatin1(band->defaultText)); });
            run([this, band] { CurFreq = conv::Val(QString::fromLatin1(band->defaultText)); });
            run([this] { Mode->setCaption(QStringLiteral("  CW")); });
            if (code == 160)
                run([this] { SendData(QStringLiteral("XCWW")); });
        }
        if (code == 80)
            run([this] {
                FromFreq = 3500;
                ToFreq = 4000;
            });
        const auto setLimits = [this] { SetLimits(QString()); };
        const auto calculate = [this] { Calculate(QString()); };
        const auto setPriv = [this] { SetPriv(QString()); };
        const auto chart = [this] { ChartLines(); };
        switch (band->closingOrder) {
        case 1:
        case 2:
            run(calculate);
            run(modeCommand);
            if (band->scrollStep)
                run(scrollBar);
            run(setPriv);
            run(setLimits);
            if (band->closingOrder == 1) {
                run(chart);
                run(focusSteps);
            } else {
                run(focusSteps);
                run(chart);
            }
            break;
        case 4:
            run(calculate);
            run(modeCommand);
            run(scrollBar);
            run(setLimits);
            run(focusSteps);
            run(chart);
            break;
        default:
            run(setLimits);
            run(calculate);
            run(modeCommand);
            run(setPriv);
            run(focusSteps);
            run(chart);
            break;
        }
    } catch (const std::exception& e) {
        if (!ShowErrorDetails)
            return;
        const auto* r = dynamic_cast<const platform::RuntimeError*>(&e);
        ui::msgBox(r ? r->description() : QString::fromLocal8Bit(e.what()));
    }
}
