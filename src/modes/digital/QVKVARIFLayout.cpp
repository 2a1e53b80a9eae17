// The digital-mode window's frame: its controls at their places and how they
// follow the window's size, the second receive panel ("Dual"), the large
// display, the received text's font, staying on top, help, the set-up menus
// and what the window does each time it becomes the active one.
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "dialogs/DialogsState.h"
#include "dialogs/MMVariSet.h"
#include "dialogs/SoundDevices.h"
#include "lookup/LookupControls.h"
#include "modes/LDigitalDisplay.h"
#include "modes/ModeWindows.h"
#include "modes/ModesState.h"
#include "modes/digital/Reported.h"
#include "modes/digital/WindowLayout.h"
#include "ui/Pause.h"
#include "rig/window/RIGform.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"

#include <QResizeEvent>

using digitalui::linkedClient;
using digitalui::reported;

namespace {

struct Place
{
    int left, top, width, height;
};

int twipsAsPlaced(int twips) { return ui::toTwips(ui::toPixels(twips)); }

// The window's inside for an outer height, in whole pixels, not below it.
int insideHeight(int H) { return (H - digitallayout::kFrameHeight + ui::TwipsPerPixel - 1) / ui::TwipsPerPixel * ui::TwipsPerPixel; }

} // namespace

void QVKVARIF::PlaceControls()
{
    const int below = MenuBar->sizeHint().height();
    auto at = [below](QWidget* w, const Place& p) {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        w->setGeometry(ui::toPixels(p.left), below + ui::toPixels(p.top), ui::toPixels(p.width), ui::toPixels(p.height));
    };
    at(BtnTX, {0, 60, 1035, 315});
    at(BtnTXOFF, {0, 420, 1035, 315});
    at(BtnCW, {0, 780, 615, 315});
    at(ZoomBTN, {600, 780, 435, 315});
    at(CBMode[0], {0, 1140, 1035, 345});
    at(TalkBTN, {0, 1560, 555, 315});
    for (int i = 0; i < 4; ++i)
        at(BtnBPF[static_cast<size_t>(i)], {1080, 60 + 360 * i, 555, 315});
    at(CbRX, {1650, 60, 1035, 345});
    at(CbTX, {1650, 420, 1035, 345});
    at(CBSpeed[0], {1650, 780, 1035, 345});
    at(LLang, {1680, 1140, 1035, 195});
    at(LSN[0], {1680, 1320, 735, 195});
    at(LTiming[0], {2460, 1320, 735, 195});
    at(Command6, {2400, 1115, 255, 225});
    at(BtnAFC[0], {2700, 60, 495, 315});
    at(BtnNET, {2700, 420, 495, 315});
    at(Dual, {2700, 780, 495, 315});
    at(Command4, {2700, 1110, 255, 225});
    at(Command5, {2975, 1110, 255, 225});
    for (int i = 0; i < 4; ++i)
        at(BtnFFT[static_cast<size_t>(i)], {i == 1 ? 3240 : 3270, 60 + 270 * i, 435, 255});
    at(HSW, {3270, 1320, 435, 195});
    at(XMMVLvl[0], {3750, 60, 195, 1815});
    at(XMMVView, {3945, 60, 5805, 1815});
    at(Command2, {600, 1560, 615, 315});
    at(Command1, {1200, 1560, 675, 315});
    at(Front, {3260, 1560, 495, 225});
    static constexpr int kKeyLeft[12] = {30, 525, 1005, 1485, 3195, 3675, 4200, 4695, 5190, 5670, 6150, 6645};
    for (size_t i = 0; i < Command7.size(); ++i)
        at(Command7[i], {kKeyLeft[i], 1890, 495, 225});
    at(Command8, {7155, 1875, 600, 240});
    at(RxWindow[0], {0, 2130, 9735, 870});
    at(CBMode[1], {0, 3000, 1035, 345});
    at(CBSpeed[1], {1080, 3000, 1035, 345});
    at(BtnAFC[1], {2160, 3000, 495, 315});
    at(LFQ, {2760, 3120, 735, 195});
    at(LSN[1], {3480, 3120, 735, 195});
    at(LTiming[1], {4200, 3120, 735, 195});
    at(XMMVLvl[1], {4200, 3000, 1185, 315});
    at(XMMVView1, {5400, 3000, 3255, 315});
    at(RxWindow[1], {0, 3360, 9735, 855});
    at(TxWindow, {0, 4320, 9765, 465});
    // The call list grows downwards over the keys as calls come in.
    at(List1, {1980, 1575, 1215, 255});
    List1->raise();
}

void QVKVARIF::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    MenuBar->setGeometry(0, 0, width(), MenuBar->sizeHint().height());
    Form_Resize();
}

