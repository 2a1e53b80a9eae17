// The contest set-up file: the comma encoding of the F-key lines, reading
// them back, and the number forms of its lines; the exchange a contest's
// sets send, from its Cabrillo layout.
#include "contest/definitions/SentExchange.h"
#include "contest/definitions/SetFile.h"

#include <gtest/gtest.h>

namespace {

TEST(SetFile, CommasFromPositionEightBecomeCarets)
{
    const std::pair<const char*, const char*> cases[] = {
        {"CQ,CQ TEST, TEST", "CQ,CQ TEST^ TEST"},
        {"SEVENCH,MSG", "SEVENCH^MSG"},        // a seven-character title loses its comma too
        {"SIXCHR,A,B", "SIXCHR,A^B"},
        {"T,1,2,3,4,5,6,7,8,9", "T,1,2,3^4^5^6^7^8^9"},
        {"T,123456,1,2,3,4,5,6,7,8", "T,123456^1^2^3^4^5^6^7,8"}, // at most seven
        {"NOCOMMA", "NOCOMMA"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(setfile::encodeDefinition(QLatin1String(in)), QLatin1String(out)) << in;
}

TEST(SetFile, DefinitionsReadBack)
{
    setfile::KeyDefinition d = setfile::decodeDefinition(QStringLiteral("CQ,CQ TEST^DE^^ME"), 2);
    EXPECT_EQ(d.caption.value_or(QString()), QLatin1String("F2-CQ"));
    EXPECT_EQ(d.boxText, QLatin1String("CQ,CQ TEST,DE,,ME"));
    EXPECT_EQ(d.message, QLatin1String("CQ TEST,DE,,ME"));

    // A long title was written with "^": no caption, the rest restored.
    d = setfile::decodeDefinition(QStringLiteral("SEVENCH^MSG, MORE"), 5);
    EXPECT_EQ(d.caption.value_or(QStringLiteral("F5-SEVENCH")), QLatin1String("F5-SEVENCH^MSG"));
    d = setfile::decodeDefinition(QStringLiteral("SEVENCH^MSG"), 5);
    EXPECT_FALSE(d.caption.has_value());
    EXPECT_EQ(d.boxText, QLatin1String("SEVENCH,MSG"));
    EXPECT_EQ(d.message, QLatin1String("MSG"));

    d = setfile::decodeDefinition(QStringLiteral("JUST TEXT"), 9);
    EXPECT_FALSE(d.caption.has_value());
    EXPECT_EQ(d.message, QLatin1String("JUST TEXT"));

    const QString longMessage(300, u'X');
    d = setfile::decodeDefinition(QStringLiteral("T,") + longMessage, 3);
    EXPECT_EQ(d.message.size(), 255);
    EXPECT_EQ(d.boxText.size(), 302);
}

TEST(SetFile, LineForms)
{
    EXPECT_EQ(setfile::padded(0), QLatin1String(" 0 "));
    EXPECT_EQ(setfile::padded(24), QLatin1String(" 24 "));
    EXPECT_EQ(setfile::padded(-3), QLatin1String("-3 "));
    EXPECT_EQ(setfile::lineValue(QStringLiteral(" 1.5")), 2);
    EXPECT_EQ(setfile::lineValue(QStringLiteral("2.5")), 2);
    EXPECT_EQ(setfile::lineValue(QStringLiteral("abc")), 0);
    EXPECT_EQ(setfile::lineValue(QStringLiteral(" 24 ")), 24);
    EXPECT_TRUE(setfile::lineFlag(QStringLiteral("True")));
    EXPECT_FALSE(setfile::lineFlag(QStringLiteral("true")));
    EXPECT_FALSE(setfile::lineFlag(QStringLiteral(" True")));
    EXPECT_EQ(setfile::fileName(QStringLiteral("CQ160ME"), QStringLiteral("W2")), QLatin1String("CQ160MEW.SET"));
    EXPECT_EQ(setfile::fileName(QStringLiteral("CQ160ME"), QString()), QLatin1String("CQ160ME.SET"));
}

// Each source of a layout's sent columns as a message sends it.
TEST(SentExchange, SourcesAsMessageText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"hisRST", "5NN"},
        {"NR", "<ZCOUNT>"},
        {"<CQZONE>", "<CQZONE>"},
        {"<SENT11>", "<SENT11>"},
        {"<SECTION>", "<SECTION>"},
        {"<PREC>", "<PREC> <MYCALL>"}, // the Sweepstakes call after the precedence
        {"<STATE>|<CQZONE>", "<STATE>|<CQZONE>"},
        {"<STATE>|NR", "<STATE>|<ZCOUNT>"},
        {"<SECTION>|@DX", "<SECTION>|DX"},
        {"@QRP", "QRP"},
        {"Power", "100"},
        {"Blank", ""},
        {"Info", ""}, // a log field: nothing the station sends
    };
    for (const auto& [source, text] : cases)
        EXPECT_EQ(sentexchange::messageText(QLatin1String(source), QStringLiteral("5NN"), QStringLiteral("100")).toStdString(),
                  std::string(text))
            << source;
}

// The sent columns are those between the own call and the worked call that
// the layout uses (a width above 0).
TEST(SentExchange, SentColumnsOfALayout)
{
    cabrillo::Template t;
    const std::pair<const char*, int> columns[] = {{"freq", 5},    {"MyCall", 13}, {"NR", 4},  {"<PREC>", 1},
                                                  {"<SENT11>", 0}, {"<SENT11>", 2}, {"<SECTION>", 3},
                                                  {"Call", 13},   {"Count", 4}};
    t.count = int(std::size(columns));
    for (int i = 0; i < t.count; ++i)
        t.columns[size_t(i)] = {QLatin1String(columns[i].first), columns[i].second};
    EXPECT_EQ(sentexchange::sentSources(t),
              (QStringList{QStringLiteral("NR"), QStringLiteral("<PREC>"), QStringLiteral("<SENT11>"), QStringLiteral("<SECTION>")}));
    EXPECT_EQ(sentexchange::exchangeText(sentexchange::sentSources(t), QStringLiteral("5NN")).toStdString(),
              std::string("<ZCOUNT> <PREC> <MYCALL> <SENT11> <SECTION>"));
    t.columns[1].source = QStringLiteral("Operator"); // no own call: nothing is known to be sent
    EXPECT_TRUE(sentexchange::sentSources(t).isEmpty());
}

// The templates' exchange "<STATE>", with the report word before it,
// becomes the contest's exchange; a contest without a layout gets its own
// tag as before.
TEST(SetFile, TemplateLinesTakeTheContestsExchange)
{
    const setfile::SetExchange sweepstakes{{"NR", "<PREC>", "<SENT11>", "<SECTION>"}, {}, "<ZCOUNT>"};
    const setfile::SetExchange worldWide{{"hisRST", "<CQZONE>"}, {}, "<CQZONE>"};
    const setfile::SetExchange noLayout{{}, {}, "<MYGRID>"};
    struct Case
    {
        const char* line;
        const setfile::SetExchange* exchange;
        const char* report;
        const char* expected;
    };
    const Case cases[] = {
        {"Exc,<CALL> 5NN <STATE>", &sweepstakes, "5NN", "Exc,<CALL> <ZCOUNT> <PREC> <MYCALL> <SENT11> <SECTION>"},
        {"Exc,TU 5NN <STATE>", &worldWide, "5NN", "Exc,TU 5NN <CQZONE>"},
        {"Exc,THANK YOU 59 <STATE>", &worldWide, "59", "Exc,THANK YOU 59 <CQZONE>"},
        {"Exc,<CALL> 599 <STATE>", &worldWide, "5NN", "Exc,<CALL> 599 <CQZONE>"}, // the template's own report
        {"Exc,<CALL> <STATE>", &worldWide, "59", "Exc,<CALL> 59 <CQZONE>"},
        {"Exc,<CALL> 5NN <STATE>", &noLayout, "5NN", "Exc,<CALL> 5NN <MYGRID>"},
        {"CQ,CQ TEST <MYCALL>", &sweepstakes, "5NN", "CQ,CQ TEST <MYCALL>"},
        {"X,<STATE> TU <STATE>", &worldWide, "5NN", "X,5NN <CQZONE> TU 5NN <CQZONE>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(setfile::withExchange(QLatin1String(c.line), *c.exchange, QLatin1String(c.report)).toStdString(),
                  std::string(c.expected))
            << c.line;
}

} // namespace
