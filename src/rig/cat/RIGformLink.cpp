// The rig window as the client of a remote rig server: the link button's
// connect and disconnect, the reverse connection, the socket's close, the
// server's messages applied to the panel (the lamp and echo tables among
// them), the digital text sender, the spoken clock and the remote-audio
// client.
#include "rig/window/RIGform.h"

#include "controls/CandyButton.h"
#include "controls/SLD60MDL.h"
#include "core/Module.h"
#include "core/startup/StationSettings.h"
#include "modes/ModeWindows.h"
#include "modes/SpecDisplay.h"
#include "platform/Convert.h"
#include "platform/Desktop.h"
#include "platform/Files.h"
#include "platform/comms/Socket.h"
#include "rig/cat/DialState.h"
#include "rig/cat/LinkInterpreter.h"
#include "rig/window/RigPanel.h"
#include "rig/cat/RigState.h"
#include "rig/scan/SMeter.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"
#include "ui/Twips.h"

#include <QSignalBlocker>

#include <QFileInfo>
#include <QHostInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kLampGreen = 0x00FF00;
// Text handed to the reader at a time, so that the buffer bound never cuts
// into text that has just arrived.
constexpr qsizetype kSlice = 16 * 1024;
// Reads of the socket in one arrival; what comes after waits for a re-run.
constexpr int kMaxReads = 51;

void paint(CandyButton* b, double colour)
{
    if (b)
        b->setColorButtonUp(static_cast<ColorMath::OleColor>(static_cast<int64_t>(colour)));
}

// A colour number from the link: its numeric reading, held to 32 bits.
double linkColour(const QString& value) { return std::clamp(conv::Val(value), 0.0, 4294967295.0); }
bool isOne(const QString& value) { return conv::Val(value) == 1; }
bool isOnColour(const QString& value) { return conv::Val(value) == ButtonOnColor; }
void showIf(QWidget* w, bool shown)
{
    if (w)
        w->setVisible(shown);
}

// Runs one step; a failing step is passed over.
template <class F> void step(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

// Lets events run until done() holds or the seconds ran out on the program
// clock (none near midnight); the answer is done() at the end.
template <class Done> bool waitUntil(double seconds, Done done)
{
    if (!ui::pauseAllowedAt(ui::secondsSinceMidnight()))
        return done();
    const double end = ui::monotonicSeconds() + seconds;
    for (double t = ui::monotonicSeconds(); t < end && !done(); t = ui::monotonicSeconds())
        ui::clock().waitForEvents(std::min(0.05, end - t));
    return done();
}

quint16 portNumber(const QString& text)
{
    const double v = conv::Val(text);
    return v >= 1 && v <= 65535 ? static_cast<quint16>(v) : 0;
}

// The request comes from the address (or one of the addresses) of LinkHost.
bool fromLinkHost(const QHostAddress& peer)
{
    const QString host = LinkHost.trimmed();
    if (host.isEmpty() || peer.isNull())
        return false;
    QList<QHostAddress> wanted;
    if (QHostAddress literal; literal.setAddress(host))
        wanted << literal;
    else
        wanted = QHostInfo::fromName(host).addresses();
    return std::any_of(wanted.begin(), wanted.end(), [&](const QHostAddress& a) {
        return a.isEqual(peer, QHostAddress::ConvertV4MappedToIPv4 | QHostAddress::ConvertLocalHost);
    });
}

} // namespace

void RIGform::connectLink()
{
    connect(Winsock2, &platform::Socket::DataArrival, this, [this] { Winsock2_DataArrival(); });
    connect(Winsock2, &platform::Socket::ConnectionLost, this, [this] { Winsock2_Close(); });
    connect(Winsock2, &platform::Socket::ConnectionRequest, this, [this](int id) { Winsock2_ConnectionRequest(id); });
    connect(REMAUD, &QAction::triggered, this, [this] { REMAUD_Click(); });
    new rigpanel::MouseEvents(RIGGMT, [this](int b, double, double) { RIGGMT_MouseDown(b); }, nullptr, nullptr);
}

void RIGform::setLinkLampColour(uint32_t oleColour) { rigpanel::setLampColour(Shape9, oleColour); }

void RIGform::linkLampOut()
{
    Shape9->hide();
    setLinkLampColour(kLampGreen);
    Label1->hide();
}

// ---- connections ----

void RIGform::listenForServer()
{
    Winsock2->Close();
    Winsock2->setLocalPort(portNumber(LinkPort));
    Winsock2->Listen();
}

