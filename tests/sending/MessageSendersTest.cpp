// The F-key sender and its variants, the synthesiser route and the mixed
// message player, driven through a recording host: which routes a message
// takes and in what order, the stop and Esc exits (which must release the
// transmitter), and the bounded wait for the synthesiser.
#include "sending/MessageSenders.h"

#include "sending/SendingSupport.h"
#include "sending/MessageTags.h"
#include "sending/WinKey.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using sending::Route;

namespace {

// Actions go into one log in the order they happen, while the state of the transmitter is tracked
// apart in pttLineKeyed. A test can therefore check the route order and, whatever the way out,
// that the transmitter is not left keyed.
class FakeSendHost : public sending::SendHost
{
public:
    std::set<Route> routes;
    bool entryShown = true, localBox = false, keyerOpen = true, idle = true;
    QString call, sendBox, lastCall, definition, memo;
    std::map<int, QString> roles;
    QStringList log;
    QByteArray keyerBytes;
    // Simulated clocks that move only in doEvents(), so waits finish without real time passing. A
    // loop that waits on either clock must call doEvents() or it never ends. pause() is only
    // logged and moves neither clock.
    double mono = 0, monoStep = 1, dayClock = 40000;
    int pttKeyed = 0; // +1 for every start request keyed, reset by a release
    bool pttLineKeyed = false;
    std::function<void(int)> onEvents; // called with the number of characters keyed so far
    int charsKeyed = 0;
    bool synthResult = true;

    bool ticked(Route r) override { return routes.count(r) != 0; }
    bool entryVisible() override { return entryShown; }
    QString entryCall() override { return call; }
    bool localAudio() override { return localBox; }
    // Expansion is done by the real expandTags() with the current globals, so expected texts such
    // as "W1AW TU" cover the tag code too. An expansion error becomes a log line and fails the
    // tests that compare the whole log.
    QString insertTag(const QString& m, const QString&) override
    {
        sending::TagValues v;
        v.currentCall = CurrentCall;
        v.ownCall = OwnCall;
        const sending::TagResult r = sending::expandTags(m, v);
        if (!r.error.isEmpty())
            log << QStringLiteral("error ") + r.error;
        return r.text;
    }
    void sendChar(int16_t speed, int16_t code, int16_t, int16_t, int16_t, int16_t) override
    {
        // The start mark is applied before the end mark, so a character that carries both leaves
        // the line released. The marks are then cleared so that each request acts once.
        if (PttStartFlag)
            pttLineKeyed = true;
        if (PttEndFlag)
            pttLineKeyed = false;
        PttStartFlag = PttEndFlag = 0;
        log << QStringLiteral("key %1@%2").arg(QChar(code)).arg(speed);
        // Word spaces are not counted. A callback that waits for 1 therefore fires after the first
        // letter, not after the opening space.
        if (code != 32)
            ++charsKeyed;
    }
    void sendWave(int16_t code, double) override { log << QStringLiteral("wave %1").arg(QChar(code)); }
    QString cwSpeedText() override { return QStringLiteral("25"); }
    QString soundSpeedText() override { return QStringLiteral("24"); }
    QString toneText() override { return QStringLiteral("700"); }
    void doEvents() override
    {
        mono += monoStep;
        dayClock += 0.1;
        // The hook through which a test plays the operator. It runs at every turn, so a condition
        // on the same count can hold several times in a row.
        if (onEvents)
            onEvents(charsKeyed);
    }
    double monotonicSeconds() override { return mono; }
    double secondsOfDay() override { return dayClock; }
    void pause(double s) override { log << QStringLiteral("pause %1").arg(s); }
    void setTransmitIndicator(bool on) override { log << (on ? QStringLiteral("xmt on") : QStringLiteral("xmt off")); }
    QString sendBoxText() override { return sendBox; }
    void setSendBoxText(const QString& t) override { sendBox = t; }
    int rigPort() override { return 0; }
    // Tests the map before indexing it, as operator[] would add an empty entry for each port asked
    // about.
    QString portRole(int port) override { return roles.count(port) ? roles[port] : QString(); }
    bool keyerPortOpen() override { return keyerOpen; }
    void keyerWrite(const QByteArray& b) override { keyerBytes += b; }
    void releasePtt() override
    {
        // Drops pending marks as well as the line; a start mark left behind would key the
        // transmitter again with the next character.
        PttStartFlag = PttEndFlag = 0;
        pttLineKeyed = false;
        log << QStringLiteral("release");
    }
    bool monitorVisible() override { return false; }
    void monitorShowTx(const QString&) override {}
    void makeSound() override { log << QStringLiteral("sound"); }
    // The message is taken by reference but left as it is here. The result tells the caller
    // whether to go on, and synthResult = false plays a speech that was given up.
    bool sendSynth(QString& m) override
    {
        log << QStringLiteral("synth ") + m;
        return synthResult;
    }
    void sendRtty(const QString& m) override { log << QStringLiteral("rtty ") + m; }
    void sendQvkRtty(const QString& m) override { log << QStringLiteral("qvkrtty ") + m; }
    void sendVoice(const QString& p, const QString& m) override { log << QStringLiteral("voice[") + p + QStringLiteral("]") + m; }
    void sendBoth(const QString& m) override { log << QStringLiteral("both ") + m; }
    void practiceMode(const QString& t) override { log << QStringLiteral("practice ") + t; }
    void focusBack() override {}
    QString lastContactCall() override { return lastCall; }
    QString lastClickedDefinition() override { return definition; }
    QString memoCall() override { return memo; }
    void tickSendBox() override { log << QStringLiteral("send box ticked"); }
    void focusMemoPad() override {}
    QString pronounce(const QString& t) override { return QStringLiteral("spelled ") + t; }
    void showMessage(const QString& t) override { log << QStringLiteral("message ") + t; }
    void openPttPort() override { log << QStringLiteral("open ptt"); }
    void setSynthPtt(bool keyed) override
    {
        // Shares the flag with the CW path, so one check on pttLineKeyed holds for both ways of
        // keying.
        pttLineKeyed = keyed;
        log << (keyed ? QStringLiteral("ptt on") : QStringLiteral("ptt off"));
    }
    void rigCommand(const QString& name) override { log << QStringLiteral("rig ") + name; }
    void toggleKeyTransmitter() override { log << QStringLiteral("toggle"); }
    void speak(const QString& t) override { log << QStringLiteral("speak ") + t; }
    bool speechIdle() override { return idle; }
    void cancelSpeech() override { log << QStringLiteral("cancel speech"); }
    QString practiceSecondsPerChar() override { return QStringLiteral("0.1"); }

