#pragma once
// A recording key host: the keyer-panel boxes and windows as plain values,
// and every effect the keys have written down as one line, in order.
#include "entry/EntryKeys.h"

#include <QStringList>
#include <functional>
#include <map>

namespace entrytest {

class RecordingHost : public entrykeys::KeyHost
{
public:
    std::map<entrykeys::Box, int> boxes;
    bool cwMode = true;
    double now = 40000;
    // The send box text itself: the preamble leaves it (and logs nothing).
    QString hintText = QStringLiteral("SEND BOX");
    bool runMark = false, loopMark = false, voicePlayer = false, rig = false, manualVfo = false, qtc = false;
    int slider = 20;
    QString call, col7, rigPort = QStringLiteral("0");
    int winKeyCom = 0; // the COM number whose device is a WinKey (0: none)
    QStringList log;
    // Runs before each character of the call sender (the operator typing meanwhile).
    std::function<void()> onEvents;

    int box(entrykeys::Box which) override { return boxes.count(which) ? boxes[which] : 0; }
    bool cwModeChosen() override { return cwMode; }
    double clock() override { return now; }
    void reseed() override {}
    void letEventsRun() override
    {
        if (onEvents)
            onEvents();
    }
    void pause(double seconds) override { log << QStringLiteral("pause %1").arg(seconds); }
    QString hint() override { return hintText; }
    void restoreHint() override
    {
        hintText = QStringLiteral("Send(Ctrl K)");
        log << QStringLiteral("hint");
    }
    bool runMarkShown() override { return runMark; }
    void showRunMark() override { runMark = true; }
    bool loopMarkShown() override { return loopMark; }
    void speechButtonOff() override { log << QStringLiteral("speech button off"); }
    bool voicePlayerShown() override { return voicePlayer; }
    void stopVoicePlayer() override { log << QStringLiteral("player stop"); }
    int speedSlider() override { return slider; }
    void setSpeedSlider(int value) override
    {
        // The slider's own range refuses speeds under 5.
        if (value >= 5 && value <= 50)
            slider = value;
    }
    void speakerOff() override { log << QStringLiteral("speaker off"); }
    void keyChar(int code) override { log << QStringLiteral("key ") + QChar(code); }
    void soundChar(int code) override { log << QStringLiteral("sound ") + QChar(code); }
    QString callText() override { return call; }
    QString col7Text() override { return col7; }
    void clearCallField() override { call.clear(); }
    void focusHisReport() override { log << QStringLiteral("focus report"); }
    void focusBack() override { log << QStringLiteral("focus back"); }
    void focusEntryIfShown() override { log << QStringLiteral("focus entry"); }
    bool manualVfoRig() override { return manualVfo; }
    void openFrequencyBox() override { log << QStringLiteral("frequency box"); }
    bool rigShown() override { return rig; }
    void tuneDown() override { log << QStringLiteral("tune down"); }
    void tuneUp() override { log << QStringLiteral("tune up"); }
    void takeFirstSpots() override { log << QStringLiteral("spots"); }
    bool qtcUnsaved() override { return qtc; }
    void sendBoxEsc() override { log << QStringLiteral("ESC"); }
    void clearEntry() override { log << QStringLiteral("clear"); }
    void startEntry() override { log << QStringLiteral("start entry"); }
    void countBack() override { log << QStringLiteral("count back"); }
    void findCall() override { log << QStringLiteral("find call"); }
    void runSequencerStep5() override { log << QStringLiteral("step 5"); }
    void sendDigital(QString& m) override { log << QStringLiteral("digital ") + m; }
    void sendCw(const QString& m) override { log << QStringLiteral("cw ") + m; }
    void sendVoice(const QString& m) override { log << QStringLiteral("voice ") + m; }
    void sendBoth(const QString& m) override { log << QStringLiteral("both ") + m; }
    void sendSynth(QString& m) override { log << QStringLiteral("synth ") + m; }
    void resend() override { log << QStringLiteral("resend"); }
    void practiceStep(const QString& m) override { log << QStringLiteral("practice ") + m; }
    void practiceReply(const QString& m) override { log << QStringLiteral("reply ") + m; }
    void silencePractice() override { log << QStringLiteral("silence"); }
    void restorePractice() override { log << QStringLiteral("sound on"); }
    void playTakenCaller(double toneHz, bool pileUp) override
    {
        log << QStringLiteral("caller tone %1%2").arg(toneHz).arg(pileUp ? QStringLiteral(" pile-up") : QString());
    }
    void message(const QString& text) override { log << QStringLiteral("message ") + text; }
    void speak(const QString& text) override { log << QStringLiteral("speak ") + text; }
    QString rigPortText() override { return rigPort; }
    bool winKeyOn(int comNumber) override { return comNumber == winKeyCom; }
};

} // namespace entrytest
