// The entry screen's Enter sequencer bound to the real windows, the
// clearing of an entry, the wipe, the sprint box and the spot button.
#include "contest/definitions/ContestState.h"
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
#include "log/LogDate.h"
#include "maps/MapState.h"
#include "maps/MapWindows.h"
#include "platform/Convert.h"
#include "rig/window/LDisplay.h"
#include "rig/window/RIGform.h"
#include "rig/cat/RigState.h"
#include "sending/RouteBoxes.h"
#include "sending/SendingState.h"
#include "speech/SpeechState.h"
#include "speech/TTSSetup.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"
#include "ui/Accessibility.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

namespace {

double monotonicNow()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

bool ticked(const ui::CheckBox* box) { return box->Value() == 1; }

// The entry screen and the main window as the sequencer sees them. A step
// that fails is skipped and the next one runs, so every effect here guards
// against a window that is not there.
class WindowSeqHost : public sequencer::SeqHost
{
public:
    WindowSeqHost(InpScreen& e, Kestrion& k) : e_(e), k_(k) {}

    bool ticked(sequencer::Box box) override
    {
        using sequencer::Box;
        switch (box) {
        case Box::Practice: return ::ticked(k_.Practice);
        case Box::Qrn: return ::ticked(k_.QRN);
        case Box::PileUp: return ::ticked(k_.PileCB);
        case Box::CwKeyer: return ::ticked(k_.CWKEY);
        case Box::VoiceKeyer: return ::ticked(k_.VoiceKeyer);
        case Box::Synth: return ::ticked(k_.VSynth);
        case Box::Rtty: return ::ticked(k_.RttyKeyer);
        }
        return false;
    }

    // The clock itself, never its labels (which change only on the tick).
    QString utcTime() override { return logdate::timeText(ui::clock().utcNow().time()); }
    QString utcDate() override { return logdate::dateText(ui::clock().utcNow().date()); }
    QString rulerCaption() override { return k_.Label58 ? k_.Label58->text() : QString(); }
    void setRulerCaption(const QString& text) override
    {
        if (k_.Label58)
            k_.Label58->setCaption(text);
    }
    QString operatorText() override { return k_.Op->text(); }
    QString setupOperator() override { return k_.Operator->text(); }
    QString contactCount() override { return conv::Str(k_.LastContactNumber()).trimmed(); }
    QString contestName() override { return k_.ContestCombo->Text(); }
    QString digitalMode() override { return k_.DigiMode->text(); }
    void setTransmitLamp(bool on) override { k_.XMTing->setValue(on ? 1 : 0); }
    QString sendBoxText() override { return k_.SendBox->text(); }
    void setSendBoxText(const QString& text) override { k_.SendBox->setText(text); }

    bool runMarkShown() override { return e_.EntryDot->isVisibleTo(&e_); }
    bool searchMarkShown() override { return e_.EntryDot1->isVisibleTo(&e_); }
    void setRunMark(bool shown) override { e_.EntryDot->setVisible(shown); }
    void setSearchMark(bool shown) override { e_.EntryDot1->setVisible(shown); }
    QString text(sequencer::Field f) override { return field(f)->text(); }
    void setText(sequencer::Field f, const QString& text) override { field(f)->setText(text); }
    void focus(sequencer::Field f) override { field(f)->setFocus(); }
    void selectAll(sequencer::Field f) override { field(f)->selectAll(); }
    void focusEntry() override
    {
        if (Module::IsFormVisible(&e_))
            e_.setFocus();
    }
    void returnToEntry() override { e_.ReturnToTheEntry(); }
    QString col7Caption() override { return e_.Col7Caption->text(); }
    void showDupe(const QString& text) override
    {
        e_.Label3->setCaption(text);
        e_.Label3->setStyleSheet(QStringLiteral("color: rgb(255,0,0)"));
        ui::announceWarning(e_.Label3, true);
    }
    void beep() override { QApplication::beep(); }
    bool sprintBoxTicked() override { return ::ticked(e_.SprintCB); }
    void showNotice(const QString& text) override
    {
        e_.Text1->setPlainText(text);
        e_.Text1->show();
    }
    void setSpeechButton(bool on) override
    {
        e_.TalkOnOff->setColorButtonUp(on ? static_cast<ColorMath::OleColor>(ButtonOnColor) : entry::SwitchOff);
    }
    bool localAudio() override { return ::ticked(e_.LocalCW); }
    void speak(const QString& text) override { ui::form<TTSSetup>()->SPKBX->setText(text); }

