/*
 * Works out how one change to a keyer control spreads to the others. In Panel, set stores a value
 * and calls click, whose handlers call set again for further boxes; in Twins, set and changed do
 * the same for sliders. Both store the new value before its handling runs and ignore an unchanged
 * one, so a cascade that comes back to its starting control stops there. The remaining functions
 * keep no state: they turn boxes, texts, ports and connection flags into speech, hints, poll
 * codes, speed commands, a send route or a program to launch.
 */
#include "sending/KeyerPanel.h"

#include "platform/Convert.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace keyerpanel {

void Panel::set(Box b, int value)
{
    // Raw values are compared, while on() accepts only 1: going from 0 to 2 still runs the
    // handler, though the box counts as unticked.
    if (s_.box[b] == value)
        return;
    // Must come before click: UseP2 and UseP4 set each other, and would recurse without end if the
    // old value were still stored.
    s_.box[b] = value;
    click(b);
}

// The optionClick run from here ticks no route box, so a route handler can select its own option
// without starting a cascade back.
void Panel::select(int option)
{
    if (s_.option == option)
        return;
    s_.option = option;
    optionClick(option);
}

void Panel::showOperator()
{
    // During practice the flag keeps its earlier value; it is raised here but not cleared.
    if (!on(Practice))
        s_.operatorShown = true;
}

void Panel::click(Box b)
{
    switch (b) {
    case CwKey:
        cwKeyClick();
        break;
    case RttyKeyer:
        rttyKeyerClick();
        break;
    case VoiceKeyer:
        voiceKeyerClick();
        break;
    case VSynth:
        vSynthClick();
        break;
    // The output rules are in speakerYNClick, which copies the value back to PcSpkr; by then that
    // is no change.
    case PcSpkr:
        set(SpeakerYN, s_.box[PcSpkr]);
        break;
    case SpeakerYN:
        speakerYNClick();
        break;
    case Paddle:
        paddleClick();
        break;
    case SKey:
        sKeyClick();
        break;
    // Ticking UseP2 sets CwKey to 1, and cwKeyClick then sets UseP4, whose own sets find nothing
    // to change. The explicit set of UseP4 still matters while a set-up loads, because cwKeyClick
    // then returns before it reaches the mirrors.
    case UseP2:
        set(CwKey, s_.box[UseP2]);
        set(UseP4, s_.box[UseP2]);
        break;
    case UseP4:
        set(UseP2, s_.box[UseP4]);
        set(CwKey, s_.box[UseP4]);
        break;
    case UseP3:
        set(RttyKeyer, s_.box[UseP3]);
        set(UseP5, s_.box[UseP3]);
        break;
    case UseP5:
        set(UseP3, s_.box[UseP5]);
        set(RttyKeyer, s_.box[UseP5]);
        break;
    default:
        // The practice boxes' own handlers live with the simulator; the
        // phonetics and stay-on-top boxes change nothing here.
        break;
    }
}

void Panel::cwKeyClick()
{
    // While a set-up loads, the box keeps its new value but this handler leaves the mode column,
    // the option and the mirrors alone.
    if (s_.setupLoading)
        return;
    if (on(CwKey)) {
        s_.modeColumn = QStringLiteral("CW");
        set(VSynth, 0);
        set(VoiceKeyer, 0);
        set(RttyKeyer, 0);
        set(UseP3, 0);
        set(UseP5, 0);
        showOperator();
    } else {
        set(Paddle, 0);
        set(SKey, 0);
        // This also runs when another handler unticks CwKey, so a handler that wants a different
        // mode has to write it after that untick.
        s_.modeColumn = QStringLiteral("PH");
    }
    // Unticking selects nothing, so the CW option stays selected until another route or the
    // operator selects a different one.
    if (on(CwKey))
        select(OptionCw);
    set(UseP2, s_.box[CwKey]);
    set(UseP4, s_.box[CwKey]);
}

void Panel::rttyKeyerClick()
{
    if (s_.setupLoading)
        return;
    if (on(RttyKeyer)) {
        select(OptionDigital);
        // Unticking SpeakerYN also unticks PcSpkr and puts keyerOutputMode back to 0. Paddle and
        // SKey are listed because select clears them only when the option really changed.
        for (Box b : {Pileup, VoiceKeyer, VSynth, CwKey, Paddle, SKey, SpeakerYN})
            set(b, 0);
        // Has to follow the loop: unticking CwKey there writes "PH" to the mode column, which
        // would otherwise replace the digital mode.
        s_.modeColumn = s_.digiMode.trimmed();
        showOperator();
    }
    set(UseP3, s_.box[RttyKeyer]);
    set(UseP5, s_.box[RttyKeyer]);
}

