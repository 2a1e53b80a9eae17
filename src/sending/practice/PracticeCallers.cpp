// The practice steps that more than one operation runs, and the caller draw:
// a plausible call sign with its state from the master call list, the
// needed-multiplier list or the prefix table.
#include "contest/definitions/ContestState.h"
#include "contest/scoring/ScoringState.h"
#include "core/startup/StartupState.h"
#include "core/startup/StationSettings.h"
#include "platform/Convert.h"
#include "sending/practice/Practice.h"

#include <QPair>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace practice {

namespace {

// Bounds of the searches that would otherwise repeat for ever on data
// without a suitable entry.
constexpr int kMasterTries = 500;
constexpr int kListTries = 2000;
constexpr int kPrefixTries = 500;
constexpr int kRestarts = 50;

const QString kWeightedAlphabet = QStringLiteral("WAKBCDWEFGKAHIJKLWMNOKPQRSTWUVAWXYZ01K2345K67A89");

QChar randomLetter(PracticeHost& host)
{
    int code = 0;
    do
        code = draw(host, 90);
    while (code < 65);
    return QChar(code);
}

QChar randomLetterAtoD(PracticeHost& host)
{
    int code = 0;
    do
        code = draw(host, 68);
    while (code < 65);
    return QChar(code);
}

// Two or three random letters, three with chance one in three.
QString suffixLetters(PracticeHost& host)
{
    const int count = draw(host, 3) == 1 ? 3 : 2;
    QString s;
    for (int i = 0; i < count; ++i)
        s += randomLetter(host);
    return s;
}

QString dropTrailingBlanks(QString s, int most)
{
    for (int i = 0; i < most && s.endsWith(u' '); ++i)
        s.chop(1);
    return s;
}

bool beginsWithWNK(const QString& call)
{
    return call.startsWith(u'W') || call.startsWith(u'N') || call.startsWith(u'K');
}

PracticeCaller& targetOf(Variant v)
{
    return v == Variant::Main ? PracticeState.MainCaller : PracticeState.SecondCaller;
}

enum class Outcome { Done, Restart, Fallback };

// Step 1: the master call list.
Outcome fromMasterList(Variant v, PracticeHost& host)
{
    PracticeCaller& target = targetOf(v);
    for (int tries = 0; tries < kMasterTries; ++tries) {
        const QChar from = kWeightedAlphabet.at(draw(host, 48) - 1);
        const int count = host.masterQuery(from);
        if (count < 100)
            return Outcome::Fallback;
        const int index = std::min(count - 1, static_cast<int>(std::floor(count * host.random())));
        QString call = host.masterCall(index);
        if (v == Variant::Main && ((DXRnd > 89 && !beginsWithWNK(call)) || (DXRnd == 0 && beginsWithWNK(call))))
            continue;
        QString lookup;
        QString abbreviation;
        const bool callbook = host.callbookInUse();
        QString callbookText;
        if (callbook)
            callbookText = host.callbookState(call);
        host.getPre(call, lookup, abbreviation);
        if (host.contestName().toUpper().contains(QLatin1String("WAEDXC (NON EU)")) &&
            abbreviation != QLatin1String("EU"))
            continue;
        QString state = lookup;
        if (lookup.isEmpty()) {
            if (callbook) {
                if (!callbookText.isEmpty()) {
                    state = callbookText;
                    if (v == Variant::Main)
                        target.Section = sectionOf(state, host);
                }
            } else {
                state = QStringLiteral("OH");
                if (v == Variant::Main)
                    target.Section = QStringLiteral("OH");
            }
        }
        if (state.isEmpty())
            state = QStringLiteral("OH");
        target.Call = call;
        target.State = state;
        target.ExchangeState = lookup;
        return Outcome::Done;
    }
    return Outcome::Fallback;
}

// Step 3: a domestic caller from the needed-multiplier list.
Outcome fromNeededList(Variant v, PracticeHost& host)
{
    PracticeCaller& target = targetOf(v);
    const QString& list = MultListNames;
    if (list.isEmpty())
        return Outcome::Fallback;
    int failures = 0;
    for (int tries = 0; tries < kListTries; ++tries) {
        host.yieldToInput();
        int pos = draw(host, list.size());
        int at = conv::InStr(list, QStringLiteral("@"), pos);
        if (at == 0) {
            if (++failures < 100)
                continue;
            at = conv::InStr(list, QStringLiteral("@"), 1);
            if (at == 0)
                return Outcome::Fallback;
        }
        QString entry = conv::Mid(list, at + 1, 20);
        if (const int caret = conv::InStr(entry, QStringLiteral("^")); caret > 0)
            entry = entry.left(caret);
        const int x = conv::InStr(entry, QStringLiteral("X"), 4);
        if (x == 0)
            continue;
        const QString state = dropTrailingBlanks(entry.left(4), 2);
        QString call;
        if (conv::Mid(entry, x - 3, 2) == QLatin1String("VE")) {
            call = dropTrailingBlanks(conv::Mid(entry, x - 3, 4), 2);
            call = (call + suffixLetters(host)).trimmed();
            if (call.startsWith(u'0') || call.startsWith(u'-'))
                return Outcome::Restart;
        } else {
            call = QString(QStringLiteral("WNK").at(draw(host, 3) - 1));
            if (draw(host, 2) == 1)
                call += randomLetterAtoD(host);
            call += conv::Mid(entry, x - 1, 1);
            call += suffixLetters(host);
            if (call.startsWith(u'0'))
                return Outcome::Restart;
        }
        if (host.ticked(Box::Synth))
            call = host.pronounce(call) + u' ';
        target.Call = call;
        target.State = state;
        target.ExchangeState = state;
        if (v == Variant::Main)
            target.Section = sectionOf(state, host);
        else
            PracticeState.MainCaller.Section = state;
        return Outcome::Done;
    }
    return Outcome::Fallback;
}

// Step 4: a DX caller from the prefix table.
void fromPrefixTable(Variant v, PracticeHost& host)
{
    PracticeCaller& target = targetOf(v);
    const bool fieldDay = host.contestName().toUpper().contains(QLatin1String("FIELD DAY"));
    QString call;
    bool found = false;
    for (int tries = 0; tries < kPrefixTries; ++tries) {
        host.yieldToInput();
        const int pass = draw(host, 60);
        const int count = host.prefixCount();
        if (count <= 0)
            return; // no table: the previous caller stays
        // The pick moves from the first record; a smaller table than the
        // move is drawn within its own size.
        auto pick = [&] {
            const int move = draw(host, 1200);
            return move < count ? move : std::min(count - 1, static_cast<int>(std::floor(count * host.random())));
        };
        call = host.prefixAt(pick());
        if (RAArea && pass < 20)
            for (int i = 0; i < 100 && !call.startsWith(u'R'); ++i)
                call = host.prefixAt(pick());
        if (fieldDay) {
            call = QStringLiteral("DX");
            if (v == Variant::Main)
                target.Section = QStringLiteral("DX");
        }
        if (call.size() <= 3) {
            found = true;
            break;
        }
    }
    if (!found)
        return;
    target.ExchangeState = call;
    PracticeState.MainCaller.Section.clear();
    if (!host.contestName().contains(QLatin1String("QSO")) && TMode)
        target.ExchangeState = QStringLiteral("DX");
    target.State = call;
    bool hasDigit = false;
    for (QChar c : call)
        hasDigit = hasDigit || c.isDigit();
    if (!hasDigit)
        call += QString::number(draw(host, 9));
    if (fieldDay) {
        call = QStringLiteral("DX");
        if (v == Variant::Main)
            target.Section = QStringLiteral("DX");
    }
    const int letters = draw(host, 3);
    for (int i = 0; i < letters; ++i)
        call += randomLetter(host);
    if (host.ticked(Box::Synth))
        call = host.pronounce(call) + u',';
    if (call.size() == 3)
        call += u'A';
    if (call.size() == 4)
        call += u'D';
    target.Call = call;
}

} // namespace