    // Joins the keyed characters back into text. In "key T@25" the character stands at index 4,
    // right after the prefix, which works for a keyed space as well.
    QString keyed() const
    {
        QString out;
        for (const QString& l : log)
            if (l.startsWith(QLatin1String("key ")))
                out += l.at(4);
        return out;
    }
};

class MessageSendersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The senders work on globals, so they are reset before and after each test. The two calls
        // set below are what the tags <CALL> and <MYCALL> expand to.
        qvktest::resetSendingState();
        PortKeyerPort[0] = QStringLiteral("COM3");
        CurrentCall = QStringLiteral("W1AW");
        OwnCall = QStringLiteral("K1ABC");
    }
    void TearDown() override { qvktest::resetSendingState(); }
    FakeSendHost host;
};

TEST_F(MessageSendersTest, EmptyMessageStillSendsTheWordSpacesAndOtherRoutes)
{
    host.routes = {Route::CwKeyer, Route::Practice};
    sending::sendFkey(QString(), host);
    // One space opens the CW message and one closes it, so an empty text still keys two. The
    // closing one matters, since the line must be released when the message ends.
    EXPECT_EQ(host.keyed(), QStringLiteral("  "));
    EXPECT_TRUE(host.log.contains(QStringLiteral("practice ")));
    EXPECT_FALSE(host.pttLineKeyed);
    EXPECT_EQ(SendingOn, 0);
}

TEST_F(MessageSendersTest, CwFirstThenSynthesiser)
{
    host.routes = {Route::CwKeyer, Route::Synth};
    sending::sendFkey(QStringLiteral("<CALL> tu"), host);
    // CW gets the text in upper case, while the synthesiser below gets the expanded text with its
    // case kept.
    EXPECT_EQ(host.keyed(), QStringLiteral(" W1AW TU "));
    // The entry has two blanks: the one after "key" and the keyed space itself. Its last
    // occurrence is the closing space, so the comparison proves that CW was finished before speech
    // began.
    const qsizetype lastKey = host.log.lastIndexOf(QStringLiteral("key  @25"));
    const qsizetype synth = host.log.indexOf(QStringLiteral("synth W1AW tu"));
    ASSERT_GE(synth, 0);
    EXPECT_LT(lastKey, synth);
    EXPECT_EQ(LastMsg, QStringLiteral("<CALL> tu")); // kept unexpanded
    EXPECT_FALSE(host.pttLineKeyed);
}

