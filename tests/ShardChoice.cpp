#include "ShardChoice.h"

#include <QFile>
#include <QHash>
#include <QTextStream>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace qvktest {

std::vector<int> balancedShards(const std::vector<double>& costs, int shards)
{
    std::vector<int> shardOf(costs.size(), 0);
    if (shards <= 1)
        return shardOf;
    std::vector<size_t> byCost(costs.size());
    std::iota(byCost.begin(), byCost.end(), size_t(0));
    std::stable_sort(byCost.begin(), byCost.end(), [&](size_t a, size_t b) { return costs[a] > costs[b]; });
    std::vector<double> load(size_t(shards), 0.0);
    for (size_t test : byCost) {
        const auto least = std::min_element(load.begin(), load.end());
        *least += costs[test];
        shardOf[test] = int(least - load.begin());
    }
    return shardOf;
}

bool matchesFilterPattern(const char* name, const char* pattern)
{
    // Backtracking on the last '*' only, as in every glob of this kind.
    const char* starAt = nullptr;
    const char* resumeAt = nullptr;
    while (*name) {
        if (*pattern == '*') {
            starAt = pattern++;
            resumeAt = name;
        } else if (*pattern == '?' || *pattern == *name) {
            ++pattern;
            ++name;
        } else if (starAt) {
            pattern = starAt + 1;
            name = ++resumeAt;
        } else {
            return false;
        }
    }
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

namespace {

// The expected times: lines of "milliseconds Suite.Test"; a test not named
// takes the line "default", else 100 ms.
struct Costs
{
    QHash<QString, double> byTest;
    double fallback = 100;
};

Costs readCosts(const QString& path)
{
    Costs costs;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return costs;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype space = line.indexOf(u' ');
        bool ok = false;
        const double ms = line.left(space).toDouble(&ok);
        if (space < 0 || !ok)
            continue;
        const QString name = line.mid(space + 1).trimmed();
        if (name == QLatin1String("default"))
            costs.fallback = ms;
        else
            costs.byTest.insert(name, ms);
    }
    return costs;
}

} // namespace

void chooseBalancedShard()
{
    bool totalOk = false, indexOk = false;
    const int total = qEnvironmentVariableIntValue("GTEST_TOTAL_SHARDS", &totalOk);
    const int index = qEnvironmentVariableIntValue("GTEST_SHARD_INDEX", &indexOk);
    const QString costsFile = qEnvironmentVariable("QVK_SHARD_COSTS");
    const std::string filter = GTEST_FLAG_GET(filter);
    if (!totalOk || !indexOk || total < 1 || index < 0 || index >= total || costsFile.isEmpty() ||
        (!filter.empty() && filter.front() != '-'))
        return;
    std::vector<std::string> leftOut;
    for (size_t from = 1; from <= filter.size();) {
        const size_t end = std::min(filter.find(':', from), filter.size());
        if (end > from)
            leftOut.push_back(filter.substr(from, end - from));
        from = end + 1;
    }
    const Costs costs = readCosts(costsFile);
    std::vector<std::string> names;
    std::vector<double> expected;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const std::string name = std::string(suite.name()) + '.' + suite.GetTestInfo(t)->name();
            // A name the filter could not list by itself leaves the dealing
            // to GoogleTest.
            if (name.find_first_of(":-*?") != std::string::npos)
                return;
            if (std::any_of(leftOut.begin(), leftOut.end(),
                            [&](const std::string& p) { return matchesFilterPattern(name.c_str(), p.c_str()); }))
                continue;
            names.push_back(name);
            expected.push_back(costs.byTest.value(QString::fromStdString(name), costs.fallback));
        }
    }
    const std::vector<int> shardOf = balancedShards(expected, total);
    std::string mine;
    for (size_t i = 0; i < names.size(); ++i)
        if (shardOf[i] == index)
            mine += (mine.empty() ? "" : ":") + names[i];
    // A shard dealt nothing runs nothing (a pattern no test matches).
    GTEST_FLAG_SET(filter, mine.empty() ? std::string("-*") : mine);
    qunsetenv("GTEST_TOTAL_SHARDS");
    qunsetenv("GTEST_SHARD_INDEX");
}

} // namespace qvktest
