#pragma once
// The main window's senders of stored messages: the F-key sender with its
// resend, test and memo-pad variants, the synthesiser route and the player
// of mixed voice, synthesiser and pause messages. The rules work on the
// sending state and reach controls, windows and the other routes only
// through SendHost, so tests drive them with a recording host.
//
// Every exit of a sender that keyed the transmitter releases it again: a
// stop or Esc in the middle of a message must not leave RTS or the rig's PTT
// keyed, and a synthesiser that never reports the end of its speech is given
// up after SynthSpeechLimitSeconds.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace sending {

enum class Route { CwKeyer, Synth, VoiceKeyer, Rtty, Practice, Qrn };

class SendHost
{
public:
    virtual ~SendHost() = default;
    // The route boxes of the main window (value 1 = ticked).
    virtual bool ticked(Route route) = 0;
    // The entry screen: shown; its call field; its "Audio /PTT" box.
    virtual bool entryVisible() = 0;
    virtual QString entryCall() = 0;
    virtual bool localAudio() = 0;
    // Kestrion.InsertTag: empty after a failure it reported.
    virtual QString insertTag(const QString& message, const QString& call) = 0;
    // Kestrion.SendChar1 and the CW sound route.
    virtual void sendChar(int16_t speed, int16_t code, int16_t tone, int16_t speaker, int16_t line, int16_t timing) = 0;
    virtual void sendWave(int16_t code, double speed) = 0;
    // The speed and tone boxes, read as texts.
    virtual QString cwSpeedText() = 0;
    virtual QString soundSpeedText() = 0;
    virtual QString toneText() = 0;
    virtual void doEvents() = 0;
    // Seconds on a clock that never goes back, for the bounded waits.
    virtual double monotonicSeconds() = 0;
    // The time of day in seconds and a pause that lets events run.
    virtual double secondsOfDay() = 0;
    virtual void pause(double seconds) = 0;
    // The transmit indicator and the send box ("ESC" asks to stop).
    virtual void setTransmitIndicator(bool on) = 0;
    virtual QString sendBoxText() = 0;
    virtual void setSendBoxText(const QString& text) = 0;
    // The keyer port: the rig window's active slot, a port's role, the port itself.
    virtual int rigPort() = 0;
    virtual QString portRole(int port) = 0;
    virtual bool keyerPortOpen() = 0;
    virtual void keyerWrite(const QByteArray& bytes) = 0;
    // Releases the PTT line of the PTT port if a character keyed it.
    virtual void releasePtt() = 0;
    // The port monitor.
    virtual bool monitorVisible() = 0;
    virtual void monitorShowTx(const QString& text) = 0;
    // Practice sounds back after a message.
    virtual void makeSound() = 0;
    // The other routes.
    virtual bool sendSynth(QString& message) = 0;
    virtual void sendRtty(const QString& message) = 0;
    virtual void sendQvkRtty(const QString& message) = 0;
    virtual void sendVoice(const QString& player, const QString& message) = 0;
    virtual void sendBoth(const QString& message) = 0;
    virtual void practiceMode(const QString& text) = 0;
    // Focus back to the entry screen, or to the log grid on the log page.
    virtual void focusBack() = 0;
    // The last contact's call; the F-key definition box clicked last; the memo pad.
    virtual QString lastContactCall() = 0;
    virtual QString lastClickedDefinition() = 0;
    virtual QString memoCall() = 0;
    virtual void tickSendBox() = 0;
    virtual void focusMemoPad() = 0;
    // Spoken spelling (Kestrion.Pronounce1).
    virtual QString pronounce(const QString& text) = 0;
    // A plain message box (also spoken while speech support is on).
    virtual void showMessage(const QString& text) = 0;

    // The synthesiser route's own services.
    virtual void openPttPort() = 0;
    virtual void setSynthPtt(bool keyed) = 0; // RTS of the PTT port, lamp included
    virtual void rigCommand(const QString& name) = 0; // RIGform.SendData
    virtual void toggleKeyTransmitter() = 0;         // InpScreen.Command29_C
    virtual void speak(const QString& text) = 0;     // into the speak box
    virtual bool speechIdle() = 0;                   // the speak button is enabled
    virtual void cancelSpeech() = 0;                 // silence the voice, empty the speak box
    virtual QString practiceSecondsPerChar() = 0;    // Kestrion.SAdjust
};

// The keyer port's role ("WINKEY", "KY" ...) of the active rig slot.
QString keyerPortRole(SendHost& host);

void sendFkey(const QString& message, SendHost& host);
void resend(SendHost& host);
void testIt(const QString& definition, SendHost& host);
void sendF10x(SendHost& host);
// Returns false when the send was cancelled because the speech never ended.
bool sendSynth(QString& message, SendHost& host);
void sendBoth(const QString& message, SendHost& host);

// The report written for the synthesiser: the first "5NN", then the first
// "5N", become "Five Nine".
QString speakableReport(const QString& message);

} // namespace sending