TEST_F(MessageSendersTest, EscEndsTheMessageAndReleasesTheTransmitter)
{
    host.routes = {Route::CwKeyer, Route::Synth, Route::Practice};
    // Esc arrives as the text "ESC" in the send box. It is put there once C and Q are out, and the
    // sender must empty the box after acting on it.
    host.onEvents = [this](int keyed) {
        if (keyed == 2)
            host.sendBox = QStringLiteral("ESC");
    };
    sending::sendFkey(QStringLiteral("CQ TEST"), host);
    // There is no closing space on this path, so nothing keyed can carry the PTT end mark. The
    // transmitter is freed only by the explicit release checked below, and the routes after CW are
    // skipped.
    EXPECT_EQ(host.keyed(), QStringLiteral(" CQ"));
    EXPECT_TRUE(host.sendBox.isEmpty());
    EXPECT_FALSE(host.pttLineKeyed);
    EXPECT_TRUE(host.log.contains(QStringLiteral("release")));
    EXPECT_TRUE(host.log.filter(QStringLiteral("synth")).isEmpty());
    EXPECT_TRUE(host.log.filter(QStringLiteral("practice")).isEmpty());
    EXPECT_EQ(LastMsg, QStringLiteral("CQ TEST"));
}

TEST_F(MessageSendersTest, StopRequestByKeyerPortRole)
{
    struct Case
    {
        const char* role;
        QByteArray written;
    };
    // Characters already handed to a keyer must be dropped there too, and the command depends on
    // the role of the port. A port without a role gets no bytes.
    const Case cases[] = {{"WINKEY", sending::winkey::clearBuffer()}, {"KY", QByteArrayLiteral("KY;")}, {"", {}}};
    for (const Case& c : cases) {
        // Each row has a fresh host, but the globals are not reset between rows. StopSend has to
        // be back at 0 after one row or the next would stop before its first letter.
        FakeSendHost h;
        h.routes = {Route::CwKeyer};
        h.roles[3] = QString::fromLatin1(c.role);
        h.onEvents = [](int keyed) {
            if (keyed == 1)
                StopSend = -1;
        };
        sending::sendFkey(QStringLiteral("TEST"), h);
        EXPECT_EQ(h.keyerBytes, c.written) << c.role;
        EXPECT_EQ(h.keyed(), QStringLiteral(" T")) << c.role;
        EXPECT_EQ(StopSend, 0) << c.role;
        EXPECT_FALSE(h.pttLineKeyed) << c.role;
        EXPECT_TRUE(h.log.contains(QStringLiteral("xmt on"))) << c.role;
        // A stop releases the transmitter but leaves the indicator on; only a message that runs to
        // its end may be expected to switch it off.
        EXPECT_FALSE(h.log.contains(QStringLiteral("xmt off"))) << c.role;
    }
}

TEST_F(MessageSendersTest, RttyAndQvkRttyAndLocalAudio)
{
    host.routes = {Route::Rtty};
    host.localBox = true;
    sending::sendFkey(QStringLiteral("CQ <MYCALL>"), host);
    EXPECT_TRUE(host.log.contains(QStringLiteral("rtty CQ K1ABC")));
    EXPECT_TRUE(host.keyed().isEmpty()); // local audio: no closing space
    host.log.clear();
    QVKRTTYRunning = -1;
    sending::sendFkey(QStringLiteral("CQ"), host);
    // The filter matches part of a line, so this excludes "qvkrtty" lines as well as "rtty" ones:
    // with QVKRTTYRunning set, sendFkey leaves this route out altogether.
    EXPECT_TRUE(host.log.filter(QStringLiteral("rtty")).isEmpty());
}

