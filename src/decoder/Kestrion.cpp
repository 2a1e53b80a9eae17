#include "decoder/Kestrion.h"

#include "decoder/DecoderState.h"
#include "decoder/MtrForm.h"
#include "decoder/RigForm.h"
#include "decoder/RigSpeedF.h"
#include "decoder/WinKeyRules.h"
#include "platform/Convert.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

#include <QFrame>
#include <cmath>

namespace quenodel {

namespace {

constexpr double kAnswerSeconds = 1.0;

bool echoed(const QByteArray& reply) { return reply.contains('A'); }
bool anyByte(const QByteArray& reply) { return !reply.isEmpty(); }

// A keying argument as the library's 16-bit integer, halves to even; nothing
// outside 16 bits (such a call keys nothing).
std::optional<int16_t> word(double v)
{
    if (!(v > -32768.5 && v < 32767.5))
        return std::nullopt;
    return static_cast<int16_t>(conv::CInt(v));
}

} // namespace

KeyerRoute currentKeyerRoute()
{
    return keyerRoute(ui::form<RigForm>()->Rport->text(), Setup.PortKeyer, ui::form<RigSpeedF>()->deviceTexts());
}

QString missingKeyerOutput()
{
    const QString output =
        keyerOutputName(ui::form<RigForm>()->Rport->text(), Setup.PortKeyer, ui::form<RigSpeedF>()->deviceTexts());
    if (!ui::form<RigForm>()->Rspeed->text().isEmpty() && output != QLatin1String("none"))
        return {};
    return QStringLiteral("Nothing was sent: no keyer output is set (the keyer port of the rig is %1). Choose one in "
                          "Configuration: the rig's port under \"Select Rig\", then the port its keyer is on under "
                          "\"Keyer Port\" (a COM or LPT port; a COM port whose device is Winkey keys through the "
                          "WinKey).")
        .arg(output);
}

Kestrion::Kestrion()
{
    setObjectName(QStringLiteral("Kestrion"));
    MSComm1 = new platform::CommPort(this);
    connect(MSComm1, &platform::CommPort::received, this, [this] { MSComm1_OnComm(); });
}

Kestrion::~Kestrion() = default;

void Kestrion::Form_Unload(int& cancel)
{
    (void)cancel;
    if (MSComm1->isOpen())
        MSComm1->close();
}

void Kestrion::write(const QByteArray& bytes) { MSComm1->output(bytes); }

void Kestrion::OpenPort(double port)
{
    opened_.push_back(static_cast<int>(port));
    MSComm1->close();
    if (const auto n = word(port))
        MSComm1->setCommPort(*n);
    MSComm1->setSettings(QStringLiteral("1200,N,8,1"));
    if (!MSComm1->open()) {
        // Said as the station program says its rig port: which port, on
        // which device, and why.
        ui::msgBox(QStringLiteral("Unable to open port %1 (%2). Possible Conflict.")
                       .arg(MSComm1->label(), MSComm1->errorText()));
        if (MtrForm* w = ui::ifLoaded<MtrForm>())
            w->Shape3->show();
        return;
    }
    MSComm1->setRts(false);
    MSComm1->setDtr(true);
    InitWinkey();
}

bool Kestrion::waitForAnswer(bool (*answered)(const QByteArray& reply))
{
    awaiting_ = true;
    const double start = ui::monotonicSeconds();
    bool ok = answered(Setup.WinKeyReply);
    while (!ok && ui::monotonicSeconds() - start < kAnswerSeconds) {
        ui::clock().waitForEvents(0.02);
        ok = answered(Setup.WinKeyReply);
    }
    awaiting_ = false;
    Setup.WinKeyReply.clear();
    return ok;
}

void Kestrion::InitWinkey()
{
    Setup.WinKeyReply.clear();
    write(winkey::echoTest());
    if (!waitForAnswer(echoed)) {
        ui::msgBox(QStringLiteral("Unable to initialize Winkey"));
        return;
    }
    write(winkey::hostOpen());
    if (!waitForAnswer(anyByte)) {
        ui::msgBox(QStringLiteral("Unable to initialize Winkey"));
        return;
    }
    write(winkey::loadDefaults());
    replyPause();
    const std::vector<QByteArray> messages = winkey::setupMessages(
        {CWspeed1(), Setup.PttLeadTime, Setup.PttTailTime, ui::form<RigForm>()->Rport->text(), Setup.WinKey1Port,
         Setup.WinKey2Port});
    for (size_t i = 0; i < messages.size(); ++i) {
        write(messages[i]);
        // The answers so far are dropped before the outputs are chosen.
        if (messages[i].startsWith('\x11'))
            MSComm1->input();
    }
    Setup.WinKeyReply.clear();
}

void Kestrion::replyPause()
{
    ui::DoEvents();
    Setup.WinKeyReply.clear();
}

void Kestrion::MSComm1_OnComm() { takeReply(MSComm1->input()); }

void Kestrion::takeReply(const QByteArray& in)
{
    Setup.WinKeyReply += in;
    // A wait of the initialisation reads the bytes itself; the status bytes
    // among them count all the same.
    if (awaiting_) {
        winkey::takeStatus(in, Setup.WinKeyXoff);
        return;
    }
    if (Setup.WinKeyReplyBusy)
        return;
    const QByteArray copy = Setup.WinKeyReply;
    Setup.WinKeyReply.clear();
    Setup.WinKeyReplyBusy = true;
    winkey::takeStatus(copy, Setup.WinKeyXoff);
    Setup.WinKeyReplyBusy = false;
}

void Kestrion::SendChar1(double CWsP, double Char, double FRQ, double SPKR, double Cmode, double timex)
{
    keyed_.push_back({CWsP, Char, FRQ, SPKR, Cmode, timex, Setup.TuneLptBase});
    if (conv::Val(Setup.Speed_Adj) < 10)
        setSpeed_Adj(QString::number(timex));
    const int code = static_cast<int>(Char);
    if (code == 60)
        return;
    // The element lengths follow from the speed: none outside the slider's range.
    if (!(CWsP >= 5 && CWsP <= 50)) {
        Setup.TuneLptBase = 0;
        return;
    }
    const KeyerRoute route = currentKeyerRoute();
    if (route.port > 0 && route.winKey)
        sendWinKey(route.port, code);
    else
        sendLibrary(CWsP, code, SPKR, Cmode);
}

void Kestrion::sendWinKey(int port, int code)
{
    if (!MSComm1->isOpen() || MSComm1->commPort() != port)
        OpenPort(port);
    if (code == 253) {
        Setup.WinKeyReply.clear();
        write(winkey::keyImmediate(true));
        replyPause();
        KeyerTuneDown = true;
    } else if (KeyerTuneDown) {
        KeyerTuneDown = false;
        Setup.WinKeyReply.clear();
        write(winkey::keyImmediate(false));
        replyPause();
    } else if (code >= 0 && code <= 255) {
        write(QByteArray(1, static_cast<char>(code)));
    }
}

void Kestrion::sendLibrary(double wpm, int code, double output, double line)
{
    if (Setup.PaddleLpt > 0)
        Setup.PaddleCom = Setup.PaddleLpt;
    const double slot = std::trunc(conv::Val(ui::form<RigForm>()->Rport->text()));
    const QString keyerPort = slot >= 0 && slot <= 20 ? Setup.PortKeyer[static_cast<size_t>(slot)] : QString();
    const int16_t portCode = libraryPortCode(keyerPort, Setup.TuneLptBase);
    const int16_t invert = code == 253 && portCode > 2 ? 1 : 0;
    const QString calibration = code >= 249 && code <= 251 ? Paddle_adj : Setup.Speed_Adj;
    const auto speed = word(wpm);
    const auto character = word(code);
    const auto cal = word(conv::Val(calibration));
    const auto mode = word(output);
    const auto select = word(line);
    if (speed && character && cal && mode && select) {
        try {
            library_.sendChar(500, *speed, *character, portCode, *mode, *cal, *select, invert, Setup.PaddleCom,
                              Setup.AdjustCw, 0);
        } catch (const std::exception&) {
            // A missing library or export keys nothing and shows nothing.
        }
    }
    Setup.TuneLptBase = 0;
}

QString Kestrion::CWSpeed() const { return Setup.CWSpeed; }

void Kestrion::setCWSpeed(const QString& text)
{
    if (text == Setup.CWSpeed)
        return;
    Setup.CWSpeed = text;
    CWSpeed_Change();
}

QString Kestrion::CWspeed1() const { return Setup.CWspeed1; }
void Kestrion::setCWspeed1(const QString& text) { Setup.CWspeed1 = text; }

QString Kestrion::Speed_Adj() const { return Setup.Speed_Adj; }
void Kestrion::setSpeed_Adj(const QString& text) { Setup.Speed_Adj = text; }

void Kestrion::CWSpeed_Change()
{
    // The main window's relay label copies the speed into the second box.
    // Without the main window there is no label: the copy is made directly.
    if (MtrForm* w = ui::ifLoaded<MtrForm>())
        w->Label7->setCaption(Setup.CWSpeed);
    else
        Setup.CWspeed1 = Setup.CWSpeed;
    const KeyerRoute route = currentKeyerRoute();
    if (route.port <= 0 || !route.winKey || !MSComm1->isOpen())
        return;
    if (const auto command = winkey::speedCommand(CWspeed1()))
        write(*command);
}

} // namespace quenodel
