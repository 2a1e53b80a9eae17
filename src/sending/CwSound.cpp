#include "sending/CwSound.h"

#include "platform/Convert.h"
#include "sending/SendingState.h"
#include "core/startup/StartupState.h"
#include "entry/MainWindowState.h"

#include <QHash>
#include <cmath>
#include <numbers>

namespace sending {

namespace {
constexpr double kDefaultFactor = 0.00046;
constexpr int kSilent = -10000;
constexpr int kBurst = 501;
constexpr int kLongBurst = 1501;
} // namespace

QString morsePattern(QChar c)
{
    static const QHash<QChar, QString> table = [] {
        QHash<QChar, QString> t;
        const char* const letters[] = {".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",
                                       ".---", "-.-",  ".-..", "--",   "-.",  "---",  ".--.", "--.-", ".-.",
                                       "...",  "-",    "..-",  "...-", ".--", "-..-", "-.--", "--.."};
        for (int i = 0; i < 26; ++i)
            t.insert(QChar('A' + i), QString::fromLatin1(letters[i]));
        const char* const digits[] = {"-----", ".----", "..---", "...--", "....-",
                                      ".....", "-....", "--...", "---..", "----."};
        for (int i = 0; i < 10; ++i)
            t.insert(QChar('0' + i), QString::fromLatin1(digits[i]));
        t.insert(QLatin1Char('?'), QStringLiteral("..--.."));
        t.insert(QLatin1Char('.'), QStringLiteral(".-.-.-"));
        t.insert(QLatin1Char(','), QStringLiteral("--..--"));
        t.insert(QLatin1Char('/'), QStringLiteral("-..-."));
        t.insert(QLatin1Char('-'), QStringLiteral("-....-"));
        // International Morse gives this pattern to the apostrophe.
        t.insert(QLatin1Char('\''), QStringLiteral(".----."));
        t.insert(QLatin1Char(' '), QStringLiteral(" "));
        return t;
    }();
    return table.value(c);
}

double morseUnit(double speed, const QString& practiceSpeedText)
{
    double factor = kDefaultFactor;
    if (!practiceSpeedText.isEmpty() && conv::Val(practiceSpeedText) < 0.5)
        factor = conv::Val(practiceSpeedText);
    if (speed == 0)
        return 0;
    return 1000.0 * factor / speed;
}

void timedWait(double seconds, bool events, SoundHost& host)
{
    const double end = static_cast<float>(host.secondsOfDay()) + seconds;
    for (;;) {
        const auto now = static_cast<float>(host.secondsOfDay());
        if (!(now < end && now > 20))
            return;
        if (events)
            host.doEvents();
    }
}

void delayTwo(const QString& pattern, double speed, int slot, double& volume, SoundHost& host)
{
    if (slot == 1)
        volume = host.volumeSlider();
    const double u = morseUnit(speed, host.practiceSpeedText());
    const bool stutter = host.stutter();
    auto volumeOf = [&](int v) {
        if (slot >= 1 && slot <= 4)
            host.setSlotVolume(slot, v);
    };
    for (QChar symbol : pattern) {
        volumeOf(static_cast<int>(volume));
        if (symbol == QLatin1Char('-')) {
            timedWait(3 * u, !stutter, host);
            volumeOf(kSilent);
            timedWait(u, !stutter, host);
        } else if (symbol == QLatin1Char('.')) {
            timedWait(u, true, host);
            volumeOf(kSilent);
            timedWait(u, !stutter, host);
        } else if (symbol == QLatin1Char(' ')) {
            volumeOf(kSilent);
            timedWait(2 * u, true, host);
        }
    }
    volumeOf(kSilent);
    timedWait(2 * u, !stutter, host);
}

void sendWave(int16_t code, double speed, int slot, double volume, SoundHost& host)
{
    if (RecalcRunning || ProgramClosing)
        return;
    const QChar c(static_cast<char16_t>(code));
    if (c == QLatin1Char('<') || SoundTagMode) {
        SoundTagMode = kTrue;
        if (c == QLatin1Char('C') || c == QLatin1Char('W') || c == QLatin1Char('<') || c == QLatin1Char('/'))
            return;
        if (c != QLatin1Char('>')) {
            SoundTagDigits += c;
            return;
        }
        if (SoundTagDigits.isEmpty())
            return;
        SoundTagMode = kFalse;
        const QString digits = SoundTagDigits;
        SoundTagDigits.clear();
        host.setSpeedBox(digits);
        if (host.setSpeedSlider(static_cast<int>(std::floor(conv::Val(digits)))))
            return;
        // A speed the slider refuses: the ">" sounds as a plain (unknown) character.
    } else {
        SoundTagDigits.clear();
    }
    delayTwo(morsePattern(c), speed, slot, volume, host);
}

bool sendWaveX(const QString& message, SoundHost& host, std::vector<int16_t>& rendered)
{
    if (RecalcRunning)
        return false;
    if (message == QLatin1String("*")) {
        const bool withCq = PracticeState.CqStationPending != 0;
        if (withCq) {
            PracticeState.CqStationPending = kFalse;
            PracticeState.CqStationPlaying = kTrue;
        }
        rendered = renderPatterns(SoundPatternText, withCq);
        SoundPatternText.clear();
        return true;
    }
    host.doEvents();
    const QString pattern = message.isEmpty() ? QString() : morsePattern(message[0]);
    host.doEvents();
    SoundPatternText += pattern + QLatin1Char(' ');
    return false;
}

int makeTone(const QString& code, double tone, std::vector<int16_t>& samples, double level, double rate, int start)
{
    const int size = static_cast<int>(samples.size());
    int n = start;
    auto burst = [&](int length) {
        for (int k = 0; k < length && n < size; ++k, ++n)
            samples[static_cast<size_t>(n)] = static_cast<int16_t>(
                std::lround(std::sin(2 * std::numbers::pi * tone * n / rate) * level * 32766.5));
    };
    auto silence = [&](int length) {
        for (int k = 0; k < length && n < size; ++k, ++n)
            samples[static_cast<size_t>(n)] = 0;
    };
    for (QChar c : code) {
        if (n >= size)
            break;
        if (c == QLatin1Char('.')) {
            burst(kBurst);
            silence(kBurst);
        } else if (c == QLatin1Char('-')) {
            burst(kLongBurst);
            silence(kBurst);
        } else if (c == QLatin1Char(' ')) {
            silence(kBurst);
        }
    }
    return n;
}

std::vector<int16_t> renderPatterns(const QString& patterns, bool withCq)
{
    std::vector<int16_t> samples(withCq ? 64101 : 44101, 0);
    makeTone(patterns, 3140, samples, 1.0, 44100, 0);
    return samples;
}

long delayItPasses(const QString& pattern, double& speed, const QString& cwOffsetText)
{
    if (speed == 0)
        speed = 1;
    const long n = conv::CLng((conv::Val(cwOffsetText) + 2000) / speed);
    long passes = 0;
    for (QChar s : pattern) {
        if (s == QLatin1Char('-'))
            passes += n * 35 + n * 8;
        else if (s == QLatin1Char('.'))
            passes += n * 14 + n * 8;
        else if (s == QLatin1Char(' '))
            passes += n * 10;
    }
    return passes + n * 20;
}

} // namespace sending
