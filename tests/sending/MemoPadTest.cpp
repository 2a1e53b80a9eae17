// The Memo Pad page: sending as typed, "Send Text" and the pad's keys.
#include "core/startup/StartupState.h"
#include "modes/ModesState.h"
#include "core/startup/StationSettings.h"
#include "entry/EntryState.h"
#include "rig/cat/RigState.h"
#include "sending/MemoPad.h"
#include "sending/SendingState.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <set>

using sending::Route;

namespace {

// Every action appends one line to a single list, so comparing calls checks the order of the
// actions as well as their content. Plain queries such as ticked() and padText() leave no line, so
// a handler may ask them as often as it likes without upsetting a test.
class RecordingMemo : public sending::MemoHost
{
public:
    std::set<Route> routes;
    bool sendAsTyped = true;
    bool localCw = false;
    QString pad;
    QStringList calls;
    // Runs at every doEvents (a key typed while the text is sent).
    std::function<void(int)> onEvents;
    // Counts turns only while onEvents is set. The callback gets the number starting at 1, which
    // lets a test act at one exact point of a send.
    int events = 0;

    bool ticked(Route r) override { return routes.count(r) != 0; }
    bool sendAsTypedTicked() override { return sendAsTyped; }
    bool localCwTicked() override { return localCw; }
    QString cwSpeedText() override { return QStringLiteral("25"); }
    QString soundSpeedText() override { return QStringLiteral("20"); }
    QString toneText() override { return QStringLiteral("700"); }
    void sendChar(int16_t s, int16_t c, int16_t t, int16_t speaker, int16_t, int16_t) override
    {
        // The line reads speed, character, tone, speaker, then the PTT marks found at the moment
        // of the call. "ptt+on+off" means that this one character both starts and ends the
        // transmission; a bare "ptt" is a character in the middle of one.
        calls << QStringLiteral("key %1 %2 %3 %4 ptt%5%6")
                     .arg(s)
                     .arg(QChar(c))
                     .arg(t)
                     .arg(speaker)
                     .arg(PttStartFlag ? QStringLiteral("+on") : QString())
                     .arg(PttEndFlag ? QStringLiteral("+off") : QString());
        // The keying call takes the PTT marks with the character.
        PttStartFlag = PttEndFlag = 0;
    }
    void sendWave(int16_t code, double speed) override { calls << QStringLiteral("wave %1 %2").arg(QChar(code)).arg(speed); }
    void sendSynth(const QString& t) override { calls << QStringLiteral("synth:") + t; }
    bool activateTask(qint64 id) override
    {
        calls << QStringLiteral("activate %1").arg(id);
        return true;
    }
    bool typeKeys(const QString& keys) override
    {
        calls << QStringLiteral("type:") + keys;
        return true;
    }
    void rigCommand(const QString& name) override { calls << QStringLiteral("rig:") + name; }
    void echoBack(const QString& n, const QString& v) override { calls << QStringLiteral("echo:") + n + v; }
    void remoteSendDigital(const QString& t) override { calls << QStringLiteral("remote:") + t; }
    void modemTransmit(bool on) override { calls << (on ? QStringLiteral("modem tx") : QStringLiteral("modem rx")); }
    void modemQueue(const QString& t) override { calls << QStringLiteral("modem:") + t; }
    void modemStopRequest() override { calls << QStringLiteral("modem stop"); }
    void keyerWindowSend(const QString& t) override { calls << QStringLiteral("keyer:") + t; }
    void activateMain() override { calls << QStringLiteral("main"); }
    void doEvents() override
    {
        if (onEvents)
            onEvents(++events);
    }
    void setTransmitIndicator(bool on) override { calls << (on ? QStringLiteral("xmt on") : QStringLiteral("xmt off")); }
    void speak(const QString& t) override { calls << QStringLiteral("speak:") + t; }
    QString padText() override { return pad; }
    void clearMemoBoxes() override { calls << QStringLiteral("clear memo"); }
    void requestStop() override { calls << QStringLiteral("stop request"); }
};

// Letters without a route here are skipped. An empty string gives an empty set, which in the
// tables below is the plain CW case.
std::set<Route> routesOf(const char* letters)
{
    std::set<Route> r;
    for (const char* p = letters; *p; ++p) {
        if (*p == 'S')
            r.insert(Route::Synth);
        if (*p == 'R')
            r.insert(Route::Rtty);
        if (*p == 'Q')
            r.insert(Route::Qrn);
    }
    return r;
}

class MemoPadTest : public ::testing::Test
{
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // These are globals shared with the code under test, so they outlive a test. The table loops
    // also call this for each row, because SetUp runs only once per test and one row's flags would
    // otherwise leak into the next.
    static void reset()
    {
        PttStartFlag = PttEndFlag = StopSend = KeyerStop = VariWindowShown = ClientMode = 0;
        LaunchedTaskId = 0;
        RttyStartXmt.clear();
        // The one flag here whose resting value is not zero or empty; the CW rows rely on it being
        // set back.
        KeyerOutputMode = 1;
        CwCalibration = 0;
    }
};

TEST_F(MemoPadTest, ATypedCharacterGoesOutByTheRouteTicked)
{
    struct Case
    {
        const char* name;
        bool sendAsTyped;
        const char* routes;
        qint64 task;
        const char* xmtKeys;
        bool digitalWindow;
        bool client;
        bool localCw;
        QStringList expected;
    };
    // The expected lists show the order of precedence. A synthesiser tick sends nothing for a
    // typed key. With Digi/RY ticked, a launched task gets the character and the main window is
    // not activated afterwards; without a task the digital window takes it; with neither, it is
    // keyed in CW.
    const Case cases[] = {
        {"send box not ticked", false, "", 0, "", false, false, false, {"main"}},
        {"synthesiser ticked", true, "S", 0, "", false, false, false, {"main"}},
        {"CW keyed around the character", true, "", 0, "", false, false, false, {"key 25 a 700 1 ptt+on+off", "main"}},
        {"CW with local audio keeps PTT", true, "", 0, "", false, false, true, {"key 25 a 700 1 ptt+on", "main"}},
        {"QRN plays it", true, "Q", 0, "", false, false, false, {"wave a 8", "main"}},
        {"outside program", true, "R", 42, "^T", false, false, false, {"activate 42", "type:^T", "type:a"}},
        {"outside program without keys", true, "R", 42, "", true, false, false, {"activate 42", "type:a"}},
        {"digital window", true, "R", 0, "", true, false, false, {"rig:XSETALPHA", "modem tx", "modem:a", "main"}},
        {"digital window for a client", true, "R", 0, "", true, true, false,
         {"rig:XSETALPHA", "echo:bTX1", "modem tx", "remote:a", "modem:a", "main"}},
        {"Digi/RY with nothing open keys CW", true, "R", 0, "", false, false, false,
         {"key 25 a 700 1 ptt+on+off", "main"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        RecordingMemo host;
        host.sendAsTyped = c.sendAsTyped;
        host.routes = routesOf(c.routes);
        host.localCw = c.localCw;
        LaunchedTaskId = c.task;
        RttyStartXmt = QString::fromLatin1(c.xmtKeys);
        // These flags use -1 for true, so the bool of the row is converted rather than assigned.
        VariWindowShown = c.digitalWindow ? -1 : 0;
        ClientMode = c.client ? -1 : 0;
        int key = 'a';
        // The key is passed by reference, so the handler can swallow it by setting it to 0. An
        // ordinary character must come back unchanged or it would not appear in the pad.
        sending::memoPadKeyPress(key, host);
        EXPECT_EQ(key, 'a'); // the character stays in the pad
        EXPECT_EQ(host.calls, c.expected);
    }
}

TEST_F(MemoPadTest, EscapeIsTakenAndSendsNothingWhenTyped)
{
    // The defaults have sending as typed ticked and no route, the setup in which a letter would be
    // keyed in CW. Esc must be caught before that, and it does not even activate the main window.
    RecordingMemo host;
    int key = 27;
    sending::memoPadKeyPress(key, host);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(MemoPadTest, KeysOfThePadAndTheNotesBox)
{
    struct Case
    {
        bool pad;
        int code;
        int codeAfter;
        QStringList expected;
        bool keyerStop;
    };
    // A codeAfter of 0 means that the handler consumed the key. Code 115 clears the boxes from
    // either control and is still passed on. Only the pad's own handler turns Esc into a stop,
    // which ends the modem and sets KeyerStop besides asking for the stop.
    const Case cases[] = {
        {true, 115, 115, {"clear memo"}, false},
        {false, 115, 115, {"clear memo"}, false},
        {true, 27, 0, {"stop request", "modem stop", "modem rx", "rig:XBR"}, true},
        {false, 27, 27, {}, false}, // Esc in the notes box is left to the window
        {true, 65, 65, {}, false},
    };
    for (const Case& c : cases) {
        reset();
        RecordingMemo host;
        int code = c.code;
        if (c.pad)
            sending::memoPadKeyDown(code, host);
        else
            sending::memoRcvKeyDown(code, host);
        EXPECT_EQ(code, c.codeAfter) << c.code;
        EXPECT_EQ(host.calls, c.expected) << c.code;
        EXPECT_EQ(KeyerStop != 0, c.keyerStop) << c.code;
    }
}

TEST_F(MemoPadTest, SendTextSendsTheWholePadByItsRoute)
{
    struct Case
    {
        const char* name;
        const char* routes;
        const char* pad;
        QStringList expected;
    };
    // In CW a space goes first and carries the PTT start mark, so "ab" is keyed as space, A, B.
    // That space is sent even for an empty pad. Digi/RY takes precedence over the synthesiser when
    // both are ticked, and these two routes get the text in its typed case. The closing "xmt off"
    // comes on every route, also where no "xmt on" was logged.
    const Case cases[] = {
        {"CW upper-cased after a space", "", "ab",
         {"speak:Send Text", "key 25   700 1 ptt+on", "xmt on", "key 25 A 700 1 ptt", "key 25 B 700 1 ptt", "xmt off"}},
        {"empty pad in CW", "", "", {"speak:Send Text", "key 25   700 1 ptt+on", "xmt on", "xmt off"}},
        {"QRN plays without the space", "Q", "x", {"speak:Send Text", "xmt on", "wave X 8", "xmt off"}},
        {"Digi/RY by the keyer window", "RS", "cq test", {"speak:Send Text", "keyer:cq test", "main", "xmt off"}},
        {"synthesiser", "S", "cq test", {"speak:Send Text", "synth:cq test", "xmt off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        RecordingMemo host;
        host.routes = routesOf(c.routes);
        host.pad = QString::fromLatin1(c.pad);
        sending::sendMemoText(host);
        EXPECT_EQ(host.calls, c.expected);
    }
}

TEST_F(MemoPadTest, AStopOrAShorterPadEndsSendText)
{
    // The stop request between characters ends the handler at once, with
    // the indicator left on and the flag cleared.
    RecordingMemo host;
    host.pad = QStringLiteral("abcdef");
    // The stop is raised in the third turn of events, by which time the space and "A" are out.
    // Four or more letters are still waiting, so a handler that overlooked the flag would show up
    // in the count.
    host.onEvents = [](int n) {
        if (n == 3)
            StopSend = -1;
    };
    sending::sendMemoText(host);
    // The flag has to be cleared by the send that obeyed it, or the next send would stop at once.
    EXPECT_EQ(StopSend, 0);
    EXPECT_EQ(host.calls.filter(QStringLiteral("key 25")).size(), 2); // the space and "A"
    EXPECT_FALSE(host.calls.contains(QStringLiteral("xmt off")));

    // The pad emptied while it is sent: the send ends with what was left.
    reset();
    RecordingMemo shrinking;
    shrinking.pad = QStringLiteral("abcdef");
    // The lambda changes the host that is being read. The handler must ask for the pad text again
    // as it goes: working from a copy taken at the start, it would key the space and six letters,
    // seven in all, instead of three.
    shrinking.onEvents = [&shrinking](int n) {
        if (n == 3)
            shrinking.pad = QStringLiteral("ab");
    };
    sending::sendMemoText(shrinking);
    EXPECT_EQ(shrinking.calls.filter(QStringLiteral("key 25")).size(), 3); // space, A, B
    // Running out of text is a normal end, so the indicator goes off here, unlike after a stop.
    EXPECT_EQ(shrinking.calls.last(), QStringLiteral("xmt off"));
}

} // namespace
