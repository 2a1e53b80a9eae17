// The Morse engine: marks and spaces to elements with the speed learned from
// the marks, elements to characters, characters to words.
#include "DecoderSupport.h"

#include "decoder/CwEngine.h"
#include "decoder/DecoderState.h"
#include "decoder/MorseTable.h"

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

class TimingTest : public ::testing::Test
{
protected:
    // The speed slider at 20 words per minute, the speed held.
    void atTwenty()
    {
        quenodel::Cw.DahTime = 852 - 12.32 * 20;
        quenodel::Cw.DitTime = quenodel::Cw.DahTime / 3;
        host.held = true;
        host.speed = QStringLiteral("20");
    }
    // A mark of `ticks` from a space, ended by one key-up sample.
    void mark(double ticks)
    {
        quenodel::Run.TickCount += 5000;
        quenodel::Cw.EdgeTick = quenodel::Run.TickCount - 10;
        checkIt(host, 40);
        quenodel::Run.TickCount += static_cast<int32_t>(ticks);
        checkIt(host, -1);
    }
    dectest::FakeHost host;
};

TEST_F(TimingTest, MarksAtTwentyWordsPerMinuteAreIgnoredDroppedDotsDashesOrLong)
{
    struct Case
    {
        int ticks;
        bool stillInMark;
        const char* elements;
        bool decodeNow;
    };
    // Key-up ignored to 54.5, dropped below 100.93, dot below 363.36, dash
    // to 787.28, longer a long mark.
    const Case cases[] = {{54, true, "", false},   {100, false, "", false},  {101, false, ".", true},
                          {363, false, ".", true}, {364, false, "-", true},  {787, false, "-", true},
                          {788, false, "", true}};
    for (const Case& c : cases) {
        quenodel::Cw = CwState{};
        atTwenty();
        mark(c.ticks);
        EXPECT_EQ(quenodel::Cw.InMark, c.stillInMark) << c.ticks;
        EXPECT_EQ(quenodel::Cw.Elements, QString::fromLatin1(c.elements)) << c.ticks;
        if (!c.stillInMark) {
            EXPECT_EQ(quenodel::Cw.MarkTicks, c.ticks);
        }
        EXPECT_EQ(host.text(), QString()) << c.ticks;
    }
}

TEST_F(TimingTest, ACharacterEndsAfterOnePointFourDotsAndTheWordAfterTheSpaceSet)
{
    atTwenty();
    quenodel::Cw.CharFloor = 256;
    mark(240);
    ASSERT_EQ(quenodel::Cw.Elements, QStringLiteral("."));
    const double start = quenodel::Cw.EdgeTick;
    quenodel::Run.TickCount = static_cast<int32_t>(start + 282);
    checkIt(host, -1);
    EXPECT_EQ(quenodel::Cw.Elements, QStringLiteral("."));
    quenodel::Run.TickCount = static_cast<int32_t>(start + 283);
    checkIt(host, -1);
    EXPECT_EQ(host.text(), QStringLiteral("E"));
    EXPECT_EQ(quenodel::Cw.CurWord, QStringLiteral("E"));
    quenodel::Run.TickCount = static_cast<int32_t>(start + 605);
    checkIt(host, -1);
    EXPECT_EQ(host.text(), QStringLiteral("E"));
    quenodel::Run.TickCount = static_cast<int32_t>(start + 606);
    checkIt(host, -1);
    EXPECT_EQ(host.text(), QStringLiteral("E "));
    EXPECT_EQ(quenodel::Run.TickCount, 0);
    EXPECT_EQ(quenodel::Cw.PrevWord[1], QStringLiteral("E"));
}

TEST_F(TimingTest, ASpikeLastsUntilBeyondItsLimitAndIsThenDropped)
{
    quenodel::Cw.DahTime = 600;
    quenodel::Cw.DitTime = 200;
    host.held = true;
    quenodel::Run.TickCount = 10000;
    checkIt(host, 40);
    quenodel::Run.TickCount += 10;
    checkIt(host, 40);
    for (int t = 16; t <= 54; t += 2) {
        quenodel::Run.TickCount = 10000 + t;
        checkIt(host, -1);
        ASSERT_TRUE(quenodel::Cw.InMark) << t;
    }
    quenodel::Run.TickCount = 10056;
    checkIt(host, -1);
    EXPECT_FALSE(quenodel::Cw.InMark);
    EXPECT_EQ(quenodel::Cw.MarkTicks, 56);
    EXPECT_EQ(quenodel::Cw.Elements, QString());
    EXPECT_EQ(quenodel::Cw.EdgeTick, 10056);
}

TEST_F(TimingTest, FromTheStartEachOfTheFirstTwoMarksIsATAndTheThirdSetsTheSpeed)
{
    // Dashes of 20 words per minute (720 ticks) with spaces of 720.
    for (int i = 0; i < 2; ++i) {
        dectest::key(host, true, 720);
        dectest::key(host, false, 720);
    }
    EXPECT_EQ(host.text(), QStringLiteral("T T "));
    EXPECT_EQ(quenodel::Cw.CurWord, QString());
    EXPECT_EQ(quenodel::Cw.DitTime, 0);
    dectest::key(host, true, 720);
    dectest::key(host, false, 8);
    EXPECT_EQ(host.speed, QStringLiteral("21")); // 50 / (0.18 s x 13) = 21.4
    EXPECT_EQ(host.slider2, 21);
    EXPECT_EQ(quenodel::Cw.DahTime, 720);
    EXPECT_EQ(quenodel::Cw.DahRef, 720);
    EXPECT_EQ(quenodel::Cw.DitTime, 240);
    EXPECT_EQ(quenodel::Cw.Elements, QStringLiteral("-"));
    EXPECT_EQ(host.text(), QStringLiteral("T T "));
}

