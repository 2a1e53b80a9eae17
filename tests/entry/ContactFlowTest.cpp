// One contest contact made end to end by keyboard on the entry screen: the
// keys go into its fields, the sequencer sends through the chosen keyer
// route, the look-up scores the call, and the record store writes the row
// into table LOG of the log.
#include "ContactFlowSupport.h"

namespace {

class ContactFlowTest : public entrytest::ContactFlowFixture
{
};

TEST_F(ContactFlowTest, CwRunContactIsKeyedScoredAndLogged)
{
    k->CWKEY->setValue(1);
    start(true);
    enter("dl2xyz");
    EXPECT_TRUE(s->HisRST->hasFocus());
    enter("599");
    // Reaching the my-report field sent the exchange.
    EXPECT_EQ(keyed, QStringLiteral(" DL2XYZ 5NN 05 "));
    EXPECT_TRUE(s->myRST->hasFocus());
    enter("579");
    EXPECT_TRUE(s->Col7->hasFocus());
    enter("14");

    EXPECT_EQ(keyed, QStringLiteral(" DL2XYZ 5NN 05  TU DL2XYZ"));
    ASSERT_EQ(records(), 1);
    EXPECT_EQ(field(QStringLiteral("Call")).toString(), QStringLiteral("DL2XYZ"));
    EXPECT_EQ(field(QStringLiteral("mode")).toString(), QStringLiteral("CW"));
    EXPECT_EQ(field(QStringLiteral("band")).toString(), QStringLiteral("20"));
    EXPECT_EQ(field(QStringLiteral("freq")).toString(), QStringLiteral("14020"));
    EXPECT_EQ(field(QStringLiteral("Operator")).toString(), QStringLiteral("W1XYZ"));
    EXPECT_EQ(field(QStringLiteral("pts")).toDouble(), 3);
    // The live score counted the new continent, and the entry is ready for the next contact.
    EXPECT_EQ(k->MCont->text().trimmed(), QStringLiteral("1"));
    EXPECT_EQ(WorkedContinents, QStringLiteral("@EU^"));
    EXPECT_EQ(k->CCount->text().trimmed(), QStringLiteral("1"));
    EXPECT_TRUE(s->ECall->text().isEmpty());
    EXPECT_EQ(k->XMTing->Value(), 0);
}

TEST_F(ContactFlowTest, PhoneSearchAndPounceContactIsPlayedScoredAndLogged)
{
    k->VoiceKeyer->setValue(1);
    start(false);
    enter("dl2xyz");
    // Enter on the call sent the own call at once in search and pounce.
    EXPECT_EQ(k->played, QStringList{QStringLiteral("W1XYZ")});
    EXPECT_TRUE(s->HisRST->hasFocus());
    enter("59");
    enter("59");
    enter("14");

    EXPECT_EQ(k->played, (QStringList{QStringLiteral("W1XYZ"), QStringLiteral("<CALL> 5NN 05")}));
    EXPECT_TRUE(keyed.isEmpty());
    ASSERT_EQ(records(), 1);
    EXPECT_EQ(field(QStringLiteral("Call")).toString(), QStringLiteral("DL2XYZ"));
    EXPECT_EQ(field(QStringLiteral("mode")).toString(), QStringLiteral("PH"));
    EXPECT_EQ(field(QStringLiteral("freq")).toString(), QStringLiteral("14200"));
    EXPECT_EQ(field(QStringLiteral("pts")).toDouble(), 3);
    EXPECT_EQ(k->MCont->text().trimmed(), QStringLiteral("1"));
}

} // namespace
