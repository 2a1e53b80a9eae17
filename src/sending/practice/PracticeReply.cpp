// The simulated station's answer: the exchange the active contest's
// practice kinds ask for, framed as an operator on the air might send it,
// and sent through the route the operator practises with.
#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "platform/Convert.h"
#include "sending/practice/Practice.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace practice {

namespace {

const QStringList kNames = {QStringLiteral("Bill"), QStringLiteral("Joe"),   QStringLiteral("Linda"),
                            QStringLiteral("Jack"), QStringLiteral("John"),  QStringLiteral("Henry"),
                            QStringLiteral("Mark"), QStringLiteral("Paul"),  QStringLiteral("David"),
                            QStringLiteral("Jane")};
const QStringList kAntennas = {QStringLiteral("Dipole"), QStringLiteral("Vert"),  QStringLiteral("Hex"),
                               QStringLiteral("Rombic"), QStringLiteral("InvV"),  QStringLiteral("InvL"),
                               QStringLiteral("LongW"),  QStringLiteral("Quad"),  QStringLiteral("Beam"),
                               QStringLiteral("Wirl")};
const QStringList kStates = {QStringLiteral("OH"), QStringLiteral("MI"), QStringLiteral("PA"), QStringLiteral("NY"),
                             QStringLiteral("IL"), QStringLiteral("FL"), QStringLiteral("TX"), QStringLiteral("CA"),
                             QStringLiteral("NJ"), QStringLiteral("WV")};
const QStringList kGridFields = {QStringLiteral("EM"), QStringLiteral("FA"), QStringLiteral("EF"),
                                 QStringLiteral("CC"), QStringLiteral("AB"), QStringLiteral("DE"),
                                 QStringLiteral("EO"), QStringLiteral("AC"), QStringLiteral("FG"),
                                 QStringLiteral("HA")};

QString pick(const QStringList& list, PracticeHost& host) { return list.at(draw(host, list.size()) - 1); }

QString number(int n) { return QString::number(n); }

// A number from 50 to 99: numbers from 1 to 99 drawn until one is 50 or more.
QString year(PracticeHost& host)
{
    int y = 0;
    do
        y = draw(host, 99);
    while (y < 50);
    return number(y);
}

bool isHome(const QString& call, bool canadaToo, PracticeHost& host)
{
    return host.isUsaCall(call) || (canadaToo && host.isCanadianCall(call));
}

QString spoken(const QString& text, PracticeHost& host)
{
    return host.ticked(Box::Synth) ? host.pronounce(text) : text;
}

QString county(int slot, PracticeHost& host)
{
    const PracticeCaller& caller = PracticeState.MainCaller;
    const QString& list = MultListNames;
    const int entries = static_cast<int>(list.count(u'@'));
    QString part;
    if (entries > 0) {
        int n = 0;
        do
            n = draw(host, 20);
        while (n > entries);
        int at = 0;
        for (int i = 0; i < n; ++i)
            at = conv::InStr(list, QStringLiteral("@"), at + 1);
        part = conv::Mid(list, at + 1, 5).trimmed();
    }
    // A list without entries gives no county: the part stays empty unless
    // the rules below make it "DX" or the caller's state.
    const QString tested = slot <= 2 ? caller.Call : QsoCols[4];
    if (!isHome(tested, true, host))
        part = QStringLiteral("DX");
    if (!caller.Call.contains(u'8') && part != QLatin1String("DX"))
        part = caller.ExchangeState;
    return part;
}

} // namespace

