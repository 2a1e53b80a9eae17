// The CW decoders' shared timing: key edges in, the speed and each
// character's dots and dashes out.
#include "modes/KeyedTone.h"
#include "platform/sound/CwTiming.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using platform::cw::MorseTiming;

// What the timing's characters read as, by the test's own table.
QString letterOf(const QString& elements)
{
    static const std::map<QString, QChar> table = [] {
        std::map<QString, QChar> t;
        for (QChar c : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/?.,"))
            t[keyed::codeOf(c)] = c;
        return t;
    }();
    const auto it = table.find(elements);
    return it == table.end() ? QStringLiteral("*") : QString(it->second);
}

// Plays keying (marks and spaces in ms, from a mark) into the timing, as a
// decoder does: at every key-down the character and word ends due first, and
// every 5 ms of a space as the sound goes on. Word ends after five dots.
class Player
{
public:
    explicit Player(MorseTiming& t) : timing(t) {}
    void play(const std::vector<double>& keying, double markBias = 0, double jitter = 0, uint32_t seed = 1)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> spread(-jitter, jitter);
        for (size_t k = 0; k < keying.size(); ++k) {
            const bool mark = k % 2 == 0;
            const double ms = keying[k] * (1 + spread(random)) + (mark ? markBias : -markBias);
            if (mark) {
                settle(now);
                timing.keyDown(now);
                now += ms;
                timing.keyUp(now);
            } else {
                for (double end = now + ms; now < end; now = std::min(end, now + 5))
                    settle(now);
            }
        }
        for (double end = now + 3000; now < end; now += 5)
            settle(now);
    }
    void settle(double ms)
    {
        for (QString elements = timing.characterAt(ms); !elements.isEmpty(); elements = timing.characterAt(ms)) {
            if (timing.wordEndsBefore() && !text.isEmpty() && !text.endsWith(u' '))
                text += u' ';
            text += letterOf(elements);
        }
        if (!timing.pending() && timing.spaceReached(ms, 5) && !text.isEmpty() && !text.endsWith(u' '))
            text += u' ';
    }
    MorseTiming& timing;
    QString text;
    double now = 1000;
};

TEST(CwTimingTest, TextsFromFiveToSixtyWordsAMinuteComeThroughFromTheirFirstCharacter)
{
    // From the speed it starts at (20 words a minute), with or without an
    // unsteady fist (each length 10 % off either way). At the ends of the
    // range the first V's dots are as much the dashes of a speed three times
    // faster (or its dashes the dots of one three times slower) until the
    // other element comes: from the second V on it comes through.
    const QString sent = QStringLiteral("VVV CQ TEST DE W1AW/P 599 73");
    for (double wpm : {5.0, 10.0, 12.0, 20.0, 33.0, 45.0, 60.0}) {
        for (double jitter : {0.0, 0.1}) {
            MorseTiming timing;
            Player p(timing);
            p.play(keyed::timing(sent, wpm), 0, jitter, static_cast<uint32_t>(wpm));
            if (wpm >= 12 && wpm <= 45) {
                EXPECT_EQ(p.text, sent + u' ') << wpm << " wpm, jitter " << jitter;
            } else {
                EXPECT_TRUE(p.text.endsWith(sent.mid(1) + u' ')) << wpm << " wpm, jitter " << jitter << ": "
                                                               << p.text.toStdString();
            }
            EXPECT_NEAR(timing.wpm(), wpm, 0.06 * wpm) << wpm << " wpm, jitter " << jitter;
        }
    }
}

// `before` keyed at `from` wpm, a word gap of `gapMs`, and `after` at `to`,
// without a pause.
std::vector<double> changeInMidText(const QString& before, double from, double gapMs, const QString& after, double to)
{
    std::vector<double> keying = keyed::timing(before, from);
    keying.back() = gapMs;
    const std::vector<double> rest = keyed::timing(after, to);
    keying.insert(keying.end(), rest.begin(), rest.end());
    return keying;
}

