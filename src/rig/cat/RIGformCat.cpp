// The rig window's CAT commands: the logical command sender, the frequency
// set commands, the emulated-rig frequency answers, the option-byte builder
// and CW keying through the rig window. The rules themselves are plain
// functions in CatRules.cpp; this file reads the panel and writes the ports.
#include "rig/window/RIGform.h"

#include "controls/CandyButton.h"
#include "controls/SLD60MDL.h"
#include "core/Kestrion.h"
#include "core/Module.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/InpScreen.h"
#include "platform/comms/CommPort.h"
#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/comms/KeyerLibrary.h"
#include "platform/comms/Socket.h"
#include "rig/cat/CatRules.h"
#include "rig/setup/PortConfig.h"
#include "rig/cat/EmulatedPort.h"
#include "rig/setup/PortWindows.h"
#include "rig/cat/DialState.h"
#include "rig/cat/RigClient.h"
#include "rig/cat/RigState.h"
#include "sending/KeyerDispatch.h"
#include "ui/Dialogs.h"
#include "ui/Pause.h"

namespace {

double faceOf(const CandyButton* b) { return b ? static_cast<double>(b->ColorButtonUp()) : -1; }
bool litOn(const CandyButton* b) { return faceOf(b) == ButtonOnColor; }
bool showsOff(const CandyButton* b) { return faceOf(b) == ButtonOffColor; }
void paint(CandyButton* b, double colour)
{
    if (b)
        b->setColorButtonUp(static_cast<ColorMath::OleColor>(static_cast<int64_t>(colour)));
}

QString upperFamily() { return RigDef.RigType.toUpper(); }

// The bus address of the current rig number ("1" to "7"); empty otherwise.
QString busAddress()
{
    static const QStringList numbers{"1", "2", "3", "4", "5", "6", "7"};
    const qsizetype n = numbers.indexOf(RigNumber);
    return n < 0 ? QString() : RigDef.Add[static_cast<size_t>(n + 1)];
}

// The text of a template up to its reply field.
QString cut(const QString& templ)
{
    const qsizetype at = templ.indexOf(u'[');
    return at < 0 ? templ : templ.left(at);
}

// The dial shows a text without tuning the rig.
void showOnDial(QLineEdit* dial, const QString& text)
{
    FreqFromRig = 1;
    dial->setText(text);
    FreqFromRig = 0;
}

void checkLicense()
{
    if (ui::isLoaded<InpScreen>())
        ui::form<InpScreen>()->CheckLicense();
}

bool practiceOn() { return ui::isLoaded<Kestrion>() && ui::form<Kestrion>()->Practice->Value() != 0; }

// The link's slider echo of the slider that goes with a command name.
int echoSlider(const QString& name)
{
    static const QHash<QString, int> sliders{
        {"XSIDETONE", 4}, {"XCWTONE", 4},    {"XFILTER", 9},    {"XNOTCH", 10},    {"XPOWER", 8},
        {"XRFGAIN", 7},   {"XAFGAIN", 6},    {"XMISC", 5},      {"XSENDCHAR", 1},  {"XSENDBRAVO", 3},
        {"XSENDALPHA", 11}, {"XSLIDER12", 12}, {"XSLIDER13", 13}, {"XSLIDER14", 14}, {"XSLIDER15", 15},
        {"XSLIDER16", 16}};
    return sliders.value(name, 0);
}

} // namespace

bool RIGform::debugShown() const { return ui::isLoaded<DebugFormF>() && ui::form<DebugFormF>()->isVisible(); }

bool RIGform::rigPortReady() const
{
    return MSComm1->isOpen() && MSComm1->commPort() == static_cast<int>(conv::Val(Rport->text())) && !ClientMode;
}

void RIGform::LightOnOff(const QString& lamp, double colour)
{
    if (RigCallRecording)
        LampReports << QStringLiteral("//~%1,%2@@").arg(lamp).arg(static_cast<qint64>(colour));
}

void RIGform::EchoBack(const QString& command, const QString& value)
{
    if (RigCallRecording)
        LampReports << QStringLiteral("//^%1,%2@@").arg(command, value);
}

// ---- the command choice ----