int draw(PracticeHost& host, double n)
{
    return static_cast<int>(std::floor(n * host.random())) + 1;
}

int speedMinimum(double r)
{
    if (r > 40)
        return 14;
    if (r > 35)
        return 12;
    if (r > 29)
        return 10;
    if (r > 20)
        return 8;
    if (r > 15)
        return 6;
    if (r > 10)
        return 4;
    return 2;
}

QString sectionOf(const QString& state, PracticeHost& host)
{
    static const QList<QPair<QString, QStringList>> splits = {
        {QStringLiteral("WA"), {QStringLiteral("EWA"), QStringLiteral("WWA")}},
        {QStringLiteral("TX"), {QStringLiteral("NTX"), QStringLiteral("STX"), QStringLiteral("WTX")}},
        {QStringLiteral("FL"), {QStringLiteral("NFL"), QStringLiteral("SFL"), QStringLiteral("WCF")}},
        {QStringLiteral("PA"), {QStringLiteral("EPA"), QStringLiteral("WPA")}},
        {QStringLiteral("NY"),
         {QStringLiteral("ENY"), QStringLiteral("NLI"), QStringLiteral("NNJ"), QStringLiteral("NNY"),
          QStringLiteral("SNJ"), QStringLiteral("WNY")}},
        {QStringLiteral("MA"), {QStringLiteral("EMA"), QStringLiteral("WMA")}},
        {QStringLiteral("CA"),
         {QStringLiteral("EB"), QStringLiteral("LAX"), QStringLiteral("PTH"), QStringLiteral("SB"),
          QStringLiteral("SCV"), QStringLiteral("SDG"), QStringLiteral("SF"), QStringLiteral("SJV"),
          QStringLiteral("SV"), QStringLiteral("PAC")}},
    };
    for (const auto& [key, sections] : splits)
        if (state == key)
            return sections.at(draw(host, sections.size()) - 1);
    return state;
}