void Panel::voiceKeyerClick()
{
    // Unticking has no consequences here: the mode column, the option and the other boxes stay as
    // they are.
    if (s_.setupLoading || !on(VoiceKeyer))
        return;
    s_.modeColumn = QStringLiteral("PH");
    select(OptionPhone);
    for (Box b : {Pileup, SpeakerYN, Qrn})
        set(b, 0);
    // Runs before Practice is unticked below, so choosing the voice keyer during practice does not
    // bring up the operator field.
    showOperator();
    for (Box b : {Practice, Paddle, SKey, CwKey, RttyKeyer, UseP3, UseP5})
        set(b, 0);
}

void Panel::vSynthClick()
{
    if (s_.setupLoading || !on(VSynth))
        return;
    s_.modeColumn = QStringLiteral("PH");
    // With a new contest pending, just the mode column is written; the other routes stay ticked
    // and no speech window is asked for.
    if (s_.newContestPending)
        return;
    if (!s_.speechSetupOpen)
        s_.showSpeechSetup = true;
    // Practice is not in this list, so the showOperator call that follows has no effect while
    // practice is on.
    for (Box b : {SpeakerYN, Qrn, Pileup, Paddle, SKey, CwKey, RttyKeyer, UseP3, UseP5})
        set(b, 0);
    showOperator();
}

void Panel::speakerYNClick()
{
    set(PcSpkr, s_.box[SpeakerYN]);
    // The mirror box is set before this test, so the two speaker boxes stay equal even while a
    // set-up loads.
    if (s_.setupLoading)
        return;
    // Reset first, so unticking leaves 0 and only a ticked speaker ends with 1.
    s_.keyerOutputMode = 0;
    if (on(SpeakerYN)) {
        set(Qrn, 0);
        s_.keyerOutputMode = 1;
        set(RttyKeyer, 0);
        set(UseP3, 0);
        set(UseP5, 0);
    }
}

void Panel::paddleClick()
{
    s_.paddleTimerBusy = false;
    // Unticking Paddle here runs this handler again, nested. The inner run clears both inputs and
    // stops the timer, and the outer run then finds both boxes off.
    if (!on(CwKey)) {
        // The paddle keys through the CW keyer only.
        set(Paddle, 0);
        set(SKey, 0);
    }
    if (on(Paddle)) {
        // Unticking SKey next runs sKeyClick, which leaves the timer running because it sees
        // Paddle ticked.
        s_.inputTimerRunning = true;
        set(SKey, 0);
    }
    if (!on(Paddle) && !on(SKey))
        s_.inputTimerRunning = false;
}

void Panel::sKeyClick()
{
    if (on(SKey)) {
        set(Practice, 0);
        set(Qrn, 0);
        set(Paddle, 0);
        // Both inputs share one timer, which is why the branch below stops it only when Paddle is
        // off as well.
        s_.inputTimerRunning = true;
    } else if (!on(Paddle)) {
        s_.inputTimerRunning = false;
    }
}

void Panel::optionClick(int option)
{
    if (option == OptionPhone || option == OptionDigital) {
        set(Paddle, 0);
        set(SKey, 0);
    }
}

// Ticks the route that belongs to the selected option. This is kept apart from optionClick, so a
// selection made by a rule does not tick a route.
void Panel::optionMouseUp()
{
    switch (s_.option) {
    // The mirrors are set explicitly for the cases where CwKey was already ticked or cwKeyClick
    // returned early for a loading set-up; otherwise they already hold 1.
    case OptionCw:
        set(CwKey, 1);
        set(UseP2, 1);
        set(UseP4, 1);
        break;
    case OptionPhone:
        set(VoiceKeyer, 1);
        break;
    case OptionDigital:
        set(RttyKeyer, 1);
        break;
    default:
        break;
    }
}