void QVKVARIF::Form_Resize()
{
    if (isMinimized() || isMaximized() || resizing_)
        return;
    reported([&] {
        using namespace digitallayout;
        const int below = MenuBar->sizeHint().height();
        Now now;
        now.H = Height() + kFrameHeight;
        now.W = Width() + kFrameWidth;
        now.dual = !CBMode[1]->isHidden();
        now.rx0Height = ui::toTwips(RxWindow[0]->height());
        now.rx1Height = ui::toTwips(RxWindow[1]->height());
        const Placed p = digitallayout::resize(now, twipsAsPlaced);
        if (p.H != now.H) {
            resizing_ = true;
            setHeight(insideHeight(p.H));
            resizing_ = false;
        }
        auto top = [below](QWidget* w, int twips) { w->move(w->x(), below + ui::toPixels(twips)); };
        auto width = [](QWidget* w, int twips) { w->resize(ui::toPixels(twips), w->height()); };
        auto height = [](QWidget* w, int twips) { w->resize(w->width(), ui::toPixels(twips)); };
        top(TxWindow, p.txTop);
        width(RxWindow[0], p.rxWidth);
        width(TxWindow, p.rxWidth);
        if (p.viewWidth)
            width(XMMVView, *p.viewWidth);
        if (p.rx0Height)
            height(RxWindow[0], *p.rx0Height);
        if (p.rx1Height)
            height(RxWindow[1], *p.rx1Height);
        if (p.rowTop)
            for (QWidget* w : std::initializer_list<QWidget*>{CBMode[1], CBSpeed[1], BtnAFC[1], LFQ, LSN[1], LTiming[1],
                                                              XMMVLvl[1], XMMVView1})
                top(w, *p.rowTop);
        if (p.rx1Top) {
            top(RxWindow[1], *p.rx1Top);
            width(RxWindow[1], ui::toTwips(RxWindow[0]->width()));
        }
    });
}

void QVKVARIF::DullIt(const QVariant& mode)
{
    reported([&] {
        const bool show = mode.toInt() == 1;
        for (QWidget* w : std::initializer_list<QWidget*>{CBMode[1], CBSpeed[1], BtnAFC[1], LFQ, LSN[1], XMMVLvl[1],
                                                          XMMVView1, RxWindow[1]}) {
            w->setVisible(show);
            w->raise(); // the row overlaps the first receive window's foot
        }
        // The rule runs with the panel's new state even when the height
        // stays as it was.
        resizing_ = true;
        setHeight(insideHeight(show ? digitallayout::kDualHeight : digitallayout::kSingleHeight));
        resizing_ = false;
        Form_Resize();
    });
}

void QVKVARIF::Dual_Click()
{
    reported([&] {
        if (DualLatch) {
            DualLatch = false;
            Dual->setChecked(false);
            DullIt(2);
        } else {
            Dual->setChecked(true);
            DualLatch = true;
            DullIt(1);
        }
    });
}

void QVKVARIF::ZoomBTN_Click()
{
    reported([&] {
        LDigitalDisplay* large = ui::ifLoaded<LDigitalDisplay>();
        if (large && large->isVisible()) {
            ZoomBTN->setChecked(false);
            ui::unload(large);
        } else {
            ZoomBTN->setChecked(true);
            ui::form<LDigitalDisplay>()->Show();
        }
    });
}

void QVKVARIF::Front_Click()
{
    // Clearing the box leaves the window on top until it closes.
    reported([&] {
        if (Front->Value() == 1)
            Module1::SetTopMost(this, -1);
    });
}

void QVKVARIF::Command8_Click()
{
    reported([&] {
        lookupui::waitForSettingsRewrite();
        ui::DoEvents();
        if (SpeechOn)
            ui::form<TTSSetup>()->SPKBX->setText(QStringLiteral("Display Fonts"));
        QFont f = RxWindow[0]->font();
        const ui::FontChoice chosen = ui::fontDialog({f.family(), f.pointSizeF(), f.bold()});
        f.setFamily(chosen.name);
        if (chosen.size > 0)
            f.setPointSizeF(chosen.size);
        RxWindow[0]->setFont(f);
    });
}

void QVKVARIF::HH_Click()
{
    static const char* const lines[] = {
        "TX - Toggle xmit on/off ",
        "TXOFF - toggle xmit off ",
        "F2 - Same as F2 on contest log screen ",
        "Z - Zoom large window ",
        "Talk - When on QVK will speak the RTTY text as it comes in ",
        "BPF 1 2 3 4 - Filters ",
        "Third Dropdown - Speed of transmission ",
        "Clear - Clear the adjacent list ",
        "List - The list next to the clear button will populate everytime it sees a call ",
        "       that is in the master data base or the QRZ data base (If loaded). ",
        "       You can download the master data base and QRZ data base from",
        "       the website. Once the list is populated you can click on any entry to call ",
        "       the contact.",
        "AFC - Automatic frequency adjust ",
        "Dual - Display dual receive screens ",
        "FFT - Display signal in FFT format ",
        "W.F. - Display signal as a water fall ",
        "F - Toggle always on top",
        "NOTE: Besides the list, you can call a contact by left clicking on the callsign in the text window. If the "
        "input screen call sign is populated the exchange that you click on will populate the input screen at the "
        "cursor postion.",
        "If you are using a virtual audio cable it is usually sound source #1 for non SDR.",
    };
    QString text;
    for (const char* line : lines)
        text += QString::fromLatin1(line) + u'\n';
    text += u'\n';
    reported([&] { ui::msgBox(text); });
}

void QVKVARIF::SU_Click()
{
    reported([&] { ui::form<MMVariSet>()->Show(); });
}

void QVKVARIF::SSetup_Click()
{
    reported([&] {
        ui::unload<SoundDevices>();
        SoundDevicesMode = 1;
        SoundDevices* devices = ui::form<SoundDevices>();
        devices->Show();
        devices->setWidth(7770);
    });
}

void QVKVARIF::Form_Activate()
{
    reported([&] {
        if (!activated_) {
            activated_ = true;
            if (isVisible()) {
                VariWindowShown = kTrue;
            } else {
                VariWindowShown = kFalse;
                ui::unload(this);
                return;
            }
        }
        if (!ClientMode)
            RTX->menuAction()->setVisible(false);
        if (isVisible() && linkedClient())
            if (RIGform* rig = ui::ifLoaded<RIGform>())
                rig->EchoBack1(QStringLiteral("CBMode"), CBMode[0]->Text());
    });
}
