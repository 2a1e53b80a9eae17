#include "sending/PhraseRules.h"

#include "platform/Files.h"
#include "sending/SendingState.h"

#include <QByteArray>
#include <QStringList>

namespace phrases {

namespace {

constexpr int16_t kSet = -1;

bool special(QChar c)
{
    return c == u',' || c == u'\'' || c == u'"' || c == u'^' || c == u'~' || c == u'|' || c == u'\\';
}

} // namespace

QString encodeLine(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u',')
            out += u'^';
        else if (c == u'\'')
            out += u'~';
        else if (c == u'"')
            out += u'|';
        else if (c == u'^' || c == u'~' || c == u'|')
            out += QStringLiteral("\\") + c;
        else if (c == u'\\' && i + 1 < text.size() && special(text.at(i + 1)))
            out += QStringLiteral("\\\\");
        else
            out += c;
    }
    return out;
}

QString decodeLine(const QString& line)
{
    QString out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u'\\' && i + 1 < line.size()) {
            const QChar n = line.at(i + 1);
            if (n == u'^' || n == u'~' || n == u'|' || n == u'\\') {
                out += n;
                ++i;
                continue;
            }
        }
        if (c == u'^')
            out += u',';
        else if (c == u'~')
            out += u'\'';
        else if (c == u'|')
            out += u'"';
        else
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