TEST_F(MessageSendersTest, PracticeRoute)
{
    host.routes = {Route::Practice};
    PracticeState.PileUpOn = -1;
    PracticeState.MainCaller.SoundSpeed = 9;
    sending::sendFkey(QStringLiteral("?"), host);
    // With the pile-up on, a "?" reaches the practice code twice, first as an empty text and then
    // as itself. The order is part of the check.
    EXPECT_EQ(host.log.filter(QStringLiteral("practice")),
              (QStringList{QStringLiteral("practice "), QStringLiteral("practice ?")}));
    host.log.clear();
    sending::sendFkey(QStringLiteral("SRI"), host);
    EXPECT_TRUE(host.log.filter(QStringLiteral("practice")).isEmpty());
    // "SRI" starts no practice step. Its visible effect is that the main caller's speed drops from
    // 9 to 0.
    EXPECT_EQ(PracticeState.MainCaller.SoundSpeed, 0);
}

TEST_F(MessageSendersTest, NothingWhileRecalculating)
{
    host.routes = {Route::CwKeyer, Route::Synth};
    RecalcRunning = -1;
    sending::sendFkey(QStringLiteral("CQ"), host);
    sending::sendF10x(host);
    // An empty log means that not even the indicator or the PTT was touched, so both senders must
    // test the flag before doing anything else.
    EXPECT_TRUE(host.log.isEmpty());
    EXPECT_EQ(SendingOn, 0);
}

TEST_F(MessageSendersTest, ResendExpandsTheRememberedMessage)
{
    LastMsg = QStringLiteral("<CALL> 5NN");
    // resend() works only while this column holds text; the second half of the test clears it and
    // expects silence.
    QsoCols[0] = QStringLiteral("x");
    host.routes = {Route::VoiceKeyer, Route::CwKeyer};
    sending::resend(host);
    // Unlike sendFkey, which remembers the message with its tags, resend() writes the expanded
    // text back. A later resend therefore repeats this call even if the current one has changed.
    EXPECT_EQ(LastMsg, QStringLiteral("W1AW 5NN"));
    // Voice goes first here, before the CW characters, and those have no opening or closing space.
    EXPECT_EQ(host.log.first(), QStringLiteral("voice[ ]W1AW 5NN"));
    EXPECT_EQ(host.keyed(), QStringLiteral("W1AW 5NN"));
    EXPECT_FALSE(host.pttLineKeyed);

    host.log.clear();
    QsoCols[0].clear();
    sending::resend(host);
    EXPECT_TRUE(host.log.isEmpty());
}

// Synthesiser and voice ticked together make a single "both" call, not one call for each. With
// QVKRTTYRunning set, resend() uses the QVK sender, where sendFkey would send nothing. The text
// has no tags, so LastMsg stays the same over the three calls.
TEST_F(MessageSendersTest, ResendRoutes)
{
    LastMsg = QStringLiteral("TU");
    QsoCols[0] = QStringLiteral("x");
    host.routes = {Route::Synth};
    sending::resend(host);
    host.routes = {Route::Synth, Route::VoiceKeyer};
    sending::resend(host);
    host.routes = {Route::Rtty};
    QVKRTTYRunning = -1;
    sending::resend(host);
    EXPECT_EQ(host.log, (QStringList{QStringLiteral("synth TU"), QStringLiteral("both TU"), QStringLiteral("qvkrtty TU")}));
}

TEST_F(MessageSendersTest, ResendPacesAWinKey)
{
    LastMsg = QStringLiteral("AB");
    QsoCols[0] = QStringLiteral("x");
    host.routes = {Route::CwKeyer};
    host.roles[3] = QStringLiteral("WINKEY");
    host.monoStep = 0.1;
    sending::resend(host);
    // 1 - 0.03 * 24 = 0.28 s a character at 0.1 s per turn of events.
    EXPECT_EQ(host.keyed(), QStringLiteral("AB"));
    // The 24 is the host's sound speed. At 0.1 s a turn, 0.28 s takes three turns, so each
    // character waits 0.3 s. Two letters give 0.6 s, and two further turns bring the day clock to
    // 40000.8. The tolerance covers rounding from the repeated additions.
    EXPECT_NEAR(host.dayClock, 40000 + 2 * 0.1 + 2 * 0.3, 1e-6);
}

