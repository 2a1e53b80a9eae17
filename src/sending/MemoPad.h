#pragma once
// The main window's Memo Pad page: sending the pad as it is typed, sending
// its whole text ("Send Text"), and the F4 and Esc keys of the pad and of
// the notes box. The rules reach the window, the rig, the desktop and the
// digital modem through MemoHost, so tests drive them with a recording host.
#include "sending/MessageSenders.h"

#include <QString>
#include <cstdint>

namespace sending {

class MemoHost
{
public:
    virtual ~MemoHost() = default;
    virtual bool ticked(Route route) = 0;
    // The pad's "Send" box and the entry screen's "Audio /PTT" box.
    virtual bool sendAsTypedTicked() = 0;
    virtual bool localCwTicked() = 0;
    // The speed boxes of the Memo Pad and Contest Log pages, the side tone.
    virtual QString cwSpeedText() = 0;
    virtual QString soundSpeedText() = 0;
    virtual QString toneText() = 0;
    // Kestrion.SendChar1 and Kestrion.sendwave (buffer 1, volume 0).
    virtual void sendChar(int16_t speed, int16_t code, int16_t tone, int16_t speaker, int16_t mode,
                          int16_t timing) = 0;
    virtual void sendWave(int16_t code, double speed) = 0;
    virtual void sendSynth(const QString& text) = 0;
    // The outside program last started from the launchers.
    virtual bool activateTask(qint64 id) = 0;
    virtual bool typeKeys(const QString& keys) = 0;
    // The rig, the remote rig link and the digital-mode window's modem.
    virtual void rigCommand(const QString& name) = 0;                        // RIGform.SendData
    virtual void echoBack(const QString& name, const QString& value) = 0;    // RIGform.EchoBack1
    virtual void remoteSendDigital(const QString& text) = 0;                 // RIGform.SendDigital
    virtual void modemTransmit(bool on) = 0;                                 // property 14
    virtual void modemQueue(const QString& text) = 0;                        // method 62
    virtual void modemStopRequest() = 0;                                     // property 20 set
    // The keyer window sends entry 12 of its message table.
    virtual void keyerWindowSend(const QString& text) = 0;
    // The main window activated again (the pad keeps the cursor).
    virtual void activateMain() = 0;
    virtual void doEvents() = 0;
    virtual void setTransmitIndicator(bool on) = 0; // Kestrion.XMTing
    virtual void speak(const QString& text) = 0;    // the speech echo, only while speech is on
    // The boxes of the page.
    virtual QString padText() = 0;
    // Empties the pad and the notes box, unbinding the notes from the record
    // they show first, and puts the cursor into the notes box.
    virtual void clearMemoBoxes() = 0;
    // The stop request: the send box emptied, then "ESC" written into it.
    virtual void requestStop() = 0;
};

// Kestrion.MemoPad_KeyPress: the character typed into the pad.
void memoPadKeyPress(int& keyAscii, MemoHost& host);
// Kestrion.MemoPad_KeyDown and Kestrion.MemoRcv_KeyDown: F4 (115) in either
// box, Esc (27) in the pad.
void memoPadKeyDown(int& keyCode, MemoHost& host);
void memoRcvKeyDown(int& keyCode, MemoHost& host);
// Kestrion.Command9_Click, "Send Text".
void sendMemoText(MemoHost& host);

} // namespace sending