TEST_F(TimingTest, TheThirdTriggerEstimatesTheSpeedFromTheMarksDuration)
{
    struct Case
    {
        double seconds;
        const char* caption;
        double dah, dahRef, dit;
    };
    const Case cases[] = {{0.1, "38", 400, 400, 400.0 / 3},
                          {0.07, "5", 550, 550, 550.0 / 3},
                          {0.077, "50", 0, 0, 123}};
    for (const Case& c : cases) {
        quenodel::Cw = CwState{};
        host.speed = QStringLiteral("50");
        quenodel::Cw.MissCount = 2;
        quenodel::Cw.MarkTicks = 400;
        quenodel::Cw.DitTime = 123;
        quenodel::Run.StreamTicks = 40000;
        quenodel::Cw.EdgeTime = 10 - c.seconds;
        decode(host);
        EXPECT_EQ(quenodel::Cw.MissCount, 0) << c.seconds;
        EXPECT_EQ(host.speed, QString::fromLatin1(c.caption)) << c.seconds;
        EXPECT_DOUBLE_EQ(quenodel::Cw.DahTime, c.dah) << c.seconds;
        EXPECT_DOUBLE_EQ(quenodel::Cw.DahRef, c.dahRef) << c.seconds;
        EXPECT_NEAR(quenodel::Cw.DitTime, c.dit, 1e-9) << c.seconds;
    }
}

TEST_F(TimingTest, TheSpeedFollowsASlowerSenderWhoseDashesAreLongMarks)
{
    // "VVV" at 15 and 20 words per minute: the third mark is a dot, taken
    // for a dash, which sets a speed at which every real dash is a long mark.
    for (int wpm : {15, 20}) {
        quenodel::Cw = quenodel::CwState{};
        host.speed = QStringLiteral("50");
        host.document.clear();
        const int dot = 4800 / wpm;
        for (int v = 0; v < 6; ++v) {
            for (int mark : {dot, dot, dot, 3 * dot}) {
                dectest::key(host, true, mark);
                dectest::key(host, false, dot);
            }
            dectest::key(host, false, 6 * dot);
        }
        EXPECT_EQ(host.speed, QString::number(wpm + wpm / 15)) << wpm; // 50 / (13 x dash)
        EXPECT_NEAR(quenodel::Cw.DahTime, 3 * dot, 8) << wpm;
        EXPECT_TRUE(host.text().endsWith(QLatin1String("V V "))) << wpm << host.text().toStdString();
    }
}

TEST_F(TimingTest, AZeroDurationEndsTheMarksHandlingWithoutAnElement)
{
    quenodel::Cw.MissCount = 2;
    quenodel::Cw.MarkTicks = 400;
    quenodel::Run.StreamTicks = 40000;
    quenodel::Cw.EdgeTime = 10;
    decode(host);
    EXPECT_EQ(quenodel::Cw.MissCount, 0);
    EXPECT_EQ(quenodel::Cw.Elements, QString());
    EXPECT_EQ(host.speed, QStringLiteral("50"));
}

TEST_F(TimingTest, ALongMarkDecodesWhatIsPendingAndAddsNothing)
{
    quenodel::Cw.DahTime = 600;
    quenodel::Cw.DitTime = 200;
    quenodel::Cw.CharFloor = 256;
    host.held = true;
    quenodel::Cw.Elements = QStringLiteral(".-");
    mark(1200);
    EXPECT_EQ(host.text(), QStringLiteral("A"));
    EXPECT_EQ(quenodel::Cw.Elements, QString());
    mark(1200);
    EXPECT_EQ(host.text(), QStringLiteral("A"));
    EXPECT_EQ(quenodel::Cw.Elements, QString());
}

TEST_F(TimingTest, AHeldSpeedStaysUnlessSyncIsHeld)
{
    atTwenty();
    for (int ticks : {150, 2000, 700, 1000})
        mark(ticks);
    EXPECT_DOUBLE_EQ(quenodel::Cw.DahTime, 605.6);
    EXPECT_EQ(host.speed, QStringLiteral("20"));
    EXPECT_EQ(quenodel::Cw.MissCount, 0);
    EXPECT_EQ(host.markLength, QString());
    // With Sync held the estimate runs, gap samples included.
    quenodel::Cw.SyncHeld = true;
    mark(2000);
    EXPECT_EQ(host.markLength, QStringLiteral("2000"));
    EXPECT_EQ(quenodel::Cw.MissCount, 1);
}

TEST_F(TimingTest, SixAndSevenElementCharactersAreDecodedWhole)
{
    // 20 words per minute, learned: dots of 240 ticks, dashes of 720.
    quenodel::Cw.DahTime = quenodel::Cw.DahRef = 720;
    quenodel::Cw.DitTime = 240;
    host.speed = QStringLiteral("20");
    quenodel::Cw.CharFloor = 256;
    for (const char* pattern : {".--.-.", "...-..-", "........"}) {
        for (const char* e = pattern; *e; ++e) {
            dectest::key(host, true, *e == '.' ? 240 : 720);
            dectest::key(host, false, 240);
        }
        dectest::key(host, false, 720);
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
        quenodel::Run.TickCount = breakDue ? 1000 + 600 : 1000 + 280;
        wordStep(host);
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
    quenodel::Run.TickCount = 1280; // the first gap sample, at 1.4 dots
    wordStep(host);
    EXPECT_EQ(host.text(), QStringLiteral("E "));
    // Text ending in a blank gets no second one.
    quenodel::Run.TickCount = 1600;
    wordStep(host);
    EXPECT_EQ(host.text(), QStringLiteral("E "));
    EXPECT_EQ(quenodel::Run.TickCount, 1600);
}

} // namespace
