#include "sending/practice/PracticeText.h"

#include "sending/SendingState.h"

#include <cmath>

namespace sending {

namespace {

// A stop seen: it is taken (cleared) and the sender ends.
bool stopTaken()
{
    if (!StopSend)
        return false;
    StopSend = 0;
    return true;
}

// The pause after a character; none around midnight. True when a stop
// came during it.
bool gapStopped(PracticeTextHost& host)
{
    const double start = host.secondsOfDay();
    if (!(start > 20 && start < 85000))
        return false;
    const double end = start + host.gapSeconds();
    for (double now = start; now < end && now >= start; now = host.secondsOfDay()) {
        host.doEvents();
        if (stopTaken())
            return true;
    }
    return false;
}

// The steps both senders begin with: practice with noise on, the noise
// itself off, and the CW keyer route chosen.
void prepare(PracticeTextHost& host, bool clearStopFirst)
{
    host.tickQrn();
    if (clearStopFirst)
        StopSend = 0;
    host.stopNoise();
    if (!clearStopFirst)
        StopSend = 0;
    if (!host.cwKeyerTicked())
        host.tickCwKeyer();
}

void send(PracticeTextHost& host, int code)
{
    if (host.qrnTicked())
        host.soundCharacter(code);
    else
        host.keyCharacter(code);
}

int ansiCode(QChar c)
{
    const QChar upper = c.toUpper();
    const char latin = upper.toLatin1();
    return latin == 0 && upper.unicode() != 0 ? '?' : static_cast<unsigned char>(latin);
}

} // namespace

bool groupCharacter(int code) { return (code >= 44 && code <= 57) || code == 63 || (code >= 65 && code <= 90); }

void sendPracticeText(PracticeTextHost& host)
{
    prepare(host, true);
    if (host.synthTicked()) {
        host.speak(host.boxText());
        return;
    }
    if (!host.qrnTicked())
        host.keyCharacter(32);
    host.doEvents();
    host.setTransmitting(true);
    QString text = host.boxText();
    host.mirrorToLargeWindow(text);
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    for (const QChar c : text) {
        host.doEvents();
        if (stopTaken())
            return;
        host.doEvents();
        send(host, ansiCode(c));
        if (gapStopped(host))
            return;
    }
    host.setTransmitting(false);
}

void sendRandomGroups(PracticeTextHost& host)
{
    prepare(host, false);
    if (host.synthTicked()) {
        host.doEvents();
        host.speak(host.boxText());
        host.setTransmitting(false);
        host.doEvents();
        return;
    }
    if (!host.qrnTicked())
        host.keyCharacter(32);
    host.doEvents();
    host.setTransmitting(true);
    int group = 0;
    for (;;) {
        host.doEvents();
        host.reseed();
        int code = static_cast<int>(std::floor(host.randomFraction() * 90 + 1));
        if (!groupCharacter(code))
            continue;
        if (++group == 6) {
            group = 0;
            code = 32;
        }
        host.doEvents();
        if (stopTaken())
            return;
        send(host, code);
        host.appendToBox(code == 32 ? QStringLiteral("  ") : QString(QChar(code)));
        if (gapStopped(host))
            return;
    }
}

} // namespace sending
