// How the voice phrases are said: numbers as words, abbreviations spelt,
// words from the dictionary (and its shipped supplement), phrases that
// cannot be said left out with the reason, phrases that sound the same
// heard as the first of them, and the way back from what was heard to the
// phrase as the table holds it.
#include "platform/sound/Recogniser.h"
#include "speech/DebugForm.h"
#include "speech/SpokenPhrases.h"

#include <QFile>
#include <QHash>
#include <gtest/gtest.h>

namespace {

// A small dictionary in the recogniser's phones: each letter, the number
// words, and a few words.
voicecmd::Pronouncer fakeDictionary()
{
    static const QHash<QString, QString> words = [] {
        QHash<QString, QString> w{
            {"function", "F AH NG K SH AH N"}, {"two", "T UW"}, {"to", "T UW"}, {"twelve", "T W EH L V"},
            {"sixty", "S IH K S T IY"},        {"forty", "F AO R T IY"}, {"fourty", "F AO R T IY"},
            {"voice", "V OY S"},               {"keyer", "K IY ER"},    {"mode", "M OW D"},
            {"move", "M UW V"},                {"left", "L EH F T"},    {"don't", "D OW N T"},
            {"one", "W AH N"},                 {"three", "TH R IY"},    {"hundred", "HH AH N D R AH D"},
            {"thousand", "TH AW Z AH N D"},    {"twenty", "T W EH N T IY"}, {"five", "F AY V"},
            {"fourteen", "F AO R T IY N"},     {"zero", "Z IH R OW"},   {"seven", "S EH V AH N"},
            {"preset", "P R IY S EH T"},       {"wipe", "W AY P"},      {"ad", "AE D"},
        };
        for (char c = 'a'; c <= 'z'; ++c)
            w.insert(QString(QChar(c)), QStringLiteral("L%1").arg(QChar(c).toUpper()));
        return w;
    }();
    return [](const QString& word) { return words.value(word); };
}

TEST(SpokenPhrasesTest, NumbersAreSaidAsWords)
{
    const std::pair<const char*, const char*> cases[] = {
        {"0", "zero"},
        {"2", "two"},
        {"12", "twelve"},
        {"19", "nineteen"},
        {"20", "twenty"},
        {"60", "sixty"},
        {"99", "ninety nine"},
        {"100", "one hundred"},
        {"160", "one hundred sixty"},
        {"1000", "one thousand"},
        {"14025", "fourteen thousand twenty five"},
        {"2000000", "two million"},
        {"1000000001", "one billion one"},
        {"05", "zero five"},
        {"007", "zero zero seven"},
        {"00", "zero zero"},
        // Longer than any number said as one: digit by digit.
        {"1234567890123", "one two three four five six seven eight nine zero one two three"},
    };
    for (const auto& [digits, words] : cases)
        EXPECT_EQ(voicecmd::numberWords(QString::fromLatin1(digits)), QString::fromLatin1(words)) << digits;
}

TEST(SpokenPhrasesTest, EachPhraseGetsAFormTheDictionaryHolds)
{
    const std::pair<const char*, const char*> cases[] = {
        {"FUNCTION 2", "function two"},
        {"FUNCTION 12", "function twelve"},
        {"60", "sixty"},
        {"CW", "c w"},
        {"QRN", "q r n"},
        // A word of the supplement, added to the dictionary, is said as a word.
        {"VOICE KEYER", "voice keyer"},
        {"RTTY MODE", "r t t y mode"},
        // A dictionary word in capitals stays a word; a mixed token is parted.
        {"AD", "ad"},
        {"F2", "f two"},
        {"K1ABC", "k one a b c"},
        {"PRESET 3", "preset three"},
        {"Move  Left", "move left"},
        {"MOVE-LEFT", "move left"},
        {"DON'T", "don't"},
    };
    const voicecmd::Pronouncer dictionary = fakeDictionary();
    for (const auto& [phrase, spoken] : cases) {
        QString why;
        EXPECT_EQ(voicecmd::spokenForm(QString::fromLatin1(phrase), dictionary, &why), QString::fromLatin1(spoken))
            << phrase << ": " << why.toStdString();
    }
}

TEST(SpokenPhrasesTest, APhraseThatCannotBeSaidNamesTheReason)
{
    const std::pair<QString, const char*> cases[] = {
        {QStringLiteral("{ESC}"), "the character '{' has no spoken form"},
        {QStringLiteral("CQ/DX"), "the character '/' has no spoken form"},
        {QStringLiteral("QVK'S LOG"), "the character ''' has no spoken form"},
        {QStringLiteral("CAF\u00C9"), "the character '\u00E9' has no spoken form"},
        {QStringLiteral("<sil>"), "the character '<' has no spoken form"},
        {QStringLiteral("   "), "it holds no word"},
    };
    for (const auto& [phrase, reason] : cases) {
        QString why;
        EXPECT_TRUE(voicecmd::spokenForm(phrase, fakeDictionary(), &why).isEmpty()) << phrase.toStdString();
        EXPECT_EQ(why, QString::fromUtf8(reason)) << phrase.toStdString();
    }
    // Number words the dictionary lacks leave the phrase out too.
    QString why;
    const voicecmd::Pronouncer noNumbers = [](const QString& w) {
        return w == QLatin1String("band") ? QStringLiteral("B AE N D") : QString();
    };
    EXPECT_TRUE(voicecmd::spokenForm(QStringLiteral("BAND 2"), noNumbers, &why).isEmpty());
    EXPECT_EQ(why, QStringLiteral("the dictionary lacks the word 'two'"));
}

TEST(SpokenPhrasesTest, PhrasesThatSoundTheSameAreHeardAsTheFirst)
{
    const voicecmd::Pronouncer dictionary = fakeDictionary();
    // The table's phrases come first, then the fixed command words.
    const voicecmd::SpokenPhrases phrases(
        {QStringLiteral("FUNCTION TWO"), QStringLiteral("FORTY"), QStringLiteral("CW"), QStringLiteral("{ESC}"),
         QStringLiteral("FUNCTION 2"), QStringLiteral("FUNCTION TO"), QStringLiteral("FOURTY"), QStringLiteral("60"),
         QStringLiteral("PRESET 3 ")},
        dictionary);
    EXPECT_EQ(phrases.alternatives(), (QStringList{"function two", "forty", "c w", "sixty", "preset three"}));
    EXPECT_EQ(phrases.unheard(), QStringList{"{ESC}: the character '{' has no spoken form"});

    const std::pair<const char*, const char*> heard[] = {
        // What the recogniser returns.
        {"function two", "FUNCTION TWO"},
        {"forty", "FORTY"},
        {"c w", "CW"},
        {"sixty", "60"},
        // The phrase as the table holds it, blanks and all.
        {"preset three", "PRESET 3 "},
        // Typed into the emulation, in any of its forms.
        {"FUNCTION 2", "FUNCTION TWO"},
        {"function to", "FUNCTION TWO"},
        {"FOURTY", "FORTY"},
        {"cw", "CW"},
        // Alternative pronunciations carry a mark of the decoder.
        {"function two(2)", "FUNCTION TWO"},
        // Nothing of the grammar: the text as it is.
        {"voice keyer", "voice keyer"},
        {"{ESC}", "{ESC}"},
    };
    for (const auto& [text, phrase] : heard)
        EXPECT_EQ(phrases.phraseFor(QString::fromLatin1(text), dictionary), QString::fromLatin1(phrase)) << text;
}

TEST(SpokenPhrasesTest, PronunciationsAreReadFromText)
{
    const auto words = voicecmd::parsePronunciations(QStringLiteral("# a comment\n"
                                                                    "KEYER  K IY ER\r\n"
                                                                    "\n"
                                                                    "lonely\n"
                                                                    "fourty F AO R T IY\n"));
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[0], (QPair<QString, QString>{"keyer", "K IY ER"}));
    EXPECT_EQ(words[1], (QPair<QString, QString>{"fourty", "F AO R T IY"}));
}

