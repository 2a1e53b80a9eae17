#include "sending/PhraseRules.h"

#include "TestSupport.h"
#include "sending/SendingState.h"

#include <gtest/gtest.h>

namespace phraserulestest {

using namespace phrases;
// Named here, so that another file's Route in the same unity batch does not
// make the name ambiguous.
using phrases::Route;

struct LineCase
{
    const char* text;
    const char* encoded;
};

// Round trip and the exact file form: plain text stays as it was, so older
// files read unchanged; the three signs become their stand-ins, and a
// stand-in meant as itself and the backslash before one are escaped.
TEST(PhraseRulesTest, LinesRoundTripAndKeepThePlainFileForm)
{
    const LineCase cases[] = {
        {"CQ TEST DE W1AW", "CQ TEST DE W1AW"},
        {"5NN, TU 'QRZ' \"K\"", "5NN^ TU ~QRZ~ |K|"},
        {"a^b~c|d", "a\\^b\\~c\\|d"},
        {"C:\\MSG\\CQ.WAV", "C:\\MSG\\CQ.WAV"},
        {"x\\,y", "x\\\\^y"},
        {"x\\^", "x\\\\\\^"},
        {"end\\", "end\\"},
        {"", ""},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(encodeLine(text), QString::fromUtf8(c.encoded));
        EXPECT_EQ(decodeLine(encodeLine(text)), text);
    }
}

// The reader of older versions: the first 20 of each stand-in turned back,
// nothing else.
QString olderReader(QString line)
{
    const std::pair<QChar, QChar> kinds[] = {{u'^', u','}, {u'~', u'\''}, {u'|', u'"'}};
    for (const auto& [standIn, sign] : kinds) {
        int done = 0;
        for (qsizetype i = 0; i < line.size() && done < 20; ++i)
            if (line[i] == standIn) {
                line[i] = sign;
                ++done;
            }
    }
    return line;
}

TEST(PhraseRulesTest, MoreThanTwentyOfAKindKeepTheOlderFileForm)
{
    // 25 commas: the first 20 as "^", the last 5 as commas.
    EXPECT_EQ(encodeLine(QString(25, u',')), QString(20, u'^') + QString(5, u','));
    // Text without stand-ins or backslashes reads back the same through the
    // older reader, however many signs of a kind it holds.
    const QString texts[] = {
        QString(25, u','),
        QStringLiteral("a,b'c\"d") + QString(21, u'"') + QString(30, u'\'') + QStringLiteral(",x,"),
        QString(19, u',') + QString(3, u'\'') + QString(20, u'"') + QStringLiteral(",,"),
        QStringLiteral("CQ TEST"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(olderReader(encodeLine(text)), text);
        EXPECT_EQ(decodeLine(encodeLine(text)), text);
    }
    // A line of an older file with more than 20 stand-ins keeps the ones
    // after the 20th, as the older reader did.
    EXPECT_EQ(decodeLine(QString(22, u'^')), QString(20, u',') + QStringLiteral("^^"));
}

// Any mixture of the signs, the stand-ins and backslashes, many of a kind,
// reads back exactly as it was written.
TEST(PhraseRulesTest, EveryMixtureRoundTrips)
{
    const QString alphabet = QStringLiteral(",'\"^~|\\a ");
    uint32_t seed = 12345;
    for (int round = 0; round < 2000; ++round) {
        QString text;
        const int length = int(seed % 70);
        for (int i = 0; i < length; ++i) {
            seed = seed * 1664525u + 1013904223u;
            text += alphabet.at(int((seed >> 16) % uint32_t(alphabet.size())));
        }
        seed = seed * 1664525u + 1013904223u;
        ASSERT_EQ(decodeLine(encodeLine(text)), text) << text.toStdString();
    }
}

TEST(PhraseRulesTest, ManyOfAKindSurviveInBothFileForms)
{
    const QString commas = QString(25, u',') + QString(22, u'\'') + QString(21, u'"') + QString(23, u'^');
    EXPECT_EQ(decodeLine(encodeLine(commas)), commas);
    // A file written with only the first 20 commas replaced still reads back.
    const QString older = QString(20, u'^') + QString(5, u',');
    EXPECT_EQ(decodeLine(older), QString(25, u','));
}

class PhraseSetFileTest : public qvktest::ProgramFolderTest
{
};

TEST_F(PhraseSetFileTest, SaveWritesFortyTwoLinesAndLoadReadsThemBack)
{
    PhraseSet set;
    for (int i = 0; i < kLines; ++i) {
        set.texts[static_cast<size_t>(i)] = QStringLiteral("PH%1, 'x' ^|~").arg(i);
        set.captions[static_cast<size_t>(i)] = QStringLiteral("B%1").arg(i);
    }
    ASSERT_TRUE(saveSet(path(QStringLiteral("RUN.XTX")), set));
    const QByteArray bytes = readFile(QStringLiteral("RUN.XTX"));
    EXPECT_EQ(bytes.count("\r\n"), 42);
    EXPECT_TRUE(bytes.startsWith("PH0^ ~x~ \\^\\|\\~\r\n"));
    PhraseSet back;
    ASSERT_TRUE(loadSet(QStringLiteral("run.xtx"), back));
    EXPECT_EQ(back.texts, set.texts);
    EXPECT_EQ(back.captions, set.captions);
}

TEST_F(PhraseSetFileTest, AShortFileFillsOnlyTheElementsItReaches)
{
    QByteArray content;
    for (int i = 0; i < 30; ++i)
        content += "L" + QByteArray::number(i) + "\r\n";
    writeFile(QStringLiteral("SHORT.XTX"), content);
    PhraseSet set;
    set.captions.fill(QStringLiteral("Send"));
    ASSERT_TRUE(loadSet(QStringLiteral("SHORT.XTX"), set));
    EXPECT_EQ(set.texts[20], QStringLiteral("L20"));
    EXPECT_EQ(set.captions[0], QStringLiteral("L21"));
    EXPECT_EQ(set.captions[8], QStringLiteral("L29"));
    EXPECT_EQ(set.captions[9], QStringLiteral("Send"));
    EXPECT_FALSE(loadSet(QStringLiteral("MISSING.XTX"), set));
}

TEST_F(PhraseSetFileTest, NameToLoadPrefersTheLastSetFileForAnEmptyMessage)
{
    EXPECT_EQ(nameToLoad(true, QString()), QStringLiteral("CONTEST"));
    EXPECT_EQ(nameToLoad(true, QStringLiteral("TYPED")), QStringLiteral("TYPED"));
    writeFile(QStringLiteral("PHRASENAME.TXT"), "LAST\r\n");
    EXPECT_EQ(nameToLoad(true, QStringLiteral("TYPED")), QStringLiteral("LAST"));
    EXPECT_EQ(nameToLoad(false, QStringLiteral("CHOSEN")), QStringLiteral("CHOSEN"));
    writeFile(QStringLiteral("PHRASENAME.TXT"), "");
    EXPECT_EQ(nameToLoad(true, QString()), QStringLiteral("CONTEST"));
}

TEST(PhraseRulesTest, FileNameBoxAndRouteBoxes)
{
    EXPECT_EQ(withoutExtension(QStringLiteral("run.xtx")), QStringLiteral("run"));
    EXPECT_EQ(withoutExtension(QStringLiteral("RUN.XTX")), QStringLiteral("RUN.XTX"));
    EXPECT_EQ(mirrorRoute(true, true, false, false), Route::Voice);
    EXPECT_EQ(mirrorRoute(true, false, true, true), Route::Rtty);
    EXPECT_EQ(mirrorRoute(false, false, false, false), Route::None);
    EXPECT_EQ(modeCaption(Route::Voice), QStringLiteral("Mode: Phone"));
    EXPECT_EQ(modeCaption(Route::Rtty), QStringLiteral("Mode: RTTY"));
}

// Records what a phrase would send; a stop can be raised before a character.
class FakeHost : public SendHost
{
public:
    QStringList log;
    QString keyed;
    QList<QPair<int16_t, int16_t>> flags;
    int stopBefore = -1;
    bool localAudio = false;
    int events = 0;

    QString pronounce(const QString& call) override { return QStringLiteral("spoken ") + call; }
    void sendTagged(const QString& p) override { log << QStringLiteral("tagged:") + p; }
    void sendFkey(const QString& p) override { log << QStringLiteral("synth:") + p; }
    void sendVoice(const QString& p) override { log << QStringLiteral("voice:") + p; }
    void sendRtty(const QString& p) override { log << QStringLiteral("rtty:") + p; }
    QString insertTags(const QString& p) override { return p.trimmed(); }
    void letEventsRun() override
    {
        if (events++ == stopBefore)
            StopSend = -1;
    }
    void sendChar(int16_t code) override
    {
        keyed += QChar(code);
        flags.append({PttStartFlag, PttEndFlag});
        PttStartFlag = 0;
        PttEndFlag = 0;
    }
    bool localAudioTicked() override { return localAudio; }
};

TEST(PhraseSendTest, RoutesAndCallReplacement)
{
    struct Case
    {
        Route route;
        const char* phrase;
        const char* call;
        const char* sent;
        const char* after;
    };
    const Case cases[] = {
        {Route::Synth, "QRZ @ @", "W1AW", "synth:QRZ spoken W1AW @", "QRZ spoken W1AW @"},
        {Route::Voice, "CQ.WAV", "W1AW", "voice:CQ.WAV", "CQ.WAV"},
        {Route::Rtty, "TU @", "", "rtty:TU ", "TU "},
        {Route::Rtty, "<MYCALL> @", "K1", "tagged:<MYCALL> K1", "<MYCALL> K1"},
        {Route::None, "<CALL>", "", "tagged:<CALL>", "<CALL>"},
        {Route::None, "TU", "", "", "TU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase);
        FakeHost host;
        QString phrase = QString::fromUtf8(c.phrase);
        sendPhrase(phrase, c.route, QString::fromUtf8(c.call), host);
        EXPECT_EQ(host.log.join(u';'), QString::fromUtf8(c.sent));
        EXPECT_EQ(phrase, QString::fromUtf8(c.after));
        EXPECT_TRUE(host.keyed.isEmpty());
    }
}

TEST(PhraseSendTest, CwKeysEachCharacterThenTheClosingSpace)
{
    FakeHost host;
    QString phrase = QStringLiteral(" tu @ ");
    sendPhrase(phrase, Route::Cw, QStringLiteral("K1"), host);
    EXPECT_EQ(host.keyed, QStringLiteral("TU K1 "));
    EXPECT_EQ(LastMsg, QStringLiteral("tu K1"));
    ASSERT_EQ(host.flags.size(), 6);
    EXPECT_EQ(host.flags.front(), qMakePair(int16_t(-1), int16_t(0)));
    EXPECT_EQ(host.flags.back(), qMakePair(int16_t(-1), int16_t(-1)));
}

TEST(PhraseSendTest, CwStopsAndLocalAudioDropTheClosingSpace)
{
    {
        FakeHost host;
        host.stopBefore = 2;
        QString phrase = QStringLiteral("ABCD");
        sendPhrase(phrase, Route::Cw, QString(), host);
        EXPECT_EQ(host.keyed, QStringLiteral("AB"));
        EXPECT_EQ(StopSend, 0);
    }
    {
        FakeHost host;
        host.localAudio = true;
        QString phrase = QStringLiteral("AB");
        sendPhrase(phrase, Route::Cw, QString(), host);
        EXPECT_EQ(host.keyed, QStringLiteral("AB"));
    }
    {
        FakeHost host;
        QString phrase;
        sendPhrase(phrase, Route::Cw, QString(), host);
        EXPECT_EQ(host.keyed, QStringLiteral(" "));
    }
}

}  // namespace phraserulestest