void RIGform::ConnectIT()
{
    QPointer<RIGform> self(this);
    if (CandyButton2->Caption() == QLatin1String("Disconn")) {
        step([&] {
            Shape2->hide();
            paint(Command1, ButtonOffColor);
        });
        step([&] {
            QuietTicks = 40;
            DisplaySchemeActive = 0;
            SetBColor();
            ScreenC(QString());
        });
        step([&] {
            if (ReverseConnect) {
                listenForServer();
            } else {
                Winsock2->Close();
                Winsock2->setLocalPort(0);
            }
        });
        step([&] {
            CandyButton2->setCaption(QStringLiteral("Connect"));
            linkLampOut();
        });
        return;
    }
    step([&] { Winsock2->Close(); });
    ui::PauseWithEvents(2);
    if (!self)
        return;
    if (!Shape9->isHidden()) {
        linkLampOut();
        return;
    }
    step([&] {
        if (const quint16 port = portNumber(LinkPort))
            Winsock2->Connect(LinkHost.trimmed(), port);
    });
    const bool up = waitUntil(10, [&] { return !self || Winsock2->State() == platform::Socket::Connected; });
    if (!self)
        return;
    if (up) {
        Shape9->show();
        CandyButton2->setCaption(QStringLiteral("Disconn"));
        return;
    }
    Shape9->hide();
    setLinkLampColour(kLampGreen);
    ui::msgBox(QStringLiteral(" Wait a few seconds and try again"));
    if (self)
        Winsock2->Close();
}

void RIGform::Winsock2_ConnectionRequest(int requestId)
{
    // Only the server this window is set to work with may drive the panel.
    if (!fromLinkHost(Winsock2->RequestAddress(requestId))) {
        Winsock2->Refuse(requestId);
        return;
    }
    if (!Winsock2->Accept(requestId)) {
        ui::msgBox(QStringLiteral("The connection request was withdrawn"));
        return;
    }
    Shape9->show();
    CandyButton2->setCaption(QStringLiteral("Disconn"));
}

void RIGform::Winsock2_Close()
{
    QPointer<RIGform> self(this);
    Winsock2->Close();
    waitUntil(2, [&] { return !self || Winsock2->State() == platform::Socket::Closed; });
}

// ---- senders ----

void RIGform::SendDigital(const QString& text)
{
    if (ClientMode && Winsock2->State() == platform::Socket::Connected)
        Winsock2->SendData(QStringLiteral("//Dig") + text + QStringLiteral("@@"));
}

// ---- the server's messages ----

void RIGform::Winsock2_DataArrival()
{
    if (ClientMode && RemoteServerMode) {
        GetDataFT();
        return;
    }
    if (LinkRxBusy)
        return;
    LinkRxBusy = true;
    QPointer<RIGform> self(this);
    for (int read = 0; read < kMaxReads; ++read) {
        ui::DoEvents();
        if (!self)
            return;
        const QByteArray bytes =
            Winsock2->State() == platform::Socket::Connected ? Winsock2->readAll() : QByteArray();
        LinkBytesRead += bytes.size();
        const QString text = platform::fromFileText(bytes);
        // A link that is not up drops what it reads; the buffer stays.
        if (Shape9->isHidden()) {
            LinkRxBusy = false;
            return;
        }
        for (qsizetype at = 0; at == 0 || at < text.size(); at += kSlice) {
            LinkRx.append(text.mid(at, kSlice));
            if (!applyLinkMessages(LinkRx.take())) {
                if (self)
                    LinkRxBusy = false;
                return;
            }
        }
        if (Winsock2->bytesAvailable() == 0)
            break;
    }
    ui::DoEvents();
    if (!self)
        return;
    LinkRxBusy = false;
    // Text that came during the last pass and found the reader busy.
    if (Winsock2->bytesAvailable() > 0)
        QTimer::singleShot(0, this, [this] { Winsock2_DataArrival(); });
}

bool RIGform::applyLinkMessages(std::vector<riglink::Message> messages)
{
    QPointer<RIGform> self(this);
    int pass = messages.empty() ? 0 : messages.front().pass;
    for (size_t k = 0; k < messages.size(); ++k) {
        if (messages[k].pass != pass) {
            pass = messages[k].pass;
            ui::DoEvents();
            if (!self)
                return false;
            if (Shape9->isHidden()) {
                // The link went down: what was not applied waits in the buffer.
                std::vector<riglink::Message> rest(messages.begin() + static_cast<std::ptrdiff_t>(k), messages.end());
                std::sort(rest.begin(), rest.end(),
                          [](const riglink::Message& a, const riglink::Message& b) { return a.at < b.at; });
                LinkRx.putBack(rest);
                return false;
            }
        }
        step([&] { applyLinkMessage(messages[k]); });
        if (!self)
            return false;
    }
    return true;
}

