/*
 * Takes the place of everything the keyer rules reach outside themselves, so that sending can be
 * tested without a radio, modem or desktop. Requests are appended as short texts to one shared
 * log, which lets a test check their order across devices as well as their content. Answers come
 * from plain fields that the test sets beforehand. The modem queue drains and a picture
 * transmission ends in doEvents, so code that waits for either has to keep turning events.
 */
#pragma once
// A keyer window host that records what the sending asks of the keyer, the
// modem, the rig link and the desktop, on a clock that moves at every reading.
#include "dialogs/KeyScreenRules.h"
#include "modes/ModesState.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace keyertest {

class RecordingKeyer : public keyscreen::KeyerHost
{
public:
    // The two clocks are separate: reading one does not move the other. Each reading adds 0.01 s,
    // so a wait of half a second ends after about 50 readings and no real time is spent.
    double clock = 3600;
    double mono = 0;
    keyscreen::KeyerBoxes box;
    QString sendBox;
    QString typing;
    QStringList log;
    bool activates = true;
    bool display = true;
    bool connected = false;
    bool modemStuck = false; // the modem never sends its queue
    int queued = 0;
    std::function<void()> afterKey; // runs after each keyed character
    std::function<void()> onEvents; // runs at each turn of events
    double secondsOfDay() override { return clock += 0.01; }
    double monotonicSeconds() override { return mono += 0.01; }
    // One turn sends one queued character, so a queue of five needs five turns. The callback runs
    // last, so it sees the new state and may change it before the sending code looks again.
    void doEvents() override
    {
        if (!modemStuck && queued > 0)
            --queued;
        // sstvTransmit sets this global to 1, and the next turn of events ends the picture.
        if (SSTVSending)
            SSTVSending = 0;
        if (onEvents)
            onEvents();
    }
    QString sendBoxText() override { return sendBox; }
    void setSendBoxText(const QString& t) override { sendBox = t; }
    bool practiceTicked() override { return false; }
    // The text comes back unchanged; the point is the check that the call passed in is the one
    // entryCall gives.
    QString insertTag(const QString& t, const QString& call, bool keys) override
    {
        EXPECT_FALSE(keys);
        EXPECT_EQ(call, QStringLiteral("W9XYZ"));
        return t;
    }
    void rigCommand(const QString& n) override { log << n; }
    void toggleKeyTransmitter() override { log << QStringLiteral("toggle"); }
    void focusBack() override {}
    bool activateWindow(const QString&) override { return false; }
    // Logged before the answer is given, so a refused activation is recorded too.
    bool activateTask(qint64 id) override
    {
        log << QStringLiteral("activate %1").arg(id);
        return activates;
    }
    bool typeKeys(const QString& k) override
    {
        log << QStringLiteral("keys ") + k;
        return true;
    }
    void sstvOverlay(const QString& t) override { log << QStringLiteral("overlay ") + t; }
    bool sstvPutPic() override
    {
        log << QStringLiteral("putpic");
        return true;
    }
    void sstvTransmit() override
    {
        log << QStringLiteral("transmit");
        SSTVSending = 1;
    }
    void sstvFakeRx() override {}
    double sstvModeSeconds() override { return 110; }
    void sstvStop() override {}
    void sstvShowTab2() override {}
    void modemTransmit(bool on) override { log << QStringLiteral("modem 14=%1").arg(on); }
    void modemQueue(const QString& t) override
    {
        log << QStringLiteral("queue ") + t;
        queued += static_cast<int>(t.size());
    }
    int modemWaiting() override { return queued; }
    // With modemStuck set this is the one call here that empties the queue, which is how a test
    // sees a sender give up waiting.
    void modemDrop() override
    {
        log << QStringLiteral("drop");
        queued = 0;
    }
    void modemPrepareStop() override { log << QStringLiteral("modem 20=1"); }
    QString modemSpeedText() override { return {}; }
    QString modemModeText() override { return {}; }
    bool remoteConnected() override { return connected; }
    void remoteSendDigital(const QString& t) override { log << QStringLiteral("remote ") + t; }
    void echoBack(const QString& c, const QString& v) override { log << QStringLiteral("echo %1=%2").arg(c, v); }
    // Both DDE calls report failure and leave no trace in the log.
    std::optional<QString> ddeRequest(const QString&) override { return std::nullopt; }
    bool ddePoke(const QString&, const QString&) override { return false; }
    keyscreen::KeyerBoxes boxes() override { return box; }
    QString entryCall() override { return QStringLiteral("W9XYZ"); }
    void focusMemoPad() override { log << QStringLiteral("memo"); }
    // The character is logged before the callback runs, so a test can raise a stop after a chosen
    // character and find that character as the last one keyed.
    void keyChar(QChar c) override
    {
        log << QStringLiteral("key ") + c;
        if (afterKey)
            afterKey();
    }
    void soundChar(QChar c) override { log << QStringLiteral("tone ") + c; }
    void remoteSendLine(const QString& l) override { log << QStringLiteral("line ") + l; }
    QString typingText() override { return typing; }
    void setTypingText(const QString& t) override { typing = t; }
    // The flag is logged as a number: "lamp 1" for on, "lamp 0" for off.
    void setTransmitLamp(bool on) override { log << QStringLiteral("lamp %1").arg(on); }
    void rigSwitch() override { log << QStringLiteral("switch"); }
    void checkLicense() override { log << QStringLiteral("licence"); }
    bool hasDisplay() override { return display; }
    void tellNoDisplay() override { log << QStringLiteral("no display"); }
};

} // namespace keyertest
