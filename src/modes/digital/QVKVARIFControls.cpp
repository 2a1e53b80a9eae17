// The digital-mode window's modem settings: the mode and speed of each
// channel, automatic frequency control, the band-pass filter and the net
// switch. Each hands its value to the modem when the operator uses it. The
// read-outs follow what the modem reports.
#include "core/startup/StationSettings.h"
#include "modes/ModeWindows.h"
#include "modes/digital/Reported.h"
#include "modes/ModesState.h"
#include "speech/TTSSetup.h"
#include "ui/Pause.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "rig/cat/RigState.h"
#include "rig/window/RIGform.h"
#include "ui/Dialogs.h"

#include <exception>

using digitalui::reported;

void QVKVARIF::CBMode_Click(int channel)
{
    ui::ComboBox* list = CBMode[static_cast<size_t>(channel)];
    // A list emptied or refilled has no choice: nothing to hand on.
    if (list->ListIndex() < 0)
        return;
    reported([&] {
        MMVARI.SetProperty(ModemControl::kChannelMode, channel, list->Text());
        // A serving station follows the main channel's mode.
        if (isVisible() && ClientMode && !RemoteServerMode)
            if (RIGform* rig = ui::ifLoaded<RIGform>())
                rig->EchoBack1(QStringLiteral("CBMode"), CBMode[0]->Text());
    });
}

void QVKVARIF::CBSpeed_Click(int channel)
{
    reported([&] { MMVARI.SetProperty(ModemControl::kChannelSpeed, channel, conv::Val(CBSpeed[static_cast<size_t>(channel)]->Text())); });
}

void QVKVARIF::BtnAFC_Click(int channel)
{
    reported([&] { MMVARI.SetProperty(ModemControl::kAfc, channel, BtnAFC[static_cast<size_t>(channel)]->isChecked()); });
}

void QVKVARIF::BtnBPF_Click(int filter)
{
    reported([&] {
        MMVARI.SetProperty(ModemControl::kFilter, filter);
        ShowViewBPF();
    });
}

void QVKVARIF::BtnNET_Click()
{
    reported([&] { MMVARI.SetProperty(ModemControl::kNet, BtnNET->isChecked()); });
}

void QVKVARIF::ShowViewBPF()
{
    for (int i = 0; i < 4; ++i)
        BtnFFT[static_cast<size_t>(i)]->setChecked(i == GetViewIndex());
    const QVariant filter = MMVARI.Property(ModemControl::kFilter);
    const int inUse = filter.isValid() ? filter.toInt() : -1;
    for (int i = 0; i < 4; ++i)
        BtnBPF[static_cast<size_t>(i)]->setChecked(i == inUse);
}

// ---- read-outs ----

namespace {

// Whole numbers plainly, fractions in their shortest form.
QString decimalText(double v) { return QString::number(v, 'g', 15); }

} // namespace

void QVKVARIF::MMVARI_StatusTick()
{
    reported([&] {
        for (int channel = 0; channel < 2; ++channel) {
            const double sn = MMVARI.Property(ModemControl::kSignalToNoise, channel).toDouble();
            LSN[static_cast<size_t>(channel)]->setCaption(QStringLiteral("S/N=") + QString::number(conv::CInt(sn)) +
                                                          QStringLiteral("dB"));
        }
    });
}

void QVKVARIF::MMVARI_RxCarrierChanged(int16_t channel, int16_t hz)
{
    reported([&] {
        if (channel == 0)
            CbRX->setText(QString::number(hz));
        else
            LFQ->setCaption(QString::number(hz) + QStringLiteral("Hz"));
    });
}

void QVKVARIF::MMVARI_TxCarrierChanged(int16_t hz)
{
    reported([&] { CbTX->setText(QString::number(hz)); });
}

void QVKVARIF::MMVARI_SpeedChanged(int16_t channel, double baud)
{
    if (channel < 0 || channel > 1)
        return;
    reported([&] { CBSpeed[static_cast<size_t>(channel)]->setText(decimalText(baud)); });
}

void QVKVARIF::MMVARI_ModeChanged(int16_t channel, int16_t position)
{
    if (channel < 0 || channel > 1)
        return;
    reported([&] {
        ui::ComboBox* list = CBMode[static_cast<size_t>(channel)];
        if (position < 0 || position >= list->ListCount())
            throw platform::RuntimeError(platform::err::InvalidProcedureCall, QStringLiteral("Invalid property value"));
        list->setListIndex(position);
        LLang->setCaption(MMVARI.Property(ModemControl::kLanguage, channel).toString());
    });
}

void QVKVARIF::MMVARI_NetState(int16_t state)
{
    BtnNET->setChecked(state != 0);
}

void QVKVARIF::MMVARI_Timing(int16_t channel, int32_t value, int16_t kind)
{
    if (channel < 0 || channel > 1)
        return;
    LTiming[static_cast<size_t>(channel)]->setCaption(kind != 0 ? decimalText(value * 0.01) + QStringLiteral("ms")
                                                                : QString::number(value) + QStringLiteral("ppm"));
}

// ---- signal search ----

namespace {

struct SearchWay
{
    int jumpWhile;  // the first jump is made while the carrier is beyond this
    int limit;      // the steps go on while the carrier has not reached it
    int step;
    const char* limitSentence;
};

} // namespace

static void searchSignal(QVKVARIF& w, const SearchWay& way)
{
    auto carrier = [&w] { return conv::Val(w.CbRX->Text()); };
    auto beyond = [&way](double hz, int mark) { return way.step < 0 ? hz > mark : hz < mark; };
    auto tune = [&w](double hz) {
        w.CbRX->setText(QString::number(hz, 'g', 15));
        w.MMVARI.SetProperty(ModemControl::kRxCarrier, 0, static_cast<int>(conv::CInt(conv::Val(w.CbRX->Text()))));
    };
    auto say = [&w](const QString& sentence) {
        if (w.TalkBTN->isChecked())
            ui::form<TTSSetup>()->SPKBX->setText(sentence);
    };
    ui::DoEvents();
    SearchStop = false;
    if (beyond(carrier(), way.jumpWhile))
        tune(carrier() + 20 * way.step);
    while (true) {
        if (!beyond(carrier(), way.limit)) {
            say(QString::fromLatin1(way.limitSentence));
            break;
        }
        if (SearchStop)
            break;
        ui::PauseWithEvents(0.004);
        ui::DoEvents();
        tune(carrier() + way.step);
        if (conv::CInt(w.MMVARI.Property(ModemControl::kSignalToNoise, 0).toDouble()) > 15) {
            say(QStringLiteral("Signal found at ") + w.CbRX->Text());
            break;
        }
    }
    SearchStop = false;
}

void QVKVARIF::MoveLft()
{
    reported([&] { searchSignal(*this, {270, 250, -1, "Cursor at bottom Limit"}); });
}

void QVKVARIF::MoveRgt()
{
    reported([&] { searchSignal(*this, {2750, 2750, 1, "Cursor at Top Limit"}); });
}