TEST_F(MessageSendersTest, TestItSendsTheMessageWithTheTestCall)
{
    host.routes = {Route::CwKeyer};
    // The part up to the comma is the button's title and is not sent. In the rest, <CALL> is
    // expanded and "@" becomes the test call Q1Q.
    sending::testIt(QStringLiteral("F2 title,<CALL> @ 5NN"), host);
    EXPECT_EQ(host.keyed(), QStringLiteral("W1AW Q1Q 5NN"));
    EXPECT_EQ(LastMsg, QStringLiteral("W1AW Q1Q 5NN"));

    host.log.clear();
    host.routes = {Route::Synth, Route::VoiceKeyer};
    // With an empty argument the definition clicked last is used instead. On a voice route the "@"
    // is replaced by the pronounced form of the test call, as the fake's "spelled" prefix shows.
    host.definition = QStringLiteral("F3,TU @");
    sending::testIt(QString(), host);
    EXPECT_EQ(host.log, (QStringList{QStringLiteral("both TU spelled Q1Q")}));

    host.log.clear();
    host.routes = {Route::Synth};
    // This text has no comma, and nothing is sent for it.
    sending::testIt(QStringLiteral("TU"), host);
    EXPECT_TRUE(host.log.isEmpty());
}

TEST_F(MessageSendersTest, F10KeysTheMemoCallWithoutTheCwBox)
{
    // The memo call takes the place of CurrentCall, which the fixture has set to W1AW. With no
    // route ticked the message is still keyed in CW, with an opening space but no closing one.
    host.memo = QStringLiteral("DL1X");
    sending::sendF10x(host);
    EXPECT_EQ(host.keyed(), QStringLiteral(" DL1X DE K1ABC"));
    EXPECT_TRUE(host.log.contains(QStringLiteral("send box ticked")));
    host.log.clear();
    host.routes = {Route::Synth};
    sending::sendF10x(host);
    EXPECT_TRUE(host.log.contains(QStringLiteral("synth DL1X DE K1ABC")));
}