// Chooses the working text for the name and acts on the panel; false when
// the command ends without sending (a function key value not set).
bool RIGform::chooseCommand(QString& name, QString& working)
{
    const RigDefinition& d = RigDef;
    struct Plain
    {
        const QString* templ;
        bool cutField;
        bool clearsBuffer;
    };
    const QHash<QString, Plain> plain{
        {"XGSLIDER12", {&d.GSLIDER[11], true, true}}, {"XGSLIDER13", {&d.GSLIDER[12], true, true}},
        {"XGSLIDER14", {&d.GSLIDER[13], true, true}}, {"XGSLIDER15", {&d.GSLIDER[14], true, true}},
        {"XGSLIDER16", {&d.GSLIDER[15], true, true}}, {"XGETALPHA", {&d.GSLIDER[2], true, true}},
        {"XGETCHAR", {&d.GSLIDER[4], true, true}},    {"XGETBRAVO", {&d.GSLIDER[3], true, true}},
        {"XGETAF", {&d.GSLIDER[6], true, true}},      {"XGETRF", {&d.GSLIDER[7], true, true}},
        {"XGETMISC", {&d.GSLIDER[5], true, true}},    {"XGETPOWER", {&d.GSLIDER[8], true, true}},
        {"XGETNOTCH", {&d.GSLIDER[10], true, true}},  {"XGETFILTER", {&d.GSLIDER[9], true, true}},
        {"XRITDOWN", {&d.RITDOWN, false, true}},      {"XRITUP", {&d.RITUP, false, true}},
        {"XXITDOWN", {&d.XITDOWN, false, true}},      {"XXITUP", {&d.XITUP, false, true}},
        {"ManString", {&ManualCommand, false, true}}, {"XSENDALPHA", {&d.SLIDER[2], false, true}},
        {"XSENDBRAVO", {&d.SLIDER[3], false, true}},  {"XSENDCHAR", {&d.SLIDER[4], false, true}},
        {"XSETHAM", {&d.SSScan, false, true}},        {"XGETFREQB", {&d.ReadFreq, false, true}},
        {"XGETFREQ", {&d.GetFreq, false, true}},      {"XSLIDER16", {&d.SLIDER[15], false, false}},
        {"XSLIDER12", {&d.SLIDER[11], false, false}}, {"XSLIDER13", {&d.SLIDER[12], false, false}},
        {"XSLIDER14", {&d.SLIDER[13], false, false}}, {"XSLIDER15", {&d.SLIDER[14], false, false}},
        {"XAFGAIN", {&d.SLIDER[6], false, false}},    {"XMISC", {&d.SLIDER[5], false, false}},
        {"XRFGAIN", {&d.SLIDER[7], false, false}},    {"XPOWER", {&d.SLIDER[8], false, false}},
        {"XFILTER", {&d.SLIDER[9], false, false}},    {"XSIDETONE", {&d.SLIDER[1], false, false}},
        {"XCWTONE", {&d.SLIDER[1], false, false}},    {"XNOTCH", {&d.SLIDER[10], false, false}},
        {"XVFOA", {&d.VFOA, false, false}},           {"XVFOB", {&d.VFOB, false, false}},
        {"XSETFREQ", {&d.SetFreq, false, false}},     {"XSETFREQB", {&d.Meter7, false, false}},
        {"XSSSCAN", {&d.SSScan, false, false}},       {"XREADFREQ", {&d.ReadFreq, false, false}},
        {"XRTTY", {&d.RTTY, false, false}},           {"XFMW", {&d.FMw, false, false}},
        {"XFMN", {&d.FMn, false, false}},             {"XAM", {&d.AM, false, false}},
        {"XCWN", {&d.CWn, false, false}},             {"XUSRF1", {&d.USRF[1], false, false}},
        {"XUSRF2", {&d.USRF[2], false, false}},       {"XUSRF3", {&d.USRF[3], false, false}},
        {"XUSRF4", {&d.USRF[4], false, false}},       {"XCWW", {&d.CWw, false, false}},
        {"XLSB", {&d.LSB, false, false}},             {"XUSB", {&d.USB, false, false}}};

    if (const auto it = plain.constFind(name); it != plain.cend()) {
        working = it->cutField ? cut(*it->templ) : *it->templ;
        if (it->clearsBuffer)
            RcvBuffer.clear();
        if (name == QLatin1String("XGETFREQ") || name == QLatin1String("XGETFREQB"))
            PendingRequestTag = QStringLiteral("F");
        return true;
    }

    // Transmit and receive around every transmission.
    if (name == QLatin1String("XSETALPHA") || name == QLatin1String("XSETBRAVO")) {
        if (practiceOn())
            return true;
        const bool split = litOn(Command21);
        if (name == QLatin1String("XSETALPHA")) {
            XmitDot1->show();
            checkLicense();
            // Switch keeps the dial it replaces for the request after the
            // transmission; it has put VFO B on the dial already when a
            // "SPLT" key is on.
            SplitSavedFreq.clear();
            Switch();
            if (split && !VFOBText->text().isEmpty() && FreqDisp->text() != VFOBText->text()) {
                SplitSavedFreq = FreqDisp->text();
                showOnDial(FreqDisp, VFOBText->text());
            }
            working = d.Alpha;
        } else {
            if (split && !SplitSavedFreq.isEmpty())
                showOnDial(FreqDisp, SplitSavedFreq);
            XmitDot1->hide();
            Switch();
            working = d.Bravo;
        }
        RcvBuffer.clear();
        return true;
    }
    if (name == QLatin1String("XCHKSPLIT")) {
        working = QStringLiteral("008D0000BB");
        SplitCheckPending = true;
        return true;
    }
    if (name == QLatin1String("XGETSMETER")) {
        working = d.GetSMeter;
        if (XmitDot1->isVisibleTo(this) && working == QLatin1String("00000000E7[5-4]8"))
            working = QStringLiteral("00000000BD[5-4]8");
        RcvBuffer.clear();
        return true;
    }
    if (name == QLatin1String("xBand")) {
        const CatRules::OnOff band = CatRules::splitOnOff(d.Band);
        if (!band.twoForm) {
            working = band.on;
            return true;
        }
        BandKeyOn = !BandKeyOn;
        paint(CandyButton1[6], BandKeyOn ? ButtonOnColor : ButtonOffColor);
        working = BandKeyOn ? band.on : band.off;
        return true;
    }
    // The slider on/off buttons: the button's face is the function's state.
    if (name.startsWith(QLatin1String("XSLONOFF"))) {
        bool ok = false;
        const int n = name.mid(8).toInt(&ok);
        if (ok && n >= 1 && n <= 15 && name == QStringLiteral("XSLONOFF%1").arg(n)) {
            const CatRules::OnOff t = CatRules::splitOnOff(d.SONOFF[static_cast<size_t>(n)].toString());
            working = t.on;
            if (t.twoForm) {
                CandyButton* b = CandyButton1[static_cast<size_t>(20 + n)];
                const bool switchOn = showsOff(b);
                const double colour = switchOn ? ButtonOnColor : ButtonOffColor;
                paint(b, colour);
                if (Picture10[static_cast<size_t>(n)])
                    Picture10[static_cast<size_t>(n)]->setVisible(!switchOn);
                LightOnOff(QStringLiteral("CandyButton1(%1)").arg(20 + n), colour);
                working = switchOn ? t.on : t.off;
            }
            return true;
        }
    }
    // Two-form commands whose state the caller set before calling.
    auto callerKept = [&](const QString& templ, bool on) {
        const CatRules::OnOff t = CatRules::splitOnOff(templ);
        working = t.twoForm ? (on ? t.on : t.off) : t.on;
        return t.twoForm;
    };
    if (name == QLatin1String("xMemo6")) {
        const bool on = litOn(CandyButton1[13]);
        if (callerKept(d.Memo6, on))
            EchoBack1(on ? QStringLiteral("NARON") : QStringLiteral("NAROFF"), on ? QStringLiteral("0") : QStringLiteral("OFF"));
        return true;
    }
    if (name == QLatin1String("xLock"))
        return callerKept(d.US3, SDDe->isVisibleTo(this)), true;
    if (name == QLatin1String("XRIT"))
        return callerKept(d.RITON, Shape23->isVisibleTo(this)), true;
    if (name == QLatin1String("XXIT"))
        return callerKept(d.XITON, Shape8->isVisibleTo(this)), true;
    // Two-form commands whose state the sender keeps in the button's face.
    auto senderKept = [&](const QString& templ, CandyButton* b, const QString& lamp) {
        const CatRules::OnOff t = CatRules::splitOnOff(templ);
        working = t.on;
        if (!t.twoForm)
            return false;
        const bool switchOn = showsOff(b);
        const double colour = switchOn ? ButtonOnColor : ButtonOffColor;
        paint(b, colour);
        if (!lamp.isEmpty())
            LightOnOff(lamp, colour);
        working = switchOn ? t.on : t.off;
        return switchOn;
    };
    if (name == QLatin1String("XRCV")) {
        senderKept(d.ADesc, CandyButton1[12], QStringLiteral("CandyButton1(12)"));
        working = working.trimmed();
        return true;
    }
    if (name == QLatin1String("XPROC"))
        return senderKept(d.BDesc, CandyButton1[11], QStringLiteral("CandyButton1(11)")), true;
    if (name == QLatin1String("XAUTOINFO"))
        return senderKept(d.GENOFF, Command15, QString()), true;
    if (name == QLatin1String("XGEN")) {
        const CatRules::OnOff t = CatRules::splitOnOff(d.GENON);
        const bool on = senderKept(d.GENON, Command35, QString());
        if (t.twoForm)
            GenDot->setVisible(on);
        return true;
    }
    static const QStringList userNames{"xUSER5", "xUSER6", "xUSER7", "xUSER8"};
    if (const qsizetype u = userNames.indexOf(name); u >= 0) {
        const std::array<const QString*, 4> templ{&d.User5, &d.User6, &d.User7, &d.User8};
        const std::array<CandyButton*, 4> keys{CandyButton1[0], CandyButton1[1], CandyButton1[4], Command42};
        const CatRules::OnOff t = CatRules::splitOnOff(*templ[static_cast<size_t>(u)]);
        working = t.on;
        if (t.twoForm) {
            bool& on = UserKeyOn[static_cast<size_t>(u + 5)];
            on = !on;
            paint(keys[static_cast<size_t>(u)], on ? ButtonOnColor : ButtonOffColor);
            working = on ? t.on : t.off;
        }
        return true;
    }
    // Function keys 1 to 9.
    static const QStringList fnNames{"XFN1", "XFN2", "XFN3", "XFN4", "XFN5", "XFN6", "XFN7", "XFN8", "XFN9"};
    if (const qsizetype f = fnNames.indexOf(name); f >= 0) {
        const auto n = static_cast<size_t>(f + 1);
        const QString& templ = d.Function[n];
        const CatRules::OnOff t = CatRules::splitOnOff(templ);
        working = t.on;
        if (t.twoForm) {
            FnKeyOn[n] = !FnKeyOn[n];
            paint(functionKey(static_cast<int>(n)), FnKeyOn[n] ? ButtonOnColor : ButtonOffColor);
            working = FnKeyOn[n] ? t.on : t.off;
        }
        if (n == 6 && working.startsWith(QLatin1String("00A8")))
            working = SetBits(working, QStringLiteral("XFN6"));
        const QString desc = d.Fdesc[n].toUpper();
        if (desc.contains(QLatin1String("GET FREQ"))) {
            PendingRequestTag = QStringLiteral("F");
            name = QStringLiteral("XGETFREQ");
        }
        if (desc.contains(QLatin1String("GET S METER")))
            name = QStringLiteral("XGETSMETER");
        if (desc.contains(QLatin1String("GET MODE")))
            name = QStringLiteral("XREADMODE");
        if (templ.contains(QLatin1String("VAL>"))) {
            const QString value = Text5[n - 1]->text();
            if (value.isEmpty()) {
                ui::msgBox(QStringLiteral("Value not set. Right click on button and enter the value to be sent"));
                return false;
            }
            // The value takes the place of "<F" ... "VAL>" in the half chosen.
            const qsizetype end = working.indexOf(QLatin1String("VAL>"));
            const qsizetype start = working.indexOf(QLatin1String("<F"));
            if (end == 0)
                working = value + working.mid(4).left(255);
            else if (start >= 0 && end > start)
                working = working.left(start) + value + working.mid(end + 4).left(255);
        }
        return true;
    }
    static const QStringList ffNames{"XFF1", "XFF2", "XFF3", "XFF4", "XFF5"};
    if (const qsizetype f = ffNames.indexOf(name); f >= 0) {
        const auto n = static_cast<size_t>(f + 1);
        const CatRules::OnOff t = CatRules::splitOnOff(d.FF[n]);
        working = t.on;
        if (t.twoForm) {
            const bool switchOn = showsOff(FF[n]);
            paint(FF[n], switchOn ? ButtonOnColor : ButtonOffColor);
            EchoBack(QStringLiteral("FF%1").arg(n), switchOn ? QStringLiteral("1") : QStringLiteral("0"));
            working = switchOn ? t.on : t.off;
        }
        return true;
    }
    if (name == QLatin1String("XAL") || name == QLatin1String("XBR")) {
        if (practiceOn())
            return true;
        const bool split = litOn(Command21);
        if (name == QLatin1String("XAL")) {
            SplitSavedFreq.clear();
            if (split && !VFOBText->text().isEmpty()) {
                if (isVisible()) {
                    XmitDot1->show();
                    checkLicense();
                }
                SplitSavedFreq = FreqDisp->text();
                showOnDial(FreqDisp, VFOBText->text());
            }
            working = d.Alpha;
        } else {
            if (split && !SplitSavedFreq.isEmpty()) {
                // Back on receive: the transmit lamp goes out with the swap back.
                if (isVisible()) {
                    XmitDot1->hide();
                    checkLicense();
                }
                showOnDial(FreqDisp, SplitSavedFreq);
            }
            working = d.Bravo;
        }
        return true;
    }
    if (name == QLatin1String("XREADMODE")) {
        RcvBuffer.clear();
        working = d.ReadMode;
        return true;
    }
    // Any other name (the AGC and meter names included) goes on with an empty text.
    working.clear();
    return true;
}

