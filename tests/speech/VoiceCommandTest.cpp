// The rules of the voice commands: normalisation of heard phrases, the
// clean-up of full stops and "SPACE", the look-up key and the phrase table.
#include "TestSupport.h"

#include "speech/VoiceCommand.h"
#include "speech/VoicePhrases.h"

#include <gtest/gtest.h>

namespace {

struct NormaliseCase
{
    const char* heard;
    const char* text;
    const char* param; // nullptr: the parameter is left as it was
};

class NormaliseTest : public ::testing::TestWithParam<NormaliseCase>
{
};

TEST_P(NormaliseTest, TurnsHeardWordsIntoCommandWords)
{
    const NormaliseCase& c = GetParam();
    QString param = QStringLiteral("<untouched>");
    EXPECT_EQ(voicecmd::normalise(QString::fromLatin1(c.heard), param), QString::fromLatin1(c.text));
    EXPECT_EQ(param, c.param ? QString::fromLatin1(c.param) : QStringLiteral("<untouched>"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NormaliseTest,
    ::testing::Values(
        // A bare number above 440 is a frequency; 440 itself is a band.
        NormaliseCase{"14025", "SET FREQUENCY", "14025"}, NormaliseCase{"441", "SET FREQUENCY", "441"},
        NormaliseCase{"440", "FOUR FORTY", nullptr}, NormaliseCase{"14.025", "14.025", nullptr},
        // Band numbers, the longer ones before their leading digits.
        NormaliseCase{"20 meters", "TWENTY", nullptr}, NormaliseCase{"220", "TWO TWENTY", nullptr},
        NormaliseCase{"25", "TWO", nullptr}, NormaliseCase{"12", "TWELVE", nullptr},
        NormaliseCase{"160", "ONE SIXTY", nullptr}, NormaliseCase{"65", "SIX", nullptr},
        NormaliseCase{"60", "SIXTY", nullptr}, NormaliseCase{"35", "THIRTY FIVE", nullptr},
        NormaliseCase{"forty", "FORTY", nullptr},
        // Parameter commands: the first key found wins.
        NormaliseCase{"set speed 25", "SET SPEED", "25"}, NormaliseCase{"SEND 5NN, TU", "SEND", "5NN, TU"},
        NormaliseCase{"SEND PORT 3", "PORT", "3"}, NormaliseCase{"set frequency 14,025", "SET FREQUENCY", "14025"},
        NormaliseCase{"CENT FREQUENTS A 7050", "SET FREQUENCY", "7050"},
        NormaliseCase{"SENT FREQUENCY 3,520", "SET FREQUENCY", "3520"},
        NormaliseCase{"SET FREQUENCY", "SET FREQUENCY", ""},
        // Misheard words.
        NormaliseCase{"display ready", "DISPLAY RTTY", nullptr}, NormaliseCase{"LARGE A CW", "LARGE CW", nullptr},
        NormaliseCase{"CLOSED CW", "CLOSE CW", nullptr}, NormaliseCase{"LARGE A CW NOW", "LARGE A CW NOW", nullptr}));

struct CleanUpCase
{
    const char* before;
    const char* after; // nullptr: no rule applies
};

class CleanUpTest : public ::testing::TestWithParam<CleanUpCase>
{
};

TEST_P(CleanUpTest, AppliesOnlyTheFirstRuleThatFits)
{
    const CleanUpCase& c = GetParam();
    QString text = QString::fromLatin1(c.before);
    EXPECT_EQ(voicecmd::cleanUpOnce(text), c.after != nullptr);
    EXPECT_EQ(text, QString::fromLatin1(c.after ? c.after : c.before));
}

INSTANTIATE_TEST_SUITE_P(Cases, CleanUpTest,
                         ::testing::Values(CleanUpCase{"14.025", "14025"}, CleanUpCase{"A. B.", "AB."},
                                           CleanUpCase{"A SPACE B", "A B"}, CleanUpCase{"a space b", "a b"},
                                           CleanUpCase{"SPACE B", " B"}, CleanUpCase{"U.S.", "US."},
                                           CleanUpCase{"SPACEBAR", nullptr}, CleanUpCase{"PLAIN", nullptr}));

TEST(VoiceWordsTest, YesAndNoWordsIgnoreCase)
{
    for (const char* yes : {"YES", "guest", "Us", "U S", "U.S.", "this"})
        EXPECT_TRUE(voicecmd::isYesWord(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"NO", "now", "Know"})
        EXPECT_TRUE(voicecmd::isNoWord(QString::fromLatin1(no))) << no;
    for (const char* neither : {"YESS", "US A", "", "NOT"}) {
        EXPECT_FALSE(voicecmd::isYesWord(QString::fromLatin1(neither))) << neither;
        EXPECT_FALSE(voicecmd::isNoWord(QString::fromLatin1(neither))) << neither;
    }
}

TEST(VoiceWordsTest, LookupKeyCutsAfterCursorAndSelect)
{
    const std::pair<const char*, const char*> cases[] = {
        {"select cursor 5", "SELECT"},     {"MOVE CURSOR DOWN", "MOVE CURSOR"}, {"CURSORS", "CURSOR"},
        {"CURSOR 300, 200", "CURSOR"},     {"SELECT 5", "SELECT"},             {"wipe", "WIPE"},
        {"CURSOR SELECT 2", "CURSOR SELECT"},
    };
    for (const auto& [phrase, key] : cases)
        EXPECT_EQ(voicecmd::lookupKey(QString::fromLatin1(phrase)), QString::fromLatin1(key)) << phrase;
}

TEST(VoiceWordsTest, MeterWordsFollowTheThresholds)
{
    const std::pair<int, const char*> cases[] = {{255, "Maxed Out"}, {230, "Maxed Out"}, {229, "Forty Over"},
                                                 {165, "S 9"},       {164, "S 8"},       {74, "S 2"},
                                                 {50, "S 1"},        {49, ""},           {0, ""}};
    for (const auto& [value, word] : cases)
        EXPECT_EQ(voicecmd::meterWord(value), QString::fromLatin1(word)) << value;
}

TEST(VoiceWordsTest, PortWordsBecomeDigits)
{
    EXPECT_EQ(voicecmd::portDigit(QStringLiteral("EIGHT")), QStringLiteral("8"));
    EXPECT_EQ(voicecmd::portDigit(QStringLiteral("ONE")), QStringLiteral("1"));
    EXPECT_EQ(voicecmd::portDigit(QStringLiteral("NINE")), QStringLiteral("NINE"));
    EXPECT_EQ(voicecmd::portDigit(QStringLiteral("3")), QStringLiteral("3"));
}

TEST(VoiceWordsTest, StationCommandsAreDistinct)
{
    const QStringList& commands = voicecmd::stationCommands();
    EXPECT_EQ(commands.size(), 88);
    EXPECT_EQ(QSet<QString>(commands.begin(), commands.end()).size(), commands.size());
}

class PhraseTableTest : public qvktest::ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        voicecmd::createPhraseDatabase(
            path(QStringLiteral("SELEC.MDB")),
            voicecmd::parsePhraseRows(QStringLiteral("# a comment\n"
                                                     "wipe\tFUNCTION\t\tQVK\r\n"
                                                     "\n"
                                                     "NOTEPAD\tOPEN\tgedit|HELLO\t\n"
                                                     "CURSOR\tFUNCTION\t\t\n")));
    }
};

TEST_F(PhraseTableTest, FindsWithoutRegardToCaseAndReadsNullAsEmpty)
{
    const auto wipe = voicecmd::findPhrase(path(QStringLiteral("SELEC.MDB")), QStringLiteral("WIPE"));
    ASSERT_TRUE(wipe);
    EXPECT_EQ(wipe->wordPhrase, QStringLiteral("wipe"));
    EXPECT_EQ(wipe->type, QStringLiteral("FUNCTION"));
    EXPECT_EQ(wipe->action, QString());
    EXPECT_EQ(wipe->parent, QStringLiteral("QVK"));
    const auto open = voicecmd::findPhrase(path(QStringLiteral("SELEC.MDB")), QStringLiteral("notepad"));
    ASSERT_TRUE(open);
    EXPECT_EQ(open->action, QStringLiteral("gedit|HELLO"));
    EXPECT_TRUE(open->parent.isEmpty());
    EXPECT_FALSE(voicecmd::findPhrase(path(QStringLiteral("SELEC.MDB")), QStringLiteral("WIP")));
}

TEST_F(PhraseTableTest, RecogniserPhrasesHoldTheTableAndTheFixedWords)
{
    const QStringList phrases = voicecmd::voicePhrases();
    // The table's phrases first, in its order and as it holds them.
    EXPECT_EQ(phrases.mid(0, 3), (QStringList{"CURSOR", "NOTEPAD", "wipe"}));
    for (const char* p : {"SET FREQUENCY", "YES", "KNOW", "CONFIRMATION", "LEFT CLICK"})
        EXPECT_TRUE(phrases.contains(QString::fromLatin1(p))) << p;
    EXPECT_EQ(phrases.filter(QStringLiteral("WIPE"), Qt::CaseInsensitive).size(), 1);
    EXPECT_EQ(phrases.count(QStringLiteral("CURSOR")), 1);
}

TEST_F(PhraseTableTest, ShippedTableHandsStationCommandsToTheDispatcher)
{
    const QString shipped = QStringLiteral(QVK_DATA_DIR "/SELEC.MDB");
    for (const char* phrase : {"FORTY", "CW", "SET FREQUENCY", "WIPE", "SEND"}) {
        const auto entry = voicecmd::findPhrase(shipped, QString::fromLatin1(phrase));
        ASSERT_TRUE(entry) << phrase;
        EXPECT_EQ(entry->parent, QStringLiteral("QVK")) << phrase;
    }
}

} // namespace