TEST(CwTimingTest, TheSpeedFollowsTheNextStationAndAHeldSpeedStays)
{
    MorseTiming timing;
    Player p(timing);
    p.play(keyed::timing(QStringLiteral("CQ CQ DE K1ABC"), 18));
    EXPECT_NEAR(timing.wpm(), 18, 1);
    p.text.clear();
    // Heard the other speed for long, it follows from the first character.
    p.play(keyed::timing(QStringLiteral("K1ABC DE DL2XYZ 599 TU"), 38));
    EXPECT_EQ(p.text, QStringLiteral("K1ABC DE DL2XYZ 599 TU ")) << p.text.toStdString();
    EXPECT_NEAR(timing.wpm(), 38, 2);

    // Held: the speed stays, and marks are classed by it.
    timing.setHeld(true);
    p.text.clear();
    p.play(keyed::timing(QStringLiteral("TEST"), 15));
    EXPECT_NEAR(timing.wpm(), 38, 2);
    EXPECT_NE(p.text, QStringLiteral("TEST "));
    // The operator's speed is taken as it is; Sync forgets what was heard.
    timing.setHeld(false);
    timing.setDotMs(1200.0 / 25);
    EXPECT_DOUBLE_EQ(timing.wpm(), 25);
    timing.sync();
    p.text.clear();
    p.play(keyed::timing(QStringLiteral("73 TU"), 12));
    EXPECT_EQ(p.text, QStringLiteral("73 TU "));
    EXPECT_NEAR(timing.wpm(), 12, 1);
}

TEST(CwTimingTest, AfterAPauseTheNextStationComesThroughWholeAtItsOwnSpeed)
{
    // A station at one speed heard for long, a pause (the other station's
    // turn), then one at another: held until its speed shows, the new text
    // comes through whole, its first "VVV" included, faster or slower, with
    // or without an unsteady fist, and the speed is the new one.
    const QString before = QStringLiteral("CQ CQ DE K1ABC K1ABC TEST");
    const QString sent = QStringLiteral("VVV VVV CQ TEST DE W1AW/P NEWINGTON CT 599 73");
    const struct
    {
        double from, to;
    } changes[] = {{30, 15}, {15, 30}, {40, 15}, {15, 40}, {20, 35}, {35, 20}, {25, 12}, {12, 25},
                   {18, 38}, {38, 18}, {45, 22}, {22, 45}, {28, 25}, {25, 25}};
    for (const auto& c : changes) {
        for (double jitter : {0.0, 0.1}) {
            MorseTiming timing;
            Player p(timing);
            p.play(keyed::timing(before, c.from), 0, jitter, 3);
            ASSERT_NEAR(timing.wpm(), c.from, 0.06 * c.from);
            p.text.clear();
            p.play(keyed::timing(sent, c.to), 0, jitter, 5);
            EXPECT_EQ(p.text, sent + u' ') << c.from << " to " << c.to << " wpm, jitter " << jitter;
            EXPECT_NEAR(timing.wpm(), c.to, 0.06 * c.to) << c.from << " to " << c.to << " wpm, jitter " << jitter;
        }
    }
}

TEST(CwTimingTest, ASlowDownInMidTextCostsNoWord)
{
    // The sender slows down between two words without a pause: the word gap
    // is the new speed's, longer than the old speed's word space. The word
    // after it is held until its speed shows and comes through whole.
    const QString before = QStringLiteral("CQ TEST DE W1AW W1AW");
    const QString after = QStringLiteral("NEWINGTON CT 599 TU");
    const struct
    {
        double from, to;
    } changes[] = {{40, 15}, {30, 15}, {35, 20}, {25, 12}, {38, 18}, {45, 22}, {28, 25}, {25, 25}};
    // The word gap at the new speed, or at the old one (as a keyer that takes
    // the new speed from the next word keys it): then the first word may be
    // cut where the old speed's word space ends, but no letter is lost.
    const auto letters = [](QString text) { return text.remove(u' ').toStdString(); };
    for (const auto& c : changes) {
        for (bool oldGap : {false, true}) {
            for (double jitter : {0.0, 0.1}) {
                MorseTiming timing;
                Player p(timing);
                p.play(changeInMidText(before, c.from, 3 * 1200 / c.from + 4 * 1200 / (oldGap ? c.from : c.to), after,
                                       c.to),
                       0, jitter, 9);
                const QString sent = before + u' ' + after + u' ';
                if (oldGap)
                    EXPECT_EQ(letters(p.text), letters(sent)) << c.from << " to " << c.to << " wpm, jitter " << jitter;
                else
                    EXPECT_EQ(p.text.toStdString(), sent.toStdString())
                        << c.from << " to " << c.to << " wpm, jitter " << jitter;
            }
        }
    }
}

