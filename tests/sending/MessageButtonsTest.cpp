// The main window's F-key buttons: what each does by the page shown and the
// keyer route boxes ticked.
#include "entry/EntryState.h"
#include "sending/MessageButtons.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <set>

namespace messagebuttonstest {

using sending::Route;

// Routes as letters: C CW keyer, V voice keyer, S synthesiser, R Digi/RY,
// P practice.
std::set<Route> routesOf(const char* letters)
{
    std::set<Route> r;
    for (const char* p = letters; *p; ++p) {
        switch (*p) {
        case 'C': r.insert(Route::CwKeyer); break;
        case 'V': r.insert(Route::VoiceKeyer); break;
        case 'S': r.insert(Route::Synth); break;
        case 'R': r.insert(Route::Rtty); break;
        case 'P': r.insert(Route::Practice); break;
        default: break;
        }
    }
    return r;
}

class RecordingHost : public sending::ButtonHost
{
public:
    int shownPage = 0;
    std::set<Route> routes;
    int field = 0;
    double clock = 5000;
    QString call;
    QStringList calls;
    int exchangeWhileCw = -2;

    int page() override { return shownPage; }
    bool ticked(Route r) override { return routes.count(r) != 0; }
    void sendFkey(const QString& m) override
    {
        exchangeWhileCw = SendingExchange;
        calls << QStringLiteral("fkey:") + m;
    }
    void sendVoice(const QString& m) override { calls << QStringLiteral("voice:") + m; }
    void sendBoth(const QString& m) override { calls << QStringLiteral("both:") + m; }
    void sendSynth(const QString& m) override { calls << QStringLiteral("synth:") + m; }
    void sendRtty(const QString& m) override { calls << QStringLiteral("rtty:") + m; }
    void practiceStep(const QString& t) override { calls << QStringLiteral("practice:") + t; }
    void practiceReply(const QString& t) override { calls << QStringLiteral("reply:") + t; }
    void focusAfterRtty() override { calls << QStringLiteral("focus"); }
    void postKey(const QString& keys) override { calls << QStringLiteral("key:") + keys; }
    void openMemoNotes() override
    {
        shownPage = 1;
        calls << QStringLiteral("memo notes");
    }
    int fieldInFocus() override { return field; }
    double clockSeconds() override { return clock; }
    void waitOneSecond() override { calls << QStringLiteral("wait"); }
    void newEntry() override { calls << QStringLiteral("new"); }
    void clearEntry() override
    {
        shownPage = 0;
        calls << QStringLiteral("clear");
    }
    void deleteEntry() override
    {
        shownPage = 0;
        calls << QStringLiteral("delete");
    }
    QString dailyCall() override { return call; }
};

using Press = void (*)(sending::ButtonHost&, const QString&);

struct Case
{
    const char* button;
    Press press;
    int page;
    const char* routes;
    QStringList expected;
};

void run(const Case& c, int field = 0, double clock = 5000)
{
    SCOPED_TRACE(std::string(c.button) + " page " + std::to_string(c.page) + " routes " + c.routes);
    RecordingHost host;
    host.shownPage = c.page;
    host.routes = routesOf(c.routes);
    host.field = field;
    host.clock = clock;
    c.press(host, QStringLiteral("M"));
    EXPECT_EQ(host.calls, c.expected);
}

TEST(MessageButtons, LogButtonsAreLogCommandsOnTheDailyPagesAndSendOnTheContestLog)
{
    using sending::pressF3;
    using sending::pressF4;
    using sending::pressF5;
    const Case cases[] = {
        // Daily Log and Memo Pad: the log commands, nothing sent, whatever is ticked.
        {"F3", pressF3, 0, "CVSRP", {"new"}},
        {"F4", pressF4, 1, "CVSRP", {"clear"}},
        {"F5", pressF5, 0, "CVSRP", {"delete"}},
        {"F5", pressF5, 1, "C", {"delete"}},
        // Contest Log: Digi/RY alone wins.
        {"F3", pressF3, 2, "CR", {"rtty:M", "focus"}},
        {"F5", pressF5, 2, "RP", {"rtty:M", "focus"}},
        // CW keyer, then at most one voice sender.
        {"F3", pressF3, 2, "C", {"fkey:M"}},
        {"F3", pressF3, 2, "CV", {"fkey:M", "voice:M"}},
        {"F4", pressF4, 2, "VS", {"both:M"}},
        {"F4", pressF4, 2, "S", {"synth:M"}},
        {"F5", pressF5, 2, "CS", {"fkey:M", "synth:M"}},
        // The practice step is F5's only, and only without a voice box.
        {"F5", pressF5, 2, "P", {"practice:"}},
        {"F5", pressF5, 2, "CP", {"fkey:M", "practice:"}},
        {"F5", pressF5, 2, "VP", {"voice:M"}},
        {"F3", pressF3, 2, "P", {}},
        {"F4", pressF4, 2, "CP", {"fkey:M"}},
        // The other pages: nothing.
        {"F3", pressF3, 3, "CVSRP", {}},
        {"F4", pressF4, 4, "CVSRP", {}},
        {"F5", pressF5, 5, "CVSRP", {}},
        {"F5", pressF5, 6, "CVSRP", {}},
    };
    for (const Case& c : cases)
        run(c);
}

TEST(MessageButtons, F10SendsTheDailyCallOnTheDailyPageAndTheEntryCallElsewhere)
{
    struct F10Case
    {
        int page;
        const char* call;
        const char* message;
    };
    const F10Case cases[] = {
        {0, "DL1ABC", "DL1ABC DE <MYCALL>"},
        {0, "", " DE <MYCALL>"},
        {1, "DL1ABC", "<CALL> DE <MYCALL>"},
        {2, "DL1ABC", "<CALL> DE <MYCALL>"},
        {6, "", "<CALL> DE <MYCALL>"},
    };
    for (const F10Case& c : cases) {
        RecordingHost host;
        host.shownPage = c.page;
        host.call = QString::fromLatin1(c.call);
        host.routes = routesOf("");
        sending::pressF10(host);
        EXPECT_EQ(host.calls, QStringList{QStringLiteral("fkey:") + QString::fromLatin1(c.message)}) << c.page;
    }
}

TEST(MessageButtons, F6ToF9SendByThePageShown)
{
    auto f6 = [](sending::ButtonHost& h, const QString&) { sending::pressF6(h); };
    using sending::pressF7;
    using sending::pressF8;
    using sending::pressF9;
    const Case cases[] = {
        // F6 is the key stroke on every page.
        {"F6", f6, 0, "C", {"key:{F6}"}},
        {"F6", f6, 2, "CVSRP", {"key:{F6}"}},
        // F7: the Daily Log page opens the notes and sends nothing.
        {"F7", pressF7, 0, "CVSRP", {"memo notes"}},
        {"F7", pressF7, 1, "", {"voice:M"}},
        {"F7", pressF7, 1, "V", {"voice:M", "voice:M"}},
        {"F7", pressF7, 2, "CR", {"rtty:M", "focus", "fkey:M"}},
        {"F7", pressF7, 2, "CS", {"fkey:M", "synth:M"}},
        {"F7", pressF7, 2, "CVS", {"fkey:M", "both:M"}},
        {"F7", pressF7, 3, "R", {}},
        {"F7", pressF7, 5, "C", {"fkey:M"}},
        // F8: voice on the daily pages, the key stroke on the Contest Log.
        {"F8", pressF8, 0, "C", {"voice:M", "fkey:M"}},
        {"F8", pressF8, 1, "V", {"voice:M", "voice:M"}},
        {"F8", pressF8, 2, "CVSRP", {"key:{F8}"}},
        {"F8", pressF8, 4, "S", {"synth:M"}},
        {"F8", pressF8, 6, "", {}},
        // F9: voice on the daily pages and nothing more; only the Contest
        // Log sends by route, and Digi/RY alone there.
        {"F9", pressF9, 0, "CS", {"voice:M"}},
        {"F9", pressF9, 1, "", {"voice:M"}},
        {"F9", pressF9, 2, "CR", {"rtty:M", "focus"}},
        {"F9", pressF9, 2, "CV", {"fkey:M", "voice:M"}},
        {"F9", pressF9, 4, "CVSRP", {}},
    };
    for (const Case& c : cases)
        run(c);
}

TEST(MessageButtons, F7InPracticeAsksAgainInTheCallFieldAndForAReplyElsewhere)
{
    using sending::pressF7;
    // Call field: the simulator repeats.
    run({"F7", pressF7, 2, "CP", {"fkey:M", "practice:Again"}}, 1);
    run({"F7", pressF7, 1, "P", {"voice:M", "practice:Again"}}, 1);
    // Any other field: the simulated station replies "No".
    run({"F7", pressF7, 2, "CP", {"fkey:M", "reply:No"}}, 3);
    // Digi/RY with practice waits a second, except just after midnight.
    run({"F7", pressF7, 2, "RP", {"rtty:M", "focus", "wait", "reply:No"}}, 0, 5000);
    run({"F7", pressF7, 2, "RP", {"rtty:M", "focus", "reply:No"}}, 0, 50);
}

TEST(MessageButtons, F9MarksTheExchangeOnlyWhileTheCwKeyerSends)
{
    RecordingHost host;
    host.shownPage = 2;
    host.routes = routesOf("CP");
    SendingExchange = 0;
    sending::pressF9(host, QStringLiteral("M"));
    EXPECT_EQ(host.exchangeWhileCw, -1);
    EXPECT_EQ(SendingExchange, 0);

    // F7 sends by the CW keyer without the mark.
    host.calls.clear();
    sending::pressF7(host, QStringLiteral("M"));
    EXPECT_EQ(host.exchangeWhileCw, 0);
}

}  // namespace messagebuttonstest
