// F1 and F10: the typed call goes out character by character, reading the
// call field again before each character so that a correction typed while
// it is sent changes what is still to come. In practice, sending a call is
// also how the operator picks one of the waiting callers.
#include "entry/EntryKeys.h"

#include "entry/EntryState.h"
#include "platform/Convert.h"
#include "rig/setup/PortConfig.h"

#include <cmath>

namespace entrykeys {

namespace {

bool ticked(KeyHost& host, Box b) { return host.box(b) == 1; }
bool qrnPractice(KeyHost& host) { return ticked(host, Box::Practice) && ticked(host, Box::Qrn); }

void characterLoop(KeyHost& host)
{
    const int com = keyerComNumber(host.rigPortText());
    for (int i = 1; i <= host.callText().size(); ++i) {
        host.letEventsRun();
        if (i == 1 && XpAdjust && host.box(Box::Qrn) == 0)
            host.keyChar(32);
        const QString call = host.callText().toUpper();
        // The field may have been shortened while events ran.
        if (i <= call.size()) {
            const int code = call.at(i - 1).unicode();
            if (host.box(Box::Qrn) == 0)
                host.keyChar(code);
            else
                host.soundChar(code);
        }
        if (!ticked(host, Box::Practice) && host.clock() > 20 && host.winKeyOn(com))
            host.pause(0.4);
    }
}

} // namespace

int keyerComNumber(const QString& rigPortText)
{
    const double slot = std::floor(conv::Val(rigPortText));
    if (slot < 0 || slot > 8)
        return 9;
    const double com = conv::Val(conv::Mid(PortKeyerPort.at(static_cast<size_t>(slot)), 4, 2));
    return com > 0 ? static_cast<int>(com) : 9;
}

bool takeOverCaller(const QString& typed, KeyHost& host)
{
    const QString t = typed.toUpper();
    PracticeCaller* caller = nullptr;
    for (PracticeCaller* c : {&PracticeState.SecondCaller, &PracticeState.ThirdCaller}) {
        if (!t.isEmpty() && !c->Call.isEmpty() && c->Call.contains(t)) {
            caller = c;
            break;
        }
    }
    if (!caller)
        return false;
    PracticeState.MainCaller.Call = caller->Call;
    PracticeState.MainCaller.SoundSpeed = 9;
    PracticeState.MainCaller.State = caller->State;
    PracticeState.MainCaller.Section = caller->Section;
    PracticeState.MainCaller.Volume = PracticeState.WaitingVolume;
    caller->Call.clear();
    host.playTakenCaller(caller->PlaybackRate, PracticeState.PileUpOn != 0);
    return true;
}

void sendCall(int key, KeyHost& host)
{
    if (qrnPractice(host))
        host.silencePractice();
    if (!(ticked(host, Box::CwKeyer) && EntryActive)) {
        if (key == F10)
            host.runSequencerStep5();
        else if (qrnPractice(host))
            host.restorePractice();
        return;
    }
    if (ticked(host, Box::Practice))
        takeOverCaller(host.callText(), host);
    characterLoop(host);
    if (key == F1) {
        const QString call = host.callText();
        if (ticked(host, Box::Practice) && !call.isEmpty() &&
            PracticeState.MainCaller.Call.contains(call.trimmed().toUpper())) {
            PracticeState.PileUpOn = 0;
            if (qrnPractice(host))
                host.restorePractice();
            host.practiceStep(QStringLiteral("Again"));
        }
    }
    if (qrnPractice(host))
        host.restorePractice();
}

} // namespace entrykeys
