// The entry screen's RUN and search-and-pounce switches, the start and end
// of an entry, the CQ loop switch and the own-call message, the clearing of
// an entry, the wipe, the sprint box and the spot button.
#include "contest/definitions/ContestState.h"
#include "log/LogGridEditing.h"
#include "contest/lookup/LookupState.h"
#include "contest/scoring/ScoringState.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/PLWaitx.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryRules.h"
#include "entry/EntryState.h"
#include "entry/InpScreen.h"
#include "entry/Sequencer.h"
#include "platform/Convert.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "sending/SendingState.h"
#include "sending/VoiceKey.h"
#include "speech/SpeechState.h"
#include "station/AccessoryWindows.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"
#include "speech/TTSSetup.h"

#include <QRandomGenerator>
#include <QTableView>
#include <cmath>

namespace {

Kestrion* mainWindow() { return ui::ifLoaded<Kestrion>(); }
bool ticked(const ui::CheckBox* box) { return box->Value() == 1; }
bool shown(const QWidget* w) { return w->isVisibleTo(w->parentWidget() ? w->window() : w); }

// A message spoken first while speech support is on, then shown.
void tell(const QString& text)
{
    SpeechEcho(text);
    ui::msgBox(text);
}

double draw()
{
    return Kestrion::Rnd ? Kestrion::Rnd() : QRandomGenerator::global()->generateDouble();
}

// The two-radio switches: the keying line of the parallel port.
void setRadioLine(Kestrion& k, int action)
{
    if (ticked(k.CWKEY) || !So2rMode)
        return;
    DirectPF* port = ui::form<DirectPF>();
    (LptPort == 1 ? port->Option1 : port->Option2)->setChecked(true);
    port->SetClearPort(LptRunBit, action);
}

// The two-radio switches: the rig port slot named "COM1" to "COM8".
void selectRadio(const QString& com)
{
    if (!So2rMode || !Module::IsFormVisible<RIGform>())
        return;
    for (int n = 1; n <= 8; ++n)
        if (com == QStringLiteral("COM%1").arg(n))
            ui::form<RIGform>()->xRig_Click(n);
}

// The message of a rescan that did not run to its end, told once.
void rescanNotice()
{
    if (RescanDone)
        return;
    RescanDone = kTrue;
    tell(QStringLiteral("Recalc interrupted. You can continue but points will not be accurate until you run 'Recalc "
                        "Mult and Score' under the Tools menu"));
}

const QString NoContest = QStringLiteral(
    "You have not selected a contest. Click on the contest tab and select a contest before you start.");

} // namespace

// ---- RUN and S&P ---------------------------------------------------------------