void replaceOwnCallInF4(PracticeHost& host)
{
    QString& f4 = FKeyMessage(4);
    const QString tag = QStringLiteral("<MYCALL>");
    const int at = conv::InStr(f4, tag);
    if (at == 0)
        return;
    const QString own = host.ticked(Box::Synth) ? host.pronounce(OwnCall) : OwnCall;
    f4 = f4.left(at - 1) + own + conv::Mid(f4, at + tag.size(), 255);
}

QString stripSentCall(const QString& sent)
{
    QString text = sent;
    for (;;) {
        for (int i = 0; i < 10 && text.startsWith(OwnCall); ++i)
            text = conv::Mid(text, OwnCall.size() + 1, 50);
        if (text.startsWith(QLatin1String(" DE")))
            text = conv::Mid(text, 5, 50);
        else if (text.startsWith(QLatin1String("DE")))
            text = conv::Mid(text, 4, 50);
        else
            return text;
    }
}

void turnAroundPause(PracticeHost& host)
{
    const double now = host.secondsOfDay();
    if (now > 20 && now < 85000)
        host.pauseWithEvents(0.1);
}

void drawCaller(Variant v, PracticeHost& host)
{
    for (int restarts = 0; restarts < kRestarts; ++restarts) {
        if (host.masterListExists()) {
            const Outcome o = fromMasterList(v, host);
            if (o == Outcome::Done)
                return;
        }
        if (draw(host, 100) <= DXRnd) {
            const Outcome o = fromNeededList(v, host);
            if (o == Outcome::Done)
                return;
            if (o == Outcome::Restart)
                continue;
        }
        fromPrefixTable(v, host);
        return;
    }
}

} // namespace practice