// ---- the sender ----

void RIGform::SendData(const QString& command, const QString& text)
{
    (void)text;
    if (RigCallRecording)
        SentCommands << command;
    QString name = command;

    if (ClientMode && !RemoteServerMode) {
        if (Shape9->isHidden() || Winsock2->State() != platform::Socket::Connected)
            return;
        QString echo;
        if (const int n = echoSlider(name))
            echo = QStringLiteral("//SliderSlider(%1)*%2@@").arg(n).arg(CatRules::linkNumber(SLD60MDL::Sliders[static_cast<size_t>(n)].Value));
        else if (name == QLatin1String("XRIT"))
            echo = QStringLiteral("//^XRIT,%1@@").arg(Shape23->isHidden() ? 0 : 1);
        else if (name == QLatin1String("XXIT"))
            echo = QStringLiteral("//^XXIT,%1@@").arg(Shape8->isHidden() ? 0 : 1);
        Winsock2->SendData(echo + QStringLiteral("//SendData") + name + QStringLiteral("@@"));
        return;
    }
    if (!RigWindowActivated || Rport->text() == QLatin1String("0"))
        return;

    QString working;
    if (chooseCommand(name, working)) {
        CatRules::FillInput in;
        in.name = name;
        in.rigType = RigDef.RigType;
        in.rigName = RigDef.RigName;
        in.sendAsHex = RigDef.SendAsHex;
        in.address = busAddress();
        in.agc = RigDef.AGC;
        in.meter = RigDef.Meter;
        in.function = RigDef.Function;
        for (size_t i = 1; i < in.sliders.size(); ++i) {
            const SliderRecord& r = SLD60MDL::Sliders[i];
            in.sliders[i] = {r.Value, r.Max, r.Min};
        }
        in.filterScroll = Filter->value();
        CatRules::FillState st{ReplyFieldStart, ReplyFieldLength, ReplyLength, ExpectedReply, MeterNumber, NotchSigned};
        const QStringList parts = CatRules::fillTemplate(working, in, st);
        ReplyFieldStart = static_cast<int16_t>(st.replyStart);
        ReplyFieldLength = static_cast<int16_t>(st.replyLength);
        ReplyLength = static_cast<int16_t>(st.replyTotal);
        ExpectedReply = st.expectedReply;
        MeterNumber = st.meterNumber;
        NotchSigned = st.notchSigned;

        QString savedDial;
        QByteArray lastOutput;
        for (const QString& part : parts)
            sendPart(part, parts.size() == 2, savedDial, lastOutput);

        // A VFO swap on an FT-DX rig: VFO B now holds what the dial showed.
        if (!ft2000rcClient() && lastOutput == "SV;" && RigDef.RigName.toUpper().contains(QLatin1String("FT-DX"))) {
            Shape29->hide();
            Shape30->hide();
            paint(VFOA, ButtonOffColor);
            paint(VFOB, ButtonOffColor);
            ui::PauseWithEvents(0.5);
            if (MSComm1->isOpen() && !ClientMode)
                writeRigPort("IF;", false);
            VFOBText->setText(savedDial.trimmed());
            Shape29->show();
            paint(VFOA, ButtonOnColor);
            paint(VFOB, ButtonOffColor);
        }
    }
    if (upperFamily() == QLatin1String("TEN-TEC")) {
        RcvBuffer.clear();
        TenTecReplyText.clear();
    }
}