TEST_F(MessageSendersTest, SpeakableReport)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // The longer form is replaced first, then the shorter. "5NN 5NN" becomes "Five Nine 5NN", and
    // the "5N" left in it turns into "Five NineN". In "5N9" only the "5N" is replaced, so the 9
    // stays attached.
    const Case cases[] = {
        {"TU 5NN 14", "TU Five Nine 14"},
        {"5N9 TU", "Five Nine9 TU"},
        // Only the first of each form: the second "5NN" then holds the first "5N".
        {"5NN 5NN", "Five Nine Five NineN"},
        {"QRZ", "QRZ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sending::speakableReport(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST_F(MessageSendersTest, SynthesiserRouteKeysAndReleases)
{
    PttOnOff = 1;
    RfRelayCompensate = -1;
    QString m = QStringLiteral("<CALL> 5NN");
    EXPECT_TRUE(sending::sendSynth(m, host));
    // The message is rewritten in place to the text spoken, with the tags expanded and the report
    // in words, and LastMsg keeps that same form.
    EXPECT_EQ(m, QStringLiteral("W1AW Five Nine"));
    EXPECT_EQ(LastMsg, m);
    // The whole sequence is compared because its order matters: PTT is on before the speech starts
    // and goes off as the very last step. The two toggles form a pair around the half second
    // pause, so the second undoes the first.
    EXPECT_EQ(host.log, (QStringList{QStringLiteral("open ptt"), QStringLiteral("ptt on"), QStringLiteral("rig XSETALPHA"),
                                     QStringLiteral("speak W1AW Five Nine"), QStringLiteral("pause 1"),
                                     QStringLiteral("rig XBR"), QStringLiteral("rig XSETBRAVO"), QStringLiteral("toggle"),
                                     QStringLiteral("pause 0.5"), QStringLiteral("toggle"), QStringLiteral("ptt off")}));
    EXPECT_EQ(SendingOn, 0);
}

TEST_F(MessageSendersTest, SynthesiserPracticeTimingPerCharacter)
{
    host.routes = {Route::Practice};
    QString m = QStringLiteral("TU");
    sending::sendSynth(m, host);
    // One pause for each character of "TU", with the length taken from practiceSecondsPerChar().
    // In practice no rig command may be sent.
    EXPECT_EQ(host.log.filter(QStringLiteral("pause 0.1")).size(), 2);
    EXPECT_TRUE(host.log.filter(QStringLiteral("rig")).isEmpty());
}

TEST_F(MessageSendersTest, SynthesiserWaitIsBounded)
{
    // The speech never reports its end, so only the time limit can break the wait. Each turn of
    // events adds a full second to the clock, which makes the 30 second limit quick to reach.
    host.idle = false;
    SynthSpeechLimitSeconds = 30;
    QString m = QStringLiteral("CQ");
    EXPECT_FALSE(sending::sendSynth(m, host));
    EXPECT_TRUE(host.log.contains(QStringLiteral("cancel speech")));
    EXPECT_EQ(host.log.last(), QStringLiteral("ptt off"));
    EXPECT_FALSE(host.pttLineKeyed);
    // Giving up raises the stop request itself and leaves it set, besides returning false. The
    // fixture's reset clears it for the next test.
    EXPECT_EQ(StopSend, -1);
    EXPECT_EQ(SendingOn, 0);
    // Allows two turns beyond the limit, as the clock moves in whole seconds and the loop may look
    // at it just before a step.
    EXPECT_LE(host.mono, 32);
}

TEST_F(MessageSendersTest, MixedMessagePlaysItsPartsInOrder)
{
    // The pause follows the length of the spoken part before it: 0.1 for each of the seven
    // characters of "CQ TEST" gives 0.7.
    sending::sendBoth(QStringLiteral("<S>CQ TEST</S><P>0.1</P><V>cq.wav</V>"), host);
    EXPECT_EQ(host.log, (QStringList{QStringLiteral("synth CQ TEST"), QStringLiteral("pause 0.7"),
                                     QStringLiteral("voice[ ]cq.wav")}));
    host.log.clear();
    sending::sendBoth(QStringLiteral("<V>a.wav</V> <S>TU</S>"), host);
    EXPECT_EQ(host.log, (QStringList{QStringLiteral("voice[ ]a.wav"), QStringLiteral("synth TU")}));
    host.log.clear();
    // A pause part with no speech before it has nothing to scale with and leaves no entry in the
    // log.
    sending::sendBoth(QStringLiteral("<P>2</P><S>X</S>"), host);
    EXPECT_EQ(host.log, (QStringList{QStringLiteral("synth X")}));
    EXPECT_EQ(SendingOn, 0);
}

TEST_F(MessageSendersTest, MixedMessageReports)
{
    struct Case
    {
        const char* message;
        QStringList log;
    };
    // Parts are played as they are found, so a missing end tag is reported only after the earlier
    // parts have gone out. Stray text between two parts ends the message without a report, whereas
    // the single blank in the test above was passed over.
    const Case cases[] = {
        {"TU",
         {QStringLiteral("message Function key with the value 'TU' is not set up properly with SYNTH VOICE tags. See "
                         "the instructions for setting up both Synth And Voice.")}},
        {"<V>a</V><S>TU", {QStringLiteral("voice[ ]a"), QStringLiteral("message Could not find </S>")}},
        {"<S>A</S><P>1", {QStringLiteral("synth A"), QStringLiteral("message Could not find </P>")}},
        {"<V>a", {QStringLiteral("message Could not find </V>")}},
        {"<S>A</S> QRZ <V>b</V>", {QStringLiteral("synth A")}},
    };
    for (const Case& c : cases) {
        FakeSendHost h;
        sending::sendBoth(QString::fromLatin1(c.message), h);
        EXPECT_EQ(h.log, c.log) << c.message;
        // SendingOn must be back at 0 on every one of these exits, including the early ones, since
        // the rows run one after another on the same global.
        EXPECT_EQ(SendingOn, 0) << c.message;
    }
}

TEST_F(MessageSendersTest, MixedMessagePlaysAtMostTenParts)
{
    QString m;
    for (int i = 0; i < 12; ++i)
        m += QStringLiteral("<V>%1</V>").arg(i);
    sending::sendBoth(m, host);
    // Each voice part adds one entry. The last two of the twelve are dropped without a message,
    // which would have made an eleventh entry.
    EXPECT_EQ(host.log.size(), 10);
}

TEST_F(MessageSendersTest, MixedMessageStopsWhenTheSpeechIsGivenUp)
{
    // When the speech is given up the rest of the message must not go out, so the voice part after
    // it leaves no entry.
    host.synthResult = false;
    sending::sendBoth(QStringLiteral("<S>A</S><V>b</V>"), host);
    EXPECT_EQ(host.log, (QStringList{QStringLiteral("synth A")}));
}

} // namespace