void InpScreen::RunMode()
{
    Kestrion* k = mainWindow();
    if (k == nullptr)
        return;
    try {
        if (ticked(k->Practice)) {
            int key = 113;
            formkeydown(key, 0);
            ECall->setFocus();
            return;
        }
        k->Operator->setText(k->Text1->text());
        k->GetIt(QString());
        k->Operator->setText(k->Text1->text());
        k->ChangeCF2(Kestrion::BackColor(k->Text1));
        k->SSTab1->setCurrentIndex(2);
        ECall->setFocus();
        rescanNotice();
        KeyerOutputMode = ticked(k->SpeakerYN) ? 1 : 0;
        if (ticked(k->Practice) && ticked(k->PileCB))
            PracticeState.PileUpOn = kTrue;
        if (!ticked(k->Practice) && !So2rMode)
            StopSend = kTrue;
        if (!So2rMode)
            CQLoopOn = kFalse;
        if (Module::IsFormVisible<VoiceKey>())
            ui::form<VoiceKey>()->MMControl1_Command(QStringLiteral("stop"));
        RunOn = kTrue;
        SandPOn = kFalse;
        if (k->ContestCombo->Text().isEmpty()) {
            tell(NoContest);
            return;
        }
        EntryDot1->hide();
        FollowMessageSet();
        SpeechOn = SpeechSetting;
        setRadioLine(*k, 1);
        selectRadio(RunComPort);
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

void InpScreen::SearchandP()
{
    Kestrion* k = mainWindow();
    if (k == nullptr)
        return;
    // Every step is tried, whatever became of the one before.
    auto step = [](auto&& f) {
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    step([&] {
        if (!So2rMode)
            CQLoopOn = kFalse;
    });
    step([&] {
        k->Operator->setText(k->Text6->text());
        k->GetIt(QString());
        k->Operator->setText(k->Text6->text());
    });
    step([&] { k->ChangeCF2(Kestrion::BackColor(k->Text6)); });
    step([&] {
        k->SSTab1->setCurrentIndex(2);
        if (Module::IsFormVisible(this))
            ECall->setFocus();
    });
    if (ticked(k->QRN) || ticked(k->Practice)) {
        ui::msgBox(QStringLiteral("You should not use S and P in the practice mode"));
        k->Practice->setValue(0);
        return;
    }
    step([&] { rescanNotice(); });
    KeyerOutputMode = ticked(k->SpeakerYN) ? 1 : 0;
    if (ticked(k->Practice) && ticked(k->PileCB))
        PracticeState.PileUpOn = kTrue;
    if (!ticked(k->Practice) && !So2rMode)
        StopSend = kTrue;
    if (!So2rMode)
        CQLoopOn = kFalse;
    step([&] {
        if (Module::IsFormVisible<VoiceKey>())
            ui::form<VoiceKey>()->MMControl1_Command(QStringLiteral("stop"));
    });
    RunOn = kFalse;
    SandPOn = kTrue;
    if (k->ContestCombo->Text().isEmpty()) {
        tell(NoContest);
        return;
    }
    EntryDot1->show();
    if (So2vMode)
        step([&] { ui::form<RIGform>()->VFOB_Click(); });
    EntryDot->hide();
    FollowMessageSet();
    if (EntryInputSeen)
        SpeechOn = kFalse;
    TalkOnOff->setColorButtonUp(entry::SwitchOff);
    step([&] { StartENT(MessageText); });
    step([&] { setRadioLine(*k, 2); });
    step([&] { selectRadio(SandPComPort); });
}

void InpScreen::ReturnToTheEntry()
{
    if (!Module::IsFormVisible(this))
        return;
    QWidget* back = focusWidget();
    activateWindow();
    if (back && back != this && back->isVisible() && back->isEnabled())
        back->setFocus();
    else
        setFocus();
}

void InpScreen::StartE_Click()
{
    if (!shown(EntryDot))
        ColorBack();
    if (Module::IsFormVisible(this))
        setFocus();
    EntryDot->show();
    EntryDot1->hide();
    F2b->setBackColor(entry::EmptyRed);
    F9b->setBackColor(entry::NextGreen);
    DigitalSendingOn = kFalse;
    RunMode();
    ECall->setFocus();
    if (SpeechSetting)
        ui::form<TTSSetup>()->Say(QStringLiteral("Run"));
}

void InpScreen::SANDP_Click()
{
    SearchandP();
    if (Module::IsFormVisible(this))
        ECall->setFocus();
    if (!shown(EntryDot1))
        ColorBack();
    if (SpeechSetting)
        ui::form<TTSSetup>()->Say(QStringLiteral("Search and pounce"));
}

void InpScreen::StartE_MouseDown(int button, int shift)
{
    (void)button;
    (void)shift;
    EntryInputSeen = kTrue;
}

void InpScreen::SANDP_MouseDown(int button, int shift)
{
    (void)button;
    (void)shift;
    EntryInputSeen = kTrue;
}

void InpScreen::StartE_MouseMove()
{
    if (DisplayPrompts)
        StartE->setToolTip(QStringLiteral(
            "Put QVK into RUN mode. F2 will call CQ. Left and Right Cursor keys switch between RUN and SandP"));
    LargeCaption(QStringLiteral("RUN Button"));
}

void InpScreen::SANDP_MouseMove()
{
    if (DisplayPrompts)
        SANDP->setToolTip(QStringLiteral("Put QVK into search and pounce mode. Left and Right cursor keys will switch "
                                         "between RUN and SandP."));
    LargeCaption(QStringLiteral("S and P "));
}

// ---- Entry start and end -------------------------------------------------------------

void InpScreen::StartENT(QString& text)
{
    Kestrion* k = mainWindow();
    if (k == nullptr)
        return;
    PracticeStateRecord& ps = PracticeState;
    for (PracticeCaller* c : {&ps.MainCaller, &ps.SecondCaller, &ps.ThirdCaller}) {
        c->Call.clear();
        c->State.clear();
    }
    if (!ECall->text().isEmpty() || QsoCols[0].isEmpty()) {
        InitC(text);
    } else {
        EntryActive = kTrue;
        if (RunOn) {
            if (So2vMode)
                ui::form<RIGform>()->VFOA_Click();
        } else {
            EntryDot1->show();
            if (So2vMode)
                ui::form<RIGform>()->VFOB_Click();
        }
        SpeechOn = kFalse;
        TalkOnOff->setColorButtonUp(entry::SwitchOff);
    }
    // Speech is paused for the opening CQ only: a blind operator needs it
    // back for the contact.
    struct SpeechBack
    {
        InpScreen& e;
        ~SpeechBack()
        {
            SpeechOn = SpeechSetting;
            e.TalkOnOff->setColorButtonUp(SpeechOn ? static_cast<ColorMath::OleColor>(ButtonOnColor)
                                                   : entry::SwitchOff);
        }
    } speechBack{*this};
    if (k->SSTab1->currentIndex() != 2 || shown(LoopDot))
        return;
    const QString cq = FKeyMessage(2);
    if (RunOn) {
        const bool voice = ticked(k->VoiceKeyer);
        const bool synth = ticked(k->VSynth);
        if (ticked(k->CWKEY)) {
            SendingRunMessage = kTrue;
            if (text != QLatin1String("NO"))
                k->SendFkey(cq);
            SendingRunMessage = kFalse;
        }
        if (voice && !synth)
            k->SendVoice(QStringLiteral(" "), cq);
        if (synth && !voice) {
            QString m = cq;
            k->SendSynth(m);
        }
        if (synth && voice)
            k->SendBoth(cq);
        if (ticked(k->RttyKeyer)) {
            k->SendRTTYFun(cq);
            ReturnToTheEntry();
        }
    }
    if (ticked(k->Practice)) {
        const int r = static_cast<int>(std::floor(draw() * 4 + 1));
        if (r > 1 && ticked(k->Practice) && ticked(k->QRN))
            MakeSound();
        k->PracticeMode(QString());
    }
}

void InpScreen::InitC(QString& text)
{
    (void)text;
    EntryActive = kTrue;
    if (!RunOn)
        return;
    if (shown(LoopDot)) {
        CQLoopCount = 111;
        CQLoopOn = kTrue;
    }
    EntryDot->show();
    if (So2vMode)
        ui::form<RIGform>()->VFOA_Click();
    SpeechOn = kFalse;
    TalkOnOff->setColorButtonUp(entry::SwitchOff);
}

void InpScreen::EntryBut(QString& text)
{
    (void)text;
    if (!EntryActive) {
        if (!RescanDone)
            tell(QStringLiteral("Recalc was interrupted. You can continue but points will not be accurate until you "
                                "Reload/Calc"));
        EntryActive = kTrue;
        if (RunOn) {
            if (So2vMode)
                ui::form<RIGform>()->VFOA_Click();
            EntryDot->show();
        } else {
            EntryDot1->show();
            if (So2vMode)
                ui::form<RIGform>()->VFOB_Click();
        }
        SpeechOn = kFalse;
        TalkOnOff->setColorButtonUp(entry::SwitchOff);
        return;
    }
    EntryActive = kFalse;
    StartE->setText(QStringLiteral("&Run"));
    SANDP->setText(QStringLiteral("S and &P"));
    if (Kestrion* k = mainWindow())
        k->XMTing->setValue(0);
    PowerBonusGiven = kFalse;
    EntryDot->hide();
    EntryDot1->hide();
    SpeechOn = SpeechSetting;
}

// ---- CQ loop and own call --------------------------------------------------------------

void InpScreen::LoopRun()
{
    try {
        SendBox->clear();
        if (shown(LoopDot)) {
            CQLoopOn = kFalse;
            LoopDot->hide();
        } else {
            LoopDot->show();
        }
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

void InpScreen::LoopOn_Click() { LoopRun(); }

void InpScreen::LoopOn_MouseMove()
{
    if (DisplayPrompts)
        LoopOn->setToolTip(QStringLiteral(
            "Loop and then send CQ after seconds defined in next text box. Hit any key to stop loop"));
    LargeCaption(QStringLiteral("Loop ") + LoopValue->text());
}

void InpScreen::LoopValue_MouseDown(int button, int shift)
{
    (void)shift;
    if (button != 2 || !SpeechOn)
        return;
    LoopValue->setEnabled(false);
    SpeechEcho(QStringLiteral("LOOP VALUE = ") + LoopValue->text());
    const double end = ui::secondsSinceMidnight() + 1;
    for (double t = ui::secondsSinceMidnight(); t < end && t >= end - 1; t = ui::secondsSinceMidnight())
        ui::DoEvents();
    LoopValue->setEnabled(true);
    LoopValue->setFocus();
}

void InpScreen::LoopValue_MouseMove()
{
    if (DisplayPrompts)
        LoopValue->setToolTip(QStringLiteral("Enter the seconds between Start of CQ's. For WINKEY enter seconds "
                                             "between end. Be sure to 'File/Save Setup' after changing"));
    LargeCaption(QStringLiteral("Loop ") + LoopValue->text());
}

void InpScreen::SendF10()
{
    Kestrion* k = mainWindow();
    if (k == nullptr)
        return;
    try {
        QString call;
        const QModelIndex row = k->TDBgrids1->currentIndex();
        if (row.isValid() && k->TDBgrids1->model())
            call = gridedit::cellText(*k->TDBgrids1->model(), row.row(), gridedit::kCall);
        if (ticked(k->RttyKeyer)) {
            k->SendRTTYFun(call + QStringLiteral(" DE <MYCALL>"));
            if (Module::IsFormVisible(this))
                ReturnToTheEntry();
            else
                k->TDBgrids1->setFocus();
            return;
        }
        const bool voice = ticked(k->VoiceKeyer);
        const bool synth = ticked(k->VSynth);
        if (ticked(k->CWKEY))
            k->SendFkey(call + QStringLiteral(" DE <MYCALL>"));
        if (voice && !synth)
            k->SendVoice(QStringLiteral(" "), QStringLiteral("MYCALL.WAV"));
        if (voice && synth)
            k->SendBoth(QStringLiteral("<S>") + call + QStringLiteral(" THIS IS <MYCALL></S>"));
        if (synth && !voice) {
            QString m = call + QStringLiteral(" THIS IS <MYCALL>");
            k->SendSynth(m);
        }
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

// ---- Clearing, wipe, sprint and spot ------------------------------------------------------

void InpScreen::ClearIt(QString& text)
{
    (void)text;
    KeptKeys.clear();
    CountedOnBand = false;
    Kestrion* k = mainWindow();
    auto step = [](auto&& f) {
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    if (k) {
        step([&] {
            const double points = conv::Val(k->PPower->text());
            if (points > 0 && PowerBonus > 0) {
                k->PPower->setText(conv::Str(points - PowerBonus));
                PowerBonus = 0;
            }
        });
    }
    for (size_t c = 4; c <= 19; ++c)
        QsoCols[c].clear();
    if (k && ALLPrefixCB && NewPrefixSeen) {
        step([&] {
            k->TotalMult->setText(conv::Str(conv::Val(k->TotalMult->text()) - 1));
            PrefixOnly = kTrue;
            k->GetPref1(ECall->text());
            // Only the entry's own token goes: the same letters inside
            // another prefix's token stay as they are.
            if (!WpxPrefix.isEmpty())
                WorkedPrefixes.remove(QLatin1Char('@') + MultKey + WpxPrefix + QLatin1Char('^'));
        });
    }
    if (k) {
        step([&] {
            ui::ComboBox* last = k->LastCont;
            if (last->count() > 0 && !last->itemText(0).contains(QLatin1Char('*'))) {
                last->setItemText(0, QLatin1Char('*') + last->itemText(0));
                last->setCurrentIndex(0);
            }
        });
    }
    for (QLineEdit* f : {ECall, HisRST, myRST, Col7, Col10, Col11, Col12})
        f->clear();
    ECall->setFocus();
    // The next call goes into the empty call field, which takes the cursor
    // afresh (a new entry starts there); the window alone would take the
    // keys and lose them.
    if (Module::IsFormVisible(this)) {
        setFocus();
        ECall->setFocus();
    } else if (k) {
        k->TDBgrids1->setFocus();
    }
}

void InpScreen::ABBB()
{
    try {
        HisRST->setFocus();
        SpeechEcho(QStringLiteral("Wipe done. Ready for re-entry"));
        if (!ECall->text().isEmpty() && !Col7->text().isEmpty())
            WhatBand(QStringLiteral("BACK"), QString());
        QString none;
        ClearIt(none);
    } catch (const std::exception& e) {
        ui::msgBox(QString::fromUtf8(e.what()));
    }
}

void InpScreen::SprintCB_Click() { SprintMode = SprintCB->Value() == 1 ? kTrue : kFalse; }

void InpScreen::SPOT1_Click()
{
    if (Kestrion* k = mainWindow())
        k->SendSpot();
}

void InpScreen::SPOT1_MouseMove()
{
    if (DisplayPrompts)
        SPOT1->setToolTip(QStringLiteral(
            "Send the contact in the last line of the log to the telnet session (packet cluster) as a DX spot"));
    LargeCaption(QStringLiteral("Spot"));
}
