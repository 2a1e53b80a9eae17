// Fitting the panel to the loaded rig: the controls each rig command
// enables, the slider slots, the level ranges of "IC" rigs and the read-back
// of the sliders' values from the rig; the switch between the picture
// sliders and the scroll bars.
#include "rig/window/RIGform.h"

#include "controls/CandyButton.h"
#include "controls/SLD60MDL.h"
#include "core/startup/StartupState.h"
#include "platform/Convert.h"
#include "rig/window/RigPanel.h"
#include "rig/cat/RigState.h"
#include "ui/Pause.h"
#include "ui/Twips.h"

#include <functional>

namespace {

// A command text is present when it is not empty, usable when it is present
// and does not start with a blank (a rig parks a command that way).
bool present(const QString& t) { return !t.isEmpty(); }
bool usable(const QString& t) { return !t.isEmpty() && t.at(0) != u' '; }

template <size_t N> bool anyPresent(const std::array<QString, N>& texts, size_t from)
{
    for (size_t i = from; i < N; ++i)
        if (present(texts[i]))
            return true;
    return false;
}

// The picture slider and the scroll bar that set template SLIDERn governs.
std::pair<ui::PictureBox*, ui::ScrollBar*> sliderOf(const RIGform& r, int n)
{
    switch (n) {
    case 2: return {r.Picture6[11], r.VScroll1[2]};
    case 3: return {r.Picture6[3], r.VScroll1[1]};
    case 4: return {r.Picture6[1], r.VScroll1[3]};
    case 5: return {r.Picture6[5], r.VOX};
    case 6: return {r.Picture6[6], r.AFGain};
    case 7: return {r.Picture6[7], r.RFGain};
    case 8: return {r.Picture6[8], r.PGain};
    case 9: return {r.Picture6[9], r.Filter};
    case 10: return {r.Picture6[10], r.KNotch};
    default:
        if (n >= 11 && n <= 15)
            return {r.Picture6[static_cast<size_t>(n + 1)], r.VScroll1[static_cast<size_t>(n + 1)]};
        return {nullptr, nullptr};
    }
}

void enableSliders(const RIGform& r, std::initializer_list<int> templates)
{
    for (int n : templates) {
        const bool on = usable(RigDef.SLIDER[static_cast<size_t>(n)]);
        auto [picture, bar] = sliderOf(r, n);
        if (picture)
            picture->setEnabled(on);
        if (bar)
            bar->setEnabled(on);
    }
}

// The rig-function buttons and the function keys, by their commands.
void enableButtons(RIGform& r)
{
    // A panel button keeps its own enabled state.
    const auto set = [](auto* w, bool on) {
        if (w)
            w->setEnabled(on);
    };
    const RigDefinition& d = RigDef;
    set(r.VFOB, present(d.VFOB));
    set(r.Command15, usable(d.GENOFF));
    set(r.Command42, usable(d.User8));
    set(r.CandyButton1[4], usable(d.User7));
    set(r.CandyButton1[6], usable(d.Band));
    set(r.CandyButton1[11], usable(d.BDesc));
    set(r.CandyButton1[0], usable(d.User5));
    set(r.CandyButton1[1], usable(d.User6));
    set(r.CandyButton1[12], usable(d.ADesc));
    set(r.CandyButton1[5], anyPresent(d.Meter, 1));
    set(r.CandyButton1[13], present(d.Memo6));
    set(r.Command35, usable(d.GENON));
    set(r.CandyButton1[7], anyPresent(d.AGC, 1));
}

void enableFunctionKeys(RIGform& r)
{
    for (int n = 1; n <= 9; ++n)
        if (CandyButton* key = r.functionKey(n))
            key->setEnabled(usable(RigDef.Function[static_cast<size_t>(n)]));
}

// Waits up to `seconds` on the monotonic clock while events run; with
// `untilReply` it ends as soon as the awaited reply has been taken in.
// Near midnight it does not wait at all.
void waitForReply(double seconds, bool untilReply)
{
    if (!ui::pauseAllowedAt(ui::secondsSinceMidnight()))
        return;
    const double end = ui::monotonicSeconds() + seconds;
    for (double t = ui::monotonicSeconds(); t < end; t = ui::monotonicSeconds()) {
        if (untilReply && PendingRequestTag.isEmpty())
            return;
        ui::clock().waitForEvents(end - t);
    }
}

} // namespace

void RIGform::EnableEM()
{
    enableButtons(*this);
    enableFunctionKeys(*this);
    enableSliders(*this, {5, 6, 7, 8, 9, 10, 2, 3, 4});
}

void RIGform::ShowSliders()
{
    const bool bars = ScrollSlidersShown == 0;
    ScrollSlidersShown = bars ? kTrue : 0;
    for (size_t n = 1; n <= 17; ++n)
        if (Picture6[n])
            Picture6[n]->setVisible(!bars);
    for (size_t n = 1; n <= 16; ++n)
        if ((n < 4 || n > 11) && VScroll1[n])
            VScroll1[n]->setVisible(bars);
    for (ui::ScrollBar* b : {VScroll2, VOX, AFGain, RFGain, PGain, Filter, KNotch})
        b->setVisible(bars);
}

