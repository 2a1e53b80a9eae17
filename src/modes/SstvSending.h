#pragma once
// The one way text goes out as an SSTV picture, for every sender (the main
// window's digital senders, the entry screen's send box, the SSTV window's
// "Send Text with Picture"): transmitter on by rig command when the station
// switches it so, the text into line 1 of the overlay editor, compose, send,
// wait while the picture goes out, transmitter off.
//
// The senders reach the rig and the SSTV window through SstvSendHost, so
// tests drive the protocol with a recording host.
//
// What the protocol guarantees beyond the plain steps:
// - a picture that could not be composed (its file is missing) is not sent:
//   the protocol ends without transmitting and releases the transmitter;
// - the wait for the picture is bounded by the transmit mode's length plus
//   10 s; at the bound the transmission is stopped before the transmitter is
//   released, so the rig is never left sending a picture on receive.
#include <QString>
#include <functional>

namespace sstvsend {

class SstvSendHost
{
public:
    virtual ~SstvSendHost() = default;
    virtual double secondsOfDay() = 0;
    virtual double monotonicSeconds() = 0;
    virtual void doEvents() = 0;
    virtual void rigCommand(const QString& name) = 0; // RIGform.SendData
    virtual void toggleKeyTransmitter() = 0;         // InpScreen.Command29_C
    // The overlay editor's line 1.
    virtual void sstvOverlay(const QString& text) = 0;
    // QVKSSTVF.PutPic: false when no picture was composed.
    virtual bool sstvPutPic() = 0;
    // QVKSSTVF.XMITIT.
    virtual void sstvTransmit() = 0;
    // QVKSSTVF.FakeRX, the practice echo.
    virtual void sstvFakeRx() = 0;
    // Length in seconds of the transmit mode's picture.
    virtual double sstvModeSeconds() = 0;
    // Stops a transmission still running (the bound of the wait was met).
    virtual void sstvStop() = 0;
};

// How the key-off delay is guarded around midnight.
enum class KeyOffDelay {
    InDay,        // taken only when it starts between 00:00:20 and 85000 s
    ToMidnight,   // taken always, ends at midnight at the latest
    AfterMidnight // taken only when the time of day is above 0
};

struct SstvSendOptions
{
    // Runs after the text is in line 1, before the composition (the main
    // window's function-key senders write the message into their send box).
    std::function<void()> beforeCompose;
    // Runs after the wait for the picture, before the transmitter is
    // released (the main window's senders show the RX view).
    std::function<void()> afterWait;
    // The practice echo between sending and the wait.
    bool practiceEcho = false;
    KeyOffDelay delay = KeyOffDelay::InDay;
};

// Seconds the senders wait beyond the picture's own length.
inline constexpr double kSendWaitMarginSeconds = 10;

// The sending protocol. Returns false when no picture was sent.
bool sendWithPicture(const QString& text, SstvSendHost& host, const SstvSendOptions& options = {});

// Steps the senders share beyond the picture: a pause taken only when it
// starts between 00:00:20 and 85000 s (ending at its end or at midnight), and
// the transmitter's release when the station switches it by rig command
// ("XBR", "XSETBRAVO", the key-off delay and the relay compensation).
void pauseInDay(double seconds, SstvSendHost& host);
void releaseTransmitter(KeyOffDelay delay, SstvSendHost& host);

// The relay compensation after a transmission, when the station asks for it
// (BRENLO=): the transmitter key toggled twice with an in-day pause of 0.5 s.
void relayToggle(SstvSendHost& host);

// A send box's line sent as a picture by the protocol: the line becomes "DE "
// + the own call + " " + its text, which `setBox` writes back into the box
// before the picture goes out. Returns false when no picture was sent.
bool sendSignedLine(const QString& boxText, const std::function<void(const QString&)>& setBox,
                    SstvSendHost& host, const SstvSendOptions& options = {});

// The practice test: the own call followed by " DE", in exact case.
bool isPracticeReply(const QString& text, const QString& ownCall);

} // namespace sstvsend