void RIGform::sendPart(const QString& part, bool twoParts, QString& savedDial, QByteArray& lastOutput)
{
    QString s = part;
    const QString add1 = RigDef.Add[1];
    if (s == QStringLiteral("FEFE") + add1 + QStringLiteral("E017FD") || s == QStringLiteral("FEFE") + add1 + QStringLiteral("0017FD"))
        PendingRequestTag = QStringLiteral("STAT");
    if (s.endsWith(QLatin1String("BC")) && RigDef.RigName.toUpper().contains(QLatin1String("FT")))
        s = SetBits(s, QStringLiteral("xband"));
    const QByteArray output = RigDef.SendAsHex ? CatRules::hexTextToBytes(s, RigDef.RigType) : s.toLatin1();
    if (debugShown())
        ui::form<DebugFormF>()->DisplayTX(QString::fromLatin1(output));
    savedDial = FreqDisp->text();
    if (ft2000rcClient()) {
        for (const QString& piece : CatRules::ft2000rcPieces(QString::fromLatin1(output))) {
            if (Winsock2->State() == platform::Socket::Connected)
                Winsock2->SendData(piece);
            if (SliderPressed)
                Winsock2->SendData(piece);
        }
        lastOutput.clear();
    } else {
        if (rigPortReady())
            writeRigPort(output, false);
        lastOutput = output;
    }
    if (twoParts)
        ui::PauseWithEvents(0.5);
}