// The shipped supplement on the installed model: every word is new to the
// dictionary, and its phones are the model's.
TEST(SpokenPhrasesTest, ShippedSupplementFitsTheModel)
{
    platform::Recogniser reco;
    ASSERT_TRUE(reco.available()) << reco.errorText().toStdString();
    QFile file(DebugForm::supplementFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const auto words = voicecmd::parsePronunciations(QString::fromUtf8(file.readAll()));
    ASSERT_FALSE(words.isEmpty());
    for (const auto& [word, phones] : words) {
        EXPECT_FALSE(reco.knowsWord(word)) << word.toStdString();
        EXPECT_TRUE(reco.addWord(word, phones)) << word.toStdString();
        EXPECT_EQ(reco.pronunciation(word), phones);
    }
    // Known words and phones outside the model's set are refused.
    EXPECT_FALSE(reco.addWord(QStringLiteral("keyer"), QStringLiteral("K IY ER")));
    EXPECT_FALSE(reco.addWord(QStringLiteral("two"), QStringLiteral("T UW")));
    EXPECT_FALSE(reco.addWord(QStringLiteral("qqword"), QStringLiteral("K QQ ER")));
    EXPECT_FALSE(reco.knowsWord(QStringLiteral("qqword")));
    EXPECT_EQ(reco.pronunciation(QStringLiteral("TWO")), QStringLiteral("T UW"));
}

} // namespace

