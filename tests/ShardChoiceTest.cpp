// How the test program's shards share the tests out.
#include "ShardChoice.h"

#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// The dealer is checked on its own here, without environment or filter. Third case by hand: the
// first 8 goes to shard 0 and the second to shard 1, the 3 goes to shard 0 on a tie (11), the 2 to
// shard 1 (10), the earlier 1 to shard 1 (11) and the last 1 to shard 0, again on a tie. A tie
// thus goes to the lower shard number.
TEST(ShardChoice, TestsAreDealtLongestFirstToTheShardWithTheLeastTime)
{
    struct Case
    {
        const char* what;
        std::vector<double> costs;
        int shards;
        std::vector<int> expected;
    };
    // The second case holds shard 0 at 10 while the six tests of time 1 bring shard 1 only to 6,
    // so none of them joins the long one.
    const Case cases[] = {
        {"equal times go round in order", {5, 5, 5, 5, 5, 5}, 4, {0, 1, 2, 3, 0, 1}},
        {"a long test keeps its shard to itself until the others catch up", {1, 1, 10, 1, 1, 1, 1}, 2,
         {1, 1, 0, 1, 1, 1, 1}},
        {"two long tests go apart, the short ones fill the gaps", {8, 1, 8, 2, 3, 1}, 2, {0, 1, 1, 1, 0, 0}},
        {"one shard takes all", {3, 2, 1}, 1, {0, 0, 0}},
        {"more shards than tests", {1, 2}, 4, {1, 0}},
        {"no tests", {}, 3, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qvktest::balancedShards(c.costs, c.shards), c.expected) << c.what;
}

TEST(ShardChoice, FilterPatternsMatchAsGoogleTestsDo)
{
    struct Case
    {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // In the last case the star must take the first A: tried at the start of AAB.C, AB fails on
    // its second letter, and the match has to begin again one character on.
    const Case cases[] = {
        {"ProgramRunTest.SecondCopyIsRefused", "ProgramRunTest.*", true},
        {"ProgramRunTestTwo.X", "ProgramRunTest.*", false},
        {"Outputs/HeardFromTheEntryScreenTest.Whole/0", "*HeardFromTheEntryScreenTest.*", true},
        {"HeardFromTheEntryScreenTest.Whole", "*HeardFromTheEntryScreenTest.*", true},
        {"A.B", "A.?", true},
        {"A.BC", "A.?", false},
        {"A.B", "A.B", true},
        {"A.B", "*", true},
        {"", "*", true},
        {"A.B", "", false},
        {"AAB.C", "*AB.*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qvktest::matchesFilterPattern(c.name, c.pattern), c.matches) << c.name << " / " << c.pattern;
}

// The shards together run each test of the program once, the tests left out
// by the filter in none of them, and the long tests apart.
TEST(ShardChoice, EveryTestIsDealtToOneShardAndTheLeftOutToNone)
{
    // The filter flag is program-wide and the loop below overwrites it. The checks that can end
    // the test early stand before the first change to environment or filter, or after both are put
    // back.
    const std::string savedFilter = GTEST_FLAG_GET(filter);
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    QStringList all;
    for (int s = 0; s < unit.total_test_suite_count(); ++s)
        for (int t = 0; t < unit.GetTestSuite(s)->total_test_count(); ++t)
            all << QString::fromLatin1(unit.GetTestSuite(s)->name()) + u'.' +
                       QString::fromLatin1(unit.GetTestSuite(s)->GetTestInfo(t)->name());
    ASSERT_GT(all.size(), 2);
    const QString leftOut = QStringLiteral("ShardChoice.*");
    auto isLeftOut = [](const QString& name) { return name.startsWith(QLatin1String("ShardChoice.")); };
    const QStringList dealable = QStringList(all).filter(QRegularExpression(QStringLiteral("^(?!ShardChoice\\.)")));
    ASSERT_GT(dealable.size(), 1);
    // Two long tests, which must land in different shards.
    const QString longOne = dealable.front(), longTwo = dealable.back();
    // The stream's scope ends before flush(): its destructor hands the buffered text to the file
    // object, and flush() then writes it out for a reader that opens the file by name.
    QTemporaryFile costs;
    ASSERT_TRUE(costs.open());
    {
        QTextStream out(&costs);
        out << "# expected times\n" << "default 10\n" << "100000 " << longOne << "\n100000 " << longTwo << "\n";
    }
    costs.flush();
    qputenv("QVK_SHARD_COSTS", costs.fileName().toLocal8Bit());
    const int shards = 3;
    QHash<QString, int> dealt;
    QList<int> shardOfLong;
    for (int shard = 0; shard < shards; ++shard) {
        // Both variables and the filter are set anew for each shard, because the call under test
        // removes the variables and replaces the filter with a list of names.
        qputenv("GTEST_TOTAL_SHARDS", QByteArray::number(shards));
        qputenv("GTEST_SHARD_INDEX", QByteArray::number(shard));
        GTEST_FLAG_SET(filter, ("-" + leftOut).toStdString());
        qvktest::chooseBalancedShard();
        EXPECT_FALSE(qEnvironmentVariableIsSet("GTEST_TOTAL_SHARDS")) << "GoogleTest's own sharding is off";
        EXPECT_FALSE(qEnvironmentVariableIsSet("GTEST_SHARD_INDEX"));
        const QStringList mine = QString::fromStdString(GTEST_FLAG_GET(filter)).split(u':', Qt::SkipEmptyParts);
        for (const QString& name : mine) {
            ++dealt[name];
            if (name == longOne || name == longTwo)
                shardOfLong << shard;
        }
    }
    GTEST_FLAG_SET(filter, savedFilter);
    qunsetenv("QVK_SHARD_COSTS");

    QStringList twice, missing, notLeftOut;
    for (const QString& name : all) {
        const bool left = isLeftOut(name);
        const int times = dealt.value(name);
        if (left && times)
            notLeftOut << name;
        else if (!left && times == 0)
            missing << name;
        else if (times > 1)
            twice << name;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.mid(0, 5).join(u' ').toStdString();
    EXPECT_TRUE(twice.isEmpty()) << twice.mid(0, 5).join(u' ').toStdString();
    EXPECT_TRUE(notLeftOut.isEmpty()) << notLeftOut.join(u' ').toStdString();
    // Every name of the program has its count checked above; equal sizes also rule out a dealt
    // name that the program does not have.
    EXPECT_EQ(dealt.size(), dealable.size()) << "every name dealt is a test of the program";
    ASSERT_EQ(shardOfLong.size(), 2);
    EXPECT_NE(shardOfLong[0], shardOfLong[1]) << "the two long tests share a shard";
}

} // namespace