void RIGform::InitSlides()
{
    SliderHold = true;
    const QString family = RigDef.RigType.toUpper();
    const bool icFamily = family.contains(QLatin1String("IC"));
    enableFunctionKeys(*this);
    if (family == QLatin1String("ICOM")) {
        Command39->setEnabled(false);
        Nar1->hide();
    }
    // The sixteen slots: a cover over a slider whose function is off, and
    // an on/off key captioned with the initial of the slot's description
    // (slot i shows entry i - 1; slot 0 has no key).
    const uint32_t off = rigpanel::ole(ButtonOffColor);
    for (int i = 0; i <= 15; ++i) {
        ui::PictureBox* cover = Picture10[static_cast<size_t>(i)];
        CandyButton* key = i >= 1 ? CandyButton1[static_cast<size_t>(20 + i)] : nullptr;
        if (cover) {
            cover->hide();
            cover->setGeometry(cover->x(), ui::toPixels(2160), cover->width(), ui::toPixels(960));
        }
        if (key) {
            key->setCaption(QString());
            if (i >= 2 && i - 1 < SliderDesc.size()) {
                const QString desc = SliderDesc.at(i - 1);
                if (!desc.isEmpty() && desc != QLatin1String("N/A"))
                    key->setCaption(desc.left(1).toUpper());
            }
        }
        const bool switchable = conv::Nz(RigDef.SONOFF[static_cast<size_t>(i)]).length() > 1;
        if (switchable) {
            if (cover && (!key || key->ColorButtonUp() == off))
                cover->show();
            if (key)
                key->setEnabled(true);
        } else if (key) {
            key->setEnabled(false);
        }
    }
    SlidersInitialising = true;
    SliderRecord& cwSpeed = SLD60MDL::Sliders[17];
    cwSpeed.Max = static_cast<float>(VScroll4->Min());
    cwSpeed.Min = static_cast<float>(VScroll4->Max());
    // From here on nothing the set-up changes goes to the rig: the values
    // read back from it win.
    SlidersFromRig = true;
    if (icFamily) {
        for (int n : {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1, 3, 2, 4}) {
            SliderRecord& r = SLD60MDL::Sliders[static_cast<size_t>(n)];
            r.Max = 255;
            r.Min = 0;
            r.Value = 0;
        }
        for (ui::ScrollBar* b : {VScroll1[1], VScroll1[2], VScroll1[3], VScroll1[12], VScroll1[13], VScroll1[14],
                                 VScroll1[15], VScroll1[16], VOX, AFGain, RFGain, PGain, Filter, KNotch}) {
            b->setMax(0);
            b->setMin(255);
            b->setValue(0);
        }
        VScroll2->setMax(0);
        VScroll2->setMin(255);
    }
    if (RigDef.US7.contains(QLatin1String("AI1;")))
        Command15->setColorButtonUp(rigpanel::ole(ButtonOnColor));
    enableButtons(*this);
    enableSliders(*this, {5, 11, 12, 13, 14, 15, 6, 7, 8, 9, 10, 2, 3, 4});

    // Read-back, one request at a time.
    const auto ask = [this](const char* request, const char* tag) {
        PendingRequestTag = QLatin1String(tag);
        try {
            SendData(QLatin1String(request));
        } catch (const std::exception&) {
        }
    };
    struct Row
    {
        int template_;
        const char* request;
        const char* tag;
    };
    if (family == QLatin1String("YAESU") || family == QLatin1String("KENWOOD") || icFamily) {
        const Row levels[] = {{5, "XGETMISC", "SL6"}, {9, "XGETFILTER", "SL4"}, {8, "XGETPOWER", "SL3"},
                              {7, "XGETRF", "SL2"}, {6, "XGETAF", "SL1"}};
        for (const Row& r : levels) {
            const bool asked = present(RigDef.GSLIDER[static_cast<size_t>(r.template_)]);
            if (asked)
                ask(r.request, r.tag);
            // The audio gain's wait is made even without its request.
            if (asked || r.template_ == 6)
                waitForReply(0.6, true);
        }
    }
    const Row always[] = {{2, "XGETALPHA", "SL11a"}, {3, "XGETBRAVO", "SL3a"}, {4, "XGETCHAR", "SL1a"}};
    for (const Row& r : always) {
        if (present(RigDef.GSLIDER[static_cast<size_t>(r.template_)]))
            ask(r.request, r.tag);
        waitForReply(0.6, true);
        if (r.template_ == 2)
            waitForReply(0.1, false);
    }
    const Row others[] = {{10, "XGETNOTCH", "SL5"},         {11, "XGSLIDER12", "XGSLIDER12"},
                          {12, "XGSLIDER13", "XGSLIDER13"}, {13, "XGSLIDER14", "XSLIDER14"},
                          {14, "XGSLIDER15", "XSLIDER15"},  {15, "XGSLIDER16", "XSLIDER16"}};
    for (const Row& r : others)
        if (present(RigDef.GSLIDER[static_cast<size_t>(r.template_)])) {
            ask(r.request, r.tag);
            waitForReply(0.6, true);
        }
    SliderHold = false;
    SlidersFromRig = false;
    SlidersInitialising = false;
}
