#include "sending/MessageButtons.h"

#include "core/startup/StartupState.h"
#include "entry/EntryState.h"

namespace sending {
namespace {

bool onDailyPages(int page) { return page == mainpage::DailyLog || page == mainpage::MemoPad; }

// The voice route of the F3 to F5 buttons: at most one of the three voice
// senders, or (F5 only) a practice step when neither voice box is ticked.
void voiceRoute(ButtonHost& host, const QString& message, bool practiceStep)
{
    const bool voice = host.ticked(Route::VoiceKeyer);
    const bool synth = host.ticked(Route::Synth);
    if (voice && !synth)
        host.sendVoice(message);
    else if (voice && synth)
        host.sendBoth(message);
    else if (synth)
        host.sendSynth(message);
    else if (practiceStep && host.ticked(Route::Practice))
        host.practiceStep(QString());
}

// F3 to F5 on the Contest Log page: the RTTY route alone, or the CW keyer
// and then the voice route.
void sendByRoute(ButtonHost& host, const QString& message, bool practiceStep)
{
    if (host.ticked(Route::Rtty)) {
        host.sendRtty(message);
        host.focusAfterRtty();
        return;
    }
    if (host.ticked(Route::CwKeyer))
        host.sendFkey(message);
    voiceRoute(host, message, practiceStep);
}

// F7 to F9: four independent tests, so several routes may send.
void dispatch(ButtonHost& host, const QString& message, bool exchange)
{
    if (host.ticked(Route::CwKeyer)) {
        if (exchange)
            SendingExchange = kTrue;
        host.sendFkey(message);
        if (exchange)
            SendingExchange = kFalse;
    }
    const bool voice = host.ticked(Route::VoiceKeyer);
    const bool synth = host.ticked(Route::Synth);
    if (voice && !synth)
        host.sendVoice(message);
    if (voice && synth)
        host.sendBoth(message);
    if (synth && !voice)
        host.sendSynth(message);
}

} // namespace

void pressF3(ButtonHost& host, const QString& message)
{
    if (onDailyPages(host.page()))
        host.newEntry();
    if (host.page() == mainpage::ContestLog)
        sendByRoute(host, message, false);
}

void pressF4(ButtonHost& host, const QString& message)
{
    if (onDailyPages(host.page()))
        host.clearEntry();
    if (host.page() == mainpage::ContestLog)
        sendByRoute(host, message, false);
}

void pressF5(ButtonHost& host, const QString& message)
{
    if (onDailyPages(host.page()))
        host.deleteEntry();
    if (host.page() == mainpage::ContestLog)
        sendByRoute(host, message, true);
}

void pressF10(ButtonHost& host)
{
    const QString message = host.page() == mainpage::DailyLog ? host.dailyCall() + QStringLiteral(" DE <MYCALL>")
                                                              : QStringLiteral("<CALL> DE <MYCALL>");
    host.sendFkey(message);
}

void pressF6(ButtonHost& host) { host.postKey(QStringLiteral("{F6}")); }

void pressF7(ButtonHost& host, const QString& message)
{
    if (host.page() == mainpage::DailyLog) {
        host.openMemoNotes();
        return;
    }
    if (host.page() == mainpage::MemoPad)
        host.sendVoice(message);
    if (host.page() == mainpage::ContestLog && host.ticked(Route::Rtty)) {
        host.sendRtty(message);
        host.focusAfterRtty();
        if (host.ticked(Route::Practice) && host.clockSeconds() > 100)
            host.waitOneSecond();
    }
    dispatch(host, message, false);
    if (host.ticked(Route::Practice)) {
        if (host.fieldInFocus() == 1)
            host.practiceStep(QStringLiteral("Again"));
        else
            host.practiceReply(QStringLiteral("No"));
    }
}

void pressF8(ButtonHost& host, const QString& message)
{
    const int page = host.page();
    if (onDailyPages(page))
        host.sendVoice(message);
    if (page == mainpage::ContestLog) {
        host.postKey(QStringLiteral("{F8}"));
        return;
    }
    dispatch(host, message, false);
}

void pressF9(ButtonHost& host, const QString& message)
{
    const int page = host.page();
    if (onDailyPages(page))
        host.sendVoice(message);
    if (page != mainpage::ContestLog)
        return;
    if (host.ticked(Route::Rtty)) {
        host.sendRtty(message);
        host.focusAfterRtty();
        return;
    }
    dispatch(host, message, true);
}

} // namespace sending
