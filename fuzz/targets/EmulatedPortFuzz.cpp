// The emulated Kenwood rig port: what an outside program (a skimmer, a
// digital-mode program, another logger) writes to the rig window's second
// serial port, collected in the port's buffer as the window's receive
// handler collects it and read by the command interpreter after each
// arrival. The host stands in for the rig window: its dial, mode and VFO
// follow what the interpreter does to them, as the window's do.
//
// The input is first the rig definition's texts the interpreter reads, one
// a line (the power-on text and the read-back templates of sliders 5 to
// 10), then a byte of switches (the mode in column 21 of status lines, VFO B
// in use, the dial a frequency of its own), then the arrivals: a length
// byte and that many bytes each. Every answer is a well-formed Kenwood
// reply or "?;"; the dial is tuned and shown only with the frequency a
// command names, in range; modes are the mode label's captions; and after
// each arrival the buffer holds no complete command and at most 255
// characters.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "platform/Convert.h"
#include "rig/cat/EmulatedPort.h"
#include "rig/cat/RigState.h"

#include <QRegularExpression>

namespace {

const QStringList kCaptions{QStringLiteral(" LSB"), QStringLiteral("USB"), QStringLiteral(" USB"),
                            QStringLiteral("  CW"), QStringLiteral("  FM"), QStringLiteral("  AM"),
                            QStringLiteral("RTTY")};

bool decimal(const QString& t)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    return number.match(t).hasMatch();
}

class Host : public emuport::Host
{
public:
    emuport::PanelState state;

    emuport::PanelState panel() const override { return state; }
    void answer(const QString& text) override
    {
        static const QRegularExpression fixed(QStringLiteral(
            "^(\\?;|ID009;|AI0;|FL000000;|FR[01];|FT[01];|MD[0-6];|FA[0-9]{10}0;|IF[0-9]{11} {5}[0-9]{19};)$"));
        FUZZ_CHECK(fixed.match(text).hasMatch(), text);
        if (text.startsWith(QLatin1String("IF"))) {
            FUZZ_CHECK(text.size() == 38);
            // Columns 29 to 31 (from the "I"): transmitting, mode, VFO.
            FUZZ_CHECK(text[28] == u'0' || text[28] == u'1', text);
            FUZZ_CHECK(text[29] >= u'0' && text[29] <= u'6', text);
            FUZZ_CHECK(text[30] == (state.vfoB ? u'1' : u'0'), text);
        }
        if (text.startsWith(QLatin1String("FA")) || text.startsWith(QLatin1String("IF")))
            FUZZ_CHECK(text.mid(2, 10) == emuport::frequencyField(state.dialKhz).left(10), text);
    }
    void monitor(const QString&) override {}
    void powerOnSeen() override {}
    void tune(const QString& khz) override
    {
        FUZZ_CHECK(decimal(khz), khz);
        const double v = khz.toDouble();
        FUZZ_CHECK(v > 1700 && v < 1e8, khz);
        state.dialKhz = conv::Val(khz);
    }
    void showDial(const QString& khz) override
    {
        FUZZ_CHECK(decimal(khz), khz);
        const double v = khz.toDouble();
        FUZZ_CHECK(v >= 1800 && v < 1e8, khz);
        state.dialKhz = conv::Val(khz);
    }
    void setMode(const QString& caption) override
    {
        FUZZ_CHECK(kCaptions.contains(caption), caption);
        state.modeCaption = caption;
    }
    void send(const QString& command) override
    {
        FUZZ_CHECK(command == QLatin1String("XSETALPHA") || command == QLatin1String("XSETBRAVO"), command);
        state.transmitting = command == QLatin1String("XSETALPHA");
    }
    void sendStatusLine() override {}
    void applyPanel(const RigReplies::ReplyPanel& panel) override
    {
        if (panel.gauge)
            FUZZ_CHECK(*panel.gauge >= 60 && *panel.gauge <= 260, QString::number(*panel.gauge));
        if (panel.lamps.contains(QStringLiteral("Shape30")))
            state.vfoB = panel.lamps.value(QStringLiteral("Shape30"));
        if (panel.clarifier)
            FUZZ_CHECK(panel.clarifier->size() <= 5);
    }

};

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_emulated_port");
    fuzz::Input in(data, size);
    emuport::RigTexts texts;
    texts.powerOn = QString::fromLatin1(in.line());
    for (size_t n = 5; n <= 10; ++n)
        texts.readBack[n] = QString::fromLatin1(in.line());
    const uint8_t switches = in.byte();
    texts.modeInColumn21 = switches & 1;

    Host host;
    host.state = {switches & 4 ? 7025.0 : 14025.5, QStringLiteral("  CW"), (switches & 2) != 0, false};
    EmulatedPortTransmitting = false;
    QString buffer;
    while (!in.atEnd()) {
        const QByteArray bytes = in.piece().toByteArray();
        // The port's bytes as the window reads them.
        const QString text = QString::fromLatin1(bytes);
        buffer += text;
        emuport::Interpreter(host, texts).run(buffer);
        FUZZ_CHECK(!buffer.contains(u';'), buffer);
        FUZZ_CHECK(buffer.size() <= 255, QString::number(buffer.size()));
    }
    FUZZ_CHECK(SMeterReading >= 0 && SMeterReading <= 260, QString::number(SMeterReading));
    EmulatedPortTransmitting = false;
    PendingRequestTag.clear();
    ExpectedReply.clear();
    SMeterReading = 0;
    return 0;
}