QString replyPart(const QString& kind, int slot, const QString& sweepstakesCall, PracticeHost& host)
{
    const PracticeCaller& caller = PracticeState.MainCaller;
    const QString& typed = QsoCols[4];
    if (kind == QLatin1String("Name"))
        return pick(kNames, host);
    if (kind == QLatin1String("Antenna"))
        return pick(kAntennas, host);
    if (kind == QLatin1String("RST Ant"))
        return QStringLiteral("5NN ") + pick(kAntennas, host);
    if (kind == QLatin1String("State")) {
        static const std::array<int, 5> columns = {0, 7, 10, 11, 12};
        if (host.entryVisible()) {
            const QString own = host.entryColumn(columns.at(static_cast<size_t>(slot)));
            if (!own.isEmpty())
                return own;
        }
        return pick(kStates, host);
    }
    if (kind == QLatin1String("County"))
        return county(slot, host);
    if (kind == QLatin1String("QRP MEM")) {
        const int a = draw(host, 5);
        const int b = draw(host, 4000);
        return b > 2000 ? number(a) + u' ' + number(b) : number(a);
    }
    if (kind == QLatin1String("WV/Count"))
        return isHome(typed, slot != 1, host) ? caller.State : number(draw(host, 500));
    if (kind == QLatin1String("Pwr Yr")) {
        const QString cls = QString(QStringLiteral("ABC").at(draw(host, 3) - 1));
        return cls + sweepstakesCall + u' ' + year(host);
    }
    if (kind == QLatin1String("Op/Class")) {
        // The operator count is drawn before the class letter.
        const QString ops = number(draw(host, 3));
        return ops + QStringLiteral("ABCD").at(draw(host, 4) - 1);
    }
    if (kind == QLatin1String("RND"))
        return number(draw(host, 100));
    if (kind == QLatin1String("Count"))
        return number(draw(host, 2000));
    if (kind == QLatin1String("CQ Zone") || kind == QLatin1String("ITU Zone"))
        return number(draw(host, 40));
    if (kind == QLatin1String("Year"))
        return year(host);
    if (kind == QLatin1String("Time")) {
        const QString clock = host.clockLabel();
        return conv::Mid(clock, 1, 2) + conv::Mid(clock, 4, 2);
    }
    if (kind == QLatin1String("Entity"))
        return spoken(host.isUsaCall(typed) ? caller.State : caller.ExchangeState, host);
    if (kind == QLatin1String("Prefix"))
        return spoken(caller.State, host);
    if (kind == QLatin1String("RAC"))
        return caller.Section;
    if (kind == QLatin1String("Grid")) {
        const QString field = pick(kGridFields, host);
        return field + QStringLiteral("%1").arg(draw(host, 99), 2, 10, QLatin1Char('0'));
    }
    if (kind == QLatin1String("Power"))
        return pick({QStringLiteral("1TT"), QStringLiteral("5TT"), QStringLiteral("K")}, host);
    // "5N", "5NN", "59", "599" and any other text stand for themselves.
    return kind;
}