// The words are joined as name plus state, so Practice with ticked true gives "Practice mode set
// to on". UseP1 to UseP5 give an empty string.
QString echoText(Box b, bool ticked, bool rightButton)
{
    QString name;
    switch (b) {
    case CwKey: name = QStringLiteral("C W keyer"); break;
    case RttyKeyer: name = QStringLiteral("RTTY keyer"); break;
    case VoiceKeyer: name = QStringLiteral("Voice keyer"); break;
    case VSynth: name = QStringLiteral("Synth keyer"); break;
    case PcSpkr:
        // The keyer panel's box says "on" after two blanks unless asked its state.
        if (ticked && !rightButton)
            return QStringLiteral("P C Speaker  on");
        name = QStringLiteral("P C Speaker");
        break;
    case SpeakerYN: name = QStringLiteral("Speaker"); break;
    case Paddle: name = QStringLiteral("Use paddle"); break;
    case SKey: name = QStringLiteral("Straight Key"); break;
    case UseP0: name = QStringLiteral("Use phonetics with synth"); break;
    case Practice: name = QStringLiteral("Practice mode set to"); break;
    case Qrn: name = QStringLiteral("Q R N mode set to"); break;
    case Pileup: name = QStringLiteral("Pile up mode set to"); break;
    default: return QString();
    }
    return name + (ticked ? QStringLiteral(" on") : QStringLiteral(" off"));
}

QString optionEchoText(int option, bool selected)
{
    // Indexed by the Option values 0 to 2, so the order must match that enum; OptionNone (-1) is
    // turned away before the lookup.
    static const char* names[] = {"CW/Synth", "Phone", "RTTY"};
    if (option < 0 || option > 2)
        return QString();
    return QLatin1String(names[option]) + (selected ? QStringLiteral(" selected") : QStringLiteral(" not selected"));
}

// PcSpkr and the mirrors UseP2 to UseP5 have no tip and reach the default.
QString toolTip(Box b)
{
    const QString voice = QStringLiteral(
        "Assumes you have retrieved setup #1 on the Functions tab. Be sure to 'File/Save Setup' after selecting");
    switch (b) {
    case CwKey:
        return QStringLiteral("Send CW using adapter or WinKey. See help on how to build the interface. Be sure to "
                              "'File/Save Setup' after selecting");
    case RttyKeyer:
        return QStringLiteral("Used for all digital modes including RTTY. Be sure to 'File/Save Setup' after selecting");
    case VoiceKeyer:
    case VSynth:
        return voice;
    case SpeakerYN:
        return QStringLiteral(
            "Send CW to the PC Speaker not the sound card. Be sure to 'File/Save Setup' after selecting");
    case Paddle:
        return QStringLiteral("Input com port is designated on the config menu. See help on how to build the "
                              "interface. Be sure to 'File/Save Setup' after selecting");
    case SKey:
        return QStringLiteral(
            "Input com port is designated on the config menu. Be sure to 'File/Save Setup' after selecting");
    case Practice:
    case Qrn:
        return QStringLiteral("Set realistic practice mode. On the CAT rig turn RIT on to adj freq and click filter on "
                              "or off. ");
    case Pileup: return QStringLiteral("Create a pileup for reponse to QRZ or CQ");
    case UseP0: return QStringLiteral("Send Alpha Bravo instead of AB");
    case UseP1: return QStringLiteral("Keep This window on top");
    default: return QString();
    }
}

// Unlike toolTip, this has a text for every real box; only BoxCount or a value outside the enum
// gives an empty string.
QString hintLabel(Box b)
{
    switch (b) {
    case CwKey: return QStringLiteral("CW Keyer ");
    case RttyKeyer: return QStringLiteral("RTTY Keyer ");
    case VoiceKeyer: return QStringLiteral("Voice Keyer ");
    case VSynth: return QStringLiteral("Voice Synth ");
    case PcSpkr: return QStringLiteral("PC Speaker ");
    case SpeakerYN: return QStringLiteral("Speaker ");
    case Paddle: return QStringLiteral("Use Paddle ");
    case SKey: return QStringLiteral("Straight Key ");
    case Practice: return QStringLiteral("Practice  ");
    case Qrn: return QStringLiteral("QRN  ");
    case Pileup: return QStringLiteral("Gen Pileup ");
    case UseP0: return QStringLiteral("Send ALPHA  ");
    case UseP1: return QStringLiteral("Always on top  ");
    case UseP2:
    case UseP4: return QStringLiteral("Send CW  ");
    case UseP3:
    case UseP5: return QStringLiteral("Send RTTY  ");
    default: return QString();
    }
}

QString optionToolTip(int option)
{
    static const char* tips[] = {"Select CW mode", "Select phone mode", "Select RTTY or any digital mode"};
    return option >= 0 && option <= 2 ? QLatin1String(tips[option]) : QString();
}

QString optionHintLabel(int option)
{
    static const char* captions[] = {"CW ", "Phone ", "RTTY/Digital "};
    return option >= 0 && option <= 2 ? QLatin1String(captions[option]) : QString();
}

