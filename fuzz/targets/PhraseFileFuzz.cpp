// Phrase set files (.XTX): 21 phrases and 21 button captions, one a line, in
// the line encoding that keeps commas and quotes out of the file. The input
// is a set file, loaded as the phrases window loads it; every phrase read is
// saved and loaded back unchanged, and any text at all survives the line
// encoding. A phrase is then sent by CW with the call put in for its "@".
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "sending/PhraseRules.h"
#include "sending/SendingState.h"

namespace {

// Records what a phrase would send.
class Host : public phrases::SendHost
{
public:
    QString pronounce(const QString& call) override { return call; }
    void sendTagged(const QString& phrase) override { sent += phrase; }
    void sendFkey(const QString& phrase) override { sent += phrase; }
    void sendVoice(const QString& phrase) override { sent += phrase; }
    void sendRtty(const QString& phrase) override { sent += phrase; }
    QString insertTags(const QString& phrase) override { return phrase; }
    void letEventsRun() override {}
    void sendChar(int16_t) override { ++chars; }
    bool localAudioTicked() override { return false; }
    QString sent;
    qsizetype chars = 0;
};

} // namespace

QVK_FUZZ_TARGET(data, size)
{
    fuzz::setUpProcess("fuzz_phrase_file");
    const QByteArrayView bytes = fuzz::bytesOf(data, size);
    fuzz::writeFile(QStringLiteral("FUZZ.XTX"), bytes);
    phrases::PhraseSet set;
    FUZZ_CHECK(phrases::loadSet(phrases::setFile(QStringLiteral("fuzz")), set));

    // What was read is written and read again as it was; lines holding a
    // line break of their own are left out of this (the file has no room
    // for them).
    bool oneLineEach = true;
    for (const auto* list : {&set.texts, &set.captions})
        for (const QString& t : *list)
            oneLineEach = oneLineEach && !t.contains(u'\n') && !t.endsWith(u'\r');
    if (oneLineEach) {
        FUZZ_CHECK(phrases::saveSet(QStringLiteral("AGAIN.XTX"), set));
        phrases::PhraseSet back;
        FUZZ_CHECK(phrases::loadSet(QStringLiteral("AGAIN.XTX"), back));
        FUZZ_CHECK(back.texts == set.texts && back.captions == set.captions);
    }

    // Any text survives the encoding.
    const QString text = fuzz::text8(bytes);
    FUZZ_CHECK(phrases::decodeLine(phrases::encodeLine(text)) == text);

    // The first phrase sent by CW, the call put in for its "@".
    Host host;
    QString phrase = set.texts[0];
    phrases::sendPhrase(phrase, phrases::Route::Cw, set.captions[0], host);
    FUZZ_CHECK(!phrase.contains(u'@') || set.captions[0].contains(u'@') || set.texts[0].count(u'@') > 1);
    StopSend = 0;
    PttStartFlag = 0;
    PttEndFlag = 0;
    LastMsg.clear();
    return 0;
}
