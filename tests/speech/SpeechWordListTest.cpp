#include "speech/SpeechWordList.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct ListCase
{
    const char* name;
    QString text;
    QString list;
    QString expected;
};

class ApplyWordListTable : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(ApplyWordListTable, GivesTheSpokenText)
{
    const ListCase& c = GetParam();
    EXPECT_EQ(speech::ApplyWordList(c.text, c.list), c.expected);
}

const QString kLongReplacement = QString(300, u'x');

INSTANTIATE_TEST_SUITE_P(
    WordList, ApplyWordListTable,
    ::testing::Values(
        ListCase{"OneEntry", "TURN RD LEFT", "RD=ROAD", "TURN ROAD LEFT"},
        ListCase{"InsideALongerWord", "WORD", "RD=ROAD", "WOROAD"},
        ListCase{"EveryOccurrence", "RD AND RD", "RD=ROAD", "ROAD AND ROAD"},
        ListCase{"CaseSensitive", "turn rd left", "RD=ROAD", "turn rd left"},
        ListCase{"EmptyListChangesNothing", "TURN RD", "", "TURN RD"},
        ListCase{"EntriesInOrder", "RD", "RD=ROAD|ROAD=STREET", "STREET"},
        ListCase{"EntryWithoutEqualsStopsTheList", "RD MT", "RD=ROAD|NONE|MT=MOUNT", "ROAD MT"},
        ListCase{"EmptyEntryStopsTheList", "RD MT", "RD=ROAD||MT=MOUNT", "ROAD MT"},
        ListCase{"FirstEntryWithoutEquals", "RD", "NONE|RD=ROAD", "RD"},
        ListCase{"ReplacementTakesLaterEquals", "A", "A=B=C", "B=C"},
        ListCase{"EmptyReplacementDeletes", "QSL VIA BURO", "VIA =", "QSL BURO"},
        ListCase{"ReplacementHoldingItsWordIsNotReappliedToItself", "MAIN ST", "ST=STREET", "MAIN STREET"},
        ListCase{"EmptyWordIsPassedOver", "RD", "=X|RD=ROAD", "ROAD"},
        ListCase{"ReplacementCutAt255", "A", "A=" + kLongReplacement, QString(255, u'x')}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(ApplyWordListBound, StopsAfterTenThousandPasses)
{
    // One pass for the entry, one for each search: 9998 replacements fit.
    const QString text(20000, u'A');
    const QString out = speech::ApplyWordList(text, QStringLiteral("A=B"));
    EXPECT_EQ(out.count(u'B'), 9998);
    EXPECT_EQ(out.count(u'A'), 20000 - 9998);
    EXPECT_TRUE(out.startsWith(QString(9998, u'B')));

    // Entries count as passes too: the 9999th entry is never reached.
    QStringList entries;
    for (int i = 0; i < 5000; ++i)
        entries << QStringLiteral("X%1=Y").arg(i);
    entries << QStringLiteral("LAST=DONE");
    EXPECT_EQ(speech::ApplyWordList(QStringLiteral("LAST"), entries.join(u'|')), QStringLiteral("LAST"));
    entries = entries.mid(4900);
    EXPECT_EQ(speech::ApplyWordList(QStringLiteral("LAST"), entries.join(u'|')), QStringLiteral("DONE"));
}

TEST(ApplyWordListYield, RunsOncePerEntryAndReplacementAndCanStop)
{
    int yields = 0;
    EXPECT_EQ(speech::ApplyWordList(QStringLiteral("RD RD MT"), QStringLiteral("RD=ROAD|MT=MOUNT|XX=YY"),
                                    [&] {
                                        ++yields;
                                        return true;
                                    }),
              QStringLiteral("ROAD ROAD MOUNT"));
    EXPECT_EQ(yields, 3 + 3);

    int allowed = 2; // the first entry and its first replacement
    EXPECT_EQ(speech::ApplyWordList(QStringLiteral("RD RD"), QStringLiteral("RD=ROAD"), [&] { return allowed-- > 0; }),
              QStringLiteral("ROAD RD"));
}

TEST(WordListEditor, SaveUpperCasesAndJoinsLines)
{
    struct Case
    {
        QString editor;
        QString list;
    };
    for (const Case& c : {Case{"rd=road", "RD=ROAD"}, Case{"rd=road\nMt=Mount\n", "RD=ROAD|MT=MOUNT"},
                          Case{"a=b\r\n\r\nc=d\r\n\r\n", "A=B||C=D"}, Case{"\n\n", ""}, Case{"", ""}})
        EXPECT_EQ(speech::WordListFromEditor(c.editor), c.list) << c.editor.toStdString();
    EXPECT_EQ(speech::EditorTextFromWordList(QStringLiteral("RD=ROAD|MT=MOUNT")), QStringLiteral("RD=ROAD\nMT=MOUNT\n"));
}

TEST(WordListSort, SortsByUpperCaseKeepsCaseAndDropsEmptyLines)
{
    EXPECT_EQ(speech::SortListText(QStringLiteral("st=street\nAVE=AVENUE\n\nRd=Road\n")),
              QStringLiteral("AVE=AVENUE\nRd=Road\nst=street\n"));
    // Equal keys keep their order; a last line without a line break counts.
    EXPECT_EQ(speech::SortListText(QStringLiteral("b=x\nB=X\r\na=0")), QStringLiteral("a=0\nb=x\nB=X\n"));
    // Character codes decide: "_" (95) sorts after the capitals, "1" before.
    EXPECT_EQ(speech::SortListText(QStringLiteral("_x\nab\n1a\n")), QStringLiteral("1a\nab\n_x\n"));
}

TEST(WordListSort, HoldsTwoThousandLines)
{
    QString full;
    for (int i = 2000; i > 0; --i)
        full += QStringLiteral("W%1=X\n").arg(i, 4, 10, QChar(u'0'));
    auto sorted = speech::SortListText(full);
    ASSERT_TRUE(sorted);
    EXPECT_TRUE(sorted->startsWith(QStringLiteral("W0001=X\nW0002=X\n")));
    EXPECT_EQ(sorted->count(u'\n'), 2000);

    EXPECT_FALSE(speech::SortListText(full + QStringLiteral("W2001=X\n")));
    // An empty line takes a slot too.
    EXPECT_FALSE(speech::SortListText(full + QStringLiteral("\n")));
}

} // namespace