// ---- the rig port ----

void RIGform::writeRigPort(const QByteArray& bytes, bool frequency)
{
    if (bytes.isEmpty())
        return;
    if (!portClock_.isValid())
        portClock_.start();
    const double now = static_cast<double>(portClock_.nsecsElapsed()) / 1e9;
    // A frequency command that finds the port still carrying the last one
    // waits; a newer one takes its place, so turning the knob never builds up
    // a backlog at a slow speed.
    if (frequency && now < portBusyUntil_) {
        heldFrequency_ = bytes;
        if (!heldFrequencyTimer_) {
            heldFrequencyTimer_ = new QTimer(this);
            heldFrequencyTimer_->setSingleShot(true);
            connect(heldFrequencyTimer_, &QTimer::timeout, this, [this] { writeHeldFrequency(); });
        }
        if (!heldFrequencyTimer_->isActive())
            heldFrequencyTimer_->start(static_cast<int>((portBusyUntil_ - now) * 1000) + 1);
        return;
    }
    // A frequency that goes out at once supersedes one still held: the held
    // one must not follow it to the rig when its timer comes late.
    if (frequency)
        heldFrequency_.clear();
    MSComm1->output(bytes);
    const double baud = std::max(1.0, conv::Val(MSComm1->settings()));
    // Ten bits a character: start, eight data bits, stop.
    portBusyUntil_ = std::max(now, portBusyUntil_) + static_cast<double>(bytes.size()) * 10.0 / baud;
}