TEST(CwTimingTest, ASpeedUpInMidTextCostsNoLetter)
{
    // The sender speeds up between two words without a pause, the word gap
    // keyed at the new speed or at the old one: the faster word's dashes are
    // as short as the old speed's dots, yet it comes through whole from its
    // first letter on, and the speed is the new one.
    const QString before = QStringLiteral("CQ TEST DE W1AW W1AW");
    const QString after = QStringLiteral("NEWINGTON CT 599 TU");
    const struct
    {
        double from, to;
    } changes[] = {{15, 40}, {15, 30}, {20, 35}, {12, 25}, {18, 38}, {22, 45}, {25, 28}};
    for (const auto& c : changes) {
        for (bool oldGap : {false, true}) {
            for (double jitter : {0.0, 0.1}) {
                MorseTiming timing;
                Player p(timing);
                p.play(changeInMidText(before, c.from, 7 * 1200 / (oldGap ? c.from : c.to), after, c.to), 0, jitter, 9);
                EXPECT_EQ(p.text.toStdString(), (before + u' ' + after + u' ').toStdString())
                    << c.from << " to " << c.to << " wpm, " << (oldGap ? "old" : "new") << " gap, jitter " << jitter;
                EXPECT_NEAR(timing.wpm(), c.to, 0.06 * c.to) << c.from << " to " << c.to << " wpm";
            }
        }
    }
}

TEST(CwTimingTest, WhatKeyingAddsToMarksIsLearntAndTakenOff)
{
    // Marks 12 ms long and spaces 12 ms short at 30 words a minute (dots of
    // 40 ms): a dot reads 52, a gap 28.
    MorseTiming timing;
    Player p(timing);
    p.play(keyed::timing(QStringLiteral("PARIS PARIS 5NN TEST"), 30), 12);
    EXPECT_EQ(p.text, QStringLiteral("PARIS PARIS 5NN TEST "));
    EXPECT_GE(timing.biasMs(), 7.5);
    EXPECT_NEAR(timing.wpm(), 30, 2);
}

TEST(CwTimingTest, SpikesLongMarksAndPausesAreNoElements)
{
    MorseTiming timing;
    timing.setDotMs(60);
    Player p(timing);
    // A spike of 6 ms in the middle of a character's gap does not break the
    // character off, nor count for the speed.
    p.play({60, 60, 180, 80, 6, 80});
    EXPECT_EQ(p.text, QStringLiteral("A "));
    EXPECT_NEAR(timing.wpm(), 20, 1);
    // A long mark (a carrier) ends what waits and adds nothing.
    p.text.clear();
    timing.keyDown(p.now);
    timing.keyUp(p.now += 60);
    timing.keyDown(p.now += 60);
    timing.keyUp(p.now += 180);
    timing.keyDown(p.now += 60);
    timing.keyUp(p.now += 2000);
    EXPECT_EQ(timing.characterAt(p.now), QStringLiteral(".-"));
    p.play({});
    EXPECT_EQ(p.text, QString());
    // A pause of five seconds between two words is not heard as a space.
    const double before = timing.dotMs();
    timing.keyDown(p.now += 5000);
    timing.keyUp(p.now += 60);
    EXPECT_NEAR(timing.dotMs(), before, 0.05 * before);
    // The first mark after a pause may be a slower station's: it is held
    // until its word has ended, and comes then.
    EXPECT_EQ(timing.characterAt(p.now += 200), QString());
    EXPECT_EQ(timing.characterAt(p.now += 200), QStringLiteral("."));
    // Fifteen marks without a character's end: the first fourteen are taken.
    timing.setHeld(true);
    for (int i = 0; i < 15; ++i) {
        timing.keyDown(p.now += 60);
        timing.keyUp(p.now += 60);
    }
    EXPECT_EQ(timing.characterAt(p.now), QString(14, u'.'));
    EXPECT_EQ(timing.characterAt(p.now += 200), QStringLiteral("."));
}

} // namespace