void reply(const QString& msg, PracticeHost& host)
{
    if (EntryHoldFlags[0] != 0 || EntryHoldFlags[1] != 0)
        return;
    host.randomize();
    if (host.ticked(Box::Practice) && host.ticked(Box::Qrn))
        host.makeSound();
    const QString contest = host.contestName();
    const QString upperContest = contest.toUpper();
    const QString& typed = QsoCols[4];
    const QString sweepstakesCall =
        contest.contains(QLatin1String("November Sweepstakes")) ? QStringLiteral(" ") + typed : QString();
    turnAroundPause(host);

    const bool repeat = msg == QLatin1String("NO") || msg.startsWith(QLatin1String("QTC"));
    if (!repeat) {
        for (QString& p : ReplyParts)
            p.clear();
        const std::array<QString, 4> kinds = {Practice1, Practice2, Practice3, Practice4};
        for (int slot = 1; slot <= 4; ++slot) {
            const QString& kind = kinds.at(static_cast<size_t>(slot - 1));
            if (!kind.isEmpty())
                ReplyParts.at(static_cast<size_t>(slot - 1)) = replyPart(kind, slot, sweepstakesCall, host);
        }
    }
    if (upperContest.contains(QLatin1String("FIELD DAY")) && !host.isUsaCall(typed))
        ReplyParts[1] = QStringLiteral("DX");

    PracticeCaller& caller = PracticeState.MainCaller;
    if (caller.Tone == 0)
        caller.Tone = conv::Val(host.sendToneText());
    if (caller.KeyerSpeed == 0)
        caller.KeyerSpeed = 26;

    const bool rtty = host.ticked(Box::Rtty);
    const int f = rtty ? 1 : draw(host, 12);
    const QString joined = ReplyParts[0] + u' ' + ReplyParts[1] + u' ' + ReplyParts[2] + u' ' + ReplyParts[3];
    const QString f4 = FKeyMessage(4);
    const bool waedx = upperContest.contains(QLatin1String("WAEDX"));
    QString out = joined;
    if (f == 1)
        out = (rtty ? QString() : QStringLiteral(" DE ")) + caller.Call + u' ' + joined;
    if (f == 3)
        out = QStringLiteral("QSL ") + joined;
    if (f == 7 && f4.contains(QLatin1String("DE")))
        out = f4 + QStringLiteral(" DE ") + caller.Call + u' ' + joined;
    if (f == 9 && f4.contains(QLatin1String("DE")))
        out = f4 + u' ' + joined;
    if (f == 4 && !waedx && host.ticked(Box::CwKeyer))
        out = QStringLiteral("?");
    if (f == 11 && !waedx) {
        out = QStringLiteral("NR ?");
        PracticeState.NumberRequestPending = -1;
    }
    if (f == 12)
        out = QStringLiteral("TU ") + joined;
    out = out.trimmed();

    // A call typed wrong: the station says who it is.
    if (typed.toUpper() != caller.Call && !out.contains(QLatin1String("DE")) && !out.contains(OwnCall))
        out = QStringLiteral("DE ") + caller.Call + u' ' + out;
    if (out.startsWith(QStringLiteral("DE ") + f4))
        out = conv::Mid(out, 4, 50);
    for (int i = 0; i < 10 && out.startsWith(OwnCall); ++i)
        out = conv::Mid(out, OwnCall.size() + 1, 50);
    if (msg.startsWith(QLatin1String("QTC")))
        out = conv::Mid(msg, 4, 1024);
    if ((waedx || upperContest.contains(QLatin1String("HELL-CONTEST")) ||
         upperContest.contains(QLatin1String("DARC HF-HELL"))) &&
        !msg.startsWith(QLatin1String("QTC"))) {
        const QString worked = host.entryCall();
        if (draw(host, 4) <= 2 && !host.isUsaCall(worked) && !host.isCanadianCall(worked)) {
            out += QStringLiteral(" RX QTC");
            QtcOffered = -1;
        }
    }

    if (!host.ticked(Box::Synth) && !rtty) {
        auto sendCode = [&](int16_t code) {
            if (!host.ticked(Box::Qrn))
                host.sendChar(static_cast<int16_t>(std::clamp(caller.KeyerSpeed, -32768.0, 32767.0)), code,
                              static_cast<int16_t>(std::clamp(caller.Tone, -32768.0, 32767.0)), KeyerOutputMode, 0,
                              CwCalibration);
            else
                host.sendWave(code, caller.SoundSpeed, 2, caller.Volume);
        };
        sendCode(32);
        host.yieldToInput();
        host.setTransmitIndicator(true);
        if (draw(host, 9) == 1)
            out = out.left(3) + QStringLiteral("teeeeeeee ") + out;
        for (QChar c : out) {
            host.yieldToInput();
            if (StopSend) {
                StopSend = 0;
                return;
            }
            sendCode(static_cast<int16_t>(c.toUpper().unicode() & 0x7FFF));
        }
    } else if (host.ticked(Box::Synth)) {
        host.sendSynth(out);
    } else {
        if (!QVKRTTYRunning)
            host.sendRtty(out);
        host.focusBack();
    }
    host.setTransmitIndicator(false);
}

} // namespace practice