void RIGform::writeHeldFrequency()
{
    const QByteArray bytes = std::exchange(heldFrequency_, QByteArray());
    if (!bytes.isEmpty() && rigPortReady())
        writeRigPort(bytes, true);
}

// ---- frequency commands ----

void RIGform::SendFreq(const QString& text) { sendFreqCommon(text, false); }

void RIGform::SendFreqb(const QString& text) { sendFreqCommon(text, true); }

void RIGform::sendFreqCommon(const QString& text, bool vfoB)
{
    if (!vfoB)
        ++freqSendsAsked_;
    const bool kenwood = upperFamily() == QLatin1String("KENWOOD");
    if (ClientMode && !RemoteServerMode) {
        // A frequency that came from the server is not sent back to it.
        if (Winsock2->State() != platform::Socket::Connected || FreqFromLink)
            return;
        // Without a frequency of its own the request carries the dial's.
        QString t = text.isEmpty() ? FreqDisp->text().trimmed() : text;
        if (vfoB && !kenwood) {
            Winsock2->SendData(QStringLiteral("//SENDFREQ") + t + QStringLiteral(",2@@"));
            return;
        }
        if (LinkFreqTag2)
            t = QString::number(conv::Val(t) + 2, 'g', 15);
        Winsock2->SendData(QStringLiteral("//SENDFREQ") + t + QStringLiteral(",1@@"));
        return;
    }
    if (!RigWindowActivated || Rport->text() == QLatin1String("0"))
        return;
    try {
        QString& templ = vfoB ? RigDef.Meter7 : RigDef.SetFreq;
        if (Shape29->isVisibleTo(this))
            templ.remove(u' ');
        else if (!vfoB)
            RigDef.Meter7.remove(u' ');
        // The frequency: the dial, or what a served link request asks for.
        double khz = conv::Val(vfoB ? text : FreqDisp->text());
        if (!vfoB && conv::Val(text) != 0 && (LinkFreqTag1 || LinkFreqTag2))
            khz = conv::Val(text);
        if (LinkFreqTag2)
            khz = conv::Val(text) + 2;
        // A dial that holds no frequency above 0 tunes nothing.
        if (!(khz > 0))
            return;

        QByteArray command;
        if (RigDef.RigName.toUpper() == QLatin1String("PEGASUS")) {
            const QByteArray receive = CatRules::pegasusTuning(khz, Mode->text(), false);
            QByteArray first = receive;
            if (!PegasusInitSent) {
                first.prepend(CatRules::pegasusStartup());
                PegasusInitSent = true;
            }
            if (debugShown())
                ui::form<DebugFormF>()->DisplayTX(QString::fromLatin1(first));
            if (MSComm1->isOpen() && !ClientMode)
                writeRigPort(first, false);
            command = CatRules::pegasusTuning(khz, Mode->text(), true);
        } else {
            // Blanks never reach the rig, whichever VFO lamp is lit.
            CatRules::FreqInput in{QString(templ).remove(u' '), khz, RigDef.RigType, RigDef.RevData, busAddress()};
            const auto filled = CatRules::fillFreqTemplate(in);
            if (!filled || filled->isEmpty())
                return;
            QString w = *filled;
            if (RigDef.SendAsHex) {
                const QString hex = CatRules::freqHexCommand(w, RigDef.RigType);
                if (hex.isEmpty())
                    return;
                for (qsizetype i = 1; i <= 4; ++i)
                    FreqByteText[static_cast<size_t>(i)] = CatRules::byteArrayFromDec(static_cast<int32_t>(std::llround(khz * 1000)))[static_cast<size_t>(i)];
                command = CatRules::hexTextToBytes(hex, RigDef.RigType);
            } else {
                if (!vfoB && Shape30->isVisibleTo(this)) {
                    const qsizetype fa = w.indexOf(QLatin1String("FA"));
                    if (fa >= 0)
                        w.replace(fa, 2, QStringLiteral("FB"));
                }
                command = w.toLatin1();
            }
        }
        if (kenwood && command.startsWith("FA") && command.endsWith(";") &&
            (LinkFreqTag1 || LinkFreqTag2 || Shape30->isVisibleTo(this)))
            command[1] = 'B';
        if (debugShown())
            ui::form<DebugFormF>()->DisplayTX(QString::fromLatin1(command));
        if (litOn(Command15)) {
            ReplyHoldTicks = 2;
            ReplyHold = true;
        }
        if (ft2000rcClient()) {
            for (const QString& piece : CatRules::ft2000rcPieces(QString::fromLatin1(command)))
                if (Winsock2->State() == platform::Socket::Connected)
                    Winsock2->SendData(piece);
        } else if (rigPortReady()) {
            const bool byByte = vfoB && !kenwood && RigDef.SendAsHex && command.size() > 5;
            if (byByte) {
                // Older byte rigs take a long VFO B command in groups of five.
                for (qsizetype i = 0; i < command.size(); ++i) {
                    if (rigPortReady())
                        writeRigPort(command.mid(i, 1), false);
                    if (i == 4 || i == 9 || i == 14)
                        ui::PauseWithEvents(0.4);
                }
            } else {
                writeRigPort(command, true);
            }
        }
        if (RigDef.RigName.toUpper().contains(QLatin1String("FT-DX")) && (command.startsWith("FA") || command.startsWith("FB")))
            QuietTicks = 40;
        if (vfoB && kenwood)
            SendFreqx(QStringLiteral("FA"));
        GetFN();
        LinkFreqTag1 = false;
        LinkFreqTag2 = false;
    } catch (const platform::RuntimeError&) {
        // A frequency command that fails ends quietly.
    }
}

