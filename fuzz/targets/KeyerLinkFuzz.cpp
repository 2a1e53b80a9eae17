// Keying one character at a time, as the message senders do: over the remote
// keying link to a rig server, to a WinKey on the keyer port, or to the keying
// library, with the speed tags "<CW>" n "</CW>" read from the characters as
// they pass. The input is the station's set-up (one byte) and then the
// characters with their speed, three bytes each. Every text sent on the link
// is one whole message that reads back as the call that made it, and the
// errors the dispatch meets stay inside it.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "entry/MainWindowState.h"
#include "platform/Errors.h"
#include "rig/setup/PortConfig.h"
#include "rig/cat/RigState.h"
#include "sending/KeyerDispatch.h"
#include "sending/SendingState.h"

#include <QRegularExpression>

namespace {

class Host : public sending::DispatchHost
{
public:
    Host(fuzz::Input& in, uint8_t setup) : in_(in), setup_(setup) {}
    bool noSend() override { return false; }
    bool localAudio() override { return setup_ & 0x40; }
    bool remoteConnected() override { return setup_ & 0x02; }
    void remoteSend(const QString& text) override { sent << text; }
    int rigPort() override { return (setup_ >> 2) & 7; }
    void openPttPort() override {}
    bool pttPortOpen() override { return true; }
    void setPttRts(bool) override {}
    QString portRole(int) override
    {
        switch (setup_ >> 5 & 3) {
        case 0: return QStringLiteral("WINKEY");
        case 1: return QStringLiteral("KY");
        default: return QString();
        }
    }
    bool keyerPortOpenOn(int) override { return portOpen_; }
    void openKeyerPort(int) override { portOpen_ = !(setup_ & 0x80); }
    bool keyerPortOpen() override { return portOpen_; }
    void keyerWrite(const QByteArray& bytes) override { written += bytes.size(); }
    void closeKeyerPort() override { portOpen_ = false; }
    // The WinKey answers now and then while events run.
    void doEvents() override
    {
        ++turns;
        if (in_.byte() & 1)
            KeyerReply += QStringLiteral("\xC4\xC0");
    }
    bool rigAndSpectrumShown() override { return setup_ & 0x01; }
    void showTransmitLamp() override {}
    void librarySendChar(const sending::LibraryCall&) override
    {
        if (in_.byte() == 0xFF)
            throw platform::RuntimeError(53, QStringLiteral("File not found: libqvk32.so"));
    }
    void setSpeedBox(const QString& digits) override { FUZZ_CHECK(digits.size() < 4096); }
    void setSpeedSlider(int16_t value) override
    {
        if (value < 5 || value > 50)
            throw platform::RuntimeError(380, QStringLiteral("Invalid property value"));
    }
    void stopForTagError() override {}
    void showMessage(const QString&) override {}

    QStringList sent;
    qsizetype written = 0;
    qsizetype turns = 0;

private:
    fuzz::Input& in_;
    uint8_t setup_;
    bool portOpen_ = false;
};

// The link's message of a keying call, read as a rig server reads it.
void checkMessage(const QString& text, const sending::KeyArgs& a)
{
    if (RemoteServerMode) {
        FUZZ_CHECK(text.size() == 7 && text.startsWith(QStringLiteral("WK:")) && text.endsWith(QStringLiteral(";\r\n")));
        FUZZ_CHECK(text[3].unicode() == static_cast<char16_t>(a.code & 0xFFFF));
        return;
    }
    static const QRegularExpression form(
        QStringLiteral("^//SendChar1(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+)@@$"));
    const QRegularExpressionMatch m = form.match(text);
    FUZZ_CHECK(m.hasMatch(), text);
    const int16_t fields[] = {a.speed, a.code, a.tone, a.speaker, a.line, a.timing};
    for (int i = 0; i < 6; ++i)
        FUZZ_CHECK(m.captured(i + 1).toInt() == fields[i], text);
}

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_keyer_link");
    fuzz::Input in(data, size);
    const uint8_t setup = in.byte();
    Host host(in, setup);
    ClientMode = setup & 0x10 ? 1 : 0;
    RemoteServerMode = setup & 0x08 ? 1 : 0;
    PortKeyerPort.fill(QStringLiteral("COM3"));
    int characters = 0;
    while (!in.atEnd() && characters++ < 4096) {
        sending::KeyArgs a;
        a.code = in.int16();
        a.speed = static_cast<int16_t>(in.byte());
        a.tone = 700;
        a.speaker = 1;
        a.timing = 7143;
        PttStartFlag = characters == 1 ? -1 : 0;
        PttEndFlag = in.atEnd() ? -1 : 0;
        const qsizetype before = host.sent.size();
        sending::dispatchChar(a, host);
        if (ClientMode) {
            FUZZ_CHECK(host.sent.size() == before + (host.remoteConnected() ? 1 : 0));
            if (host.sent.size() > before)
                checkMessage(host.sent.back(), a);
        }
        FUZZ_CHECK(CwTagDigits.size() <= characters);
    }

    ClientMode = 0;
    RemoteServerMode = 0;
    PortKeyerPort.fill(QString());
    KeyerPortType = 0;
    LptLineOffset = 0;
    CwTagMode = 0;
    CwTagDigits.clear();
    WinKeyKeyDown = 0;
    KeyerReply.clear();
    KeyerBusy = 0;
    XmitLampPending = 0;
    PaddleComPort = 0;
    CwCalValue = 0;
    RunRadioIndex = 0;
    CwOffsetText.clear();
    LocalAudioCodes.clear();
    PttStartFlag = 0;
    PttEndFlag = 0;
    StopSend = 0;
    DigitalSendingOn = 0;
    return 0;
}
