// One step of the practice pile-up (log the finished contact, make new
// callers, send the main caller's call) and the extra-caller step that draws
// and renders a waiting caller.
#include "contest/definitions/ContestState.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "platform/Convert.h"
#include "sending/practice/Practice.h"

#include <algorithm>
#include <cmath>

namespace practice {

namespace {

int16_t toInt16(double v)
{
    return static_cast<int16_t>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}

int16_t codeOf(QChar c)
{
    return static_cast<int16_t>(c.toUpper().unicode() & 0x7FFF);
}

bool held() { return EntryHoldFlags[0] != 0 || EntryHoldFlags[1] != 0; }

void endPileUpUnlessBoxTicked(PracticeHost& host)
{
    if (!host.ticked(Box::PileUp))
        PracticeState.PileUpOn = 0;
}

// A rendered caller's sound in a slot, played once at its rate shifted by the dial.
void playWaitingCaller(PracticeHost& host, int slot, double rate)
{
    host.soundStop(slot);
    host.soundLoad(QStringLiteral("test_Wave.wav"), slot, rate);
    host.soundPlay(slot, false);
    host.soundSetVolume(slot, PracticeState.MainCaller.Volume);
    host.soundSetFrequency(slot, host.soundFrequency(slot) + PracticeState.DialOffset);
}

// The main caller's speed on the sound route and, with CW and QRN, its tone in slot 2.
void drawSoundSpeed(double r, PracticeHost& host)
{
    PracticeCaller& caller = PracticeState.MainCaller;
    const int minimum = speedMinimum(r);
    bool reached = false;
    for (int i = 0; i < 100 && !reached; ++i) {
        host.yieldToInput();
        caller.SoundSpeed = std::floor(r / 2 * host.random()) + 1;
        if (r < 2.5 * caller.SoundSpeed)
            caller.SoundSpeed = r / 2.5;
        reached = caller.SoundSpeed >= minimum;
    }
    if (!reached)
        caller.SoundSpeed = minimum;
    if (host.ticked(Box::CwKeyer) && host.ticked(Box::Qrn)) {
        caller.Volume = -(1 + 3000 * host.random());
        if (caller.Volume < -1000)
            caller.Volume = -1000;
        if (draw(host, 4) == 1)
            caller.Volume = -600;
        if (host.ticked(Box::PileUp))
            caller.Volume = -500;
        host.soundStop(2);
        host.soundLoad(QStringLiteral("cw1.WAV"), 2, 32001 + 12000 * host.random());
        host.soundPlay(2, false);
        host.soundPlay(2, true);
        host.soundSetVolume(2, -10000);
        host.soundSetFrequency(2, host.soundFrequency(2) + PracticeState.DialOffset);
    }
}

void makeNewCallers(double r, PracticeHost& host)
{
    auto& ps = PracticeState;
    const bool cw = host.ticked(Box::CwKeyer);
    const bool qrn = host.ticked(Box::Qrn);
    int chance = draw(host, 9);
    if (!cw || !qrn)
        chance = 0;
    if ((chance >= 3 && chance <= 7) || ps.PileUpOn) {
        practiceModex(QString(), host);
        ps.WaitingVolume = std::max(ps.MainCaller.Volume, -1500.0);
        ps.SecondCaller.PlaybackRate = 5001 + 2000 * host.random();
        if (ps.SecondCaller.Call.contains(QLatin1String("CQ DE"))) {
            ps.SecondCaller.Call.clear();
            ps.CqStationPending = -1;
            ps.CqStationStopTime = host.secondsOfDay() + 10 + draw(host, 20);
            host.soundStop(6);
            if (host.ticked(Box::Qrn)) {
                host.soundLoad(QStringLiteral("test_Wave.wav"), 6, ps.SecondCaller.PlaybackRate);
                host.soundPlay(6, false);
                host.soundPlay(6, true);
                host.soundSetVolume(6, ps.MainCaller.Volume);
            }
        } else {
            playWaitingCaller(host, 3, ps.SecondCaller.PlaybackRate);
        }
    }
    if (host.ticked(Box::CwKeyer) && ps.PileUpOn && host.ticked(Box::Qrn)) {
        const PracticeCaller kept = ps.SecondCaller;
        practiceModex(QString(), host);
        ps.ThirdCaller.Call = ps.SecondCaller.Call;
        ps.ThirdCaller.ExchangeState = ps.SecondCaller.ExchangeState;
        ps.ThirdCaller.State = ps.SecondCaller.State;
        ps.SecondCaller.Call = kept.Call;
        ps.SecondCaller.ExchangeState = kept.ExchangeState;
        ps.SecondCaller.State = kept.State;
        ps.WaitingVolume = ps.MainCaller.Volume;
        ps.ThirdCaller.PlaybackRate = 4001 + 8000 * host.random();
        playWaitingCaller(host, 5, ps.ThirdCaller.PlaybackRate);
    }
    drawCaller(Variant::Main, host);
    PracticeCaller& caller = ps.MainCaller;
    ps.OverlayCall = caller.Call;
    caller.Tone = draw(host, 700);
    while (caller.Tone < 500)
        caller.Tone += 100;
    caller.KeyerSpeed = draw(host, 1.5 * r);
    if (caller.KeyerSpeed < 18)
        caller.KeyerSpeed = 18;
    if (caller.KeyerSpeed > r)
        caller.KeyerSpeed = std::nearbyint(r);
    if (draw(host, 10) == 2 && !ps.PileUpOn)
        caller.Call = FKeyMessage(4) +
                      (host.ticked(Box::Synth) ? QStringLiteral(" this is ") : QStringLiteral(" DE ")) + caller.Call;
}

// Sends the main caller's call as CW; false when a stop request ended the step.
bool sendMainCallerCw(PracticeHost& host)
{
    auto& ps = PracticeState;
    PracticeCaller& caller = ps.MainCaller;
    if (caller.Tone == 0)
        caller.Tone = conv::Val(host.sendToneText());
    if (caller.KeyerSpeed == 0)
        caller.KeyerSpeed = 26;
    auto key = [&](int16_t code) {
        host.sendChar(toInt16(caller.KeyerSpeed), code, toInt16(caller.Tone), KeyerOutputMode, 0, CwCalibration);
    };
    if (!host.ticked(Box::Qrn))
        key(32);
    else
        host.sendWave(32, caller.SoundSpeed, 2, caller.Volume);
    host.yieldToInput();
    host.setTransmitIndicator(true);
    if (caller.Call.startsWith(QLatin1String("599")))
        caller.Call = caller.Call.mid(3);
    const QString text = caller.Call;
    for (QChar c : text) {
        if (ps.SlowRepeat) {
            const double now = host.secondsOfDay();
            if (now > 20 && now < 85000)
                host.pauseWithEvents(0.2);
        }
        host.yieldToInput();
        if (StopSend) {
            host.soundSetVolume(2, -10000);
            host.soundSetVolume(5, -10000);
            if (ps.PileUpOn)
                host.soundSetVolume(3, -10000);
            endPileUpUnlessBoxTicked(host);
            StopSend = 0;
            return false;
        }
        if (!host.ticked(Box::Qrn)) {
            key(codeOf(c));
        } else {
            host.yieldToInput();
            const int fade = draw(host, 8);
            if (fade >= 7)
                caller.Volume += 300;
            else if (fade <= 2)
                caller.Volume -= 300;
            caller.Volume = std::clamp(caller.Volume, -3000.0, 0.0);
            host.soundSetVolume(2, caller.Volume);
            host.sendWave(codeOf(c), caller.SoundSpeed, 2, caller.Volume);
        }
    }
    caller.Call = stripSentCall(caller.Call);
    host.setTransmitIndicator(false);
    return true;
}

// The RTTY form of a call: own call (as read at start), " DE " and the call.
QString rttyCallText(const QString& call)
{
    return call.contains(QLatin1String("DE")) ? call : SetDefMyCall + QStringLiteral(" DE ") + call;
}

} // namespace

void endCqStation(PracticeHost& host)
{
    auto& ps = PracticeState;
    if (!ps.CqStationPending && !ps.CqStationPlaying)
        return;
    const double now = host.secondsOfDay();
    if (now < ps.CqStationStopTime && now > 20)
        return;
    ps.CqStationPending = 0;
    ps.CqStationPlaying = 0;
    host.soundStop(6);
}

void practiceMode(const QString& text, PracticeHost& host)
{
    auto& ps = PracticeState;
    if (!host.entryCall().isEmpty() && !host.entryReport().isEmpty() && ps.SavePending)
        host.saveContact();
    ps.SavePending = 0;
    if (host.ticked(Box::Qrn))
        host.soundSetVolume(4, 0);
    turnAroundPause(host);
    if (held())
        return;
    CQLoopOn = 0;
    // A pile-up starts by itself only on a random number of exactly 0, so
    // pile-ups are in practice the operator's choice (the "Pileup" box).
    if (1 + 6 * host.random() == 1)
        ps.PileUpOn = -1;
    if (ps.ReplyRequested) {
        reply(QString(), host);
        ps.ReplyRequested = 0;
        endPileUpUnlessBoxTicked(host);
        return;
    }
    if (ps.NumberRequestPending) {
        ps.NumberRequestPending = 0;
        reply(QString(), host);
        endPileUpUnlessBoxTicked(host);
        return;
    }
    ps.SecondCaller.Call.clear();
    const double r = conv::Val(host.receiveMaxText());
    if (ps.MainCaller.SoundSpeed == 0)
        drawSoundSpeed(r, host);
    host.yieldToInput();
    if (text.isEmpty())
        ps.MainCaller.Section.clear();
    replaceOwnCallInF4(host);
    host.yieldToInput();
    if (text.isEmpty())
        makeNewCallers(r, host);

    if (host.ticked(Box::CwKeyer)) {
        if (!sendMainCallerCw(host))
            return;
    } else if (host.ticked(Box::Synth)) {
        QString call = ps.MainCaller.Call;
        host.sendSynth(call);
    } else if (host.ticked(Box::Rtty)) {
        const QString call = rttyCallText(ps.MainCaller.Call);
        if (!QVKRTTYRunning)
            host.sendRtty(call);
        host.focusBack();
    }
    endPileUpUnlessBoxTicked(host);
    host.closeSources();
}

void practiceModex(const QString& text, PracticeHost& host)
{
    auto& ps = PracticeState;
    if (held())
        return;
    host.randomize();
    if (text.isEmpty())
        ps.MainCaller.Section.clear();
    turnAroundPause(host);
    replaceOwnCallInF4(host);
    if (text.isEmpty()) {
        drawCaller(Variant::Extra, host);
        double tone = draw(host, 700);
        while (tone < 500)
            tone += 100;
        const double r = conv::Val(host.receiveMaxText());
        const int minimum = speedMinimum(r);
        double speed = minimum;
        for (int i = 0; i < 100; ++i) {
            host.yieldToInput();
            const double s = draw(host, r / 2);
            if (s < minimum)
                continue;
            speed = s <= r / 2.5 ? s : std::nearbyint(r / 2.5);
            break;
        }
        ps.MainCaller.Tone = tone;
        ps.MainCaller.KeyerSpeed = speed;
    }
    PracticeCaller& caller = ps.SecondCaller;
    if (host.ticked(Box::CwKeyer)) {
        if (ps.MainCaller.Tone == 0)
            ps.MainCaller.Tone = conv::Val(host.sendToneText());
        if (ps.MainCaller.KeyerSpeed == 0)
            ps.MainCaller.KeyerSpeed = 26;
        const int16_t speed = toInt16(ps.MainCaller.KeyerSpeed);
        const int16_t tone = toInt16(ps.MainCaller.Tone);
        const bool qrn = host.ticked(Box::Qrn);
        if (!qrn)
            host.sendChar(speed, 32, tone, KeyerOutputMode, 0, CwCalibration);
        host.yieldToInput();
        host.setTransmitIndicator(true);
        if (draw(host, 120) == 17 && !ps.CqStationPending && !ps.CqStationPlaying && !ps.PileUpOn) {
            ps.CqStationPending = -1;
            caller.Call = QStringLiteral("CQ DE ") + caller.Call;
        }
        const QString call = caller.Call;
        for (QChar c : call) {
            host.yieldToInput();
            if (!qrn)
                host.sendChar(speed, codeOf(c), tone, KeyerOutputMode, 0, CwCalibration);
            else
                host.sendWavex(QString::number(codeOf(c)));
        }
        host.sendWavex(QStringLiteral("*"));
        host.setTransmitIndicator(false);
    } else if (host.ticked(Box::Synth)) {
        QString call = caller.Call;
        host.sendSynth(call);
    } else if (host.ticked(Box::Rtty)) {
        const QString call = rttyCallText(caller.Call);
        if (!QVKRTTYRunning)
            host.sendRtty(call);
    }
    caller.Call = stripSentCall(caller.Call);
    host.closeSources();
}

} // namespace practice