void RIGform::SendFreqx(const QString& query)
{
    if (!EmulatedPortOn || EmulatedRigPortNumber == 0 || EmulatedRigPortNumber == 19 || EmulatedPortFailed)
        return;
    QString templ;
    if (query == QLatin1String("IF") || query == QLatin1String("AI"))
        templ = QStringLiteral("IF<FREQ11>0001+0000000000030000000;");
    else if (query == QLatin1String("FB"))
        templ = QStringLiteral("FB<FREQ11>;");
    else if (query == QLatin1String("FA"))
        templ = QStringLiteral("FA<FREQ11>;");
    QString answer;
    if (!templ.isEmpty()) {
        CatRules::FreqInput in{templ, conv::Val(FreqDisp->text()), QStringLiteral("KENWOOD"), false, busAddress()};
        answer = CatRules::fillFreqTemplate(in).value_or(QString());
        if (templ.startsWith(QLatin1String("IF")))
            answer = emuport::withStatusColumns(answer, emulatedPanel());
    }
    if (debugShown() && !answer.isEmpty())
        ui::form<DebugFormF>()->DisplayTX(answer);
    if (ft2000rcClient()) {
        for (const QString& piece : CatRules::ft2000rcPieces(answer))
            if (Winsock2->State() == platform::Socket::Connected)
                Winsock2->SendData(piece);
        return;
    }
    if (MSComm2->isOpen() && EmulatedPortReady && !answer.isEmpty())
        MSComm2->output(answer.toLatin1());
}