int16_t pollCode(int16_t lptPort, int16_t comPort, bool paddle, bool straightKey)
{
    // A parallel port takes precedence, and its branch always returns: lptPort 3 with comPort 1
    // gives 0, not a COM code. The paddle flag is not looked at here; straightKey alone picks the
    // code, so port 1 gives 246 with it and 249 without.
    if (lptPort > 0) {
        if (lptPort == 1)
            return straightKey ? 246 : 249;
        if (lptPort == 2)
            return straightKey ? 247 : 250;
        return 0;
    }
    // Here only paddle decides, and straightKey is not looked at.
    if (comPort > 0)
        return paddle ? 251 : 248;
    return 0;
}

int16_t pollSpeed(const QString& speedBoxText)
{
    // The limits are applied to the double before CInt, so a huge number cannot overflow the
    // 16-bit result: "0" gives 5, "900" gives 50.
    const double v = conv::Val(speedBoxText);
    if (!std::isfinite(v) || v < kMinSpeed)
        return kMinSpeed;
    if (v > kMaxSpeed)
        return kMaxSpeed;
    return conv::CInt(v);
}

bool practiceToneEnds(double deadline, double now)
{
    // With a deadline of 100 the tone plays on at 50 and ends at 100. A deadline of 86405 lies
    // past midnight, where the clock starts again from 0 and could not reach it; the 20 second
    // rule ends that tone.
    return !(deadline > now && now >= 20);
}

Slider& Twins::slider(SliderId id)
{
    switch (id) {
    case HScroll1: return s_.hScroll1;
    case VScroll1: return s_.vScroll1;
    case VScroll2: return s_.vScroll2;
    case HScroll3: return s_.hScroll3;
    // Any id not listed above also lands on VScroll3.
    default: return s_.vScroll3;
    }
}

void Twins::set(SliderId id, int value)
{
    Slider& sl = slider(id);
    // A value out of range is dropped, not clamped: a tone of 350 fits HScroll3 but not VScroll3,
    // which begins at 400 and so keeps its old position.
    if (value < sl.min || value > sl.max || value == sl.value)
        return;
    sl.value = value;
    changed(id);
}

void Twins::writeSpeed(int value)
{
    s_.cwSpeed = s_.cwSpeed1 = s_.cwSpeed2 = QString::number(value);
}

void Twins::changed(SliderId id)
{
    const int v = slider(id).value;
    switch (id) {
    // From 24 to 30, setting VScroll1 runs its case, which in turn moves VScroll2; the second set
    // here then finds 30 already stored. The hint is written last because the nested cases write
    // their own.
    case HScroll1:
        s_.keyerPanelSpeedChanged = true;
        writeSpeed(v);
        set(VScroll1, v);
        set(VScroll2, v);
        s_.spoken << QStringLiteral("CW SPEED = ") + s_.cwSpeed1;
        s_.hint = QStringLiteral("CW Speed ") + s_.cwSpeed1;
        break;
    // If HScroll1 holds another value, its case runs nested, so moving this slider also speaks the
    // speed and raises keyerPanelSpeedChanged.
    case VScroll1:
        writeSpeed(v);
        set(HScroll1, v);
        set(VScroll2, v);
        s_.hint = QStringLiteral("CW Speed ") + s_.cwSpeed;
        break;
    case VScroll2:
        writeSpeed(v);
        set(VScroll1, v);
        set(HScroll1, v);
        s_.hint = QStringLiteral("CW Speed ") + s_.cwSpeed2;
        break;
    case HScroll3:
        s_.sendTone = s_.sendTone2 = QString::number(v);
        set(VScroll3, v);
        s_.keyerPanelToneChanged = true;
        s_.spoken << QStringLiteral("CW TONE = ") + s_.sendTone;
        s_.hint = QStringLiteral("CW TONE ") + s_.sendTone;
        break;
    // The range of HScroll3 contains this one's, so the tone carries over and its case raises
    // keyerPanelToneChanged and speaks; the hint written there is then replaced.
    case VScroll3:
        s_.sendTone = s_.sendTone2 = QString::number(v);
        set(HScroll3, v);
        s_.hint = QStringLiteral("Tone ") + s_.sendTone2;
        break;
    }
}

