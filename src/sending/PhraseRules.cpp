#include "sending/PhraseRules.h"

#include "platform/Files.h"
#include "sending/SendingState.h"

#include <QByteArray>
#include <QStringList>

namespace phrases {

namespace {

constexpr int16_t kSet = -1;

// Of each of the three signs only the first 20 are written as their stand-in,
// the rest as they are, so that files stay as older readers expect them.
constexpr int kReplacedOfAKind = 20;

// The three signs, their stand-ins in the file, and the escape character
// that marks a stand-in or an escape character meant as itself.
constexpr char16_t kSigns[3] = {u',', u'\'', u'"'};
constexpr char16_t kStandIns[3] = {u'^', u'~', u'|'};
constexpr char16_t kEscape = u'\\';

int signIndex(QChar c)
{
    for (int k = 0; k < 3; ++k)
        if (c == QChar(kSigns[k]))
            return k;
    return -1;
}

int standInIndex(QChar c)
{
    for (int k = 0; k < 3; ++k)
        if (c == QChar(kStandIns[k]))
            return k;
    return -1;
}

} // namespace

QString encodeLine(const QString& text)
{
    // First the characters as they go to the file, each marked whether the
    // reader would take it for a stand-in or an escape; then the escape
    // characters the reader needs.
    QString out;
    out.reserve(text.size() + 8);
    int replaced[3] = {0, 0, 0};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const int sign = signIndex(c);
        if (sign >= 0) {
            out += replaced[sign] < kReplacedOfAKind ? QChar(kStandIns[sign]) : c;
            ++replaced[sign];
            continue;
        }
        if (standInIndex(c) >= 0) {
            // Meant as itself: escaped, so the reader does not turn it back.
            out += QChar(kEscape);
            out += c;
            continue;
        }
        if (c == QChar(kEscape) && i + 1 < text.size()) {
            // An escape character is doubled where the reader would
            // otherwise take it and the next character as a pair.
            const QChar next = text.at(i + 1);
            if (next == QChar(kEscape) || signIndex(next) >= 0 || standInIndex(next) >= 0) {
                out += QChar(kEscape);
                out += QChar(kEscape);
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString decodeLine(const QString& line)
{
    QString out;
    out.reserve(line.size());
    int restored[3] = {0, 0, 0};
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QChar(kEscape) && i + 1 < line.size()) {
            const QChar next = line.at(i + 1);
            if (next == QChar(kEscape) || standInIndex(next) >= 0) {
                out += next;
                ++i;
                continue;
            }
        }
        const int standIn = standInIndex(c);
        if (standIn >= 0 && restored[standIn] < kReplacedOfAKind) {
            out += QChar(kSigns[standIn]);
            ++restored[standIn];
            continue;
        }
        out += c;
    }
    return out;
}

bool loadSet(const QString& path, PhraseSet& set)
{
    QStringList lines;
    if (!platform::readLines(platform::resolveCase(path), lines))
        return false;
    qsizetype next = 0;
    for (int i = 0; i < kLines && next < lines.size(); ++i)
        set.texts[static_cast<size_t>(i)] = decodeLine(lines.at(next++));
    for (int i = 0; i < kLines && next < lines.size(); ++i)
        set.captions[static_cast<size_t>(i)] = decodeLine(lines.at(next++));
    return true;
}

bool saveSet(const QString& path, const PhraseSet& set)
{
    QString text;
    for (const QString& t : set.texts)
        text += encodeLine(t) + QStringLiteral("\r\n");
    for (const QString& c : set.captions)
        text += encodeLine(c) + QStringLiteral("\r\n");
    return platform::writeFileAtomic(platform::resolveCase(path), platform::toFileText(text));
}

QString nameToLoad(bool messageEmpty, const QString& currentName)
{
    QString name = currentName;
    if (messageEmpty) {
        QStringList lines;
        const QString last = platform::resolveCase(QString::fromLatin1(kLastSetFile));
        if (platform::readLines(last, lines) && !lines.isEmpty())
            name = lines.first();
    }
    if (name.isEmpty())
        name = QStringLiteral("CONTEST");
    return name;
}

QString withoutExtension(const QString& name)
{
    const qsizetype at = name.indexOf(QStringLiteral(".xtx"));
    return at < 0 ? name : name.left(at);
}

QString modeCaption(Route route)
{
    switch (route) {
    case Route::Cw:
        return QStringLiteral("Mode: CW");
    case Route::Voice:
        return QStringLiteral("Mode: Phone");
    case Route::Synth:
        return QStringLiteral("Mode: Synth");
    case Route::Rtty:
        return QStringLiteral("Mode: RTTY");
    case Route::None:
        break;
    }
    return QStringLiteral("Mode:");
}

Route mirrorRoute(bool synth, bool voice, bool cw, bool rtty)
{
    Route r = Route::None;
    if (synth)
        r = Route::Synth;
    if (voice)
        r = Route::Voice;
    if (cw)
        r = Route::Cw;
    if (rtty)
        r = Route::Rtty;
    return r;
}

QString replaceCall(const QString& phrase, const QString& replacement)
{
    const qsizetype at = phrase.indexOf(u'@');
    if (at < 0)
        return phrase;
    return phrase.left(at) + replacement + phrase.mid(at + 1, 255);
}

void sendPhrase(QString& phrase, Route route, const QString& call, SendHost& host)
{
    if (phrase.contains(u'@'))
        phrase = replaceCall(phrase, route == Route::Synth ? host.pronounce(call) : call);
    if (phrase.contains(u'<')) {
        host.sendTagged(phrase);
        return;
    }
    switch (route) {
    case Route::Synth:
        host.sendFkey(phrase);
        return;
    case Route::Voice:
        host.sendVoice(phrase);
        return;
    case Route::Rtty:
        host.sendRtty(phrase);
        return;
    case Route::None:
        return;
    case Route::Cw:
        break;
    }
    const QString text = host.insertTags(phrase);
    LastMsg = text;
    bool stopped = false;
    for (const QChar c : text) {
        host.letEventsRun();
        if (StopSend != 0) {
            stopped = true;
            break;
        }
        PttStartFlag = kSet;
        host.sendChar(static_cast<int16_t>(c.toUpper().unicode() & 0x7FFF));
    }
    if (!stopped && !host.localAudioTicked()) {
        PttStartFlag = kSet;
        PttEndFlag = kSet;
        host.sendChar(32);
    }
    StopSend = 0;
}

} // namespace phrases