void RIGform::applyLinkMessage(const riglink::Message& m)
{
    using riglink::Kind;
    switch (m.kind) {
    case Kind::Power:
        if (PowerOffHoldOff <= 0 && Shape2->isHidden()) {
            PowerReportReplay = true;
            try {
                Command1_MouseDown(1, 0, 0, 0);
            } catch (...) {
                PowerReportReplay = false;
                throw;
            }
            PowerReportReplay = false;
        }
        break;
    case Kind::Freq:
        if (riglink::isLinkFrequency(m.value)) {
            FreqFromLink = 1;
            try {
                FreqDisp->setText(m.value);
            } catch (...) {
                FreqFromLink = 0;
                throw;
            }
            FreqFromLink = 0;
        }
        break;
    case Kind::Mixer: {
        MixerWin* mixer = ui::form<MixerWin>();
        // The server's devices: the window works on them remotely, never
        // on a local device of the same position.
        {
            const QSignalBlocker block(mixer->Option1[1]);
            mixer->Option1[1]->setChecked(true);
        }
        mixer->cboDev->Clear();
        // Each name stands in a field padded with NUL characters.
        for (const QString& item : m.items)
            mixer->cboDev->AddItem(item.left(item.indexOf(QChar(0)) < 0 ? item.size() : item.indexOf(QChar(0))));
        if (mixer->cboDev->ListCount() > 0)
            mixer->cboDev->setListIndex(0);
        break;
    }
    case Kind::Ant:
        if (m.value.size() == 1 && m.value[0] >= u'1' && m.value[0] <= u'4')
            Text7->setText(m.value);
        break;
    case Kind::Adjustem:
        for (int n = 1; n <= 17; ++n) {
            if (n == 2 || n == 4)
                continue;
            SLD60MDL::Sliders[static_cast<size_t>(n)].Value = 0;
            step([n] { SLD60MDL::UpdateSlider(n); });
        }
        break;
    case Kind::Slider:
        linkSliderValue(riglink::sliderNumber(m.name), m.value);
        break;
    case Kind::Bare: {
        const QString& n = m.name;
        if (n == QLatin1String("//shape9ON")) {
            Shape9->show();
        } else if (n == QLatin1String("//shape9OFF")) {
            Shape9->hide();
        } else if (n == QLatin1String("//Group1")) {
            SendData(QStringLiteral("AGCAUTO"));
        } else if (n == QLatin1String("//Group2")) {
            MoreJunk();
        } else if (n == QLatin1String("//ScreenC")) {
            DisplaySchemeActive = DisplaySchemeSetting;
            ScreenC(QString());
        } else if (n == QLatin1String("//Shape2ON")) {
            Shape2->show();
        } else if (n == QLatin1String("//Shape2OFF")) {
            Shape2->hide();
        } else if (n == QLatin1String("//Command1ON")) {
            paint(Command1, ButtonOnColor);
        } else if (n == QLatin1String("//Command1OFF")) {
            paint(Command1, ButtonOffColor);
        } else if (n == QLatin1String("//Group3")) {
            DisplaySchemeActive = 0;
            SetBColor();
            ScreenC(QString());
        }
        break;
    }
    case Kind::Checked: {
        const int code = riglink::checkedCode(m.value);
        QVKVARIF* digital = ui::form<QVKVARIF>();
        if (code == 0)
            digital->RDEFAULT->setChecked(true);
        else if (code >= 1 && code <= 10)
            digital->RTXS[static_cast<size_t>(code - 1)]->setChecked(true);
        break;
    }
    case Kind::RtxList: {
        QVKVARIF* digital = ui::form<QVKVARIF>();
        for (qsizetype k = 0; k < m.items.size() && k <= 10; ++k) {
            QAction* item = k == 0 ? digital->RDEFAULT : digital->RTXS[static_cast<size_t>(k - 1)];
            item->setText(m.items[k]);
        }
        break;
    }
    case Kind::Rich: {
        SpecDisplay* spectrum = ui::ifLoaded<SpecDisplay>();
        if (!spectrum || !spectrum->isVisible())
            break;
        QTextEdit* pane = spectrum->RichTextBox1;
        // The text replaces the pane's; the cursor goes to the position plus
        // the text's length, held inside the pane.
        pane->setPlainText(m.name);
        const double length = static_cast<double>(pane->document()->characterCount() - 1);
        const double at = std::clamp(conv::Val(m.value) + static_cast<double>(m.name.size()), 0.0, length);
        QTextCursor cursor = pane->textCursor();
        cursor.setPosition(static_cast<int>(at));
        pane->setTextCursor(cursor);
        break;
    }
    case Kind::Err: {
        const QString text = riglink::errorText(m.value);
        if (!text.isEmpty())
            ui::msgBox(QStringLiteral("SERVER ERROR ") + text);
        break;
    }
    case Kind::Mode: {
        if (!riglink::isModeCaption(m.value))
            break;
        Mode->setCaption(m.value);
        const std::array<std::pair<const char*, CandyButton*>, 6> buttons = {{{"USB", USB},
                                                                              {"LSB", LSB},
                                                                              {"CW", CW},
                                                                              {"FM", Command32},
                                                                              {"AM", CandyButton1[3]},
                                                                              {"RTTY", CandyButton1[2]}}};
        const QString caption = Mode->Caption();
        const bool known = std::any_of(buttons.begin(), buttons.end(),
                                       [&](const auto& b) { return caption == QLatin1String(b.first); });
        if (known)
            for (const auto& [name, button] : buttons)
                paint(button, caption == QLatin1String(name) ? ButtonOnColor : ButtonOffColor);
        break;
    }
    case Kind::Lamp:
        applyLampMessage(m.name, m.value);
        break;
    case Kind::Echo:
        applyEchoMessage(m.name, m.value);
        break;
    case Kind::Ignored:
        break;
    }
}