SpeedBoxTexts speedBoxTexts(int box)
{
    switch (box) {
    case CwSpeedBox:
        return {QStringLiteral("C W Speed = "), true, QStringLiteral("Move the slider to set the CW speed"),
                QStringLiteral("CW Speed ")};
    case CwSpeed1Box:
        return {QStringLiteral("CW Speed is "), true,
                QStringLiteral("CW Speed. Move the slider to set it or PgUp or PgDwn. Be sure to 'File/Save Setup' "
                               "after selecting"),
                QStringLiteral("CW Speed ")};
    case CwSpeed2Box:
        return {QStringLiteral("C W Speed = "), false, QStringLiteral("Move the slider to adjust the speed"),
                QStringLiteral("Cw Speed ")};
    case SendToneBox:
        return {QStringLiteral("Tone set to "), true, QStringLiteral("Only applies to PC Speaker"),
                QStringLiteral("Tone ")};
    case SendTone2Box:
        return {QStringLiteral("C W Tone = "), false,
                QStringLiteral("Will change tone going to the speaker only. Move the slider"),
                QStringLiteral("CW Tone ")};
    // An unknown box gets empty texts and no pause.
    default:
        return {};
    }
}

int practiceToneRate(const QString& toneText)
{
    const double rate = conv::Val(toneText) * 70.5;
    // Tested before the clamp, which would let a NaN through to CLng. In the normal case "600"
    // gives 600 * 70.5 = 42300.
    if (!std::isfinite(rate))
        return 0;
    return conv::CLng(std::clamp(rate, -2147483648.0, 2147483647.0));
}

QByteArray winKeySpeedCommand(const QString& speedText)
{
    const double v = conv::Val(speedText);
    // The clamp makes the speed fit one byte, and the cast drops the fraction: "24.9" gives 24,
    // "300" gives 255. A NaN must not reach the cast, whose result would be undefined.
    const int speed = std::isfinite(v) ? static_cast<int>(std::clamp(v, 0.0, 255.0)) : 0;
    QByteArray out;
    out.append(char(0x02));
    out.append(char(speed));
    return out;
}

QStringList remoteServerSpeedTexts(const QString& speedText)
{
    return {QStringLiteral("WS:10|") + speedText + QStringLiteral("21|40|22|1;\r\n"),
            QStringLiteral("WT:") + speedText + QStringLiteral("|21;\r\n")};
}

QString rigLinkSpeedMessage(const QString& memoSpeedText)
{
    // Blanks around the number are removed, so " 24 " gives "//^CWSPEED,24@@".
    return QStringLiteral("//^CWSPEED,") + memoSpeedText.trimmed() + QStringLiteral("@@");
}

int keyerPortOfEntry(const QString& entry)
{
    // "COM12" yields "12" and so port 12; an entry with no number at that place falls to 9.
    const int port = static_cast<int>(conv::Val(conv::Mid(entry, 4, 2)));
    return port == 0 ? 9 : port;
}

SpeedRoute speedRoute(bool linkClient, bool remoteServer, bool winKeyDevice, bool keyerPortOpen, bool linkConnected)
{
    if (!linkClient || remoteServer) {
        // A client of the remote server counts as having a WinKey, whatever winKeyDevice says.
        const bool winKey = winKeyDevice || (remoteServer && linkClient);
        if (!winKey)
            return SpeedRoute::None;
        // A client skips this even with its own keyer port open, since its speed has to go over
        // the link.
        if (!linkClient && keyerPortOpen)
            return SpeedRoute::WinKeyPort;
        return linkConnected ? SpeedRoute::RemoteServer : SpeedRoute::None;
    }
    return linkConnected ? SpeedRoute::RigLinkEcho : SpeedRoute::None;
}

std::optional<Launch> decoderLaunch(const QString& folder, const QString& programFolder)
{
    const QDir dir(folder);
    for (const QString& place : {programFolder, folder}) {
        // An empty path must be skipped, because QDir would take it as the current directory.
        if (place.isEmpty())
            continue;
        // The files are listed and compared one by one, since a direct lookup would depend on case
        // on some file systems. The working folder is `folder` even when the program is found in
        // programFolder.
        for (const QFileInfo& f : QDir(place).entryInfoList(QDir::Files)) {
            if (f.fileName().compare(QLatin1String(kDecoderProgram), Qt::CaseInsensitive) == 0)
                return Launch{f.absoluteFilePath(), {}, dir.absolutePath()};
        }
    }
    return std::nullopt;
}

long long leadingNumber(const QString& text)
{
    long long n = 0;
    int i = 0;
    // Only the blank character is skipped; a tab or a sign ends the scan with 0.
    while (i < text.size() && text[i] == u' ')
        ++i;
    // isDigit also accepts digits of other scripts, so the limit of 128 keeps the subtraction
    // below within 0 to 9.
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        // Stops long before long long could overflow; a longer run of digits returns just its
        // leading part.
        if (n > 1000000000000LL)
            break;
        n = n * 10 + (text[i].unicode() - u'0');
    }
    return n;
}

} // namespace keyerpanel
