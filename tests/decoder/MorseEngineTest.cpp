// The Morse engine: key samples to characters with the speed learnt from the
// marks and spaces, elements to characters, characters to words.
#include "DecoderSupport.h"

#include "decoder/CwEngine.h"
#include "decoder/DecoderState.h"
#include "decoder/MorseTable.h"
#include "platform/Convert.h"

using namespace quenodel;

namespace {

TEST(MorseTableTest, ElementsDecodeWholeOrAsTwoRunTogether)
{
    const MorseTable table = makeMorseTable();
    struct Case
    {
        const char* elements;
        const char* text; // nullptr: nothing
        bool pair;
    };
    const Case cases[] = {
        {".-", "A", false},           {"-----", "0", false},      {".-.-", "<AA>", false},
        {"-...-", "<BT>", false},     {"-.--.", "<KN>", false},   // first entry, never "("
        {".--.-.", "@", false},       {"...-..-", "$", false},    {"-.--.-", ")", false},
        {"..--.", "EP", true},        {"---.", "TG", true},       {"--.--", "TY", true},
        {"........", "S5", true},   // the first split from the left     {"-.--.-.--.", "((", true}, // a half's last entry counts
        {"........................", nullptr, false}, {"", nullptr, false},
    };
    for (const Case& c : cases) {
        const auto got = decodeElements(table, QString::fromLatin1(c.elements));
        if (!c.text) {
            EXPECT_FALSE(got.has_value()) << c.elements;
            continue;
        }
        ASSERT_TRUE(got.has_value()) << c.elements;
        EXPECT_EQ(got->text, QString::fromLatin1(c.text)) << c.elements;
        EXPECT_EQ(got->pair, c.pair) << c.elements;
    }
    EXPECT_TRUE(table.MorseCodes[59].isEmpty());
    EXPECT_TRUE(table.MorseCodes[60].isEmpty());
}

// Texts keyed into the engine as samples at the stream clock, as the live
// views hand them over: every element as a run of samples 8 ticks apart.
class TimingTest : public ::testing::Test
{
protected:
    // Keys `text` at `wpm` (dots of 4800 / wpm ticks, spaces of one, three
    // and seven dots), then a pause of ten dots.
    void send(const QString& text, int wpm)
    {
        static const MorseTable table = makeMorseTable();
        const int dot = 4800 / wpm;
        for (QChar c : text) {
            if (c == u' ') {
                dectest::key(host, false, 4 * dot);
                continue;
            }
            QString code;
            for (int i = 0; i < 59 && code.isEmpty(); ++i)
                if (table.MorseChars[static_cast<size_t>(i)] == QString(c))
                    code = table.MorseCodes[static_cast<size_t>(i)];
            for (QChar e : code) {
                dectest::key(host, true, e == u'.' ? dot : 3 * dot);
                dectest::key(host, false, dot);
            }
            dectest::key(host, false, 2 * dot);
        }
        dectest::key(host, false, 10 * dot);
    }
    dectest::FakeHost host;
};

TEST_F(TimingTest, TextsAtTwelveToFiftyWordsAMinuteComeThroughFromTheirFirstCharacter)
{
    // From the speed the engine starts at (20), with the word space of 50
    // (five dots) the window opens with.
    host.space = 50;
    for (int wpm : {12, 20, 28, 40, 50}) {
        quenodel::Cw = CwState{};
        quenodel::Cw.CharFloor = 256;
        host.document.clear();
        send(QStringLiteral("VVV CQ TEST DE W1AW/P 599"), wpm);
        EXPECT_EQ(host.text(), QStringLiteral("VVV CQ TEST DE W1AW/P 599 ")) << wpm << " wpm";
        EXPECT_NEAR(conv::Val(host.speed), wpm, 0.05 * wpm + 1) << wpm << " wpm";
        EXPECT_EQ(host.slider2, conv::CInt(conv::Val(host.speed)));
        EXPECT_NEAR(quenodel::Cw.DitTime, 4800.0 / wpm, 0.05 * 4800 / wpm) << wpm << " wpm";
        EXPECT_DOUBLE_EQ(quenodel::Cw.DahTime, 3 * quenodel::Cw.DitTime);
    }
}

TEST_F(TimingTest, AHeldSpeedStaysWhateverComes)
{
    quenodel::Cw.Timing.setDotMs(60);
    quenodel::Cw.DitTime = 240;
    quenodel::Cw.DahTime = 720;
    host.held = true;
    host.speed = QStringLiteral("20");
    quenodel::Cw.CharFloor = 256;
    send(QStringLiteral("TEST"), 40);
    EXPECT_DOUBLE_EQ(quenodel::Cw.Timing.dotMs(), 60);
    EXPECT_DOUBLE_EQ(quenodel::Cw.DitTime, 240);
    EXPECT_EQ(host.speed, QStringLiteral("20"));
    // The marks are still classed by the held speed: at 40 words a minute
    // every mark is a dot and the characters run together.
    EXPECT_FALSE(host.text().startsWith(QLatin1String("TEST")));
}

TEST_F(TimingTest, ALongMarkDecodesWhatIsPendingAndAddsNothing)
{
    quenodel::Cw.Timing.setDotMs(50);
    quenodel::Cw.CharFloor = 256;
    host.held = true;
    dectest::key(host, true, 200);
    dectest::key(host, false, 200);
    dectest::key(host, true, 600);
    dectest::key(host, false, 200);
    // ".-" pending, then a mark of 8 dots.
    dectest::key(host, true, 1600);
    dectest::key(host, false, 8);
    EXPECT_EQ(host.text(), QStringLiteral("A"));
    EXPECT_EQ(quenodel::Cw.Elements, QString());
    dectest::key(host, false, 2000);
    EXPECT_EQ(host.text(), QStringLiteral("A "));
}

TEST_F(TimingTest, ASpikeIsNoElementAndTheSpaceItBrokeGoesOn)
{
    quenodel::Cw.Timing.setDotMs(60);
    quenodel::Cw.CharFloor = 256;
    host.held = true;
    host.space = 50;
    dectest::key(host, true, 240);
    dectest::key(host, false, 200);
    // A spike of 8 ms (32 ticks) in the space: the E still ends on time.
    dectest::key(host, true, 32);
    dectest::key(host, false, 400);
    EXPECT_EQ(host.text(), QStringLiteral("E"));
    dectest::key(host, false, 800);
    EXPECT_EQ(host.text(), QStringLiteral("E "));
}

TEST_F(TimingTest, SixAndSevenElementCharactersAreDecodedWhole)
{
    // 20 words per minute, learned: dots of 240 ticks, dashes of 720.
    quenodel::Cw.Timing.setDotMs(60);
    host.speed = QStringLiteral("20");
    quenodel::Cw.CharFloor = 256;
    for (const char* pattern : {".--.-.", "...-..-", "........"}) {
        for (const char* e = pattern; *e; ++e) {
            dectest::key(host, true, *e == '.' ? 240 : 720);
            dectest::key(host, false, 240);
        }
        dectest::key(host, false, 1440);
    }
    EXPECT_EQ(quenodel::Cw.PrevWord[3], QStringLiteral("@"));
    EXPECT_EQ(quenodel::Cw.PrevWord[2], QStringLiteral("$"));
    EXPECT_EQ(quenodel::Cw.PrevWord[1], QStringLiteral("S5"));
    EXPECT_EQ(host.text(), QStringLiteral("@ $ S5 "));
}

TEST_F(TimingTest, TheFirstCharacterIsGreyAndAFullBoxIsTrimmedFirst)
{
    quenodel::Cw.Elements = QStringLiteral(".");
    decodeCharacter(host);
    EXPECT_EQ(host.text(), QStringLiteral("E"));
    EXPECT_EQ(quenodel::Cw.CurWord, QString());
    EXPECT_EQ(quenodel::Cw.CharFloor, 256);
    host.document.setPlainText(QString(361, u'x'));
    quenodel::Cw.Elements = QStringLiteral(".");
    decodeCharacter(host);
    EXPECT_EQ(host.text().size(), 312);
    EXPECT_TRUE(host.text().endsWith(QLatin1String("xE")));
    EXPECT_EQ(quenodel::Cw.CurWord, QStringLiteral("E"));
    // A split pair never trims.
    host.document.setPlainText(QString(361, u'x'));
    quenodel::Cw.Elements = QStringLiteral("..--.");
    decodeCharacter(host);
    EXPECT_EQ(host.text().size(), 363);
}

class WordStepTest : public ::testing::Test
{
protected:
    void received(const QString& text, const QString& word)
    {
        host.document.setPlainText(text);
        quenodel::Cw.CurWord = word;
    }
    // A space long enough for a word break (or not).
    void space(bool breakDue)
    {
        quenodel::Cw.DitTime = 200;
        quenodel::Cw.EdgeTick = 1000;
        wordStep(host, breakDue ? 1000 + 600 : 1000 + 280);
    }
    dectest::FakeHost host;
};

TEST_F(WordStepTest, ARunTogetherWordSplitsAtItsShortestListedEnding)
{
    quenodel::Run.WordList = QStringLiteral(",AN,MAN,");
    host.separate = true;
    received(QStringLiteral("THEMAN"), QStringLiteral("THEMAN"));
    space(false);
    EXPECT_EQ(host.text(), QStringLiteral("THEM_AN"));
    EXPECT_EQ(quenodel::Cw.PrevWord[1], QStringLiteral("THEM"));
    EXPECT_EQ(quenodel::Cw.CurWord, QStringLiteral("AN"));

    // With only EM listed the split comes as soon as THEM is in.
    quenodel::Cw = CwState{};
    quenodel::Run.WordList = QStringLiteral(",EM,");
    received(QStringLiteral("THEM"), QStringLiteral("THEM"));
    space(false);
    received(host.text() + QStringLiteral("AN"), quenodel::Cw.CurWord + QStringLiteral("AN"));
    space(false);
    EXPECT_EQ(host.text(), QStringLiteral("TH_EMAN"));
    EXPECT_EQ(quenodel::Cw.CurWord, QStringLiteral("EMAN"));
}

TEST_F(WordStepTest, ALoneABreaksAtOnceWithAnUnderscore)
{
    host.separate = true;
    received(QStringLiteral("A"), QStringLiteral("A"));
    space(false);
    EXPECT_EQ(host.text(), QStringLiteral("A_"));
    EXPECT_EQ(quenodel::Cw.PrevWord[1], QStringLiteral("A"));
    // A long silence then gives a second break and an empty word.
    space(true);
    EXPECT_EQ(host.text(), QStringLiteral("A_ "));
    EXPECT_EQ(quenodel::Cw.PrevWord[1], QString());
    EXPECT_EQ(quenodel::Cw.PrevWord[2], QStringLiteral("A"));
}

TEST_F(WordStepTest, ListedJoinsOfTwoToSixWordsDeleteTheBreaksBetween)
{
    struct Case
    {
        const char* list;
        std::vector<const char*> before; // oldest first, the current word last
        const char* text;
        const char* newest;
    };
    const Case cases[] = {
        {",HELLO,", {"HEL", "LO"}, "HELLO ", "HELLO"},
        {",TODAY,", {"TO", "DAY."}, "TODAY. ", "TODAY."},
        {",TODAY,", {"TO.", "DAY"}, "TO. DAY ", "DAY"},      // the stop is not listed with it
        {",TO.DAY,", {"TO.", "DAY"}, "TO.DAY ", "TO.DAY"},
        {",NEWYORK,", {"NEW", "YOR", "K"}, "NEWYORK ", "NEWYORK"},
        {",ABCDEF,", {"A", "B", "C", "D", "E", "F"}, "ABCDEF ", "ABCDEF"},
        {"", {"HEL", "LO"}, "HEL LO ", "LO"},
    };
    for (const Case& c : cases) {
        quenodel::Cw = CwState{};
        quenodel::Run.WordList = QString::fromLatin1(c.list);
        host.gather = true;
        QString text;
        const size_t n = c.before.size();
        for (size_t i = 0; i < n; ++i) {
            text += QString::fromLatin1(c.before[i]);
            if (i + 1 < n) {
                text += u' ';
                quenodel::Cw.PrevWord[n - 1 - i] = QString::fromLatin1(c.before[i]);
            }
        }
        received(text, QString::fromLatin1(c.before.back()));
        space(true);
        EXPECT_EQ(host.text(), QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(quenodel::Cw.PrevWord[1], QString::fromLatin1(c.newest)) << c.text;
        EXPECT_EQ(quenodel::Cw.CurWord, QString()) << c.text;
    }
}

TEST_F(WordStepTest, TheFixesMendSixEAndSixIInTheWordAndTheBox)
{
    host.gather = true;
    received(QStringLiteral("A6EB"), QStringLiteral("A6EB"));
    space(true);
    EXPECT_EQ(host.text(), QStringLiteral("ATHEB "));
    EXPECT_EQ(quenodel::Cw.PrevWord[1], QStringLiteral("ATHEB"));
    // A box cleared by the operator: only the word is mended.
    received(QString(), QStringLiteral("6IS"));
    space(true);
    EXPECT_EQ(host.text(), QStringLiteral(" "));
    EXPECT_EQ(quenodel::Cw.PrevWord[1], QStringLiteral("THIS"));
}

TEST_F(WordStepTest, AShortWordSpaceBreaksAfterEveryCharacter)
{
    host.space = 10;
    received(QStringLiteral("E"), QStringLiteral("E"));
    quenodel::Cw.DitTime = 200;
    quenodel::Cw.EdgeTick = 1000;
    wordStep(host, 1400); // the first step after the character's end, at 2 dots
    EXPECT_EQ(host.text(), QStringLiteral("E "));
    // Text ending in a blank gets no second one.
    wordStep(host, 1600);
    EXPECT_EQ(host.text(), QStringLiteral("E "));
}

} // namespace
