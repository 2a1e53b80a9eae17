// The keyer window's sending: which route a typed character and a keyer
// text take by the main window's keyer boxes and the other windows' flags,
// what each route asks of the keyer, the modem, the rig link and the
// desktop, and how the transmitter is released.
#include "core/startup/StationSettings.h"
#include "dialogs/DialogsState.h"
#include "dialogs/KeyerRecorder.h"
#include "dialogs/KeyScreenRules.h"
#include "modes/ModesState.h"
#include "rig/cat/RigState.h"
#include "sending/MessageTags.h"
#include "sending/SendingState.h"

#include <gtest/gtest.h>

namespace {

using keyertest::RecordingKeyer;

// The flags the routes read, set for one case and cleared after it.
struct Flags
{
    // The cases fill these by position, so {0, 1, 0, 0, 1} means vari and client. A field added
    // anywhere but at the end would silently shift the meaning of every case.
    int16_t ptt = 0, vari = 0, qvkRtty = 0, sstv = 0, client = 0, ft2000 = 0, relay = 0;
    // Process id of the launched program; 0 stands for none.
    qint64 task = 0;
};

// The routes read global variables, so a test sets them through apply() and hands the sending code
// a recorder. The recorder's log lists, in order, what was asked of the keyer, modem, rig link and
// desktop.
class KeyScreenRules : public ::testing::Test
{
protected:
    // Writes all eight globals, so flags left out of a case go back to 0 and nothing carries over
    // from the case before.
    void apply(const Flags& f)
    {
        PttOnOff = f.ptt;
        VariWindowShown = f.vari;
        QVKRTTYRunning = f.qvkRtty;
        SSTVWindowActive = f.sstv;
        ClientMode = f.client;
        RemoteServerMode = f.ft2000;
        RfRelayCompensate = f.relay;
        LaunchedTaskId = f.task;
    }
    void SetUp() override
    {
        // The three strings differ so that the log shows which one was typed and when.
        RttyPrefix = QStringLiteral("{F8}");
        RttyStartXmt = QStringLiteral("{F9}");
        RttyEndXmt = QStringLiteral("{F10}");
        RttyCharMs = QStringLiteral(".1");
        OwnCall = QStringLiteral("K1ABC");
    }
};

// The boxes are given by position: RTTY first, then the synthesiser, then the practice tone. A
// value of 2 is a greyed box, which counts neither as ticked nor as clear.
const keyscreen::KeyerBoxes kCw{0, 0, 0, 0}, kQrn{0, 0, 1, 0}, kSynth{0, 1, 0, 0}, kRtty{1, 0, 0, 0}, kGreyRtty{2, 0, 0, 0};

// Runs one text through every route and compares the whole log, so an extra, missing or misplaced
// step fails the case.
TEST_F(KeyScreenRules, EachRouteOfAWholeText)
{
    const struct
    {
        const char* what;
        keyscreen::KeyerBoxes boxes;
        Flags flags;
        bool connected;
        // XSETALPHA appears only with PTT on, while XBR and XSETBRAVO are the release. The modem
        // route releases even without PTT, and a second time with it. Relay compensation adds two
        // toggles after the release.
        QStringList expected;
    } cases[] = {
        {"CW keyer", kCw, {}, false, {"key A", "key B", "key C"}},
        {"practice tone", kQrn, {}, false, {"tone A", "tone B", "tone C"}},
        {"synthesiser box: nothing", kSynth, {}, false, {}},
        {"a greyed RTTY box is neither route", kGreyRtty, {}, false, {}},
        {"RTTY box, nothing open: only the release", kRtty, {1}, false, {"XSETALPHA", "XBR", "XSETBRAVO"}},
        // The modem's end and the keying's end both run.
        {"modem with PTT",
         kRtty,
         {1, 1},
         false,
         {"XSETALPHA", "modem 14=1", "queue A", "queue B", "queue C", "modem 20=1", "XBR", "XSETBRAVO", "XBR", "XSETBRAVO"}},
        {"modem, relay compensation",
         kRtty,
         {0, 1, 0, 0, 0, 0, 1},
         false,
         {"modem 14=1", "queue A", "queue B", "queue C", "modem 20=1", "XBR", "XSETBRAVO", "toggle", "toggle"}},
        {"modem, rig link client",
         kRtty,
         {0, 1, 0, 0, 1},
         true,
         {"modem 14=1", "queue A", "remote A", "queue B", "remote B", "queue C", "remote C", "modem 20=1", "XBR",
          "XSETBRAVO", "echo bTX=0"}},
        {"modem, client of an FT2000RC server: WK lines",
         kRtty,
         {0, 1, 0, 0, 1, 1},
         true,
         {"modem 14=1", "queue A", "line WK:A\r\n", "queue B", "line WK:B\r\n", "queue C", "line WK:C\r\n", "modem 20=1",
          "XBR", "XSETBRAVO", "echo bTX=0"}},
        {"modem, client whose link is down",
         kRtty,
         {0, 1, 0, 0, 1},
         false,
         {"modem 14=1", "queue A", "queue B", "queue C", "modem 20=1", "XBR", "XSETBRAVO", "echo bTX=0"}},
        {"the own RTTY program: nothing typed", kRtty, {1, 0, 1}, false, {"XSETALPHA", "XBR", "XSETBRAVO"}},
        {"launched program",
         kRtty,
         {1, 0, 0, 0, 0, 0, 0, 42},
         false,
         {"XSETALPHA", "activate 42", "keys {F8}", "keys {F9}", "keys ABC", "activate 42", "keys {F10}", "XBR",
          "XSETBRAVO"}},
        {"SSTV window open: the text waits for the overlay", kRtty, {1, 1, 0, 1, 0, 0, 0, 42}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        apply(c.flags);
        // The first three characters are the title, so only "ABC" is sent.
        KeyerTexts[3] = QStringLiteral("F4 ABC");
        RecordingKeyer host;
        host.box = c.boxes;
        host.connected = c.connected;
        // The index selects KeyerTexts[3], set just above.
        keyscreen::sendx(3, host);
        EXPECT_EQ(host.log, c.expected);
        // Sending a stored text must leave the typing box alone.
        EXPECT_EQ(host.typing, QString());
    }
}

TEST_F(KeyScreenRules, KeysForAnotherProgramAreEscapedExceptTheConfiguredStrings)
{
    // PTT is off here, so the log below has neither XSETALPHA nor a release.
    apply({0, 0, 0, 0, 0, 0, 0, 7});
    KeyerTexts[0] = QStringLiteral("F1 +^%~{(");
    RecordingKeyer host;
    host.box = kRtty;
    keyscreen::sendx(0, host);
    // The configured strings go out as they are, because {F9} has to arrive as a key. Characters
    // of the text that mean something in key notation are wrapped in braces, so + becomes {+} and
    // is typed as a plus sign.
    EXPECT_EQ(host.log, (QStringList{"activate 7", "keys {F8}", "keys {F9}", "keys {+}{^}{%}{~}{{}{(}", "activate 7",
                                     "keys {F10}"}));
    EXPECT_EQ(sending::escapeKeyNotation(QStringLiteral("+^%~{(")), QStringLiteral("{+}{^}{%}{~}{{}{(}"));
}

// Keys sent while the wrong window is in front would land in another program, so none may go out.
// The transmitter must still be released.
TEST_F(KeyScreenRules, AProgramThatWillNotComeForwardOrNoDisplayGetsNoKeys)
{
    apply({1, 0, 0, 0, 0, 0, 0, 7});
    KeyerTexts[0] = QStringLiteral("F1 ABC");
    RecordingKeyer failing;
    failing.box = kRtty;
    failing.activates = false;
    keyscreen::sendx(0, failing);
    // The window is tried twice, once for the start and text and once for the end keys. Both tries
    // fail and no keys follow, but the release still runs.
    EXPECT_EQ(failing.log, (QStringList{"XSETALPHA", "activate 7", "activate 7", "XBR", "XSETBRAVO"}));

    RecordingKeyer headless;
    headless.box = kRtty;
    headless.display = false;
    keyscreen::sendx(0, headless);
    // Without a display the window is not even asked to come forward, and the release still runs.
    EXPECT_EQ(headless.log, (QStringList{"XSETALPHA", "no display", "no display", "XBR", "XSETBRAVO"}));
}

TEST_F(KeyScreenRules, TextLengthsTitleAndMemoPad)
{
    // Three characters are all title: nothing keyed, the end still runs,
    // without the transmitter being keyed first.
    apply({1, 0, 0, 0, 0, 0, 0, 7});
    KeyerTexts[5] = QStringLiteral("F6 ");
    RecordingKeyer shortText;
    shortText.box = kRtty;
    keyscreen::sendx(5, shortText);
    // No XSETALPHA although PTT is on: with nothing to send, the transmitter is not keyed.
    EXPECT_EQ(shortText.log, (QStringList{"activate 7", "keys {F10}", "XBR", "XSETBRAVO"}));
    // Clears the PTT flag and the task, so the same empty text now takes the CW route, which has
    // no end to run.
    apply({});
    RecordingKeyer shortCw;
    keyscreen::sendx(5, shortCw);
    EXPECT_TRUE(shortCw.log.isEmpty());

    // More than 1027 characters: the 1024 after the title.
    KeyerTexts[1] = QStringLiteral("TTL") + QString(1100, QLatin1Char('E'));
    // 1103 characters less the title of 3 leave 1100, and the last 76 of those are cut.
    EXPECT_EQ(keyscreen::textToSend(1).size(), 1024);
    RecordingKeyer longText;
    keyscreen::sendx(1, longText);
    EXPECT_EQ(longText.log.size(), 1024);
    EXPECT_FALSE(longText.log.contains(QStringLiteral("memo")));

    // The memo pad's text goes whole, the focus kept on the memo pad.
    KeyerTexts[12] = QString(1100, QLatin1Char('T'));
    // Text 12 has neither a title taken off nor a length limit, so all 1100 characters are keyed.
    RecordingKeyer memo;
    keyscreen::sendx(12, memo);
    EXPECT_EQ(memo.log.count(QStringLiteral("key T")), 1100);
    EXPECT_EQ(memo.log.count(QStringLiteral("memo")), 1100);
    // The focus is put back before each character is keyed, not after it.
    EXPECT_EQ(memo.log.first(), QStringLiteral("memo"));
    // The index after the memo pad gives an empty text.
    EXPECT_EQ(keyscreen::textToSend(13), QString());
}

TEST_F(KeyScreenRules, EscapeStopsACwTextAfterTheCurrentCharacter)
{
    KeyerTexts[2] = QStringLiteral("F3 CQ TEST");
    RecordingKeyer host;
    int keyed = 0;
    // Sets the stop flag after the second key, as if Escape came in the middle of the text. The
    // character in progress is finished and " TEST" is never keyed.
    host.afterKey = [&] {
        if (++keyed == 2)
            KeyerStop = 1;
    };
    keyscreen::sendx(2, host);
    EXPECT_EQ(host.log, (QStringList{"key C", "key Q"}));
    // The flag stays until the next send or key.
    EXPECT_EQ(KeyerStop, 1);
    host.afterKey = nullptr;
    host.log.clear();
    keyscreen::sendx(2, host);
    // All 7 characters of "CQ TEST" go out although the flag was still 1, so sendx() clears it
    // when it starts.
    EXPECT_EQ(host.log.size(), 7);
}

// A modem that never empties its queue must not hold the transmitter keyed for good.
TEST_F(KeyScreenRules, TheWaitForTheModemIsBoundedAndReleasesTheTransmitter)
{
    apply({1, 1});
    KeyerTexts[0] = QStringLiteral("F1 ") + QString(20, QLatin1Char('R'));
    RecordingKeyer host;
    host.box = kRtty;
    // The recorder's modem now never finishes its queue, so only the time limit can end the wait.
    host.modemStuck = true;
    keyscreen::sendx(0, host);
    const qsizetype drop = host.log.indexOf(QStringLiteral("drop"));
    // An ASSERT, because the position is used to cut the log below.
    ASSERT_GE(drop, 0);
    // After the queue is dropped the modem is switched off with 14=0, and then the usual end runs,
    // with both releases.
    EXPECT_EQ(host.log.mid(drop), (QStringList{"drop", "modem 14=0", "modem 20=1", "XBR", "XSETBRAVO", "XBR", "XSETBRAVO"}));
    // The time is the recorder's own, so the test need not wait for real. For 20 characters the
    // limit is 20 * 0.55 + 10 = 21; the tolerance allows for the last step of the wait.
    EXPECT_NEAR(host.mono, keyscreen::modemWaitLimit(20), 0.05);
    EXPECT_DOUBLE_EQ(keyscreen::modemWaitLimit(20), 20 * 0.55 + 10);

    // A modem that sends its queue ends the wait without dropping anything.
    RecordingKeyer sending;
    sending.box = kRtty;
    keyscreen::sendx(0, sending);
    EXPECT_FALSE(sending.log.contains(QStringLiteral("drop")));
    EXPECT_LT(sending.mono, keyscreen::modemWaitLimit(20));
}

TEST_F(KeyScreenRules, EscapeEndsTheLaunchedProgramsWaitWithoutTheEndKeys)
{
    apply({1, 0, 0, 0, 0, 0, 0, 7});
    KeyerTexts[0] = QStringLiteral("F1 ABCDEFGHIJ");
    RecordingKeyer host;
    host.box = kRtty;
    int turns = 0;
    // Called on each turn of the wait. The fifth turn puts ESC in the send box, after the text was
    // typed but before the wait is over.
    host.onEvents = [&] {
        if (++turns == 5)
            host.sendBox = QStringLiteral("ESC");
    };
    keyscreen::sendx(0, host);
    // Compared with a full send, the second "activate 7" and the {F10} keys are missing, but the
    // release still runs.
    EXPECT_EQ(host.log, (QStringList{"XSETALPHA", "activate 7", "keys {F8}", "keys {F9}", "keys ABCDEFGHIJ", "XBR", "XSETBRAVO"}));
    // The ESC is taken out of the box, so it cannot stop the next send as well.
    EXPECT_EQ(host.sendBox, QString());

    // The wait ends at the clock's wrap at midnight too.
    RecordingKeyer late;
    late.box = kRtty;
    // Just before the clock's wrap at 86400. An end time beyond that would never be reached by a
    // clock that starts again from 0.
    late.clock = 86399.9;
    late.onEvents = [&] {
        if (late.clock >= 86400)
            late.clock -= 86400;
    };
    keyscreen::sendx(0, late);
    // The wrap ends the wait the way Escape does, so the end keys are not typed.
    EXPECT_FALSE(late.log.contains(QStringLiteral("keys {F10}")));
}

TEST_F(KeyScreenRules, ClosingWithTheSstvWindowOpenSendsTheTypingBoxAsThePicture)
{
    for (int16_t ptt : {0, 1}) {
        SCOPED_TRACE(ptt);
        apply({ptt, 0, 0, 1});
        RecordingKeyer host;
        host.box = kRtty;
        host.typing = QStringLiteral("UR 599");
        keyscreen::shutIt(host);
        // The overlay is "DE ", the own call, a space and the typed text. It has to be in place
        // before the picture is put and sent.
        QStringList expected{"overlay DE K1ABC UR 599", "putpic", "transmit"};
        // PTT only wraps the same three steps in keying and release; without it there is no
        // release either.
        if (ptt)
            expected = QStringList{"XSETALPHA"} + expected + QStringList{"XBR", "XSETBRAVO"};
        EXPECT_EQ(host.log, expected);
        // The box keeps the completed text, not just what was typed.
        EXPECT_EQ(host.typing, QStringLiteral("DE K1ABC UR 599"));
    }
    // Only with the RTTY box ticked.
    apply({1, 1, 0, 1});
    // The box is left unticked, so nothing happens although the modem and SSTV flags are both set.
    RecordingKeyer cw;
    keyscreen::shutIt(cw);
    EXPECT_TRUE(cw.log.isEmpty());
}

// A typed character is not released afterwards: none of the logs ends in XBR. The launched program
// gets the start key {F9} before the character, but no {F8} and no {F10}.
TEST_F(KeyScreenRules, ATypedCharacterTakesItsRoute)
{
    const struct
    {
        const char* what;
        keyscreen::KeyerBoxes boxes;
        Flags flags;
        QStringList expected;
    } cases[] = {
        // Keyed even with the practice tone or the synthesiser ticked.
        {"CW", kCw, {}, {"lamp 1", "licence", "switch", "key +"}},
        {"practice tone box", kQrn, {}, {"lamp 1", "licence", "switch", "key +"}},
        {"synthesiser box", kSynth, {}, {"lamp 1", "licence", "switch", "key +"}},
        {"greyed RTTY box: lamp only", kGreyRtty, {}, {"lamp 1", "licence", "switch"}},
        {"modem, PTT", kRtty, {1, 1}, {"XSETALPHA", "modem 14=1", "queue +"}},
        {"modem, client", kRtty, {0, 1, 0, 0, 1}, {"echo bTX=1", "modem 14=1", "remote +", "queue +"}},
        {"the own RTTY program", kRtty, {1, 0, 1}, {"XSETALPHA"}},
        {"launched program", kRtty, {0, 0, 0, 0, 0, 0, 0, 9}, {"activate 9", "keys {F9}", "keys {+}"}},
        {"SSTV window open", kRtty, {1, 1, 0, 1}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        apply(c.flags);
        RecordingKeyer host;
        host.box = c.boxes;
        // A plus sign shows the escaping too: only the launched program gets it as {+}, the other
        // routes get it plain.
        keyscreen::typeChar(QLatin1Char('+'), host);
        EXPECT_EQ(host.log, c.expected);
    }
}

} // namespace