void RIGform::linkSliderValue(int slider, const QString& value)
{
    // The operator's hand on a slider wins over the server.
    if (slider < 1 || slider > 16 || SliderPressed)
        return;
    SliderRecord& r = SLD60MDL::Sliders[static_cast<size_t>(slider)];
    r.Value = static_cast<float>(riglink::clampTo(conv::Val(value), std::min(r.Min, r.Max), std::max(r.Min, r.Max)));
    const float kept = r.Value;
    SLD60MDL::UpdateSlider(slider);
    r.Value = kept;
}

void RIGform::ServerSliderValue(const QString& linkName, const QString& value)
{
    linkSliderValue(riglink::sliderNumber(linkName), value);
}

// The server's lamps and captions ("//~" name "," value "@@").
void RIGform::applyLampMessage(const QString& name, const QString& value)
{
    static const QRegularExpression element(QStringLiteral("^CandyButton1\\((\\d+)\\)$"));
    const QRegularExpressionMatch m = element.match(name);
    const int n = m.hasMatch() ? m.captured(1).toInt() : -1;
    if (n >= 21 && n <= 35) {
        bool number = false;
        const double colour = value.trimmed().toDouble(&number);
        if (number)
            paint(CandyButton1[static_cast<size_t>(n)], std::clamp(colour, 0.0, 4294967295.0));
        showIf(Picture10[static_cast<size_t>(n - 20)], !isOnColour(value));
        return;
    }
    const double colour = linkColour(value);
    if (name == QLatin1String("AGC"))
        Label7[7]->setCaption(value);
    else if (name == QLatin1String("MTR"))
        Label7[6]->setCaption(value);
    else if (name == QLatin1String("TuneIt"))
        paint(TuneIt, colour);
    else if (n == 6 || n == 12 || n == 11 || n == 0 || n == 1 || n == 4)
        paint(CandyButton1[static_cast<size_t>(n)], colour);
    else if (n == 13 || name == QLatin1String("command15"))
        paint(Command15, colour);
    else if (name == QLatin1String("Command42"))
        paint(Command42, colour);
    else if (name == QLatin1String("Polling")) {
        paint(Polling, colour);
        showIf(PollOn, isOnColour(value));
    } else {
        const std::array<std::pair<const char*, CandyButton*>, 10> keys = {{{"Command2", Command2},
                                                                            {"Command3", Command3},
                                                                            {"Command4", Command4},
                                                                            {"Command5", Command5},
                                                                            {"Command6", Command6},
                                                                            {"Command7", Command7},
                                                                            {"Command19", Command19},
                                                                            {"Command20", Command20},
                                                                            {"Command21", Command21},
                                                                            {"VFOA", VFOA}}};
        for (const auto& [key, button] : keys)
            if (name == QLatin1String(key))
                paint(button, colour);
    }
}