    bool rigShown() override { return Module::IsFormVisible<RIGform>(); }
    QString rigFrequency() override { return ui::form<RIGform>()->FreqDisp->text(); }
    QString rigMode() override
    {
        RIGform* rig = ui::ifLoaded<RIGform>();
        return rig ? rig->Mode->text() : QString();
    }
    QString rigContactMode() override
    {
        RIGform* rig = ui::ifLoaded<RIGform>();
        return rig ? rig->rigContactMode() : QString();
    }
    // The rig window's VFO buttons have no action of their own.
    void vfoA() override {}
    void vfoB() override {}
    void refreshMaps() override
    {
        if (USAMapOpen)
            ui::form<USAMap>()->SIT(QStringLiteral("1"));
        if (USAMap1Open)
            ui::form<USAMap1>()->SIT(QStringLiteral("1"));
    }

    void setBand() override { e_.SetBand(QString()); }
    void findPre(const QString& stage) override
    {
        QString s = stage;
        e_.FindPre(s);
    }
    void findDupe(QString& call, const QString& band, QString& mode) override { k_.FindDupe(call, band, mode); }
    void countContact() override { e_.WhatBand(QStringLiteral("HH"), QString()); }
    void checkMoreS() override { k_.CheckMoreS(); }
    void calcIt(QString& text) override
    {
        QString none;
        e_.CalcIt(text, none);
    }
    void saveIt() override { e_.SaveAndSay(k_); }

    bool refusedCall() override { return e_.refuseCall() || e_.refuseExchange(); }

    QString insertTag(const QString& message, const QString& call) override { return k_.InsertTag(message, call); }
    void sendBoth(const QString& message) override { k_.SendBoth(message); }
    void sendVoice(const QString& message) override { k_.SendVoice(QString(), message); }
    void sendSynth(QString& message) override { k_.SendSynth(message); }
    void sendRtty(const QString& message) override { k_.SendRTTYFun(message); }
    void keyChar(int code) override
    {
        k_.SendChar1(static_cast<int16_t>(conv::Val(k_.CWspeed->text())), static_cast<int16_t>(code),
                     static_cast<int16_t>(conv::Val(k_.SendTone->text())), KeyerOutputMode, 0, CwCalibration);
    }
    void soundChar(int code) override
    {
        k_.sendwave(static_cast<int16_t>(code), conv::Val(k_.CWspeed1->text()) / 2.5, 1, 0);
    }
    void doEvents() override { ui::DoEvents(); }
    double secondsOfDay() override { return ui::secondsSinceMidnight(); }
    double monotonicSeconds() override { return monotonicNow(); }

    void silence() override { e_.SilenceIt(); }
    void makeSound() override { e_.MakeSound(); }
    void reply() override { k_.Reply(QString()); }
    void practiceMode() override { k_.PracticeMode(QString()); }
    void playAnsweredCaller(double playbackRate, bool pileUp) override
    {
        stopSlot(2);
        if (pileUp) {
            stopSlot(3);
            stopSlot(6);
        }
        if (auto* b = Module1::LoadSoundBuffer(QStringLiteral("CWX.WAV"), 2, static_cast<int>(playbackRate))) {
            b->play(false);
            b->play(true);
            b->setVolume(-10000);
        }
    }
    double random() override { return Kestrion::Rnd ? Kestrion::Rnd() : QRandomGenerator::global()->generateDouble(); }

private:
    QLineEdit* field(sequencer::Field f)
    {
        using sequencer::Field;
        switch (f) {
        case Field::Call: return e_.ECall;
        case Field::HisRst: return e_.HisRST;
        case Field::MyRst: return e_.myRST;
        case Field::Col7: return e_.Col7;
        case Field::Col10: return e_.Col10;
        case Field::Col11: return e_.Col11;
        case Field::Col12: return e_.Col12;
        }
        return e_.ECall;
    }
    static void stopSlot(int slot)
    {
        if (auto* b = Module1::SoundBufferSlot(slot))
            b->stop();
    }

    InpScreen& e_;
    Kestrion& k_;
};

} // namespace

void InpScreen::TDBChange(int step)
{
    Kestrion* k = ui::ifLoaded<Kestrion>();
    if (k == nullptr)
        return;
    WindowSeqHost host(*this, *k);
    auto index = static_cast<int16_t>(step);
    sequencer::TDBChange(index, host);
}