// ---- option bytes ----

QString RIGform::SetBits(const QString& command, const QString& source)
{
    CatRules::OptionPanel p;
    p.userKey7 = litOn(CandyButton1[4]);
    p.receive = litOn(CandyButton1[12]);
    p.fnKey6 = litOn(Command7);
    p.bandKey = litOn(CandyButton1[6]);
    p.slider2 = litOn(CandyButton1[22]);
    p.userKey8 = litOn(Command42);
    p.fnKey6Colour = faceOf(Command7);
    p.onColour = ButtonOnColor;
    p.offColour = ButtonOffColor;
    p.meterCaption = Label7[6] ? Label7[6]->text() : QString();
    p.bandCode = BandCode;
    p.vfoBText = VFOBText->text();
    const CatRules::OptionResult r = CatRules::setBits(command, source, p);
    for (const auto& lamp : r.lamps)
        LightOnOff(lamp.first, lamp.second);
    return r.command;
}

// ---- CW keying ----

void RIGform::GetWInkey(const QString& keyed, const QString& speedText)
{
    if (keyed.isEmpty())
        return;
    if (ClientMode && !RemoteServerMode && Winsock2->State() == platform::Socket::Connected)
        for (QChar c : keyed)
            Winsock2->SendData(
                QStringLiteral("//SendChar1%1,%2,0,0,0,0@@").arg(speedText.trimmed()).arg(int(c.unicode())));
    writeEmulatedPort(keyed);
}

void RIGform::SendChar1(int16_t speed, int16_t code, int16_t tone, int16_t speaker, int16_t line)
{
    if (ClientMode && !RemoteServerMode) {
        if (Winsock2->State() == platform::Socket::Connected)
            Winsock2->SendData(sending::remoteKeyText({speed, code, tone, speaker, line, CwCalibration}, false));
        return;
    }
    try {
        platform::KeyerLibrary::instance().sendChar(tone, speed, code, 0, speaker, conv::CInt(TimingCalibration), line,
                                                    KeyerInvert ? 1 : 0, PaddleComPort, KeyingPaddleFlag, 0);
    } catch (const platform::RuntimeError& e) {
        if (e.number() == platform::err::FileNotFound)
            ui::msgBox(e.description() + QStringLiteral(". You probably need to install NtPortDrvSetup available on the QVK Website."));
        else
            ui::msgBox(QStringLiteral(" %1 %2").arg(e.number()).arg(e.description()));
    }
}