// The server's control changes ("//^" name "," value "@@").
void RIGform::applyEchoMessage(const QString& name, const QString& value)
{
    auto lit = [](bool on) { return on ? ButtonOnColor : ButtonOffColor; };
    auto vfo = [this](bool a) {
        paint(VFOA, a ? ButtonOnColor : ButtonOffColor);
        paint(VFOB, a ? ButtonOffColor : ButtonOnColor);
        Shape29->setVisible(a);
        Shape30->setVisible(!a);
    };
    static const QRegularExpression indexed(QStringLiteral("^(xSliderOnOff\\((\\d+)\\)|FF([1-5])|Slider(\\d+))$"));
    const QRegularExpressionMatch m = indexed.match(name);
    if (m.hasMatch()) {
        if (!m.captured(2).isEmpty()) {
            const int n = m.captured(2).toInt();
            if (n >= 1 && n <= 15)
                paint(CandyButton1[static_cast<size_t>(20 + n)], lit(isOne(value)));
        } else if (!m.captured(3).isEmpty()) {
            QPointer<RIGform> self(this);
            ui::DoEvents();
            if (self)
                paint(FF[static_cast<size_t>(m.captured(3).toInt())], lit(isOne(value)));
        } else {
            const int n = m.captured(4).toInt();
            if (n == 1 || n == 3 || (n >= 5 && n <= 16))
                linkSliderValue(n, value);
        }
        return;
    }
    if (name == QLatin1String("SPLIT"))
        paint(Command21, lit(value == QLatin1String("1")));
    else if (name == QLatin1String("VFOA"))
        vfo(isOnColour(value));
    else if (name == QLatin1String("VFOB"))
        vfo(!isOnColour(value));
    else if (name == QLatin1String("ADD")) {
        QPlainTextEdit* rx = ui::form<QVKVARIF>()->RxWindow[0];
        QTextCursor end = rx->textCursor();
        end.movePosition(QTextCursor::End);
        end.insertText(value);
    } else if (name == QLatin1String("XmitDot1"))
        XmitDot1->setVisible(isOne(value));
    else if (name == QLatin1String("MTR"))
        Label7[6]->setCaption(value);
    else if (name == QLatin1String("AGC"))
        Label7[7]->setCaption(value);
    else if (name == QLatin1String("Gauge1"))
        Gauge1->setValue(static_cast<int>(std::clamp(conv::Val(value), static_cast<double>(Gauge1->minimum()),
                                                      static_cast<double>(Gauge1->maximum()))));
    else if (name == QLatin1String("VOX")) {
        if (!SliderPressed)
            VOX->setValue(static_cast<int>(
                std::clamp(std::nearbyint(conv::Val(value)), static_cast<double>(std::min(VOX->Min(), VOX->Max())),
                           static_cast<double>(std::max(VOX->Min(), VOX->Max())))));
    } else if (name == QLatin1String("Shape2"))
        Shape2->setVisible(isOne(value));
    else if (name == QLatin1String("Shape30(6)"))
        Shape29->setVisible(isOne(value));
    else if (name == QLatin1String("Shape30(0)"))
        Shape30->setVisible(isOne(value));
    else if (name == QLatin1String("Shape30(2)"))
        SDDe->setVisible(isOne(value));
    else if (name == QLatin1String("Command54"))
        paint(Command54, linkColour(value));
    else if (name == QLatin1String("Command58"))
        paint(Command58, linkColour(value));
    else if (name == QLatin1String("Shape23"))
        Shape23->setVisible(isOne(value));
    else if (name == QLatin1String("Command1"))
        paint(Command1, linkColour(value));
}

// ---- the clock and the remote-audio client ----

void RIGform::RIGGMT_MouseDown(int button)
{
    if (button < 7 && rigpanel::speechOpen(*this))
        rigpanel::speak(QStringLiteral("GMT = ") + RIGGMT->Caption());
}

void RIGform::REMAUD_Click()
{
    const QString path = RemoteAudioClientPath.trimmed();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        ui::msgBox(QStringLiteral("REMAUD not found. You can download the app from its maker's web site; "
                                  "then give its place as REMAUDPATH= in the settings file."));
        return;
    }
    ui::msgBox(QStringLiteral("This assumes that the FTDXRC server or REMAUD server is running on the Server"));
    platform::Desktop::startProgram(path, {});
}