namespace {

// The small dictionary and the words of the commands that take a value.
voicecmd::Pronouncer valueCommandDictionary()
{
    const voicecmd::Pronouncer base = fakeDictionary();
    return [base](const QString& word) {
        static const QHash<QString, QString> more{
            {"set", "S EH T"}, {"frequency", "F R IY K W AH N S IY"}, {"speed", "S P IY D"},
            {"port", "P AO R T"}, {"send", "S EH N D"},
        };
        const QString p = base(word);
        return p.isEmpty() ? more.value(word) : p;
    };
}

} // namespace

// The words of a value as the text the command handling reads.
TEST(SpokenPhrasesTest, SpokenValuesBecomeTheirText)
{
    using voicecmd::ValueKind;
    const struct
    {
        const char* words;
        ValueKind kind;
        const char* text;
    } cases[] = {
        {"seven zero five zero", ValueKind::Number, "7050"},
        {"one four zero seven zero point five", ValueKind::Number, "14070.5"},
        {"three", ValueKind::Number, "3"},
        // A word of no digit, a point with nothing before or after it, two points.
        {"seven bravo", ValueKind::Number, ""},
        {"twenty five", ValueKind::Number, ""},
        {"seven point", ValueKind::Number, ""},
        {"point five", ValueKind::Number, ""},
        {"seven point five point five", ValueKind::Number, ""},
        {"charlie quebec space five november november", ValueKind::Text, "CQ 5NN"},
        {"space delta lima one alpha bravo charlie space", ValueKind::Text, "DL1ABC"},
        {"x-ray ray", ValueKind::Text, ""},
        {"", ValueKind::Text, ""},
    };
    for (const auto& c : cases) {
        const QStringList words = QString::fromLatin1(c.words).split(u' ', Qt::SkipEmptyParts);
        EXPECT_EQ(voicecmd::valueText(words, c.kind), QString::fromLatin1(c.text)) << c.words;
    }
}

// The commands that take a value are heard with it: the grammar has each
// with its value's rule, and what is heard comes back as the phrase and
// the value's text. Commands the list lacks get no value alternative.
TEST(SpokenPhrasesTest, ValueCommandsAreHeardWithTheirValue)
{
    const voicecmd::Pronouncer dictionary = valueCommandDictionary();
    const voicecmd::SpokenPhrases phrases({QStringLiteral("SET FREQUENCY"), QStringLiteral("SET SPEED"),
                                           QStringLiteral("SEND"), QStringLiteral("FUNCTION 2")},
                                          dictionary);
    EXPECT_EQ(phrases.alternatives(),
              (QStringList{"set frequency", "set speed", "send", "function two", "set frequency <number>",
                           "set speed <number>", "send <text>"}));
    const auto rules = phrases.valueRules();
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_TRUE(rules.at(QStringLiteral("number")).contains(QStringLiteral("point")));
    EXPECT_TRUE(rules.at(QStringLiteral("text")).contains(QStringLiteral("november")));

    const std::pair<const char*, const char*> heard[] = {
        {"set frequency seven zero five zero", "SET FREQUENCY 7050"},
        {"set frequency(2) seven zero five zero", "SET FREQUENCY 7050"},
        {"set speed two five", "SET SPEED 25"},
        {"send charlie quebec space five november november", "SEND CQ 5NN"},
        {"set frequency", "SET FREQUENCY"},
        {"function two", "FUNCTION 2"},
        // No port in the list: its words stay as they are.
        {"port three", "port three"},
    };
    for (const auto& [text, phrase] : heard)
        EXPECT_EQ(phrases.phraseFor(QString::fromLatin1(text), dictionary), QString::fromLatin1(phrase)) << text;
}
