// The CW Practice page's senders: "Send Text" keys the practice box,
// "Send Random" keys five-character groups into it; both honour the stop
// request before each character and during each gap.
#include "sending/practice/PracticeText.h"
#include "sending/SendingState.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace {

class FakePractice : public sending::PracticeTextHost
{
public:
    double clock = 3600;
    double step = 0.01;
    QString box;
    bool qrn = false;
    bool qrnRefused = false;
    bool cwKeyer = false;
    bool synth = false;
    double gap = 0;
    std::deque<double> draws;
    QStringList log;
    std::vector<int> sent;
    std::vector<double> sentAt;
    int events = 0;
    std::function<void(int)> onEvents; // called with the number of events so far
    int transmitting = -1;

    double secondsOfDay() override { return clock += step; }
    void doEvents() override
    {
        ++events;
        if (onEvents)
            onEvents(events);
    }
    void tickQrn() override
    {
        log << QStringLiteral("qrn");
        qrn = !qrnRefused;
        StopSend = 1; // the noise switch's handler raises the stop
    }
    bool qrnTicked() override { return qrn; }
    void stopNoise() override { log << QStringLiteral("noise off"); }
    bool cwKeyerTicked() override { return cwKeyer; }
    void tickCwKeyer() override
    {
        log << QStringLiteral("cw keyer");
        cwKeyer = true;
    }
    bool synthTicked() override { return synth; }
    QString boxText() override { return box; }
    void appendToBox(const QString& t) override { box += t; }
    void mirrorToLargeWindow(const QString& t) override { log << QStringLiteral("mirror ") + t; }
    void speak(const QString& t) override { log << QStringLiteral("speak ") + t; }
    void keyCharacter(int code) override { record(QStringLiteral("key"), code); }
    void soundCharacter(int code) override { record(QStringLiteral("sound"), code); }
    void setTransmitting(bool on) override { transmitting = on ? 1 : 0; }
    double gapSeconds() override { return gap; }
    void reseed() override {}
    double randomFraction() override
    {
        const double d = draws.front();
        draws.pop_front();
        draws.push_back(d);
        return d;
    }

private:
    void record(const QString& route, int code)
    {
        log << QStringLiteral("%1 %2").arg(route).arg(code);
        sent.push_back(code);
        sentAt.push_back(clock);
    }
};

// A draw that gives the code: (code - 1 + 0.5) / 90.
double drawOf(int code) { return (code - 0.5) / 90.0; }

class PracticeTextTest : public ::testing::Test
{
protected:
    void TearDown() override { StopSend = 0; }
};

TEST_F(PracticeTextTest, TextGoesOutAsCapitalsWithLineBreaksAsBlanks)
{
    const struct
    {
        const char* text;
        bool refused; // the noise switch refused: keyed, after one space
        std::vector<int> sent;
    } cases[] = {
        {"", false, {}},
        {"ab\r\ncd", false, {'A', 'B', 32, 32, 'C', 'D'}},
        {"ab\ncd", false, {'A', 'B', 32, 'C', 'D'}},
        {"tu", true, {32, 'T', 'U'}},
    };
    for (const auto& c : cases) {
        FakePractice host;
        host.box = QString::fromLatin1(c.text);
        host.qrnRefused = c.refused;
        sending::sendPracticeText(host);
        EXPECT_EQ(host.sent, c.sent) << c.text;
        EXPECT_EQ(host.transmitting, 0) << c.text;
        EXPECT_FALSE(StopSend);
        EXPECT_TRUE(host.log.contains(QStringLiteral("mirror ") + QString::fromLatin1(c.text)));
        if (!c.sent.empty()) {
            EXPECT_TRUE(host.log.last().startsWith(c.refused ? QStringLiteral("key") : QStringLiteral("sound")));
        }
    }
}

TEST_F(PracticeTextTest, TextRouteSetUpAndSynthesiser)
{
    FakePractice host;
    host.box = QStringLiteral("cq test");
    host.synth = true;
    sending::sendPracticeText(host);
    EXPECT_EQ(host.log, (QStringList{"qrn", "noise off", "cw keyer", "speak cq test"}));
    EXPECT_TRUE(host.sent.empty());

    // With the CW keyer already chosen it is left alone.
    FakePractice chosen;
    chosen.cwKeyer = true;
    chosen.synth = true;
    sending::sendPracticeText(chosen);
    EXPECT_FALSE(chosen.log.contains(QStringLiteral("cw keyer")));
}

TEST_F(PracticeTextTest, StopEndsTheTextBeforeTheNextCharacter)
{
    // The stop comes during the events before the third character.
    FakePractice host;
    host.box = QStringLiteral("abcdef");
    host.onEvents = [&host](int) {
        if (host.sent.size() == 2)
            StopSend = 1;
    };
    sending::sendPracticeText(host);
    EXPECT_EQ(host.sent, (std::vector<int>{'A', 'B'}));
    EXPECT_FALSE(StopSend);
    EXPECT_EQ(host.transmitting, 1) << "a stop leaves the indicator as it is";
}

TEST_F(PracticeTextTest, GapsFollowTheBoxExceptNearMidnight)
{
    const struct
    {
        double start;
        bool gaps;
    } cases[] = {{3600, true}, {85200, false}, {5, false}};
    for (const auto& c : cases) {
        FakePractice host;
        host.clock = c.start;
        host.gap = 0.2;
        host.box = QStringLiteral("abc");
        sending::sendPracticeText(host);
        ASSERT_EQ(host.sentAt.size(), 3u);
        for (size_t i = 1; i < host.sentAt.size(); ++i) {
            const double between = host.sentAt[i] - host.sentAt[i - 1];
            if (c.gaps) {
                EXPECT_GE(between, 0.2) << c.start;
            } else {
                EXPECT_LT(between, 0.2) << c.start;
            }
        }
    }
}

TEST_F(PracticeTextTest, RandomGroupsOfFiveSeparatedByTwoBlanks)
{
    FakePractice host;
    host.qrn = true;
    host.box = QStringLiteral(">");
    // Kept draws are letters, digits, ", - . /" and "?"; others are drawn again.
    for (int code : std::initializer_list<int>{'A', 1, 'B', '?', 43, '0', ',', 60, '/', 'Z', 'Y'})
        host.draws.push_back(drawOf(code));
    host.onEvents = [&host](int) {
        if (host.sent.size() == 12)
            StopSend = 1;
    };
    sending::sendRandomGroups(host);
    ASSERT_EQ(host.sent.size(), 12u);
    // The sixth and the twelfth kept draws became spaces.
    EXPECT_EQ(host.box, QStringLiteral(">AB?0,  ZYAB?  "));
    EXPECT_FALSE(StopSend);
    for (int code : host.sent)
        EXPECT_TRUE(code == 32 || sending::groupCharacter(code)) << code;
}

TEST_F(PracticeTextTest, KeptCodesAreTheFortyOneGroupCharacters)
{
    int kept = 0;
    for (int code = 1; code <= 90; ++code)
        kept += sending::groupCharacter(code) ? 1 : 0;
    EXPECT_EQ(kept, 41);
    for (int code : {43, 58, 62, 64, 91})
        EXPECT_FALSE(sending::groupCharacter(code)) << code;
}

TEST_F(PracticeTextTest, RandomWithTheSynthesiserSpeaksTheBoxOnce)
{
    FakePractice host;
    host.synth = true;
    host.box = QStringLiteral("old text");
    sending::sendRandomGroups(host);
    EXPECT_EQ(host.log, (QStringList{"qrn", "noise off", "cw keyer", "speak old text"}));
    EXPECT_EQ(host.transmitting, 0);
    EXPECT_EQ(host.box, QStringLiteral("old text"));
}

TEST_F(PracticeTextTest, AStopDuringTheGapEndsBeforeTheNextCharacter)
{
    FakePractice host;
    host.gap = 0.5;
    host.draws = {drawOf('K')};
    host.onEvents = [&host](int) {
        if (!host.sent.empty())
            StopSend = 1;
    };
    sending::sendRandomGroups(host);
    EXPECT_EQ(host.sent, (std::vector<int>{'K'}));
    EXPECT_EQ(host.box, QStringLiteral("K"));
    EXPECT_FALSE(StopSend);
}

} // namespace
